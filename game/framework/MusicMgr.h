#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BaseManager.h"

namespace engine {
class AudioSource;
class AudioClipAsset;
}  // namespace engine
class MonoMgr;

// The player under the audio front: one looping music source on an object
// "BKMusic" kept across scene loads, and one-shot effect sources taken from
// the pool of "Sound/soundObj" and handed back at the fixed step after they
// finish.
//
// Volumes are kept as the game states them, 0 to 2 with 1 the normal
// loudness (the centre of the settings sliders); MixerVolume is the one
// place where that range becomes the mixer's 0..1: 1 plays a clip at its
// full level, and so does anything louder (the mixer cannot amplify).
class MusicMgr : public BaseManager<MusicMgr> {
public:
    static constexpr float kMaxVolume = 2.0f;
    static constexpr const char* kSoundObjPath = "Sound/soundObj";

    // A game volume within 0..kMaxVolume; NaN gives `fallback`.
    static float ClampVolume(float volume, float fallback = 1.0f);
    // The mixer's volume (0..1) for a game volume: the same up to 1, 1 above.
    static float MixerVolume(float volume);

    // Plays a track from the "music" archive, looping, once it arrives. A
    // track that arrives after a newer request (another track, a stop or a
    // pause) is dropped.
    void PlayBKMusic(const std::string& name);
    void StopBKMusic();
    void PauseBKMusic();
    void ChangeBKMusicValue(float v);

    // Plays a clip from the "sound" archive on a pooled source; `callBack`
    // gets the source.
    void PlaySound(const std::string& name, bool isLoop = false, bool isSync = false,
                   std::function<void(engine::AudioSource*)> callBack = {});
    // Ends one effect early and gives its source back (only a source in use).
    void StopSound(engine::AudioSource* source);
    void ChangeSoundValue(float v);
    void PlayOrPauseSound(bool isPlay);
    void ClearSound();

    engine::AudioSource* BkMusic() const;
    float BkMusicValue() const { return bkMusicValue; }
    float SoundValue() const { return soundValue; }
    bool SoundIsPlay() const { return soundIsPlay; }
    // Effect sources in use, in the order they started.
    std::vector<engine::AudioSource*> SoundList() const;

    ~MusicMgr() override;

private:
    friend class BaseManager<MusicMgr>;
    MusicMgr();

    // Gives back the sources of finished effects (a fixed-step listener).
    void FixedStep();
    void OnTrack(uint64_t request, const std::shared_ptr<engine::AudioClipAsset>& clip);
    void OnClip(const std::shared_ptr<engine::AudioClipAsset>& clip, bool isLoop,
                const std::function<void(engine::AudioSource*)>& callBack);
    void GiveBack(engine::AudioSource* source);

    engine::Ref<engine::AudioSource> bkMusic;
    float bkMusicValue = 0.1f;
    std::vector<engine::Ref<engine::AudioSource>> soundList;
    float soundValue = 0.1f;
    bool soundIsPlay = true;

    uint64_t musicRequest = 0;
    engine::Ref<MonoMgr> hub;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
