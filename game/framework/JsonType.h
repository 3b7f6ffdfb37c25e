#pragma once
#include <cstdint>

// Which serializer JsonMgr uses for a file. Every caller in the game passes
// ObjectMapper, whose rules fix the exact form of the save file, the settings
// file and the packaged tables. There is no platform record serializer on
// this platform: PlatformSerializer, like any value not listed here, writes
// an empty text and reads back a default object.
enum class JsonType : int32_t {
    PlatformSerializer = 0,
    ObjectMapper = 1,
};
