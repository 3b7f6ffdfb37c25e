/*
 * Rasterises lines of text and keeps them in a list ordered by use, with a hash index of iterators
 * into it. Get looks a line up, moves it to the front on a hit and rasterises it on a miss;
 * EvictToLimits then drops lines from the back. List, index and byte count have to change
 * together. The textures belong to the renderer, so the cache must be cleared or destroyed before
 * it.
 */
#include "engine/render/TextCache.h"

#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace engine {

size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.rgb) | (static_cast<size_t>(k.style) << 24)) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary* fonts, bool keepSurfaces)
    : renderer_(renderer), fonts_(fonts), keepSurfaces_(keepSurfaces) {}

void TextCache::Free(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t.texture = nullptr;
    t.surface = nullptr;
}

// A failed upload leaves the texture null and the surface in place, so the next call tries again.
SDL_Texture* TextCache::TextureOf(TextTexture& line) {
    if (!line.texture && line.surface && renderer_) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, line.surface);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    return line.texture;
}

TextCache::~TextCache() { Clear(); }

TextTexture* TextCache::Get(std::string_view text, int size, uint32_t rgb, int style) {
    if (text.empty() || !fonts_ || !renderer_) return nullptr;
    // The key is normalised before the lookup: 0xFF336699 and 0x336699 find the same line, and
    // style bits other than bold and italic are ignored.
    const KeyView view{text, FontLibrary::ClampSize(size), rgb & 0xFFFFFFu,
                       style & (FontLibrary::kBold | FontLibrary::kItalic)};
    if (auto it = index_.find(view); it != index_.end()) {
        ++hits_;
        it->second->tex.frame = frame_;
        // Splicing relinks the node without moving it, so the iterator held in the index stays
        // valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->tex;
    }
    ++misses_;
    Key key{std::string(text), view.size, view.rgb, view.style};
    TTF_Font* font = fonts_->Get(key.size, key.style);
    if (!font) return nullptr;
    SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, key.text.c_str(), c);
    if (!surf) {
        // Text of only zero-width characters renders to nothing: not an error.
        return nullptr;
    }
    TextTexture line{nullptr, nullptr, surf->w, surf->h, ++serial_, frame_};
    // A surface in another pixel format becomes a texture at once, even when surfaces are to be
    // kept.
    if (keepSurfaces_ && surf->format->format == SDL_PIXELFORMAT_ARGB8888) {
        line.surface = surf;
    } else {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        SDL_FreeSurface(surf);
        if (!line.texture) {
            Log::Warningf("[Render] text texture failed: {}", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // Counted at four bytes a pixel, whichever form is held: a line of 200 x 20 counts as 16000.
    size_t bytes = static_cast<size_t>(line.width) * static_cast<size_t>(line.height) * 4;
    entries_.push_front(Entry{key, line, bytes});
    index_.emplace(std::move(key), entries_.begin());
    bytes_ += bytes;
    EvictToLimits();
    return &entries_.front().tex;
}

void TextCache::EvictToLimits() {
    // Lines of the current frame stay, even when they alone are over the
    // limit. A line kept without a Get still sits where it was last asked
    // for: it goes to the front instead, each at most once.
    size_t looked = 0;
    while (!entries_.empty() && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Entry& e = entries_.back();
        if (e.tex.frame == frame_) {
            // With three lines, all of this frame, three moves bring back their order and the
            // fourth look ends the loop.
            if (++looked > entries_.size()) break;
            entries_.splice(entries_.begin(), entries_, std::prev(entries_.end()));
            continue;
        }
        Free(e.tex);
        bytes_ -= e.bytes;
        // The key lives in the list node, so the index entry has to go before the node does.
        index_.erase(e.key);
        entries_.pop_back();
    }
}

void TextCache::Clear() {
    for (auto& e : entries_) Free(e.tex);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void TextCache::SetLimits(size_t maxEntries, size_t maxBytes) {
    // At least one entry is allowed, while a byte limit of 0 stands and drops every line not of
    // the current frame.
    maxEntries_ = maxEntries == 0 ? 1 : maxEntries;
    maxBytes_ = maxBytes;
    EvictToLimits();
}

}  // namespace engine
