#pragma once
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

class FontLibrary;

// Drawing primitives on one SDL renderer, in screen pixels with the origin at
// the bottom left of the drawing area (like the UI and the pointer), plus the
// text and texture caches that belong to that renderer.
class RenderTarget {
public:
    RenderTarget(SDL_Renderer* renderer, FontLibrary* fonts);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    FontLibrary* fonts() const { return fonts_; }
    TextCache& texts() { return texts_; }
    TextureCache& textures() { return textures_; }

    // Starts a frame on the area `viewport` (window pixels, top-left origin)
    // of size w × h, cleared to `clear`. The window outside stays black.
    void Begin(const SDL_Rect& viewport, Color clear);
    int width() const { return viewport_.w; }
    int height() const { return viewport_.h; }

    // Restricts drawing to a screen rectangle; NoClip lifts it. An empty
    // rectangle hides everything until lifted.
    void SetClip(const Rect& screenRect);
    void NoClip();
    bool HasClip() const { return hasClip_; }
    const Rect& Clip() const { return clip_; }

    // A quad given by its corners in screen space, in the order bottom-left,
    // top-left, top-right, bottom-right (any rotation or scale).
    void FillQuad(const Vec2 corners[4], Color color);
    // A texture (or the part `uv` of it: x, y, width, height in 0..1 from its
    // top left) stretched over a quad, tinted by `color` (alpha included).
    void DrawTexture(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, Color color);
    // Triangles (three indices each) over points in screen space with
    // matching texture coordinates (0..1 from the top left); no texture
    // fills them with the colour.
    void DrawTriangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count, const int* indices,
                       int indexCount, Color color);

    static SDL_Color ToSdl(Color c);

private:
    SDL_FPoint ToSdl(Vec2 p) const { return {p.x, static_cast<float>(viewport_.h) - p.y}; }

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    TextCache texts_;
    TextureCache textures_;
    SDL_Rect viewport_{0, 0, 0, 0};
    bool hasClip_ = false;
    Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
