#pragma once
// Small pictures and quads for the render target's checks: a surface to
// draw into, its pixels, a picture made from a function of (x, y), and the
// corners of a rectangle in the order the drawing calls take them.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/ImageLibrary.h"

namespace rendertest {

inline SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}
inline uint32_t& At(SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }
// Every pixel of the surface, row by row, to compare two drawings.
inline std::vector<uint32_t> PixelsOf(SDL_Surface* s) {
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * static_cast<size_t>(s->w)], &At(s, 0, y), static_cast<size_t>(s->w) * 4);
    return out;
}

// A picture whose pixel (x, y) is f(x, y).
template <class F>
std::shared_ptr<engine::DecodedImage> Picture(uint64_t id, int w, int h, F f) {
    SDL_Surface* s = NewSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) At(s, x, y) = f(x, y);
    return std::make_shared<engine::DecodedImage>(id, s);
}

// Bottom left, top left, top right, bottom right.
inline void Quad(engine::Vec2 out[4], engine::Rect r) {
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.yMax()};
    out[2] = {r.xMax(), r.yMax()};
    out[3] = {r.xMax(), r.y};
}

}  // namespace rendertest
