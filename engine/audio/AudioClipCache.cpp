/*
 * Decodes clips into SDL_mixer objects on first request and hands the same pointers back
 * afterwards, from one map keyed by asset address. Effect and Music both start at Find, which
 * yields an entry only while the mixer is open; each then fills its own half of that entry, so one
 * clip can be held in both forms. The cache owns what it returns: chunks and streams are freed
 * when their asset is found dead, or in Clear.
 */
#include "engine/audio/AudioClipCache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Entry {
    // Weak, so the cache never keeps an asset alive, and able to show that the address used as key
    // now belongs to another asset.
    std::weak_ptr<AudioClipAsset> clip;
    Mix_Chunk* chunk = nullptr;
    double chunkLength = 0;
    // Set before the first attempt whatever its outcome, so a failed decode is neither repeated
    // nor logged again.
    bool chunkTried = false;
    Mix_Music* music = nullptr;
    double musicLength = 0;
    bool musicTried = false;
    std::shared_ptr<const std::string> musicBytes;  // the stream reads from these
};

// Never destroyed: decoded clips are the mixer's memory and go with Clear
// (or the process), not with the order of static destructors.
std::unordered_map<const AudioClipAsset*, Entry>& Map() {
    static auto* m = new std::unordered_map<const AudioClipAsset*, Entry>();
    return *m;
}

void Free(Entry& e) {
    if (e.chunk) Mix_FreeChunk(e.chunk);
    // The stream must go before the reset below drops musicBytes, which it reads from.
    if (e.music) Mix_FreeMusic(e.music);
    e = Entry{};
}

// Forgets clips nobody holds any more (and a new asset at an old address).
void Sweep() {
    auto& m = Map();
    for (auto it = m.begin(); it != m.end();) {
        if (it->second.clip.expired()) {
            Free(it->second);
            it = m.erase(it);
        } else {
            ++it;
        }
    }
}

Entry* Find(const std::shared_ptr<AudioClipAsset>& clip) {
    if (!clip || !AudioDevice::IsOpen()) return nullptr;
    auto& m = Map();
    auto it = m.find(clip.get());
    // An expired pointer locks to null, which never equals the non-null clip, so an entry left by
    // a dead asset at this address is replaced.
    if (it != m.end() && it->second.clip.lock() != clip) {
        Free(it->second);
        m.erase(it);
        it = m.end();
    }
    if (it == m.end()) {
        // Sweeping on a miss only keeps repeated plays cheap; dead clips stay decoded until a new
        // one arrives.
        Sweep();
        Entry e;
        e.clip = clip;
        it = m.emplace(clip.get(), std::move(e)).first;
    }
    return &it->second;
}

double ChunkSeconds(const Mix_Chunk* c) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!c || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (bytesPerFrame <= 0) return 0;
    // The loader converts chunks to the output format, so the device's own figures apply: 88200
    // bytes of 16-bit stereo are 22050 frames of 4 bytes, 1 second at 22050 Hz.
    return static_cast<double>(c->alen) / bytesPerFrame / freq;
}
}  // namespace

AudioClipCache::Decoded AudioClipCache::Effect(const std::shared_ptr<AudioClipAsset>& clip) {
    Entry* e = Find(clip);
    if (!e) return {};
    if (!e->chunkTried) {
        e->chunkTried = true;
        const std::string& bytes = clip->bytes();
        SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Closed here rather than by the loader, which forgets to when it
        // does not recognise the format.
        e->chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!e->chunk) Log::Warningf("[Audio] cannot decode the sound '{}': {}", clip->source(), Mix_GetError());
        e->chunkLength = ChunkSeconds(e->chunk);
    }
    return {e->chunk, nullptr, e->chunkLength};
}

AudioClipCache::Decoded AudioClipCache::Music(const std::shared_ptr<AudioClipAsset>& clip) {
    Entry* e = Find(clip);
    if (!e) return {};
    if (!e->musicTried) {
        e->musicTried = true;
        e->musicBytes = clip->data();
        const std::string* bytes = e->musicBytes.get();
        SDL_RWops* rw = (bytes && !bytes->empty())
                            ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))
                            : nullptr;
        // The 1 hands rw over to the mixer, which goes on reading through it during playback, so
        // it is not closed here as in Effect.
        e->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!e->music) {
            Log::Warningf("[Audio] cannot decode the music '{}': {}", clip->source(), Mix_GetError());
            e->musicBytes.reset();
        } else {
            // The duration is negative when the decoder cannot tell it, which becomes 0.
            double d = Mix_MusicDuration(e->music);
            e->musicLength = d > 0 ? d : 0;
        }
    }
    return {nullptr, e->music, e->musicLength};
}

void AudioClipCache::Clear() {
    // Destroying an Entry releases no mixer memory, so each goes through Free before the map is
    // emptied.
    for (auto& [k, e] : Map()) Free(e);
    Map().clear();
}

size_t AudioClipCache::Size() { return Map().size(); }

}  // namespace engine
