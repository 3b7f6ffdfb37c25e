/*
 * Plays a clip through SDL_mixer while keeping its own account of playback in unscaled frame time.
 * Play first stops what was running, takes decoded data from the clip cache and claims a channel
 * or the music stream; Finished then judges from generation, ownership, loop flag and length
 * whether the clip is over. Volume, pause and resume calls reach the mixer only after OnMixer
 * confirms that the channel or stream still belongs to this source.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioComponents() { TypeRegistry::Register<AudioSource>("AudioSource"); }

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { ReleaseMixer(); }

void AudioSource::SetClip(std::shared_ptr<AudioClipAsset> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp would pass it through: every comparison with NaN is false.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!OnMixer()) return;
    if (music_) Mix_VolumeMusic(AudioDevice::MixerVolume(volume_));
    else Mix_Volume(channel_, AudioDevice::MixerVolume(volume_));
}

void AudioSource::SetMusic(bool music) {
    if (music == music_) return;
    // Stop must run before the flag flips, since ReleaseMixer reads music_ to choose between
    // giving back the stream and a channel.
    Stop();
    music_ = music;
}

void AudioSource::Play() {
    Stop();
    if (!clip_ || !IsAlive()) return;
    AudioDevice::Open();
    // Read after Open, so it names the output this clip starts on; a later mismatch tells Finished
    // and OnMixer that this output is gone.
    generation_ = AudioDevice::Generation();
    length_ = 0;
    if (AudioDevice::IsOpen()) {
        auto decoded = music_ ? AudioClipCache::Music(clip_) : AudioClipCache::Effect(clip_);
        if (!decoded.chunk && !decoded.music) return;  // reported by the cache
        length_ = decoded.length;
        if (music_) {
            if (!AudioDevice::PlayMusic(this, decoded.music, loop_, volume_)) {
                AudioDevice::ReleaseMusic(this);
                return;
            }
        } else {
            channel_ = AudioDevice::PlayChunk(this, decoded.chunk, loop_ ? -1 : 0, volume_);
            if (channel_ < 0) return;  // reported by the device
        }
    }
    playing_ = true;
    paused_ = false;
    playedBefore_ = 0;
    startedAt_ = Time::UnscaledTotalTime();
}

void AudioSource::Stop() {
    ReleaseMixer();
    playing_ = false;
    paused_ = false;
    playedBefore_ = 0;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Taken before paused_ is set, because Played returns playedBefore_ as it stands once paused.
    // Pausing 2 s in and resuming at total time 50 gives 2 + 1.5 = 3.5 s at time 51.5.
    playedBefore_ = Played();
    paused_ = true;
    if (OnMixer()) {
        if (music_) Mix_PauseMusic();
        else Mix_Pause(channel_);
    }
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    startedAt_ = Time::UnscaledTotalTime();
    if (OnMixer()) {
        if (music_) Mix_ResumeMusic();
        else Mix_Resume(channel_);
    }
}

double AudioSource::Played() const {
    if (!playing_) return 0;
    if (paused_) return playedBefore_;
    return playedBefore_ + std::max(0.0, Time::UnscaledTotalTime() - startedAt_);
}

bool AudioSource::Finished() const {
    if (!playing_) return true;
    if (generation_ != AudioDevice::Generation()) return true;  // the output closed under it
    if (music_ && AudioDevice::IsOpen() && AudioDevice::MusicOwner() != this) return true;
    // A loop never runs out by time; only the ownership checks above or a stop end it.
    if (loop_) return false;
    if (length_ > 0) return Played() >= length_;
    // A stream of unknown length: the mixer says when it is over.
    if (music_ && AudioDevice::IsOpen()) return !Mix_PlayingMusic();
    // With no known length and no open music stream to ask, the clip counts as over at once.
    return true;
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && !Finished(); }

bool AudioSource::isPaused() const { return playing_ && paused_ && !Finished(); }

float AudioSource::time() const {
    if (!playing_ || Finished()) return 0;
    double t = Played();
    // Looping, 7.5 s into a 3 s clip reads as 1.5. With an unknown length the time just keeps
    // growing.
    if (length_ > 0) t = loop_ ? std::fmod(t, length_) : std::min(t, length_);
    return static_cast<float>(t);
}

bool AudioSource::OnMixer() const {
    if (!playing_ || generation_ != AudioDevice::Generation() || !AudioDevice::IsOpen()) return false;
    if (music_) return AudioDevice::MusicOwner() == this;
    return AudioDevice::OwnsChannel(this, channel_);
}

int AudioSource::channel() const { return (!music_ && OnMixer()) ? channel_ : -1; }

float AudioSource::MixerVolume() const {
    if (!OnMixer()) return -1;
    // Passing -1 asks SDL_mixer for the volume without changing it; 64 of 128 comes back as 0.5.
    int v = music_ ? Mix_VolumeMusic(-1) : Mix_Volume(channel_, -1);
    return static_cast<float>(v) / MIX_MAX_VOLUME;
}

void AudioSource::ReleaseMixer() {
    // Once the output has changed generation, the stored channel number may belong to another
    // source, so nothing is released.
    if (generation_ == AudioDevice::Generation()) {
        if (music_) AudioDevice::ReleaseMusic(this);
        else if (channel_ >= 0) AudioDevice::ReleaseChannel(this, channel_);
    }
    channel_ = -1;
}

void AudioSource::Update() {
    // A clip that ran out gives its channel back, in case the mixer is behind.
    if (playing_ && !paused_ && Finished()) Stop();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::SetField(const std::string& name, const FieldValue& value) {
    if (name == "loop") SetLoop(value.AsBool(loop_));
    else if (name == "volume") SetVolume(value.AsFloat(volume_));
    else if (name == "music") SetMusic(value.AsBool(music_));
    else return Behaviour::SetField(name, value);
    return true;
}

}  // namespace engine
