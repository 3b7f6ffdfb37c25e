#include "engine/render/WindowPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {

bool SameBox(const Letterbox& a, const Letterbox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameList(const DrawList& a, const DrawList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a.Same(a[i], b, b[i])) return false;
    return true;
}

// Whether pixels of the format have red, green and blue where the painted
// picture (ARGB8888) has them, so its rows are the window's rows.
bool LaidOutAsOurs(const SDL_PixelFormat* f) {
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu;
}

// Most picture copies beside the frame in one direction: a window hundreds
// of times wider than tall is no reason to draw without end.
constexpr int kMostTiles = 16;

}  // namespace

WindowPresenter::WindowPresenter(FontLibrary* fonts) : fonts_(fonts) {}

WindowPresenter::~WindowPresenter() {
    target_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
}

bool WindowPresenter::EnsureCanvas(int w, int h, SDL_Surface* into) {
    // The window's own pixels are drawn into when their rows are laid out as
    // ours (what X11 and the dummy driver give): no copy of what was painted.
    // The window may give new memory on a resize, so the view is checked
    // against it every frame.
    const bool direct =
        into && into->w == w && into->h == h && into->pixels && !SDL_MUSTLOCK(into) && LaidOutAsOurs(into->format);
    if (canvas_ && canvas_->w == w && canvas_->h == h && direct == (viewOf_ != nullptr) &&
        (!direct || (viewOf_ == into && canvas_->pixels == into->pixels && canvas_->pitch == into->pitch)))
        return true;
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    viewOf_ = nullptr;
    for (DrawList& l : lists_) l.Clear();
    bars_.Clear();
    lastBars_.Clear();
    whole_ = true;
    if (w <= 0 || h <= 0) return false;
    // Alpha lands in the byte the window ignores; the colours are the same.
    canvas_ = direct ? SDL_CreateRGBSurfaceWithFormatFrom(into->pixels, w, h, 32, into->pitch, SDL_PIXELFORMAT_ARGB8888)
                     : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas_) {
        Log::Errorf("[Render] window picture {} x {} failed: {}", w, h, SDL_GetError());
        return false;
    }
    if (direct) viewOf_ = into;
    SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
    renderer_ = SDL_CreateSoftwareRenderer(canvas_);
    if (!renderer_) {
        Log::Errorf("[Render] software renderer failed: {}", SDL_GetError());
        SDL_FreeSurface(canvas_);
        canvas_ = nullptr;
        viewOf_ = nullptr;
        return false;
    }
    target_ = std::make_unique<RenderTarget>(renderer_, fonts_, canvas_);
    return true;
}

int WindowPresenter::FindBackdrop(const Letterbox& box) const {
    const DrawList& now = lists_[current_];
    // A picture over the whole area (what a full-screen background is),
    // upright and unclipped by anything smaller. The area is whole pixels
    // and the canvas scaled to it need not be, so a picture filling the
    // canvas may end a fraction of a pixel short of an edge.
    constexpr float kShort = 1.5f;
    constexpr int kShortPx = 2;  // the same in the whole pixels it may touch
    auto covers = [&](const DrawList::Command& c) {
        if (c.kind != DrawList::Kind::Image || !c.image || !c.image->surface || c.color.a < 1.0f) return false;
        const Vec2* q = c.corners;
        const float x0 = std::min(q[0].x, q[3].x), x1 = std::max(q[0].x, q[3].x);
        const float y0 = std::min(q[0].y, q[1].y), y1 = std::max(q[0].y, q[1].y);
        const bool upright = q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[3].y && q[1].y == q[2].y;
        const SDL_Rect& b = c.bounds;
        return upright && x0 <= kShort && y0 <= kShort && x1 >= box.width - kShort && y1 >= box.height - kShort &&
               b.x <= kShortPx && b.y <= kShortPx && b.x + b.w >= box.width - kShortPx &&
               b.y + b.h >= box.height - kShortPx;
    };
    // The topmost opaque one hides all drawn before it, so it is what the
    // frame shows behind its panels, whatever comes first (a page drawn
    // under a full-screen one, a few small drawings before the background).
    // Without an opaque one, the first that covers the area.
    int first = -1;
    for (size_t i = now.size(); i-- > 0;) {
        const DrawList::Command& c = now[i];
        if (!covers(c)) continue;
        const SDL_Surface* s = c.image->surface;
        const SDL_Rect part{static_cast<int>(std::lround(c.uv.x * s->w)), static_cast<int>(std::lround(c.uv.y * s->h)),
                            static_cast<int>(std::lround(c.uv.width * s->w)),
                            static_cast<int>(std::lround(c.uv.height * s->h))};
        if (c.image->ShapeOf(part).opaque) return static_cast<int>(i);
        first = static_cast<int>(i);
    }
    return first;
}

