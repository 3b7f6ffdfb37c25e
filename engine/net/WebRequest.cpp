#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

struct WebRequest::Impl {
    WebRequest* owner = nullptr;
    std::weak_ptr<WebRequest> self;
    CURL* easy = nullptr;
    bool active = false;  // added to the multi handle and not finished
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string body;
    // Headers of the response being received; a new status line (a redirect,
    // "100 Continue") starts a fresh list, so the last response's remain.
    std::vector<std::pair<std::string, std::string>> headers;
};

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* impl = static_cast<WebRequest::Impl*>(user);
    impl->body.append(data, size * count);
    return size * count;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto* impl = static_cast<WebRequest::Impl*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        impl->headers.clear();
        return length;
    }
    if (line.empty()) return length;
    if ((line.front() == ' ' || line.front() == '\t') && !impl->headers.empty()) {
        // An old-style folded line continues the previous header's value.
        auto more = Trim(line);
        if (!more.empty()) {
            auto& value = impl->headers.back().second;
            if (!value.empty()) value += ' ';
            value += more;
        }
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    auto name = Trim(line.substr(0, colon));
    if (name.empty()) return length;
    impl->headers.emplace_back(std::string(name), std::string(Trim(line.substr(colon + 1))));
    return length;
}

// All transfers share one multi handle, driven once a frame from the
// platform phase: no threads of ours, and results arrive at a fixed point of
// the frame, before input and updates.
class TransferHub {
public:
    static TransferHub& Get() {
        // Never destroyed: requests held by other static objects may still be
        // released during process exit.
        static TransferHub* hub = new TransferHub;
        return *hub;
    }

    bool Add(WebRequest::Impl* impl) {
        if (!multi_) return false;
        InstallHooks();
        if (curl_multi_add_handle(multi_, impl->easy) != CURLM_OK) return false;
        impl->active = true;
        active_.push_back(impl);
        return true;
    }

    void Detach(WebRequest::Impl* impl) {
        if (!impl->active) return;
        curl_multi_remove_handle(multi_, impl->easy);
        impl->active = false;
        std::erase(active_, impl);
    }

    size_t ActiveCount() const { return active_.size(); }

    void AbortAll() {
        // Abort() completes the request, and a completion callback may start
        // or drop other requests: keep every current one alive first.
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (auto* impl : active_)
            if (auto r = impl->self.lock()) requests.push_back(std::move(r));
        for (auto& r : requests) r->Abort();
    }

    void Poll() {
        if (active_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> finished;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            WebRequest::Impl* impl = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&impl));
            if (!impl) continue;
            if (auto r = impl->self.lock()) finished.emplace_back(std::move(r), msg->data.result);
        }
        // Everything finished is taken out of the multi handle before any
        // completion callback runs, so callbacks may start, abort or drop
        // requests freely.
        for (auto& [request, code] : finished) Detach(request->impl());
        for (auto& [request, code] : finished) Finish(*request, code);
    }

private:
    TransferHub() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("[WebRequest] the transfer library could not be set up; web requests will fail");
            return;
        }
        multi_ = curl_multi_init();
        if (!multi_) Log::Error("[WebRequest] the transfer library could not be set up; web requests will fail");
    }

    void InstallHooks() {
        if (frameHook_) return;
        frameHook_ = Engine::AddHook(FramePhase::Platform, [this] { Poll(); });
        shutdownHook_ = Engine::AddHook(FramePhase::Shutdown, [this] { OnShutdown(); });
    }

    void OnShutdown() {
        AbortAll();
        // The next request after the shutdown installs them again.
        Engine::RemoveHook(frameHook_);
        Engine::RemoveHook(shutdownHook_);
        frameHook_ = shutdownHook_ = 0;
    }

    static void Finish(WebRequest& request, CURLcode code) {
        // Aborted by an earlier callback of this same batch.
        if (request.IsDone()) return;
        WebRequest::Impl& impl = *request.impl();
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(impl.easy, CURLINFO_RESPONSE_CODE, &status);
            for (auto& [name, value] : impl.headers) request.AddHeader(std::move(name), std::move(value));
            impl.headers.clear();
            request.SetResult(status, std::move(impl.body), "");
        } else {
            // A transfer cut off half way is no response: nothing of it is kept,
            // so a caller that looks only at the status cannot take it for one.
            std::string error;
            if (code == CURLE_OPERATION_TIMEDOUT) {
                error = "timeout";
                request.SetTimedOut(true);
            } else if (impl.errorBuffer[0]) {
                error = impl.errorBuffer;
            } else {
                error = curl_easy_strerror(code);
            }
            impl.headers.clear();
            impl.body.clear();
            request.SetResult(0, "", std::move(error));
        }
        request.Complete();
    }

    CURLM* multi_ = nullptr;
    std::vector<WebRequest::Impl*> active_;
    int frameHook_ = 0;
    int shutdownHook_ = 0;
};

}  // namespace

WebRequest::WebRequest(std::string url, float timeout)
    : url_(std::move(url)), timeout_(timeout), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

WebRequest::~WebRequest() {
    if (!impl_) return;
    TransferHub::Get().Detach(impl_.get());
    if (impl_->easy) curl_easy_cleanup(impl_->easy);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, float timeoutSeconds) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), timeoutSeconds));
    Impl& impl = *request->impl_;
    impl.self = request;
    TransferHub& hub = TransferHub::Get();

    // A time-out of zero would mean "wait forever" to the transfer library: a
    // request always gets a bounded time, at least a millisecond, at most a day.
    const float seconds = request->timeout_;
    double ms = std::isfinite(seconds) ? std::ceil(static_cast<double>(seconds) * 1000.0) : 1.0;
    long timeoutMs = static_cast<long>(std::clamp(ms, 1.0, 86'400'000.0));

    impl.easy = curl_easy_init();
    if (!impl.easy) {
        request->SetResult(0, "", "cannot start a web request");
        request->Complete();
        return request;
    }
    static const std::string userAgent = "clothing-company/" + Application::Version();
    CURL* e = impl.easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(&impl));
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Web addresses come from settings files; nothing but the web is reachable.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &impl);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &impl);

    if (!hub.Add(&impl)) {
        request->SetResult(0, "", "cannot start a web request");
        request->Complete();
    }
    return request;
}

std::optional<std::string> WebRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers_)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

void WebRequest::Abort() {
    if (IsDone()) return;
    if (impl_) TransferHub::Get().Detach(impl_.get());
    headers_.clear();
    timedOut_ = false;
    SetResult(0, "", "aborted");
    Complete();
}

size_t WebRequest::ActiveCount() { return TransferHub::Get().ActiveCount(); }

void WebRequest::AbortAll() { TransferHub::Get().AbortAll(); }

void WebRequest::SetResult(long status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

void WebRequest::AddHeader(std::string name, std::string value) { headers_.emplace_back(std::move(name), std::move(value)); }

}  // namespace engine
