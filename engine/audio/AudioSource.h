#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClipAsset;

// Plays one clip at a time: a sound effect on a mixer channel, or, in music
// mode, a track on the mixer's single music stream (the last source to play
// music owns it; the one before reads as stopped).
//
// Its state is kept in frame time, so it reads the same with a sound card,
// on the dummy driver and in tests with a manual clock: a clip that does not
// loop plays for its length in unscaled seconds from Play (pauses excluded)
// and then reads as not playing. Disabling or destroying the source stops it.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClipAsset> clip);
    const std::shared_ptr<AudioClipAsset>& clip() const { return clip_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // 0..1 (clamped); applies at once to what is playing.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    // Music mode: set it before Play.
    void SetMusic(bool music);
    bool isMusic() const { return music_; }

    // Plays the clip from its start (again, if it was playing). Nothing
    // without a clip, or when the clip cannot be decoded.
    void Play();
    void Stop();
    // Holds the clip where it is; UnPause plays on from there.
    void Pause();
    void UnPause();

    // Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (wrapping when looping).
    float time() const;
    // The clip's length in seconds; 0 when unknown.
    float clipLength() const { return static_cast<float>(length_); }

    // The mixer's side, for checks: the channel in use (−1 for none or for
    // music) and the volume the mixer has for it (−1 when not on the mixer).
    int channel() const;
    float MixerVolume() const;

    // "loop" (bool), "volume" (number), "music" (bool).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double Played() const;
    bool Finished() const;
    bool OnMixer() const;
    void ReleaseMixer();

    std::shared_ptr<AudioClipAsset> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool music_ = false;

    bool playing_ = false;  // started and not stopped (it may be paused or have run out)
    bool paused_ = false;
    double length_ = 0;
    double startedAt_ = 0;  // unscaled total time when the current stretch began
    double playedBefore_ = 0;  // seconds played before the current stretch
    int channel_ = -1;
    uint64_t generation_ = 0;
};

// Registers AudioSource in the type registry for templates.
void RegisterAudioComponents();

}  // namespace engine