void WindowPresenter::PaintBars(const Letterbox& box, Color clear) {
    const int W = canvas_->w, H = canvas_->h;
    const SDL_Rect bars[4] = {
        {0, 0, W, box.y},
        {0, box.y + box.height, W, H - box.y - box.height},
        {0, box.y, box.x, box.height},
        {box.x + box.width, box.y, W - box.x - box.width, box.height},
    };
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) target_->Replay(bars_, clear, r);
}

void WindowPresenter::Present(SDL_Window* window, const Letterbox& box, Color clear) {
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!shown) {
        stats_ = Stats{};
        return;
    }
    const std::vector<SDL_Rect>& sent = PaintInto(shown->w, shown->h, box, clear, shown);
    if (sent.empty()) return;
    if (viewOf_ == shown) {
        SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size()));
        stats_.presented = true;
        return;
    }
    const bool rows = LaidOutAsOurs(shown->format) && shown->w == canvas_->w && shown->h == canvas_->h;
    if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
    for (SDL_Rect r : sent) {
        if (rows) {
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(static_cast<uint8_t*>(shown->pixels) + static_cast<size_t>(y) * shown->pitch +
                                static_cast<size_t>(r.x) * 4,
                            static_cast<const uint8_t*>(canvas_->pixels) + static_cast<size_t>(y) * canvas_->pitch +
                                static_cast<size_t>(r.x) * 4,
                            static_cast<size_t>(r.w) * 4);
        } else {
            SDL_Rect dst = r;
            SDL_BlitSurface(canvas_, &r, shown, &dst);
        }
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size()));
    stats_.presented = true;
}

WindowPresenter::Marks WindowPresenter::CurrentMarks() {
    Marks m;
    // Every change to the tree, a transform or a look is told to the
    // objects it touched (GameObject::PaintChanged); those inside a subtree
    // drawn hidden are not seen.
    m.seen = GameObject::SeenPaintChanges();
    m.screen = Screen::version();
    m.measurer = TextMeasurer::Generation();
    m.pictures = ImageLibrary::Version();
    return m;
}

const std::vector<SDL_Rect>& WindowPresenter::Paint(int windowWidth, int windowHeight, const Letterbox& box,
                                                    Color clear) {
    return PaintInto(windowWidth, windowHeight, box, clear, nullptr);
}

