#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    bool useStdout = false;
    std::vector<LogCapture*> captures;
};
LogState& State() {
    static LogState s;
    return s;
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
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << text << '\n';
        s.file.flush();
    }
}

void SetFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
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
