/*
 * Runs the one mixer output and records which source holds each channel and the music stream. Open
 * must succeed before anything plays; PlayChunk and PlayMusic then store the owner, and the
 * release calls act only for the owner still on record. Owners are compared by address and never
 * dereferenced here. A channel keeps its owner after its sound ends by itself, until it is
 * released, reused or the device closes. Close resets the state, so a later Open starts afresh.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 32;
// The game's sounds are made at 22 050 Hz and its music at 11 025 Hz: mixing
// at twice that rate would only resample them on the audio thread all the
// time and mix twice the samples, for nothing more to hear. 512 samples
// keep the latency a 1024-sample buffer has at 44.1 kHz (about 23 ms).
constexpr int kMixRate = 22050;
constexpr int kMixSamples = 512;
constexpr int kMaxChannels = 1024;

struct State {
    // Remembers a failed attempt too, so later Open calls return at once instead of probing the
    // hardware again; Close clears it.
    bool tried = false;
    bool open = false;
    bool muted = true;
    std::string driver;
    uint64_t generation = 1;
    std::vector<const AudioSource*> owners;  // by channel
    const AudioSource* musicOwner = nullptr;
};
State& S() {
    static State s;
    return s;
}

// Leaves nothing initialised on failure. Open relies on this for its second try, because SDL picks
// the driver when the audio subsystem starts, and a subsystem still running would ignore the
// changed hint.
bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("[Audio] no audio driver: {}", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, kMixSamples) != 0) {
        Log::Warningf("[Audio] cannot open the sound device: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

bool AudioDevice::Open() {
    auto& s = S();
    if (s.open || s.tried) return s.open;
    s.tried = true;
    bool ok = false;
    if (Application::IsHeadless()) {
        // Has to be set before TryOpen starts the subsystem; the override priority beats a driver
        // chosen through the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = TryOpen();
    } else {
        ok = TryOpen();
        if (!ok) {
            Log::Warning("[Audio] no sound device: playing muted");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ok = TryOpen();
        }
    }
    if (!ok) {
        Log::Warning("[Audio] no mixer: sounds keep their state but nothing plays");
        s.muted = true;
        return false;
    }
    s.open = true;
    const char* d = SDL_GetCurrentAudioDriver();
    s.driver = d ? d : "";
    // Judged by the driver SDL really uses, so a dummy driver picked from outside counts as muted
    // as well.
    s.muted = s.driver == "dummy";
    int n = Mix_AllocateChannels(kFirstChannels);
    // Sized by what the mixer granted, so that each index in owners is a real channel.
    s.owners.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
    return true;
}

bool AudioDevice::IsOpen() { return S().open; }
bool AudioDevice::IsMuted() { return !S().open || S().muted; }
std::string AudioDevice::DriverName() { return S().open ? S().driver : std::string(); }
uint64_t AudioDevice::Generation() { return S().generation; }

void AudioDevice::Close() {
    auto& s = S();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Chunks and streams are freed after playback has halted and while the mixer is still
        // open, since they are its objects.
        AudioClipCache::Clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.tried = false;
    s.muted = true;
    s.driver.clear();
    s.owners.clear();
    s.musicOwner = nullptr;
    // Counts up even when nothing was open.
    ++s.generation;
    // Our choice of the dummy driver goes with the output it was made for.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

int AudioDevice::MixerVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Rounded to the nearest step: 0.5 gives 64, and 0.3 gives 38 from 38.4. Values outside 0 to 1
    // are clamped first.
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

int AudioDevice::PlayChunk(const AudioSource* owner, Mix_Chunk* chunk, int loops, float volume) {
    auto& s = S();
    if (!s.open || !chunk) return -1;
    // The -1 asks for the first free channel; loops counts extra repeats, so 0 plays the chunk
    // once.
    int ch = Mix_PlayChannel(-1, chunk, loops);
    // Doubles the channels until one is free: 32, 64, 128 and so on up to 1024. With an empty
    // table the inner max starts it at 32.
    while (ch < 0 && static_cast<int>(s.owners.size()) < kMaxChannels) {
        // Every channel busy: make room for more sources at once.
        int want = std::min(kMaxChannels, std::max(kFirstChannels, static_cast<int>(s.owners.size()) * 2));
        int n = Mix_AllocateChannels(want);
        s.owners.resize(static_cast<size_t>(std::max(n, 0)), nullptr);
        // Fewer channels than asked for means the mixer cannot grow, and going on would repeat the
        // same request without end.
        if (n < want) break;
        ch = Mix_PlayChannel(-1, chunk, loops);
    }
    if (ch < 0) {
        Log::Warningf("[Audio] no free channel: {}", Mix_GetError());
        return -1;
    }
    if (static_cast<size_t>(ch) >= s.owners.size()) s.owners.resize(static_cast<size_t>(ch) + 1, nullptr);
    s.owners[static_cast<size_t>(ch)] = owner;
    // The volume belongs to the channel and may be left over from its previous sound, so it is set
    // for each play, once the channel number is known.
    Mix_Volume(ch, MixerVolume(volume));
    return ch;
}

bool AudioDevice::OwnsChannel(const AudioSource* owner, int channel) {
    auto& s = S();
    // The range check also rejects channel numbers a source kept from before Close, which empties
    // the table.
    return s.open && channel >= 0 && static_cast<size_t>(channel) < s.owners.size() &&
           s.owners[static_cast<size_t>(channel)] == owner;
}

void AudioDevice::ReleaseChannel(const AudioSource* owner, int channel) {
    // A source may hold the number of a channel that has since gone to another source; without
    // this check it would cut off that source's sound.
    if (!OwnsChannel(owner, channel)) return;
    Mix_HaltChannel(channel);
    S().owners[static_cast<size_t>(channel)] = nullptr;
}

int AudioDevice::ChannelCount() { return static_cast<int>(S().owners.size()); }

bool AudioDevice::PlayMusic(const AudioSource* owner, _Mix_Music* music, bool loop, float volume) {
    auto& s = S();
    if (!s.open || !music) return false;
    // One music stream: whoever played before loses it.
    s.musicOwner = owner;
    // Set before the start so that the music does not begin at the previous owner's volume.
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        Log::Warningf("[Audio] cannot play music: {}", Mix_GetError());
        return false;
    }
    return true;
}

const AudioSource* AudioDevice::MusicOwner() { return S().musicOwner; }

void AudioDevice::ReleaseMusic(const AudioSource* owner) {
    auto& s = S();
    // A source that has already lost the stream must not stop its successor's music.
    if (s.musicOwner != owner) return;
    s.musicOwner = nullptr;
    if (s.open) Mix_HaltMusic();
}

}  // namespace engine