const std::vector<SDL_Rect>& WindowPresenter::PaintInto(int windowWidth, int windowHeight, const Letterbox& box,
                                                        Color clear, SDL_Surface* into) {
    stats_ = Stats{};
    sent_.clear();
    if (box.width <= 0 || box.height <= 0 || !EnsureCanvas(windowWidth, windowHeight, into)) return sent_;
    if (!SameBox(box, lastBox_) || !SameColor(clear, lastClear_)) whole_ = true;
    const SDL_Rect viewport{box.x, box.y, box.width, box.height};
    const SDL_Rect area{0, 0, box.width, box.height};

    // Layout first: it moves what it lays out, and that counts as a change.
    Canvas::ForceUpdateCanvases();
    const Marks marks = CurrentMarks();
    if (!whole_ && marks == lastMarks_) {
        stats_.commands = lastCommands_;
        return sent_;
    }
    // What did not change in the tree is copied from the last frame's list,
    // unless something every drawing depends on changed.
    const bool keep = !whole_ && marks.screen == lastMarks_.screen && marks.measurer == lastMarks_.measurer &&
                      marks.pictures == lastMarks_.pictures;
    lastMarks_ = marks;
    stats_.recorded = true;

    DrawList& now = lists_[current_];
    const DrawList& before = lists_[1 - current_];
    target_->StartRecording(now, viewport);
    const uint64_t kept = CanvasPainter::KeptSubtrees();
    CanvasPainter::PaintAll(*target_, keep ? &before : nullptr);
    stats_.keptSubtrees = CanvasPainter::KeptSubtrees() - kept;
    if (checkKept_ && keep && keptFault_.empty()) {
        target_->StartRecording(afresh_, viewport);
        CanvasPainter::PaintAllAfresh(*target_);
        target_->StopRecording();
        size_t i = 0;
        while (i < now.size() && i < afresh_.size() && now.Same(now[i], afresh_, afresh_[i])) ++i;
        if (i < now.size() || i < afresh_.size())
            keptFault_ = "command " + std::to_string(i) + " of " + std::to_string(now.size()) + " (" +
                         std::to_string(afresh_.size()) + " afresh) differs from a fresh recording; drawn under \"" +
                         CanvasPainter::WhoDrew(now, i) + "\"";
    }
    target_->StopRecording();
    stats_.commands = now.size();
    lastCommands_ = now.size();

    regions_.clear();
    if (whole_ || !Changes(before, now, regions_)) regions_.assign(1, area);
    // Merged rectangles may overlap: the painting cuts them apart for
    // itself, and so must what is sent and counted, or a pixel in two would
    // go to the window twice.
    SplitOverlaps(regions_);
    std::vector<SDL_Rect>& sent = sent_;
    std::vector<SDL_Rect>& insides = insides_;
    insides.clear();
    for (const SDL_Rect& r : regions_) {
        SDL_Rect inside{0, 0, 0, 0};
        if (!SDL_IntersectRect(&r, &area, &inside)) continue;
        insides.push_back(inside);
        stats_.pixels += static_cast<uint64_t>(inside.w) * static_cast<uint64_t>(inside.h);
        sent.push_back(SDL_Rect{inside.x + box.x, inside.y + box.y, inside.w, inside.h});
    }
    // All in one pass: the commands are walked once for all the regions.
    target_->Replay(now, clear, insides);
    // The backdrop beside the frame, in window coordinates (origin at the
    // bottom left of the window): copies mirrored about each edge, so the
    // picture runs on without a seam.
    const bool barsShown = box.width < canvas_->w || box.height < canvas_->h;
    bars_.Clear();
    if (barsShown) {
        target_->StartRecording(bars_, SDL_Rect{0, 0, canvas_->w, canvas_->h});
        const int b = FindBackdrop(box);
        if (b >= 0) {
            const DrawList::Command& c = now[static_cast<size_t>(b)];
            const float ox = static_cast<float>(box.x);
            const float oy = static_cast<float>(canvas_->h - box.y - box.height);
            const float x0 = std::min(c.corners[0].x, c.corners[3].x) + ox;
            const float y0 = std::min(c.corners[0].y, c.corners[1].y) + oy;
            const float w = std::fabs(c.corners[3].x - c.corners[0].x), h = std::fabs(c.corners[1].y - c.corners[0].y);
            const bool flipX = c.corners[0].x > c.corners[3].x, flipY = c.corners[1].y < c.corners[0].y;
            const int i0 = std::max(-kMostTiles, static_cast<int>(std::floor(-x0 / w)));
            const int i1 = std::min(kMostTiles, static_cast<int>(std::ceil((canvas_->w - x0) / w)));
            const int j0 = std::max(-kMostTiles, static_cast<int>(std::floor(-y0 / h)));
            const int j1 = std::min(kMostTiles, static_cast<int>(std::ceil((canvas_->h - y0) / h)));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    if (i == 0 && j == 0) continue;
                    const float left = x0 + static_cast<float>(i) * w, bottom = y0 + static_cast<float>(j) * h;
                    Vec2 q[4] = {{left, bottom}, {left, bottom + h}, {left + w, bottom + h}, {left + w, bottom}};
                    if (((i & 1) != 0) != flipX) std::swap(q[0], q[3]), std::swap(q[1], q[2]);
                    if (((j & 1) != 0) != flipY) std::swap(q[0], q[1]), std::swap(q[2], q[3]);
                    target_->DrawImage(c.image, q, c.uv, c.color);
                }
        }
        target_->StopRecording();
    }
    const bool barsChanged = barsShown && (whole_ || !SameList(bars_, lastBars_));

    stats_.regions = sent.size();
    if (barsChanged) {
        PaintBars(box, clear);
        sent.assign(1, SDL_Rect{0, 0, canvas_->w, canvas_->h});
    }
    stats_.whole = whole_ || barsChanged;
    std::swap(bars_, lastBars_);
    current_ = 1 - current_;
    whole_ = false;
    lastBox_ = box;
    lastClear_ = clear;
    return sent_;
}

}  // namespace engine
