#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// Drawing straight into a 32-bit ARGB surface, for the off-screen renderer:
// SDL's software blitters blend one pixel at a time through generic code;
// these do the common cases (upright rectangles and pictures) several times
// faster. Blending is SDL's "blend" mode: colour = src × a + dst × (1 − a),
// alpha = a + dst alpha × (1 − a).
namespace PixelOps {
// What a part of a picture is like, found once and kept with the picture:
// opaque parts overwrite what is below, and a part whose every row is one
// colour (the middle and the top and bottom edges of a nine-sliced frame,
// a flat panel) stretches into plain fills.
struct Shape {
    bool opaque = false;       // every pixel's alpha is 255
    bool rowsUniform = false;  // every row is one colour
};
Shape ShapeOf(const SDL_Surface* s, const SDL_Rect& part);

// Whether a surface is in the one layout these functions handle.
bool Handles(const SDL_Surface* s);
// Fills the pixels of `area` (already inside the surface) with a colour.
void Fill(SDL_Surface* dst, const SDL_Rect& area, SDL_Color color);
// Copies `srcRect` of `src` onto the pixels whose centres lie in the
// rectangle x0..x1, y0..y1 (top-left origin), inside `clip`, scaled by
// nearest sample, optionally mirrored, tinted by `mod` (colour and alpha).
// `shape`, when known (ShapeOf `srcRect`), picks a cheaper way to the same
// pixels.
void Blit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& srcRect, float x0, float y0,
          float x1, float y1, bool flipX, bool flipY, SDL_Color mod, Shape shape = {});
// Where a turned picture lands: each pixel centre (x + 0.5, y + 0.5) maps to
// picture coordinates u = ux·x + uy·y + u0 and v = vx·x + vy·y + v0, each in
// 0..1 from the picture's top left inside the picture.
struct Turn {
    float ux = 0, uy = 0, u0 = 0, vx = 0, vy = 0, v0 = 0;
};
// The map of the rectangle whose top-left, top-right and bottom-left corners
// land on `topLeft`, `topRight` and `bottomLeft` (surface pixels, top-left
// origin); false when they make no area.
bool TurnOf(SDL_FPoint topLeft, SDL_FPoint topRight, SDL_FPoint bottomLeft, Turn& out);
// Copies `srcRect` of `src` onto the pixels of `clip` whose centres `turn`
// maps inside the picture, by nearest sample, tinted by `mod`. Each pixel
// depends on its own position only, so drawing a clip in parts gives the
// same pixels as drawing it whole.
void BlitTurned(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& srcRect,
                const Turn& turn, SDL_Color mod);
// The pixels whose centres lie in x0..x1, y0..y1, inside `clip`.
SDL_Rect Covered(const SDL_Rect& clip, float x0, float y0, float x1, float y1);
// Pixels of scaled pictures read from the source one at a time (in groups
// of four that do not sample four neighbours), since the start: for checks.
uint64_t GatheredPixels();
// Whether pictures are drawn eight pixels at a time where the processor can
// (the default), or four: the pixels are the same. Returns whether they now
// are; for checks and measurements.
bool UseWideLanes(bool on);
}  // namespace PixelOps

}  // namespace engine
