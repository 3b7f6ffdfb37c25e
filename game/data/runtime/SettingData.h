#pragma once
#include <cstdint>

#include "game/framework/json/JsonRecord.h"

// Audio volumes, the shake switch and the story flag: the element of the
// settings file "tbsettingdata" and the data store's composed settings.
class SettingData {
public:
    int32_t id = 0;
    float MusicVolume = 0;  // 0..1
    float SoundVolume = 0;  // 0..1
    bool isShakeOn = false;
    bool hasShownStory = false;

    CC_JSON_FIELDS(id, MusicVolume, SoundVolume, isShakeOn, hasShownStory)
};
