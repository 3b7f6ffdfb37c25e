#pragma once
#include <cstdint>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioSource;

// The sound output: SDL2_mixer on SDL's audio device, opened on first use.
// Without a sound device (ALSA without a card, say) it falls back to SDL's
// dummy driver and runs muted; headless runs use the dummy driver from the
// start. Start-up never fails for want of sound: with no mixer at all sources
// keep their settings, a looping clip reads as playing until stopped, and a
// one-shot (whose length is unknown without decoding) reads as done at once.
//
// Effects play on mixer channels, as many as needed (the channel count grows
// when all are busy); music plays on the mixer's one music stream, which one
// source at a time owns.
class AudioDevice {
public:
    // Opens the output if it is not open; true when a mixer is running (the
    // dummy driver included).
    static bool Open();
    static bool IsOpen();
    // True when nothing can be heard: the dummy driver or no mixer at all.
    static bool IsMuted();
    // SDL's audio driver in use ("dummy", "pulseaudio", ...), empty without a mixer.
    static std::string DriverName();
    // Halts everything, frees decoded clips and closes the output (the
    // program's end). Sources that were playing read as stopped.
    static void Close();
    // Bumped by every Close, so that sources notice their channel is gone.
    static uint64_t Generation();

    // For sources: play a decoded clip on a free channel (−1 when none could
    // be had) and remember the owner; loops −1 loops forever.
    static int PlayChunk(const AudioSource* owner, Mix_Chunk* chunk, int loops, float volume);
    static bool OwnsChannel(const AudioSource* owner, int channel);
    // Halts the channel if the owner still has it and gives it up.
    static void ReleaseChannel(const AudioSource* owner, int channel);
    static int ChannelCount();

    static bool PlayMusic(const AudioSource* owner, _Mix_Music* music, bool loop, float volume);
    static const AudioSource* MusicOwner();
    static void ReleaseMusic(const AudioSource* owner);

    // Mixer volume from 0..1 (128 steps).
    static int MixerVolume(float volume);
};

}  // namespace engine
