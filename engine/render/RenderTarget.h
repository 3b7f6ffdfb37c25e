#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

class FontLibrary;
struct DecodedImage;

// Drawing primitives on one SDL renderer, in screen pixels with the origin at
// the bottom left of the drawing area (like the UI and the pointer), plus the
// text and texture caches that belong to that renderer.
//
// Given the surface a software renderer draws into, upright rectangles and
// upright or turned pictures are written into its pixels directly (see
// PixelOps) and only skewed ones and the renderer's own textures go through
// the renderer; the two are kept in drawing order.
// Direct drawing is collected and then done band by band, so that the part
// of the picture being drawn stays in the processor's cache. Before that,
// what later opaque drawing covers is cut away (the clear under a full-screen
// background, the shadow under a card), flat parts of pictures become fills
// and opaque pictures at their own size plain copies; none of it changes a
// pixel of the result.
class RenderTarget {
public:
    RenderTarget(SDL_Renderer* renderer, FontLibrary* fonts, SDL_Surface* directPixels = nullptr);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    FontLibrary* fonts() const { return fonts_; }
    TextCache& texts() { return texts_; }
    TextureCache& textures() { return textures_; }

    // Starts a frame on the area `viewport` (window pixels, top-left origin)
    // cleared to `clear`; the window outside stays black. End() finishes
    // it: call before presenting or reading pixels.
    void Begin(const SDL_Rect& viewport, Color clear);
    void End();
    // Like Begin, but only the pixels of `region` (viewport pixels, top-left
    // origin) are cleared and drawn; the rest of the surface, bars
    // included, stays as it is. What lands inside the region is exactly what
    // a whole frame would put there.
    void BeginRegion(const SDL_Rect& viewport, Color clear, const SDL_Rect& region);

    // Between StartRecording and StopRecording the drawing calls below only
    // append to `list` (nothing is drawn, the clear neither); Replay then
    // draws the commands that reach `region` (viewport pixels) as a frame
    // begun with BeginRegion.
    void StartRecording(DrawList& list, const SDL_Rect& viewport);
    void StopRecording();
    // The list being recorded into, or null.
    DrawList* recording() const { return recording_; }
    void Replay(const DrawList& list, Color clear, const SDL_Rect& region);
    // The same pixels as one Replay per region (regions may overlap), in
    // one pass over the commands: the drawing written into the pixels
    // directly is collected once and cut to the regions.
    void Replay(const DrawList& list, Color clear, const std::vector<SDL_Rect>& regions);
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
    // A picture (or the part `uv` of it: x, y, width, height in 0..1 from its
    // top left) stretched over a quad, tinted by `color` (alpha included).
    // Without a picture the quad is filled with the colour.
    void DrawImage(const std::shared_ptr<DecodedImage>& image, const Vec2 corners[4], const Rect& uv, Color color);
    // A rendered line of text over a quad.
    void DrawText(TextTexture& line, const Vec2 corners[4], Color color);
    // A texture of this renderer over a quad (always through the renderer).
    void DrawTexture(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, Color color);
    // Triangles (three indices each) over points in screen space with
    // matching texture coordinates (0..1 from the top left); no picture
    // fills them with the colour.
    void DrawTriangles(const std::shared_ptr<DecodedImage>& image, const Vec2* points, const Vec2* uvs, int count,
                       const int* indices, int indexCount, Color color);

    // On by default. Off, direct drawing writes every picture and fill whole,
    // pixel by pixel: the picture the shortcuts must give, for checks.
    void SetShortcuts(bool on) { shortcuts_ = on; }
    bool Shortcuts() const { return shortcuts_; }
    // Pixels written into the surface directly since Begin (each time one is
    // written again counts again): what a frame costs, for checks and the
    // benchmark.
    uint64_t PixelsWritten() const { return pixelsWritten_; }
    // Drawings handed to the renderer since Begin (turned and skewed ones,
    // textures): the costly kind, for checks.
    uint64_t RendererDraws() const { return rendererDraws_; }

