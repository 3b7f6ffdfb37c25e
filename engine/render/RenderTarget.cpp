/*
 * Draws quads, pictures, text and triangles by one of two ways: operations queued in ops_ and
 * written straight into a surface, or calls to the SDL renderer. A frame runs from Begin or
 * BeginRegion through the drawing methods to End, while between StartRecording and StopRecording
 * the same methods fill a DrawList that Replay draws later. The two ways share one target, so
 * BeforeRenderer empties the queue before the renderer draws, and RunDirect flushes the renderer
 * before it writes pixels. Incoming coordinates have their origin at the bottom left with y up;
 * limit_ and clipPx_ are viewport pixels from the top left, and queued operations use surface
 * pixels.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PixelOps.h"

namespace engine {
namespace {
// Serves as a tolerance in pixels, and as the shortest side a turned quad may have: 100 and
// 100.005 count as the same coordinate.
constexpr float kEps = 0.01f;
// Rows drawn together: about a quarter of a megabyte at 1080 pixels wide.
constexpr int kBandRows = 64;
bool Near(float a, float b) { return std::fabs(a - b) < kEps; }
// Corners bl, tl, tr, br of a quad whose edges are parallel to the axes
// (possibly mirrored).
bool AxisAligned(const Vec2 c[4]) {
    // A half turn passes, as a quad mirrored both ways. A quarter turn does not, because its left
    // edge then runs along x.
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y);
}
// Clamped before scaling so that the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded
// to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// Position and size are rounded separately. For a picture 64 wide, x 0.25 and width 0.5 give
// pixels 16 and 32. A very thin part can round to a width of 0, which the callers check for.
SDL_Rect UvToPixels(const Rect& uv, int tw, int th) {
    return SDL_Rect{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                    static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
}
}  // namespace

// A surface in another layout leaves direct_ null, and everything then goes through the renderer.
// The start value of texts_ reads direct_, so direct_ has to be declared before it in the class.
RenderTarget::RenderTarget(SDL_Renderer* renderer, FontLibrary* fonts, SDL_Surface* directPixels)
    : renderer_(renderer),
      fonts_(fonts),
      direct_(PixelOps::Handles(directPixels) ? directPixels : nullptr),
      texts_(renderer, fonts, direct_ != nullptr),
      textures_(renderer) {}

RenderTarget::~RenderTarget() = default;

SDL_Color RenderTarget::ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Starts a full frame. The clear is only noted here and carried out by ResolveClear when something
// is drawn or the frame ends, so that an opaque rectangle over the whole viewport can make it
// needless.
void RenderTarget::Begin(const SDL_Rect& viewport, Color clear) {
    viewport_ = viewport;
    hasClip_ = false;
    limit_ = SDL_Rect{0, 0, viewport_.w, viewport_.h};
    clipPx_ = limit_;
    rendererPending_ = false;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool whole = viewport_.x == 0 && viewport_.y == 0 && viewport_.w == w && viewport_.h == h;
    // The pending clear covers no more than the viewport, so the rest of the output is painted
    // black at once.
    if (!whole) {
        // The bars.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        rendererPending_ = true;
    }
    SDL_RenderSetViewport(renderer_, &viewport_);
    clearPending_ = true;
    clearColor_ = clear;
    ops_.clear();
    pixelsWritten_ = 0;
    rendererDraws_ = 0;
    texts_.BeginFrame();
}

// Starts a partial frame: like Begin, but without bars, and with limit_ cut to the region, which
// is given in viewport pixels. In a viewport of 100 by 100, region {80, 80, 40, 40} leaves {80,
// 80, 20, 20}. A region outside the viewport leaves an empty limit and no clear.
void RenderTarget::BeginRegion(const SDL_Rect& viewport, Color clear, const SDL_Rect& region) {
    viewport_ = viewport;
    hasClip_ = false;
    const SDL_Rect whole{0, 0, viewport_.w, viewport_.h};
    if (!SDL_IntersectRect(&whole, &region, &limit_)) limit_ = SDL_Rect{0, 0, 0, 0};
    clipPx_ = limit_;
    rendererPending_ = false;
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, &clipPx_);
    clearPending_ = limit_.w > 0 && limit_.h > 0;
    clearColor_ = clear;
    ops_.clear();
    pixelsWritten_ = 0;
    rendererDraws_ = 0;
    texts_.BeginFrame();
}

// Sends later drawing calls to Record until StopRecording. The list is emptied first and held by
// plain pointer, so it must outlive the recording. The viewport set here is also the one a later
// Replay uses.
void RenderTarget::StartRecording(DrawList& list, const SDL_Rect& viewport) {
    viewport_ = viewport;
    hasClip_ = false;
    limit_ = SDL_Rect{0, 0, viewport_.w, viewport_.h};
    clipPx_ = limit_;
    list.Clear();
    recording_ = &list;
    texts_.BeginFrame();
}

void RenderTarget::StopRecording() { recording_ = nullptr; }

// Stores one drawing call with the clip in force. Corners may be null, as they are for triangles.
// The picture is held by shared pointer, but the text line and the texture by plain pointer, so
// those two must still exist when the list is replayed.
void RenderTarget::Record(int kind, const Vec2 corners[4], const Rect& uv, Color color,
                          const std::shared_ptr<DecodedImage>& image, TextTexture* line, SDL_Texture* texture,
                          const Vec2* points, const Vec2* uvs, int count, const int* indices, int indexCount) {
    DrawList::Command c;
    c.kind = static_cast<DrawList::Kind>(kind);
    c.hasClip = hasClip_;
    if (hasClip_) c.clip = clip_;
    if (corners)
        for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
    c.uv = uv;
    c.color = color;
    c.image = image;
    c.line = line;
    c.lineSerial = line ? line->serial : 0;
    c.texture = texture;
    recording_->Add(std::move(c), viewport_.h, clipPx_, points, uvs, count, indices, indexCount);
}

namespace {
// Rectangles that only touch do not overlap: one ending at x 10 and one starting at x 10 share no
// pixel.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

// Changes the clip only when it differs from the current one, sparing renderer calls. It compares
// clip_ and not limit_, so code that changes limit_ must set the clip again itself.
void RenderTarget::ApplyCommandClip(const DrawList::Command& c) {
    if (c.hasClip) {
        if (!hasClip_ || !(clip_ == c.clip)) SetClip(c.clip);
    } else if (hasClip_) {
        NoClip();
    }
}

// Draws the part of a recorded list that reaches `region`, as a complete frame with its own End.
// Recording must have stopped, or the drawing methods would record again instead of drawing.
void RenderTarget::Replay(const DrawList& list, Color clear, const SDL_Rect& region) {
    BeginRegion(viewport_, clear, region);
    const SDL_Rect limit = limit_;
    for (const DrawList::Command& c : list.commands()) {
        if (c.bounds.w <= 0 || c.bounds.h <= 0 || !Overlap(c.bounds, limit)) continue;
        ApplyCommandClip(c);
        DrawCommand(list, c);
    }
    End();
}

void RenderTarget::DrawCommand(const DrawList& list, const DrawList::Command& c) {
    switch (c.kind) {
        case DrawList::Kind::Fill: FillQuad(c.corners, c.color); break;
        case DrawList::Kind::Image: DrawImage(c.image, c.corners, c.uv, c.color); break;
        case DrawList::Kind::Text: DrawText(*c.line, c.corners, c.color); break;
        case DrawList::Kind::Texture: DrawTexture(c.texture, c.corners, c.uv, c.color); break;
        case DrawList::Kind::Triangles:
            DrawTriangles(c.image, list.points(c), list.uvs(c), c.pointCount, list.indices(c), c.indexCount, c.color);
            break;
    }
}

// Carries out the pending clear once; every way of drawing calls it before adding its own output,
// so the clear lies beneath.
void RenderTarget::ResolveClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_Color c = ToSdl(clearColor_);
    if (direct_) {
        SDL_Rect all{viewport_.x + limit_.x, viewport_.y + limit_.y, limit_.w, limit_.h};
        // Queued as an ordinary fill with alpha forced to 255, so it counts as opaque and
        // CutCovered can drop the parts that later drawing hides.
        ops_.push_back(DirectOp{nullptr, all, {}, 0, 0, 0, 0, false, false, SDL_Color{c.r, c.g, c.b, 255}, nullptr});
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // A filled rectangle, because SDL_RenderClear ignores the viewport and would wipe what lies
    // outside limit_.
    SDL_RenderFillRect(renderer_, &limit_);
    rendererPending_ = true;
}

// The clear is resolved here too, so a frame in which nothing was drawn still gets its background.
// Then the queue is written and any remaining renderer work flushed.
void RenderTarget::End() {
    ResolveClear();
    RunDirect();
    if (rendererPending_) SDL_RenderFlush(renderer_);
    rendererPending_ = false;
}

// Must run before the renderer is given its blend mode and colour, since ResolveClear may change
// both. Writing the queue first keeps the drawing order across the two ways.
void RenderTarget::BeforeRenderer() {
    ResolveClear();
    RunDirect();
    rendererPending_ = true;
    ++rendererDraws_;
}

namespace {
int Area(const SDL_Rect& r) { return r.w * r.h; }
// Opaque drawing smaller than this covers too little to be worth cutting around.
constexpr int kLeastOccluder = 1024;
// Past this many pieces (more for larger drawing) an operation is drawn as it
// stands: drawing a covered pixel is only wasted work, never a wrong one.
size_t MostPieces(const SDL_Rect& r) { return std::clamp<size_t>(static_cast<size_t>(Area(r)) / 4096, 16, 512); }
}  // namespace

// Works out which parts of the queued operations stay visible, as runs of rectangles in pieces_.
// If a 100 by 100 fill is followed by an opaque 100 by 50 one over its upper half, the first keeps
// just its lower 100 by 50. The runs are stored last operation first, so each operation carries
// its own start and count; a hidden one has count 0.
void RenderTarget::CutCovered() {
    pieces_.clear();
    occluders_.clear();
    // From the last drawn to the first: what is drawn later and opaque hides
    // what is below it, whatever else covers it in turn.
    for (size_t i = ops_.size(); i-- > 0;) {
        DirectOp& op = ops_[i];
        InRegions(op.clip, work_);
        const size_t whole = work_.size();
        // The regions alone may already give more pieces than the limit, and these must not count
        // as too many.
        const size_t most = std::max(MostPieces(op.clip), whole);
        for (const SDL_Rect& o : occluders_) {
            if (!Overlap(op.clip, o)) continue;
            next_.clear();
            for (const SDL_Rect& piece : work_) SubtractRect(piece, o, next_);
            work_.swap(next_);
            if (work_.empty() || work_.size() > most) break;
        }
        // Cutting went too far: take the uncut region parts again. The later drawing still covers
        // them, as operations run in order.
        if (work_.size() > most) InRegions(op.clip, work_);
        op.firstPiece = static_cast<int>(pieces_.size());
        op.pieceCount = static_cast<int>(work_.size());
        pieces_.insert(pieces_.end(), work_.begin(), work_.end());
        // The tint must be opaque as well as the picture. Turned pictures and text lines keep the
        // default shape, which is not opaque, so the bounding box of a turned picture never hides
        // what shows at its corners.
        const bool opaque = op.color.a == 255 && (!op.src || op.shape.opaque);
        if (opaque && Area(op.clip) >= kLeastOccluder)
            // Largest first: one large cover often hides a piece whole before
            // small ones have cut it into many.
            occluders_.insert(std::upper_bound(occluders_.begin(), occluders_.end(), op.clip,
                                               [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) > Area(b); }),
                              op.clip);
    }
}

// Writes the queue into the surface and empties it. With shortcuts_ off the operations are cut to
// the regions only, and hidden pixels are drawn too.
void RenderTarget::RunDirect() {
    if (ops_.empty()) return;
    // What the renderer still holds was drawn earlier, so it must reach the surface before these
    // pixels go over it.
    if (rendererPending_) {
        SDL_RenderFlush(renderer_);
        rendererPending_ = false;
    }
    if (shortcuts_) {
        CutCovered();
    } else {
        pieces_.clear();
        for (DirectOp& op : ops_) {
            InRegions(op.clip, work_);
            op.firstPiece = static_cast<int>(pieces_.size());
            op.pieceCount = static_cast<int>(work_.size());
            pieces_.insert(pieces_.end(), work_.begin(), work_.end());
        }
    }
    int top = direct_->h, bottom = 0;
    for (const DirectOp& op : ops_) {
        top = std::min(top, op.clip.y);
        bottom = std::max(bottom, op.clip.y + op.clip.h);
    }
    // Within a band the operations run in their queued order, which blending depends on; bands
    // share no rows, so they can follow one another. Rows 10 to 150 are drawn as 10 to 74, 74 to
    // 138 and 138 to 150.
    for (int y = top; y < bottom; y += kBandRows) {
        const int y1 = std::min(bottom, y + kBandRows);
        for (const DirectOp& op : ops_) {
            if (op.clip.y >= y1 || op.clip.y + op.clip.h <= y) continue;
            for (int k = op.firstPiece; k < op.firstPiece + op.pieceCount; ++k) {
                const SDL_Rect& piece = pieces_[static_cast<size_t>(k)];
                const int r0 = std::max(y, piece.y), r1 = std::min(y1, piece.y + piece.h);
                if (r1 <= r0) continue;
                // Only the clip shrinks to the band. The operation's full rectangle is passed on
                // unchanged, so samples do not shift from one band or piece to the next.
                const SDL_Rect band{piece.x, r0, piece.w, r1 - r0};
                pixelsWritten_ += static_cast<uint64_t>(band.w) * static_cast<uint64_t>(band.h);
                if (op.turned)
                    PixelOps::BlitTurned(direct_, band, op.src, op.srcRect, op.turn, op.color);
                else if (op.src)
                    PixelOps::Blit(direct_, band, op.src, op.srcRect, op.x0, op.y0, op.x1, op.y1, op.flipX, op.flipY,
                                   op.color, op.shape);
                else
                    PixelOps::Fill(direct_, band, op.color);
            }
        }
    }
    ops_.clear();
}

// Cuts a rectangle in surface pixels to the regions of the current pass. No regions means no
// restriction, so the rectangle comes back whole; one that misses every region gives an empty
// list.
void RenderTarget::InRegions(const SDL_Rect& r, std::vector<SDL_Rect>& out) const {
    out.clear();
    if (regionsPx_.empty()) {
        out.push_back(r);
        return;
    }
    for (const SDL_Rect& region : regionsPx_) {
        SDL_Rect part;
        if (SDL_IntersectRect(&r, &region, &part)) out.push_back(part);
    }
}

namespace {
// Whether the corners make a turned rectangle: a picture over one is drawn
// into the pixels directly (see DirectTurned), else the renderer turns it
// (see DrawTexture); skewed quads and upright ones are not turned.
bool Turned(const Vec2 c[4]) {
    if (AxisAligned(c)) return false;
    const Vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = across.Length(), h = up.Length();
    // The sides' dot product over w × h is the cosine of the angle between them, so anything
    // within about 0.6 degrees of a right angle passes. For sides of 100 and 50 the product must
    // stay below 50.
    return w >= kEps && h >= kEps && std::fabs(across.x * up.x + across.y * up.y) < 0.01f * w * h;
}
}  // namespace

// Redraws several regions in one walk through the list. Direct operations are queued once and cut
// to the regions by RunDirect, while renderer drawing is repeated for each region it reaches. An
// empty set of regions draws nothing, not even the clear.
void RenderTarget::Replay(const DrawList& list, Color clear, const std::vector<SDL_Rect>& regions) {
    // The regions apart from each other, inside the viewport: a pixel of two
    // would be drawn twice over in one pass.
    const SDL_Rect whole{0, 0, viewport_.w, viewport_.h};
    regions_.clear();
    for (const SDL_Rect& r0 : regions) {
        SDL_Rect r;
        if (SDL_IntersectRect(&r0, &whole, &r)) regions_.push_back(r);
    }
    SplitOverlaps(regions_, std::numeric_limits<size_t>::max());
    if (regions_.empty()) return;
    if (!direct_ || regions_.size() == 1) {
        // Without direct pixels the renderer clears and draws: region by region.
        for (const SDL_Rect& r : regions_) Replay(list, clear, r);
        regions_.clear();
        return;
    }
    // The limit is the box around the regions: {0, 0, 10, 10} and {50, 50, 10, 10} give {0, 0, 60,
    // 60}. The gaps inside it must stay untouched, which is why regionsPx_ is kept as well.
    SDL_Rect box = regions_[0];
    for (const SDL_Rect& r : regions_) SDL_UnionRect(&box, &r, &box);
    BeginRegion(viewport_, clear, box);
    regionsPx_.clear();
    for (const SDL_Rect& r : regions_)
        regionsPx_.push_back(SDL_Rect{viewport_.x + r.x, viewport_.y + r.y, r.w, r.h});
    // Tested against the regions and not the box, so a command lying wholly in a gap is skipped.
    auto reaches = [this](const SDL_Rect& b) {
        if (b.w <= 0 || b.h <= 0) return false;
        for (const SDL_Rect& r : regions_)
            if (Overlap(b, r)) return true;
        return false;
    };
    for (const DrawList::Command& c : list.commands()) {
        if (!reaches(c.bounds)) continue;
        ApplyCommandClip(c);
        // Upright drawing and turned pictures go into the pixels directly;
        // a turned fill, a skewed quad and textures go through the renderer.
        const bool upright = AxisAligned(c.corners);
        const bool picture = c.kind == DrawList::Kind::Text || c.kind == DrawList::Kind::Image;
        const SDL_Surface* pixels = c.kind == DrawList::Kind::Text ? c.line->surface
                                    : c.kind == DrawList::Kind::Image && c.image ? c.image->surface
                                                                                  : nullptr;
        // Has to agree with the choice that FillQuad and DirectBlit make. A command taken for
        // direct that went to the renderer would be clipped to the box alone and draw over the
        // gaps. A picture without a surface becomes a plain fill, so it is direct only when
        // upright.
        const bool direct = c.kind != DrawList::Kind::Triangles && c.kind != DrawList::Kind::Texture &&
                            (upright || (picture && Turned(c.corners))) &&
                            (pixels ? PixelOps::Handles(pixels) : upright && c.kind != DrawList::Kind::Text);
        if (direct) {
            // Drawn into the pixels directly, cut to the regions.
            DrawCommand(list, c);
        } else {
            // Anything else the renderer draws, region by region as one
            // Replay each would.
            for (const SDL_Rect& r : regions_) {
                if (!Overlap(c.bounds, r)) continue;
                // The clip is set anew even if the command's own clip is unchanged, because
                // clipPx_ is worked out from limit_. For the same reason it is set again once
                // limit_ is back to the box.
                limit_ = r;
                if (c.hasClip)
                    SetClip(c.clip);
                else
                    NoClip();
                DrawCommand(list, c);
            }
            limit_ = box;
            if (c.hasClip)
                SetClip(c.clip);
            else
                NoClip();
        }
    }
    // End must come before regionsPx_ is emptied, since writing the queue cuts by it; left filled,
    // it would cut later frames too.
    End();
    regionsPx_.clear();
    regions_.clear();
}

// Moves the clip from viewport to surface pixels: with the viewport at y 60, a clip starting at
// row 20 starts at row 80.
SDL_Rect RenderTarget::DirectClip() const {
    return SDL_Rect{viewport_.x + clipPx_.x, viewport_.y + clipPx_.y, clipPx_.w, clipPx_.h};
}

// Turns a rectangle with y up into rows from the top and cuts it to limit_. In a viewport 100
// high, y 10 and height 30 give rows 60 to 90.
void RenderTarget::SetClip(const Rect& r) {
    hasClip_ = true;
    clip_ = r;
    // Pixels whose centres lie inside the rectangle are drawn.
    long x0 = std::lround(r.x), x1 = std::lround(r.x + r.width);
    long top = std::lround(static_cast<float>(viewport_.h) - (r.y + r.height));
    long bottom = std::lround(static_cast<float>(viewport_.h) - r.y);
    x0 = std::max<long>(limit_.x, x0);
    top = std::max<long>(limit_.y, top);
    x1 = std::min<long>(limit_.x + limit_.w, x1);
    bottom = std::min<long>(limit_.y + limit_.h, bottom);
    // Nothing is left to draw on. The clip stays on with zero size, as turning it off would let
    // everything through.
    if (x1 <= x0 || bottom <= top) {
        clip_ = Rect{r.x, r.y, 0, 0};
        clipPx_ = SDL_Rect{0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer_, &clipPx_);
        return;
    }
    clipPx_ = SDL_Rect{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0),
                       static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clipPx_);
}

// Falls back to limit_, which during a partial redraw is smaller than the viewport and must still
// hold.
void RenderTarget::NoClip() {
    hasClip_ = false;
    clipPx_ = limit_;
    if (limit_.x == 0 && limit_.y == 0 && limit_.w == viewport_.w && limit_.h == viewport_.h)
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clipPx_);
}

// Fills a quad given as bottom left, top left, top right, bottom right. An upright one becomes a
// direct fill or a renderer rectangle; any other shape goes to the renderer as two triangles, even
// when there are direct pixels.
void RenderTarget::FillQuad(const Vec2 c[4], Color color) {
    if (Hidden(color)) return;
    if (recording_) return Record(static_cast<int>(DrawList::Kind::Fill), c, Rect{}, color, nullptr, nullptr, nullptr);
    SDL_Color sc = ToSdl(color);
    if (AxisAligned(c)) {
        float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        SDL_FRect r{x0, static_cast<float>(viewport_.h) - y1, x1 - x0, y1 - y0};
        if (clearPending_ && sc.a == 255) {
            // An opaque rectangle over the whole area makes the clear moot.
            SDL_Rect cover = PixelOps::Covered(clipPx_, r.x, r.y, r.x + r.w, r.y + r.h);
            if (cover.x == 0 && cover.y == 0 && cover.w == viewport_.w && cover.h == viewport_.h)
                clearPending_ = false;
        }
        if (direct_) {
            ResolveClear();
            SDL_Rect area = PixelOps::Covered(DirectClip(), viewport_.x + r.x, viewport_.y + r.y,
                                              viewport_.x + r.x + r.w, viewport_.y + r.y + r.h);
            if (area.w > 0 && area.h > 0)
                ops_.push_back(DirectOp{nullptr, area, {}, 0, 0, 0, 0, false, false, sc, nullptr});
            return;
        }
        BeforeRenderer();
        // An opaque rectangle replaces what is below: a plain fill, much
        // cheaper than blending in the software renderer.
        SDL_SetRenderDrawBlendMode(renderer_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    BeforeRenderer();
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{ToSdl(c[i]), sc, SDL_FPoint{0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// Queues a picture for direct drawing. True means the picture is dealt with, even if nothing of it
// is visible; false means nothing was queued and the caller must go through a texture. The queue
// keeps `src` as a plain pointer and `keep` holds its picture alive; text passes no `keep`, so a
// line's surface must last until the queue is written.
bool RenderTarget::DirectBlit(const SDL_Surface* src, const Vec2 c[4], const Rect& uv, Color color,
                              const std::shared_ptr<DecodedImage>& keep) {
    if (!direct_ || !src || !PixelOps::Handles(src)) return false;
    if (!AxisAligned(c)) return Turned(c) && DirectTurned(src, c, uv, color, keep);
    ResolveClear();
    const float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
    const float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
    const float top = static_cast<float>(viewport_.h) - y1, bottom = static_cast<float>(viewport_.h) - y0;
    const SDL_Rect srcRect = UvToPixels(uv, src->w, src->h);
    const float X0 = viewport_.x + x0, Y0 = viewport_.y + top, X1 = viewport_.x + x1, Y1 = viewport_.y + bottom;
    const SDL_Rect area = PixelOps::Covered(DirectClip(), X0, Y0, X1, Y1);
    if (area.w <= 0 || area.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return true;
    // Pictures are looked at once per part; text lines (no picture) never
    // are: they change often and are neither opaque nor flat.
    const PixelOps::Shape shape = shortcuts_ && keep ? keep->ShapeOf(srcRect) : PixelOps::Shape{};
    // Left and right corners in swapped order mean mirrored in x, top below bottom mirrored in y;
    // the rectangle itself is stored with its sides sorted.
    ops_.push_back(DirectOp{src, area, srcRect, X0, Y0, X1, Y1, c[0].x > c[3].x, c[1].y < c[0].y, ToSdl(color), keep,
                            shape});
    return true;
}

// Queues a turned picture with its bounding box as the area; the map in `turn` then decides which
// pixels of the box belong to the picture.
bool RenderTarget::DirectTurned(const SDL_Surface* src, const Vec2 c[4], const Rect& uv, Color color,
                                const std::shared_ptr<DecodedImage>& keep) {
    // Corners in surface pixels: bottom-left, top-left, top-right, bottom-right.
    SDL_FPoint p[4];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        p[i] = SDL_FPoint{viewport_.x + c[i].x, viewport_.y + static_cast<float>(viewport_.h) - c[i].y};
        x0 = i ? std::min(x0, p[i].x) : p[i].x, x1 = i ? std::max(x1, p[i].x) : p[i].x;
        y0 = i ? std::min(y0, p[i].y) : p[i].y, y1 = i ? std::max(y1, p[i].y) : p[i].y;
    }
    PixelOps::Turn turn;
    if (!PixelOps::TurnOf(p[1], p[2], p[0], turn)) return true;  // no area: nothing to draw
    ResolveClear();
    const SDL_Rect srcRect = UvToPixels(uv, src->w, src->h);
    const SDL_Rect area = PixelOps::Covered(DirectClip(), x0, y0, x1, y1);
    if (area.w <= 0 || area.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return true;
    // No flips are set, because the map is built from the corners and so already contains any
    // mirroring.
    DirectOp op{src, area, srcRect, x0, y0, x1, y1, false, false, ToSdl(color), keep};
    op.turned = true;
    op.turn = turn;
    ops_.push_back(std::move(op));
    return true;
}

// Without a picture the quad is filled with the plain colour. Otherwise direct drawing is tried
// first, and a texture is fetched only if that declines.
void RenderTarget::DrawImage(const std::shared_ptr<DecodedImage>& image, const Vec2 c[4], const Rect& uv,
                             Color color) {
    if (Hidden(color)) return;
    if (recording_) return Record(static_cast<int>(DrawList::Kind::Image), c, uv, color, image, nullptr, nullptr);
    if (!image || !image->surface) {
        FillQuad(c, color);
        return;
    }
    if (DirectBlit(image->surface, c, uv, color, image)) return;
    if (SDL_Texture* tex = textures_.Get(image)) DrawTexture(tex, c, uv, color);
}

void RenderTarget::DrawText(TextTexture& line, const Vec2 c[4], Color color) {
    if (Hidden(color)) return;
    if (recording_) return Record(static_cast<int>(DrawList::Kind::Text), c, Rect{}, color, nullptr, &line, nullptr);
    Vec2 q[4] = {c[0], c[1], c[2], c[3]};
    // Upright text at its own size lands on whole pixels: glyphs stay sharp
    // instead of being smeared over two pixel columns by filtering.
    if (AxisAligned(q) && std::fabs(std::fabs(q[3].x - q[0].x) - line.width) < 0.5f &&
        std::fabs(std::fabs(q[1].y - q[0].y) - line.height) < 0.5f) {
        // The top left corner is rounded and the whole quad moved along, keeping its size: a
        // corner at (10.3, 20.6) shifts by (-0.3, 0.4). A recorded line keeps its unrounded
        // corners and is moved when replayed.
        const Vec2 shift{std::round(q[1].x) - q[1].x, std::round(q[1].y) - q[1].y};
        for (Vec2& p : q) p = p + shift;
    }
    if (DirectBlit(line.surface, q, Rect{0, 0, 1, 1}, color, nullptr)) return;
    if (SDL_Texture* tex = texts_.TextureOf(line)) DrawTexture(tex, q, Rect{0, 0, 1, 1}, color);
}

// Draws through the renderer, by the cheapest call that fits: a plain copy, a flipped copy, a
// rotated copy, or triangles for a skewed quad.
void RenderTarget::DrawTexture(SDL_Texture* texture, const Vec2 c[4], const Rect& uv, Color color) {
    if (Hidden(color)) return;
    if (recording_) return Record(static_cast<int>(DrawList::Kind::Texture), c, uv, color, nullptr, nullptr, texture);
    if (!texture) {
        FillQuad(c, color);
        return;
    }
    BeforeRenderer();
    SDL_Color sc = ToSdl(color);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src = UvToPixels(uv, tw, th);
    if (src.w <= 0 || src.h <= 0) return;
    if (AxisAligned(c)) {
        SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(texture, sc.a);
        float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        SDL_FRect dst{x0, static_cast<float>(viewport_.h) - y1, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (c[0].x > c[3].x) flip |= SDL_FLIP_HORIZONTAL;
        if (c[1].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const Vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = across.Length(), h = up.Length();
    if (w < kEps || h < kEps) return;
    if (std::fabs(across.x * up.x + across.y * up.y) < 0.01f * w * h) {
        // A turned rectangle: the renderer's own rotation. (The software
        // renderer takes textured quads made of two triangles for plain
        // copies and loses their rotation.)
        const bool mirrored = across.x * up.y - across.y * up.x < 0;
        const Vec2 dir = mirrored ? Vec2{-across.x, -across.y} : across;
        // Negated because y points up here while SDL turns clockwise on the screen: a side
        // pointing straight up, (0, 100), gives -90.
        const double degreesClockwise = -std::atan2(dir.y, dir.x) * 180.0 / 3.14159265358979323846;
        const Vec2 centre = (c[0] + c[2]) * 0.5f;
        const SDL_FPoint mid = ToSdl(centre);
        // The rectangle as it would lie unturned around the same centre, since SDL rotates about
        // the middle when no centre is passed.
        SDL_FRect dst{mid.x - w * 0.5f, mid.y - h * 0.5f, w, h};
        SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(texture, sc.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, degreesClockwise, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Skewed (a turn about y inside a turn about z): two textured triangles.
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Picture coordinates run downwards, so the bottom corners take v1 and the top ones v0.
    const Vec2 tc[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTexturedTriangles(texture, c, tc, 4, idx, 6, color);
}

// Draws a mesh, in plain colour when there is no picture or no texture for it. `uvs` needs `count`
// entries even then, as they are read for every vertex.
void RenderTarget::DrawTriangles(const std::shared_ptr<DecodedImage>& image, const Vec2* points, const Vec2* uvs,
                                 int count, const int* indices, int indexCount, Color color) {
    if (recording_) {
        if (count < 3 || indexCount < 3 || Hidden(color)) return;
        return Record(static_cast<int>(DrawList::Kind::Triangles), nullptr, Rect{}, color, image, nullptr, nullptr,
                      points, uvs, count, indices, indexCount);
    }
    SDL_Texture* tex = image ? textures_.Get(image) : nullptr;
    DrawTexturedTriangles(tex, points, uvs, count, indices, indexCount, color);
}

void RenderTarget::DrawTexturedTriangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count,
                                         const int* indices, int indexCount, Color color) {
    if (count < 3 || indexCount < 3 || Hidden(color)) return;
    BeforeRenderer();
    SDL_Color sc = ToSdl(color);
    if (texture) {
        // The tint travels in the vertex colours, so what an earlier DrawTexture set on the
        // texture is put back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) vertices_[i] = SDL_Vertex{ToSdl(points[i]), sc, SDL_FPoint{uvs[i].x, uvs[i].y}};
    // Left-over indices that make no full triangle are dropped: 8 indices draw 2 triangles.
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, indices, indexCount - indexCount % 3);
}

}  // namespace engine
