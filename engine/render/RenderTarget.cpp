#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
constexpr float kEps = 0.01f;
bool Near(float a, float b) { return std::fabs(a - b) < kEps; }
// Corners bl, tl, tr, br of a quad whose edges are parallel to the axes
// (possibly mirrored).
bool AxisAligned(const Vec2 c[4]) {
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y);
}
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* renderer, FontLibrary* fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts), textures_(renderer) {}

RenderTarget::~RenderTarget() = default;

SDL_Color RenderTarget::ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void RenderTarget::Begin(const SDL_Rect& viewport, Color clear) {
    viewport_ = viewport;
    hasClip_ = false;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect all{0, 0, viewport_.w, viewport_.h};
    SDL_RenderFillRect(renderer_, &all);
}

void RenderTarget::SetClip(const Rect& r) {
    hasClip_ = true;
    clip_ = r;
    // Pixels whose centres lie inside the rectangle are drawn.
    long x0 = std::lround(r.x), x1 = std::lround(r.x + r.width);
    long top = std::lround(static_cast<float>(viewport_.h) - (r.y + r.height));
    long bottom = std::lround(static_cast<float>(viewport_.h) - r.y);
    x0 = std::max(0L, x0);
    top = std::max(0L, top);
    x1 = std::min<long>(viewport_.w, x1);
    bottom = std::min<long>(viewport_.h, bottom);
    if (x1 <= x0 || bottom <= top) {
        clip_ = Rect{r.x, r.y, 0, 0};
        SDL_Rect none{0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    SDL_Rect sdl{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0), static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

void RenderTarget::NoClip() {
    hasClip_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderTarget::FillQuad(const Vec2 c[4], Color color) {
    if (color.a <= 0.0f || (hasClip_ && (clip_.width <= 0 || clip_.height <= 0))) return;
    SDL_Color sc = ToSdl(color);
    if (AxisAligned(c)) {
        float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        SDL_FRect r{x0, static_cast<float>(viewport_.h) - y1, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{ToSdl(c[i]), sc, SDL_FPoint{0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void RenderTarget::DrawTexture(SDL_Texture* texture, const Vec2 c[4], const Rect& uv, Color color) {
    if (!texture) {
        FillQuad(c, color);
        return;
    }
    if (color.a <= 0.0f || (hasClip_ && (clip_.width <= 0 || clip_.height <= 0))) return;
    SDL_Color sc = ToSdl(color);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (AxisAligned(c)) {
        SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(texture, sc.a);
        float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        SDL_FRect dst{x0, static_cast<float>(viewport_.h) - y1, x1 - x0, y1 - y0};
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                     static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (c[0].x > c[3].x) flip |= SDL_FLIP_HORIZONTAL;
        if (c[1].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                       static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
    const Vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = across.Length(), h = up.Length();
    if (w < kEps || h < kEps || src.w <= 0 || src.h <= 0) return;
    if (std::fabs(across.x * up.x + across.y * up.y) < 0.01f * w * h) {
        // A turned rectangle: the renderer's own rotation. (The software
        // renderer takes textured quads made of two triangles for plain
        // copies and loses their rotation.)
        const bool mirrored = across.x * up.y - across.y * up.x < 0;
        const Vec2 dir = mirrored ? Vec2{-across.x, -across.y} : across;
        const double degreesClockwise = -std::atan2(dir.y, dir.x) * 180.0 / 3.14159265358979323846;
        const Vec2 centre = (c[0] + c[2]) * 0.5f;
        const SDL_FPoint mid = ToSdl(centre);
        SDL_FRect dst{mid.x - w * 0.5f, mid.y - h * 0.5f, w, h};
        SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(texture, sc.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, degreesClockwise, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Skewed (a turn about y inside a turn about z): two textured triangles.
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const SDL_FPoint tc[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{ToSdl(c[i]), sc, tc[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
}

void RenderTarget::DrawTriangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count,
                                 const int* indices, int indexCount, Color color) {
    if (count < 3 || indexCount < 3 || color.a <= 0.0f || (hasClip_ && (clip_.width <= 0 || clip_.height <= 0)))
        return;
    SDL_Color sc = ToSdl(color);
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) vertices_[i] = SDL_Vertex{ToSdl(points[i]), sc, SDL_FPoint{uvs[i].x, uvs[i].y}};
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, indices, indexCount - indexCount % 3);
}

}  // namespace engine