    static SDL_Color ToSdl(Color c);

private:
    SDL_FPoint ToSdl(Vec2 p) const { return {p.x, static_cast<float>(viewport_.h) - p.y}; }
    bool Hidden(Color c) const {
        return c.a <= 0.0f || (hasClip_ && (clip_.width <= 0 || clip_.height <= 0)) || clipPx_.w <= 0 ||
               clipPx_.h <= 0;
    }
    // Clears now unless the first thing drawn covers the whole area anyway.
    void ResolveClear();
    // Before the renderer draws: the collected direct drawing goes first.
    void BeforeRenderer();
    // Does the collected direct drawing (after what the renderer queued).
    void RunDirect();
    // Splits each collected operation into the pieces no later opaque one covers.
    void CutCovered();
    // The pixels writable now (viewport and clip), in surface coordinates.
    SDL_Rect DirectClip() const;
    bool DirectBlit(const SDL_Surface* src, const Vec2 c[4], const Rect& uv, Color color,
                    const std::shared_ptr<DecodedImage>& keep);
    // A turned rectangle of a picture, drawn directly (see PixelOps::BlitTurned).
    bool DirectTurned(const SDL_Surface* src, const Vec2 c[4], const Rect& uv, Color color,
                      const std::shared_ptr<DecodedImage>& keep);
    void DrawTexturedTriangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count,
                               const int* indices, int indexCount, Color color);

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    SDL_Surface* direct_;
    TextCache texts_;
    TextureCache textures_;
    void Record(int kind, const Vec2 corners[4], const Rect& uv, Color color,
                const std::shared_ptr<DecodedImage>& image, TextTexture* line, SDL_Texture* texture,
                const Vec2* points = nullptr, const Vec2* uvs = nullptr, int count = 0, const int* indices = nullptr,
                int indexCount = 0);
    // The viewport pixels drawing may reach: the whole viewport, or the region.
    SDL_Rect limit_{0, 0, 0, 0};
    DrawList* recording_ = nullptr;
    SDL_Rect viewport_{0, 0, 0, 0};
    bool hasClip_ = false;
    Rect clip_{};
    SDL_Rect clipPx_{0, 0, 0, 0};  // viewport coordinates
    bool clearPending_ = false;
    Color clearColor_{};
    bool rendererPending_ = false;
    std::vector<SDL_Vertex> vertices_;

    struct DirectOp {
        const SDL_Surface* src;  // null: a fill of `clip` with `color`
        SDL_Rect clip;           // surface pixels
        SDL_Rect srcRect;
        float x0, y0, x1, y1;    // surface pixels, top-left origin
        bool flipX, flipY;
        SDL_Color color;
        std::shared_ptr<DecodedImage> keep;  // the picture stays alive until drawn
        PixelOps::Shape shape{};             // of srcRect, when known
        int firstPiece = 0, pieceCount = 1;  // in pieces_ once cut; else the whole clip
        bool turned = false;                 // drawn by `turn` instead of x0..y1 and the flips
        PixelOps::Turn turn{};
    };
    std::vector<DirectOp> ops_;
    std::vector<SDL_Rect> pieces_, occluders_, work_, next_;
    // While several regions are replayed at once: they, apart from each
    // other (viewport and surface pixels).
    std::vector<SDL_Rect> regions_, regionsPx_;
    // The parts of `r` inside the regions (all of it when there are none).
    void InRegions(const SDL_Rect& r, std::vector<SDL_Rect>& out) const;
    void DrawCommand(const DrawList& list, const DrawList::Command& c);
    // The command's clip in force (set only when it differs).
    void ApplyCommandClip(const DrawList::Command& c);
    bool shortcuts_ = true;
    uint64_t pixelsWritten_ = 0;
    uint64_t rendererDraws_ = 0;
};

}  // namespace engine
