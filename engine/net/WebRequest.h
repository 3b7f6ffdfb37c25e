#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

// One HTTP GET. Requests are driven by the engine's frame loop (no threads):
// a routine can co_await the request; `IsDone()` turns true when it has an
// answer, failed, timed out or was aborted.
class WebRequest : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Get(std::string url, float timeoutSeconds);
    ~WebRequest() override;

    const std::string& Url() const { return url_; }
    // HTTP status, 0 when no response arrived.
    long Status() const { return status_; }
    // True when a response arrived (any status) without a transport error.
    bool Succeeded() const { return done() && error_.empty(); }
    // Empty on success; otherwise what went wrong ("timeout", connection refused, ...).
    const std::string& Error() const { return error_; }
    const std::string& Body() const { return body_; }
    // A response header by name, ignoring case (the first one when a name
    // repeats). Headers come from the final response after redirects.
    std::optional<std::string> Header(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }
    // True when the request failed because its time ran out (Error() is "timeout").
    bool TimedOut() const { return timedOut_; }
    // Stops the transfer; the request completes at once with the error
    // "aborted". Nothing happens when it is already done.
    void Abort();

    // Transfers still in flight.
    static size_t ActiveCount();
    // Aborts every transfer in flight (Engine::Shutdown() does this too).
    static void AbortAll();

    // Engine side: the transfer layer fills the result.
    struct Impl;
    Impl* impl() const { return impl_.get(); }
    void SetResult(long status, std::string body, std::string error);
    void AddHeader(std::string name, std::string value);
    void SetTimedOut(bool timedOut) { timedOut_ = timedOut; }

private:
    WebRequest(std::string url, float timeout);
    bool done() const { return IsDone(); }
    std::string url_;
    float timeout_;
    long status_ = 0;
    bool timedOut_ = false;
    std::string error_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::unique_ptr<Impl> impl_;
};

// Parses an HTTP date into Unix seconds: "Sun, 06 Nov 1994 08:49:37 GMT" and
// the older forms "Sunday, 06-Nov-94 08:49:37 GMT" (years 69-99 are 19xx,
// 00-68 are 20xx) and "Sun Nov  6 08:49:37 1994". Empty for anything else,
// including impossible dates and times.
std::optional<int64_t> ParseHttpDate(std::string_view text);

}  // namespace engine
