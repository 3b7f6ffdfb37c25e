/*
 * Chooses which music track or effect clip should sound and hands its name to MusicMgr. The
 * current music kind and one routine handle are the shared state: PlayBGM changes the kind, and
 * for the common music it starts a routine on MonoMgr that keeps picking tracks. Panel names are
 * first turned into a music kind and then take the same path. Effects go from kind to clip name
 * through a map, with hit sounds passing a cooldown first.
 */
#include "game/framework/GameAudioMgr.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/json/JsonRecord.h"

namespace {
// The volumes of the settings file's record; its other members are skipped.
struct SettingVolumes {
    float MusicVolume = 1;
    float SoundVolume = 1;
    CC_JSON_FIELDS(MusicVolume, SoundVolume)
};

// A volume read from the file, kept to what the settings sliders can set.
float FromFile(float v, const char* what) {
    float kept = MusicMgr::ClampVolume(v, 1.0f);
    // NaN compares unequal to everything, so a NaN volume is reported as well.
    if (kept != v)
        engine::Log::Warningf("[GameAudioMgr] 设置文件中的{}音量{}超出范围，改为{}", what, v, kept);
    return kept;
}
}  // namespace

GameAudioMgr::GameAudioMgr()
    : soundFileMap{{SoundType::NormalClick, "NormalClick"},   {SoundType::UpgradeClick, "UpgradeClick"},
                   {SoundType::CardSlide, "CardSlide"},       {SoundType::CardZoom, "CardZoom"},
                   {SoundType::DesignSuccess, "DesignSuccess"}, {SoundType::BattleWin, "BattleWin"},
                   {SoundType::Fail, "Fail"},                 {SoundType::Hit, "Hit"},
                   {SoundType::Explosion, "Explosion"},       {SoundType::PK, "pk"}} {}

// The routine runs on MonoMgr but reads this object's members, so it must not outlive it.
GameAudioMgr::~GameAudioMgr() { engine::StopRoutine(bgmSwitchRoutine); }

const char* GameAudioMgr::ToString(BGMType bgmType) {
    switch (bgmType) {
        case BGMType::Common: return "Common";
        case BGMType::Battle: return "Battle";
        case BGMType::Research: return "Research";
    }
    return "BGMType(?)";
}

// ---- volumes ----------------------------------------------------------------

void GameAudioMgr::InitializeFromSettings() {
    auto list = JsonMgr::Instance()->LoadData<std::vector<SettingVolumes>>(kSettingsFile, JsonType::ObjectMapper);
    float music = 1, sound = 1;
    // Only the first record counts; with an empty list both volumes are still applied, as 1.
    if (!list.empty()) {
        music = FromFile(list.front().MusicVolume, "音乐");
        sound = FromFile(list.front().SoundVolume, "音效");
    }
    SetBGMVolume(music);
    SetSoundVolume(sound);
}

void GameAudioMgr::SetBGMVolume(float volume) { MusicMgr::Instance()->ChangeBKMusicValue(volume); }

void GameAudioMgr::SetSoundVolume(float volume) { MusicMgr::Instance()->ChangeSoundValue(volume); }

// ---- music ------------------------------------------------------------------

void GameAudioMgr::PlayBGM(BGMType bgmType, bool forceRestart) {
    // The kind starts as Common and StopBGM leaves it as it is, so starting the music of the
    // current kind needs forceRestart.
    if (bgmType == currentBGMType && !forceRestart) return;
    const BGMType previous = currentBGMType;
    currentBGMType = bgmType;
    // Without this stop, going Common, Battle, Common within 120 seconds would leave the old
    // playlist routine waiting; it would wake, see Common again and play on beside the new one.
    if (previous != bgmType && bgmSwitchRoutine.IsRunning()) {
        engine::StopRoutine(bgmSwitchRoutine);
        bgmSwitchRoutine = {};
    }
    switch (bgmType) {
        case BGMType::Research: MusicMgr::Instance()->PlayBKMusic("Research"); return;
        case BGMType::Battle: MusicMgr::Instance()->PlayBKMusic("Battle"); return;
        case BGMType::Common: break;
    }
    // A forced restart leaves a running playlist alone.
    if (previous == BGMType::Common && bgmSwitchRoutine.IsRunning()) return;
    // The routine needs MonoMgr as its host; without one no playlist starts, though the kind is
    // already set to Common.
    if (MonoMgr* hub = MonoMgr::Instance()) bgmSwitchRoutine = engine::StartRoutine(hub, PlaylistRoutine());
}

