#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"

namespace engine {
class AudioSource;
}

// The game's audio front: three kinds of music (a four-track playlist for
// the common music, one looping track each for battle and research), the
// ten sound effects by kind, and the throttle on hit sounds. MusicMgr plays
// what it selects.
class GameAudioMgr : public BaseManager<GameAudioMgr> {
public:
    enum class BGMType : int32_t { Common = 0, Battle = 1, Research = 2 };
    enum class SoundType : int32_t {
        NormalClick = 0,
        UpgradeClick = 1,
        CardSlide = 2,
        CardZoom = 3,
        DesignSuccess = 4,
        BattleWin = 5,
        Fail = 6,
        Hit = 7,
        Explosion = 8,
        PK = 9,
    };
    // How long each playlist track plays before the next one starts.
    static constexpr float kPlaylistTrackSeconds = 120.0f;
    static constexpr float kMinHitSoundCooldown = 0.05f;
    static constexpr const char* kSettingsFile = "tbsettingdata";

    // Reads the settings file and applies its volumes (1 each without a record).
    void InitializeFromSettings();
    void SetBGMVolume(float volume);
    void SetSoundVolume(float volume);

    void PlayBGM(BGMType bgmType, bool forceRestart = false);
    void SwitchBGMIfNeeded(BGMType bgmType);
    // The music kind of a panel class (by its class name) and playing it.
    static BGMType BGMTypeForPanel(std::string_view panelClassName);
    void PlayBGMForPanel(std::string_view panelClassName);
    void SwitchBGMForPanelIfNeeded(std::string_view panelClassName);
    BGMType GetCurrentBGMType() const { return currentBGMType; }
    bool IsPlayingBGMType(BGMType bgmType) const { return currentBGMType == bgmType; }
    void StopBGM();
    void PauseBGM();

    // The next playlist track: random, never the one that played last.
    std::string GetNextCommonBGM();
    bool IsPlaylistRunning() const { return bgmSwitchRoutine.IsRunning(); }
    int32_t LastCommonBGMIndex() const { return lastCommonBGMIndex; }

    void PlaySound(SoundType soundType, bool isLoop = false, std::function<void(engine::AudioSource*)> callBack = {});
    void PlayNormalClick() { PlaySound(SoundType::NormalClick); }
    void PlayUpgradeClick() { PlaySound(SoundType::UpgradeClick); }
    void PlayCardSlide() { PlaySound(SoundType::CardSlide); }
    void PlayCardZoom() { PlaySound(SoundType::CardZoom); }
    void PlayDesignSuccess() { PlaySound(SoundType::DesignSuccess); }
    void PlayBattleWin() { PlaySound(SoundType::BattleWin); }
    void PlayFail() { PlaySound(SoundType::Fail); }
    void PlayHit() { PlayHitWithControl(); }
    void PlayExplosion() { PlaySound(SoundType::Explosion); }
    void PlayPK() { PlaySound(SoundType::PK); }
    // "Hit", unless the last hit sound started less than the cooldown ago.
    void PlayHitWithControl();
    void SetHitSoundCooldown(float cooldown);
    float HitSoundCooldown() const { return hitSoundCooldown; }

    void StopSound(engine::AudioSource* source);
    void PlayOrPauseAllSounds(bool isPlay);
    void ClearAllSounds();

    // The clip name of an effect kind (empty when it has none).
    std::string ClipNameOf(SoundType soundType) const;
    static const char* ToString(BGMType bgmType);

    ~GameAudioMgr() override;

private:
    friend class BaseManager<GameAudioMgr>;
    GameAudioMgr();

    engine::Routine PlaylistRoutine();

    std::array<std::string, 4> commonBGMs{"Bgm1", "Bgm2", "Bgm3", "Bgm4"};
    BGMType currentBGMType = BGMType::Common;
    int32_t lastCommonBGMIndex = -1;
    engine::RoutineHandle bgmSwitchRoutine;
    std::map<SoundType, std::string> soundFileMap;
    float hitSoundCooldown = 0.1f;
    float lastHitSoundTime = 0;
};
