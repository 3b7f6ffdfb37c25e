#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The process-wide key-value store for small settings (strings and 32-bit
// integers). Values live in memory until Save(); Save() writes them all to
// "preferences.json" in the data folder in one atomic write. The file is read
// on first use from the data folder in effect at that moment; when the data
// folder changes later (tests, a --data-dir given late) the store forgets what
// it held and reads the new folder's file instead.
//
// A key holds one value of one kind: reading an integer with GetString (or a
// string with GetInt) gives the default.
class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store when anything changed since the last load or save,
    // and waits until the file holds it. Returns false (and logs why) when
    // the file could not be written; the values stay in memory and the next
    // Save() tries again. A file that is there but could not be read (an I/O
    // error, no permission) is never written over: that was logged once when
    // it was read, and Save() returns false until a Reload() reads the file.
    // Callers that must know the file holds a value before they go on (a
    // note that has to be on disk before the save it guards) use this one.
    static bool Save();
    // The same write handed to a background writer: returns at once, the
    // disk is written off the main thread. Writes go in the order handed
    // over, Save()'s included; several queued behind a running one are
    // written once, with the newest values. A failure is logged when it is
    // known and the values are written again by the next save.
    static void SaveInBackground();
    // Blocks until every write handed over is on disk (a quit, a reader of
    // the file).
    static void WaitForWrites();

    // Drops unsaved changes and reads the file of the current data folder
    // again (after the writes handed over have landed).
    static void Reload();
    // Forgets everything held in memory without touching any file; the next
    // call loads afresh. For tests that reuse a data folder.
    static void ResetForTests();

    static constexpr const char* kFileName = "preferences.json";
    // The file the store reads and writes for the current data folder.
    static std::filesystem::path FilePath();
};

}  // namespace engine