engine::Routine GameAudioMgr::PlaylistRoutine() {
    for (;;) {
        // Tested again after each wait, so the playlist ends by itself once another kind has been
        // chosen.
        if (currentBGMType != BGMType::Common) co_return;
        MusicMgr::Instance()->PlayBKMusic(GetNextCommonBGM());
        co_await engine::WaitSeconds(kPlaylistTrackSeconds);
    }
}

std::string GameAudioMgr::GetNextCommonBGM() {
    const int32_t count = static_cast<int32_t>(commonBGMs.size());
    int32_t index = engine::Random::Range(0, count);
    // Draws again until the track differs from the last one: with last index 2, draws of 2, 2, 0
    // give "Bgm1". The test for two or more tracks keeps a single-track list from looping forever,
    // and -1 means no track has been picked yet.
    if (count >= 2 && lastCommonBGMIndex != -1)
        while (index == lastCommonBGMIndex) index = engine::Random::Range(0, count);
    lastCommonBGMIndex = index;
    return commonBGMs[static_cast<size_t>(index)];
}

void GameAudioMgr::SwitchBGMIfNeeded(BGMType bgmType) {
    if (bgmType != currentBGMType) PlayBGM(bgmType);
}

// Names must match exactly, including case; any name not listed here gets the common music.
GameAudioMgr::BGMType GameAudioMgr::BGMTypeForPanel(std::string_view panelClassName) {
    if (panelClassName == "EnemyBattlePanel" || panelClassName == "BattleFormationPanel" ||
        panelClassName == "BattleResultPanel")
        return BGMType::Battle;
    if (panelClassName == "ResearchPanel" || panelClassName == "ResearchChoose" || panelClassName == "ResearchedList")
        return BGMType::Research;
    return BGMType::Common;
}

void GameAudioMgr::PlayBGMForPanel(std::string_view panelClassName) { PlayBGM(BGMTypeForPanel(panelClassName)); }

void GameAudioMgr::SwitchBGMForPanelIfNeeded(std::string_view panelClassName) {
    BGMType kind = BGMTypeForPanel(panelClassName);
    if (kind != currentBGMType) PlayBGM(kind);
}

void GameAudioMgr::StopBGM() {
    // The playlist is stopped before the music, as it would otherwise start another track when its
    // wait ends.
    engine::StopRoutine(bgmSwitchRoutine);
    bgmSwitchRoutine = {};
    MusicMgr::Instance()->StopBKMusic();
}

void GameAudioMgr::PauseBGM() { MusicMgr::Instance()->PauseBKMusic(); }

// ---- effects ----------------------------------------------------------------

std::string GameAudioMgr::ClipNameOf(SoundType soundType) const {
    auto it = soundFileMap.find(soundType);
    return it == soundFileMap.end() ? std::string() : it->second;
}

void GameAudioMgr::PlaySound(SoundType soundType, bool isLoop, std::function<void(engine::AudioSource*)> callBack) {
    std::string clip = ClipNameOf(soundType);
    // A kind without a clip is ignored, and callBack is then not passed on.
    if (clip.empty()) return;
    // Effects load synchronously, so they start in the frame they are asked for.
    MusicMgr::Instance()->PlaySound(clip, isLoop, true, std::move(callBack));
}

void GameAudioMgr::PlayHitWithControl() {
    const float now = static_cast<float>(engine::Time::TotalTime());
    // With a cooldown of 0.1 and the last hit at 5.00, a hit at 5.06 is dropped and one at 5.12
    // plays. A dropped hit does not move lastHitSoundTime, so a steady stream of hits still sounds
    // at intervals instead of being silenced throughout.
    if (now - lastHitSoundTime < hitSoundCooldown) return;
    PlaySound(SoundType::Hit);
    lastHitSoundTime = now;
}

void GameAudioMgr::SetHitSoundCooldown(float cooldown) {
    // NaN fails the comparison and so takes the minimum, just as 0.02 becomes 0.05.
    hitSoundCooldown = cooldown >= kMinHitSoundCooldown ? cooldown : kMinHitSoundCooldown;  // NaN too
}

void GameAudioMgr::StopSound(engine::AudioSource* source) {
    if (source) MusicMgr::Instance()->StopSound(source);
}

void GameAudioMgr::PlayOrPauseAllSounds(bool isPlay) { MusicMgr::Instance()->PlayOrPauseSound(isPlay); }

void GameAudioMgr::ClearAllSounds() { MusicMgr::Instance()->ClearSound(); }
