#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    int fd = -1;  // the log file, when one is open
    std::filesystem::path path;
    uint64_t fileBytes = 0;  // written to the open file
    bool toStderr = true;
    bool useStdout = false;
    std::vector<LogCapture*> captures;
};
LogState& State() {
    static LogState s;
    return s;
}

void CloseFile(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.fileBytes = 0;
}

void WriteToFile(LogState& s, std::string_view bytes) {
    while (!bytes.empty() && s.fd >= 0) {
        const ssize_t n = ::write(s.fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk: the console still has the line
        bytes.remove_prefix(static_cast<size_t>(n));
        s.fileBytes += static_cast<uint64_t>(n);
    }
}

// A line about the log itself: to the console and the captures, and to
// standard error even when the console is standard output, since whoever
// looks for the file must learn where the lines went instead.
void Notice(LogState& s, LogLevel level, const std::string& text) {
    for (auto* c : s.captures) c->Add(level, text);
    if (!s.toStderr) return;
    if (s.useStdout) {
        std::fprintf(stdout, "[%s] %s\n", Log::LevelName(level), text.c_str());
        std::fflush(stdout);
    }
    std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level), text.c_str());
}

void RefuseFile(LogState& s, const std::string& why) {
    Notice(s, LogLevel::Warning, "[Log] " + why + "; the log goes to standard error only");
}

// Opens the file for this run. Only a regular file is written: a pipe
// would hang the start (or take the lines to whoever reads it), a device
// would swallow them. The previous run's file is kept under the previous
// name, replacing an older one.
void StartFile(LogState& s) {
    CloseFile(s);
    std::error_code ec;
    if (std::filesystem::is_regular_file(s.path, ec)) std::filesystem::rename(s.path, Log::PreviousFile(s.path), ec);
    // Without blocking and without following a last link: a pipe with no
    // reader then fails at once, and anything else is refused below. Read
    // too, for the newest half kept at the cap.
    const int fd = ::open(s.path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW,
                          0644);
    const std::string notRegular = "the log file " + s.path.string() + " is not a regular file and is not written";
    if (fd < 0) {
        const int err = errno;
        // ENXIO: a pipe no one reads; ELOOP: a link; EISDIR: a folder.
        if (err == ENXIO || err == ELOOP || err == EISDIR)
            RefuseFile(s, notRegular);
        else
            RefuseFile(s, "cannot open the log file " + s.path.string() + ": " + std::strerror(err));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        RefuseFile(s, notRegular);
        return;
    }
    // A file the rename above could not move holds an older run: this one starts afresh.
    if (::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        RefuseFile(s, "cannot empty the log file " + s.path.string() + ": " + std::strerror(err));
        return;
    }
    s.fd = fd;
    s.fileBytes = 0;
}

// This run's file passed the cap: it keeps its newest half (from a line's
// start) behind a note that earlier lines were dropped, so the lines before
// a fault are always there; the previous run's file is left as it is.
void CapFile(LogState& s) {
    if (s.fd < 0) return;
    const uint64_t keep = Log::kMaxFileBytes / 2;
    std::string tail(static_cast<size_t>(std::min(keep, s.fileBytes)), '\0');
    const off_t from = static_cast<off_t>(s.fileBytes - tail.size());
    const ssize_t got = ::pread(s.fd, tail.data(), tail.size(), from);
    tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const size_t lineStart = tail.find('\n');
    tail.erase(0, lineStart == std::string::npos ? tail.size() : lineStart + 1);
    if (::ftruncate(s.fd, 0) != 0) {
        CloseFile(s);
        return;
    }
    s.fileBytes = 0;
    WriteToFile(s, "[" + std::string(Log::LevelName(LogLevel::Warning)) + "] [Log] this run's log reached " +
                       std::to_string(Log::kMaxFileBytes) + " bytes; its earlier lines were dropped\n");
    WriteToFile(s, tail);
}
}  // namespace

namespace Log {
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto* c : s.captures) c->Add(level, text);
    if (s.toStderr) {
        FILE* out = s.useStdout ? stdout : stderr;
        std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        if (s.useStdout) std::fflush(out);
    }
    if (s.fd >= 0) {
        std::string line;
        line.reserve(text.size() + 10);
        line.append("[").append(LevelName(level)).append("] ").append(text).append("\n");
        WriteToFile(s, line);
        if (s.fileBytes > kMaxFileBytes) CapFile(s);
    }
}

std::filesystem::path PreviousFile(const std::filesystem::path& path) {
    std::filesystem::path previous = path;
    previous.replace_extension(".previous" + path.extension().string());
    return previous;
}

void SetFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    CloseFile(s);
    s.path = path;
    if (!path.empty()) StartFile(s);
}

void UseStdout(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.useStdout = enabled;
}

void SetStderr(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}
}  // namespace Log

LogCapture::LogCapture(bool silenceStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
    restoreStderr_ = s.toStderr && silenceStderr;
    if (silenceStderr) s.toStderr = false;
}

LogCapture::~LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    if (restoreStderr_) s.toStderr = true;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return Count(level, fragment) > 0;
}
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}
size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}
size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
