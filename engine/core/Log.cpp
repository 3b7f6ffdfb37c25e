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

// The file of the earlier run (or of the earlier part of a long one) moves
// to the previous name, replacing the one there, and an empty file starts.
void StartFile(LogState& s) {
    if (s.file.is_open()) s.file.close();
    std::error_code ec;
    if (std::filesystem::is_regular_file(s.path, ec)) std::filesystem::rename(s.path, Log::PreviousFile(s.path), ec);
    s.file.open(s.path, std::ios::out | std::ios::trunc);
    s.fileBytes = 0;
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
        s.fileBytes += text.size() + 10;
        if (s.fileBytes > kMaxFileBytes) StartFile(s);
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
    if (s.file.is_open()) s.file.close();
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
