#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL2/SDL.h>

namespace engine {

class FontLibrary;

// A rendered line of text: a texture of one renderer, or (for a target that
// draws into its pixels itself) the rasterised surface, with a texture made
// only if the line is ever drawn turned.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    // Tells apart lines that reuse the memory of a line dropped earlier.
    uint64_t serial = 0;
    uint64_t frame = 0;  // the cache's frame it was last asked for or kept in
};

// Rendered text lines of one SDL renderer, kept by (text, size, colour, style)
// so that a label is rasterised once and then only copied. Alpha is not part
// of the key: fading text reuses its texture with an alpha modulation.
// Least recently used lines are dropped past the limits, so a counter that
// changes every frame cannot grow the cache without bound. The limits are
// set from what the screens hold: the busiest page or dialog draws about 200
// lines, some 1.4 MB in the default window (about four times that at
// 1080 x 1920), so the cache keeps a few screens' worth and switching back to
// a page finds its lines, while a window left running stays within a dozen
// megabytes.
class TextCache {
public:
    static constexpr size_t kDefaultMaxEntries = 1024;
    static constexpr size_t kDefaultMaxBytes = 12u << 20;

    // `keepSurfaces`: lines stay as surfaces (see TextTexture).
    TextCache(SDL_Renderer* renderer, FontLibrary* fonts, bool keepSurfaces = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for one line (no line breaks), rasterised on a miss; null
    // for empty text or when no font is open. `rgb` is 0xRRGGBB, `style` the
    // font library's style bits. The result stays valid until the next call.
    TextTexture* Get(std::string_view text, int size, uint32_t rgb, int style = 0);
    // The line's texture, made from its surface when there is none yet.
    SDL_Texture* TextureOf(TextTexture& line);

    // Lines used since the last call are kept even past the limits: the
    // frame being drawn may still read them.
    void BeginFrame() { ++frame_; }
    // Counts a line of this cache as used in this frame, as a Get would: a
    // drawing kept from the last frame still reads it.
    void Keep(TextTexture& line) { line.frame = frame_; }
    void Clear();
    void SetLimits(size_t maxEntries, size_t maxBytes);
    size_t Count() const { return entries_.size(); }
    size_t Bytes() const { return bytes_; }
    uint64_t Hits() const { return hits_; }
    uint64_t Misses() const { return misses_; }

private:
    struct Key {
        std::string text;
        int size;
        uint32_t rgb;
        int style;
        bool operator==(const Key&) const = default;
    };
    // The same key over a text the caller holds: a line found in the cache
    // is found without copying its text.
    struct KeyView {
        std::string_view text;
        int size;
        uint32_t rgb;
        int style;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.rgb, k.style}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.rgb, k.style}; }
        static const KeyView& View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView& x = View(a);
            const KeyView& y = View(b);
            return x.size == y.size && x.rgb == y.rgb && x.style == y.style && x.text == y.text;
        }
    };
    struct Entry {
        Key key;
        TextTexture tex;
        size_t bytes;
    };
    void EvictToLimits();
    static void Free(TextTexture& t);

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    bool keepSurfaces_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash, KeyEqual> index_;
    size_t bytes_ = 0;
    size_t maxEntries_ = kDefaultMaxEntries;
    size_t maxBytes_ = kDefaultMaxBytes;
    uint64_t hits_ = 0, misses_ = 0;
    uint64_t frame_ = 1;
    uint64_t serial_ = 0;
};

}  // namespace engine
