#pragma once
#include <memory>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClipAsset;

// Clips decoded for the mixer, kept per clip asset for as long as the asset
// lives: an effect as a whole decoded chunk, music as a stream that decodes
// from the asset's bytes while it plays (the bytes are kept for it). A clip
// that cannot be decoded is reported once and gives null.
class AudioClipCache {
public:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
        // Seconds; 0 when unknown (a stream whose length the decoder cannot tell).
        double length = 0;
    };
    // Needs an open mixer (AudioDevice::Open); empty otherwise.
    static Decoded Effect(const std::shared_ptr<AudioClipAsset>& clip);
    static Decoded Music(const std::shared_ptr<AudioClipAsset>& clip);
    // Frees everything (the mixer is closing).
    static void Clear();
    static size_t Size();
};

}  // namespace engine
