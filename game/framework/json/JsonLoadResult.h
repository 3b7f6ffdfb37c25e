#pragma once
#include <string>

// How a load through JsonMgr went. The loaders always hand back a usable
// object (the default one on any failure); the status tells the data store
// whether the file simply is not there yet (a first launch) or exists but
// could not be turned into the object (a damaged save, which must be kept
// aside rather than overwritten by the next save).
enum class JsonLoadStatus {
    Loaded,      // the file was read and bound completely
    Missing,     // no file at the path
    Unreadable,  // a file is there, but its content could not be read, parsed or bound: damaged
    ReadFailed,  // a file is there, but the system failed to read it now (an I/O error): not damaged
};

template <class T>
struct JsonLoadResult {
    T value{};
    JsonLoadStatus status = JsonLoadStatus::Unreadable;
    std::string error;  // why, when not Loaded

    bool Loaded() const { return status == JsonLoadStatus::Loaded; }
};
