#include "engine/storage/Preferences.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/FileAside.h"
#include "engine/storage/FileStorage.h"

namespace engine {
namespace {

using Value = std::variant<std::string, int32_t>;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path folder;  // the data folder the values belong to
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    // The reason the last save failed, until one succeeds: a disk that stays
    // full is logged once, not at every save.
    std::string lastSaveFailure;
    // The file is there but the disk failed to read it: what it holds is
    // unknown, so no save of these values may replace it.
    bool fileKept = false;
    // Writes the file off the main thread, in the order handed over (the
    // last of those queued wins); made on the first save.
    std::unique_ptr<BackgroundWriter> writer;
};

Store& S() {
    static Store s;
    return s;
}

// Keeps a file the store cannot use next to it under a new name, so whatever
// was in it can still be looked at; the store then starts empty.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    const AsideResult kept = SetFileAside(file, "damaged");
    if (kept.ok) {
        Log::Warningf("[Preferences] {} ({}); kept it as {} and started with empty preferences", file.string(), why,
                      kept.keptAs.filename().string());
    } else {
        Log::Errorf("[Preferences] {} ({}) and it could not be set aside: {}; started with empty preferences",
                    file.string(), why, kept.error);
    }
}

// Parses the file's text; false when it is not what Save() writes.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                why = fmt::format("value of \"{}\" is out of range", it.key());
                return false;
            }
            out[it.key()] = static_cast<int32_t>(u);
        } else if (v.is_number_integer()) {
            auto i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
                why = fmt::format("value of \"{}\" is out of range", it.key());
                return false;
            }
            out[it.key()] = static_cast<int32_t>(i);
        } else {
            why = fmt::format("value of \"{}\" is neither text nor a whole number", it.key());
            return false;
        }
    }
    return true;
}

// How a write went: a failed one leaves the values to be written by the next
// save, and its reason is logged once.
bool NoteWriteResult(Store& s, const WriteResult& written) {
    if (!written) {
        if (written.error != s.lastSaveFailure) Log::Errorf("[Preferences] cannot save: {}", written.error);
        s.lastSaveFailure = written.error;
        s.dirty = true;
        return false;
    }
    s.lastSaveFailure.clear();
    return true;
}

// Takes how the last background write went, if it has finished since.
void CollectLocked(Store& s) {
    if (!s.writer) return;
    if (std::optional<WriteResult> r = s.writer->TakeResult()) NoteWriteResult(s, *r);
}

// Waits until the file holds every write handed over.
void DrainLocked(Store& s) {
    if (!s.writer) return;
    s.writer->Wait();
    CollectLocked(s);
}

// Hands the values to the writer; they count as saved unless the write fails.
void SubmitLocked(Store& s) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const auto* str = std::get_if<std::string>(&value))
            doc[key] = *str;
        else
            doc[key] = std::get<int32_t>(value);
    }
    // Text that is not valid UTF-8 cannot go into JSON as it is; such bytes
    // are written as U+FFFD instead of failing the whole save.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    const auto file = s.folder / Preferences::kFileName;
    if (!s.writer)
        s.writer = std::make_unique<BackgroundWriter>(file);
    else
        s.writer->SetPath(file);
    s.writer->Submit(std::move(text));
    s.dirty = false;
}

void LoadLocked(Store& s, const std::filesystem::path& folder) {
    // A write still on its way belongs to what is read next.
    DrainLocked(s);
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    s.folder = folder;
    s.fileKept = false;
    const auto file = folder / Preferences::kFileName;
    ReadResult read = FileStorage::ReadAll(file);
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::ReadFailed) {
        // Not damaged, only not readable now: setting it aside and writing a
        // fresh file would lose every value in it for good.
        s.fileKept = true;
        Log::Errorf("[Preferences] {} cannot be read now ({}); it is kept as it is and this run does not write it",
                    file.string(), read.error);
        return;
    }
    if (!read.Ok()) {
        SetAside(file, read.error);
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    std::string why;
    if (!Parse(read.data, values, why)) {
        SetAside(file, "damaged: " + why);
        return;
    }
    s.values = std::move(values);
}

// Loads on first use, and again whenever the data folder is no longer the
// one the values came from.
Store& Ready(std::unique_lock<std::mutex>& lock) {
    Store& s = S();
    lock = std::unique_lock(s.mutex);
    auto folder = Application::PersistentDataPath();
    if (!s.loaded || s.folder != folder) {
        if (s.loaded && s.dirty)
            Log::Warningf("[Preferences] data folder changed to {}; unsaved preferences of {} dropped", folder.string(),
                          s.folder.string());
        LoadLocked(s, folder);
    }
    return s;
}

}  // namespace

std::filesystem::path Preferences::FilePath() { return Application::PersistentDataPath() / kFileName; }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::string(defaultValue);
    if (const auto* str = std::get_if<std::string>(&it->second)) return *str;
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
    s.dirty = true;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), value);
    else
        it->second = value;
    s.dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Preferences::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Preferences::Save() {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    // A background write still under way is part of this save: its
    // failure is this save's to report.
    DrainLocked(s);
    if (!s.dirty) return true;
    // Said once when it was read; the values live on in memory.
    if (s.fileKept) return false;
    // Through the writer, so that it lands after whatever was handed over
    // before it; waited for, so the file holds it when this returns.
    SubmitLocked(s);
    s.writer->Wait();
    std::optional<WriteResult> written = s.writer->TakeResult();
    return !written || NoteWriteResult(s, *written);
}

void Preferences::SaveInBackground() {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    CollectLocked(s);
    if (!s.dirty || s.fileKept) return;
    SubmitLocked(s);
}

void Preferences::WaitForWrites() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    DrainLocked(s);
}

void Preferences::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s, Application::PersistentDataPath());
}

void Preferences::ResetForTests() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // What an earlier run handed over lands now, not in the next one's files.
    if (s.writer) {
        s.writer->Wait();
        s.writer->TakeResult();
    }
    s.values.clear();
    s.dirty = false;
    s.loaded = false;
    s.folder.clear();
    s.lastSaveFailure.clear();
    s.fileKept = false;
}

}  // namespace engine
