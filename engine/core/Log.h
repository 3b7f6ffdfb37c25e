#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one log facade: every line goes to stderr (unless silenced), to the log
// file in the data folder once one is set, and to any capture sink a test holds.
namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

// Starts the log file at `path`; an empty path closes it. The log stays
// bounded: the file already there (the previous run's) is kept under
// PreviousFile(path), replacing an older one, and a file that grows past
// kMaxFileBytes within one run keeps only its newest half (the previous
// run's file stays whole). Only a regular file is written: anything else at
// the path (a pipe, a device, a link, a folder) is left alone, said on
// standard error, and the lines go to the console only.
void SetFile(const std::filesystem::path& path);
constexpr uint64_t kMaxFileBytes = 4u * 1024 * 1024;
// "clothing-company.previous.log" for "clothing-company.log".
std::filesystem::path PreviousFile(const std::filesystem::path& path);
void SetStderr(bool enabled);
// Console lines go to stdout instead of stderr (headless runs).
void UseStdout(bool enabled);
// Prefix for a level as written to stderr and the file.
const char* LevelName(LogLevel level);
}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (nested captures all receive lines).
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    size_t Count(LogLevel level, std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void Add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

private:
    std::vector<LogLine> lines_;
    bool restoreStderr_;
};

}  // namespace engine
