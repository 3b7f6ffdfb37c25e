#pragma once
#include "game/framework/GameAudioMgr.h"

// One-time audio set-up: both volumes, then the first music. Later calls are
// skipped until ResetInitialization.
class AudioInitializer {
public:
    AudioInitializer() = delete;

    static void Initialize(GameAudioMgr::BGMType defaultBGMType = GameAudioMgr::BGMType::Common,
                           float defaultBGMVolume = 0.3f, float defaultSoundVolume = 0.5f);
    static void ResetInitialization() { isInitialized = false; }
    static bool IsInitialized() { return isInitialized; }

private:
    static inline bool isInitialized = false;
};
