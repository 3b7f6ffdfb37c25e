/*
 * Checks that both audio managers can be had before it changes a volume, so a call that finds one
 * missing ends with an error logged and no setting touched.
 */
#include "game/framework/AudioInitializer.h"

#include "engine/core/Log.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/util/TextFormat.h"

void AudioInitializer::Initialize(GameAudioMgr::BGMType defaultBGMType, float defaultBGMVolume,
                                  float defaultSoundVolume) {
    if (isInitialized) {
        engine::Log::Info("[AudioInitializer] 音频系统已经初始化，跳过重复初始化");
        return;
    }
    engine::Log::Info("[AudioInitializer] 开始初始化音频系统...");
    GameAudioMgr* audio = GameAudioMgr::Instance();
    if (!audio) {
        engine::Log::Error("[AudioInitializer] GameAudioMgr.Instance 为空！");
        return;
    }
    if (!MusicMgr::Instance()) {
        engine::Log::Error("[AudioInitializer] MusicMgr.Instance 为空！");
        return;
    }
    // The defaults are in place before the first track is requested.
    audio->SetBGMVolume(defaultBGMVolume);
    audio->SetSoundVolume(defaultSoundVolume);
    engine::Log::Info(textformat::Fmt("[AudioInitializer] 音量设置完成，开始播放背景音乐: {0}",
                                      GameAudioMgr::ToString(defaultBGMType)));
    audio->PlayBGM(defaultBGMType, true);
    // Reached only past both manager checks, so a call that failed there can be repeated and runs
    // in full.
    isInitialized = true;
}
