#include "engine/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SvgImages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

uint32_t Rgb(Color c) {
    SDL_Color s = RenderTarget::ToSdl(c);
    return (static_cast<uint32_t>(s.r) << 16) | (static_cast<uint32_t>(s.g) << 8) | s.b;
}

// Whether four mesh corners from UiMesh::AddQuad show an upright part of the
// picture (not mirrored), and which part.
bool UprightQuadUv(const UiVertex* v, Rect& uv) {
    if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[1].uv.y != v[2].uv.y || v[0].uv.y != v[3].uv.y)
        return false;
    float u0 = v[0].uv.x, u1 = v[2].uv.x, top = v[1].uv.y, bottom = v[0].uv.y;
    if (u1 < u0 || bottom < top) return false;
    uv = Rect{u0, top, u1 - u0, bottom - top};
    return true;
}

}  // namespace

namespace {
uint64_t g_farOutsideSkips = 0;
uint64_t g_clippedAwaySubtrees = 0;
uint64_t g_keptSubtrees = 0;
}  // namespace

// The same order the pointer's raycasts use, so what is seen on top is
// what takes the click.
std::vector<Canvas*> CanvasPainter::Layers() { return UiRaycaster::Layers(); }

void CanvasPainter::PaintAll(RenderTarget& target, const DrawList* previous) {
    Canvas::ForceUpdateCanvases();
    target.textures().Sweep();
    CanvasPainter painter(target);
    painter.now_ = target.recording();
    if (painter.now_) {
        // Changes from here on are after this recording.
        painter.clock_ = GameObject::AdvancePaintClock();
        painter.epoch_ = GameObject::PaintEpoch();
        if (previous && previous != painter.now_ && previous->serial() != 0) {
            painter.previous_ = previous;
            // Its lines may be copied into this frame: none is dropped
            // from the text cache while this frame is drawn.
            for (const DrawList::Command& c : previous->commands())
                if (c.kind == DrawList::Kind::Text && c.line) target.texts().Keep(*c.line);
        }
    }
    for (Canvas* layer : Layers()) painter.PaintLayer(layer);
    target.NoClip();
    if (painter.now_) GameObject::AdvancePaintClock();
}

std::string CanvasPainter::WhoDrew(const DrawList& list, size_t index) {
    std::string found;
    std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
        const Transform* t = go.transform();
        if (!go.IsAlive() || !t || !t->keepsPlacement()) return;
        const RectTransform::PaintNote& n = static_cast<const RectTransform*>(t)->paintNote();
        if (n.list != list.serial() || index < n.first || index >= static_cast<size_t>(n.first) + n.count) return;
        found = go.Path();
        for (size_t i = 0; i < go.childSlotCount(); ++i) visit(*go.childSlot(i));
    };
    for (Canvas* layer : Layers())
        if (layer && layer->IsAlive() && layer->gameObject()) visit(*layer->gameObject());
    return found;
}

void CanvasPainter::PaintAllAfresh(RenderTarget& target) {
    // A check's drawing leaves the counters as they were.
    const uint64_t skips = g_farOutsideSkips, clippedAway = g_clippedAwaySubtrees;
    Canvas::ForceUpdateCanvases();
    CanvasPainter painter(target);
    for (Canvas* layer : Layers()) painter.PaintLayer(layer);
    target.NoClip();
    g_farOutsideSkips = skips;
    g_clippedAwaySubtrees = clippedAway;
}

void CanvasPainter::PaintLayer(Canvas* layer) {
    if (!layer || !layer->IsAlive() || !layer->gameObject()) return;
    const GameObject* root = layer->gameObject();
    // Nothing shows outside the canvas's area (where it takes no hits either).
    Scope scope;
    scope.clip = layer->pixelRect();
    // A layer inside another tree still takes the fades and masks above it.
    if (const GameObject* above = root->parent()) {
        scope.alpha = CanvasGroup::AlphaOf(above);
        Rect masks;
        if (RectMask2D::ClipOf(above, masks)) scope.clip = IntersectRects(scope.clip, masks);
    }
    clipped_ = false;
    PaintObject(*root, layer, scope);
}

namespace {
std::unordered_map<const std::type_info*, int>& Kinds() {
    static std::unordered_map<const std::type_info*, int> kinds;
    return kinds;
}
// The classes found last, by the address of their type (see KindOf).
struct KindSlot {
    const std::type_info* type = nullptr;
    int kind = 0;
};
KindSlot g_recentKinds[64];
uint64_t g_kindDecisions = 0;
}  // namespace

uint64_t CanvasPainter::KindDecisions() { return g_kindDecisions; }

void CanvasPainter::ForgetKinds() {
    Kinds().clear();
    for (KindSlot& slot : g_recentKinds) slot = KindSlot{};
}


uint64_t CanvasPainter::KeptSubtrees() { return g_keptSubtrees; }

uint64_t CanvasPainter::FarOutsideSkips() { return g_farOutsideSkips; }
uint64_t CanvasPainter::ClippedAwaySubtrees() { return g_clippedAwaySubtrees; }

bool CanvasPainter::FarOutside(float x0, float y0, float x1, float y1, float pad) const {
    if (!clipped_) return false;
    const bool far = x1 + pad < clip_.x || x0 - pad > clip_.xMax() || y1 + pad < clip_.y || y0 - pad > clip_.yMax();
    if (far) ++g_farOutsideSkips;
    return far;
}

bool CanvasPainter::FarOutside(const UiMesh& mesh, const Affine2& toScreen) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec2 p = toScreen.Apply(mesh.vertices[i].position);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    // A picture draws inside its mesh; a few pixels more for a soft edge.
    return FarOutside(x0, y0, x1, y1, 8);
}

int CanvasPainter::KindOf(const Component* c) {
    // Decided once per class for the program's life (a dynamic cast per
    // component per frame costs more than the drawing of a small widget),
    // and found again through a small table indexed by the class's address
    // rather than a hash map walked for every component of every frame.
    auto& kinds = Kinds();
    const std::type_info* type = &typeid(*c);
    KindSlot& slot = g_recentKinds[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (slot.type == type) return slot.kind;
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        int kind = kNone;
        if (dynamic_cast<const Image*>(c))
            kind = kImage;
        else if (dynamic_cast<const RawImage*>(c))
            kind = kRawImage;
        else if (dynamic_cast<const TextGraphic*>(c))
            kind = kText;
        else if (dynamic_cast<const ParticleEmitter*>(c))
            kind = kParticles;
        else if (dynamic_cast<const CanvasGroup*>(c))
            kind = kGroup;
        else if (dynamic_cast<const RectMask2D*>(c))
            kind = kMask;
        else if (dynamic_cast<const Canvas*>(c))
            kind = kCanvas;
        it = kinds.emplace(type, kind).first;
        ++g_kindDecisions;
    }
    slot = KindSlot{type, it->second};
    return it->second;
}

void CanvasPainter::PaintObject(const GameObject& go, const Canvas* layer, Scope scope) {
    if (!go.IsAlive() || !go.activeSelf()) return;
    const Transform* t = go.transform();
    if (!now_ || !t || !t->keepsPlacement()) {
        PaintOwnAndChildren(go, layer, scope);
        return;
    }
    const auto* rt = static_cast<const RectTransform*>(t);
    RectTransform::PaintNote& note = rt->paintNote();
    const Rect rect = rt->rect();
    const Affine2 world = rt->LocalToWorld();
    if (previous_ && note.list == previous_->serial() && note.epoch == epoch_ && note.layer == layer &&
        go.paintStamp() < note.at && note.alpha == scope.alpha && note.clip == scope.clip && note.rect == rect &&
        note.world == world) {
        const size_t first = now_->size();
        now_->AppendFrom(*previous_, note.first, note.count);
        note.first = static_cast<uint32_t>(first);
        note.list = now_->serial();
        note.at = clock_;
        // The clip in force after it, as drawing it would have left it.
        if (note.clipApplied) ApplyClip(note.lastClip);
        ++g_keptSubtrees;
        return;
    }
    const size_t first = now_->size();
    const uint64_t clipsBefore = clipsApplied_;
    PaintOwnAndChildren(go, layer, scope);
    note.list = now_->serial();
    note.at = clock_;
    note.epoch = epoch_;
    note.layer = layer;
    note.first = static_cast<uint32_t>(first);
    note.count = static_cast<uint32_t>(now_->size() - first);
    note.alpha = scope.alpha;
    note.clip = scope.clip;
    note.rect = rect;
    note.world = world;
    note.clipApplied = clipsApplied_ != clipsBefore;
    note.lastClip = clip_;
}

void CanvasPainter::PaintOwnAndChildren(const GameObject& go, const Canvas* layer, Scope scope) {
    // Drawing changes nothing in the tree, so the walk reads it in place.
    const size_t count = go.componentSlotCount();
    // What applies to this object and everything below it: a canvas below
    // that sorts itself is a layer of its own; groups fade (a group that
    // ignores its parents starts afresh); masks clip.
    float own = 1;
    bool ignoreParents = false;
    for (size_t i = 0; i < count; ++i) {
        Component* comp = go.componentSlot(i);
        if (!comp->IsAlive()) continue;
        switch (KindOf(comp)) {
            case kCanvas: {
                auto* c = static_cast<Canvas*>(comp);
                if (&go != layer->gameObject() && c->enabled() && c->overrideSorting()) return;
                break;
            }
            case kGroup: {
                auto* g = static_cast<CanvasGroup*>(comp);
                if (!g->enabled()) break;
                own *= g->alpha();
                ignoreParents = ignoreParents || g->ignoreParentGroups();
                break;
            }
            case kMask: {
                auto* m = static_cast<RectMask2D*>(comp);
                if (m->enabled()) scope.clip = IntersectRects(scope.clip, m->ClipRect());
                break;
            }
            default: break;
        }
    }
    // A mask that leaves nothing of the area (a list scrolled out of its
    // view, a page parked off screen) hides all below it: no group or mask
    // below can widen the clip again.
    if (scope.clip.width <= 0 || scope.clip.height <= 0) {
        ++g_clippedAwaySubtrees;
        if (now_) go.SetPaintHidden(true);
        return;
    }
    if (now_) go.SetPaintHidden(false);
    scope.alpha = ignoreParents ? own : scope.alpha * own;
    if (scope.alpha > 0) {
        bool clipSet = false;
        for (size_t i = 0; i < count; ++i) {
            Component* comp = go.componentSlot(i);
            if (!comp->IsAlive()) continue;
            const int kind = KindOf(comp);
            if (kind != kImage && kind != kRawImage && kind != kText && kind != kParticles) continue;
            auto* b = static_cast<Behaviour*>(comp);
            if (!b->enabled()) continue;
            if (!clipSet) {
                ApplyClip(scope.clip);
                clipSet = true;
            }
            if (kind == kParticles) {
                PaintParticles(*static_cast<ParticleEmitter*>(comp), scope.alpha);
                continue;
            }
            auto* g = static_cast<Graphic*>(comp);
            Color c = g->drawColor();
            c.a *= scope.alpha;
            if (kind == kImage)
                PaintImage(*static_cast<Image*>(comp), c);
            else if (kind == kRawImage)
                PaintRawImage(*static_cast<RawImage*>(comp), c);
            else
                PaintText(*static_cast<TextGraphic*>(comp), scope.alpha);
        }
    }
    // A fully faded group hides its subtree, unless a group below ignores it.
    for (size_t i = 0; i < go.childSlotCount(); ++i) PaintObject(*go.childSlot(i), layer, scope);
}

void CanvasPainter::ApplyClip(const Rect& clip) {
    ++clipsApplied_;
    if (!clipped_ || !(clip == clip_)) {
        target_.SetClip(clip);
        clipped_ = true;
        clip_ = clip;
    }
}

void CanvasPainter::PaintImage(const Image& image, Color color) {
    if (color.a <= 0) return;
    const UiMesh& mesh = image.Mesh();
    if (mesh.vertices.empty()) return;
    const Affine2 m = image.rectTransform()->LocalToWorld();
    if (FarOutside(mesh, m)) return;
    std::shared_ptr<DecodedImage> picture;
    if (!image.sprite().empty())
        picture = SvgImages::ForMesh(image.sprite().name(), mesh, m, image.type() == Image::Type::Sliced ||
                                                                         image.type() == Image::Type::Tiled);
    PaintMesh(picture, mesh, m, color);
}

void CanvasPainter::PaintRawImage(const RawImage& image, Color color) {
    if (color.a <= 0) return;
    const UiMesh& mesh = image.Mesh();
    if (mesh.vertices.empty()) return;
    const Affine2 m = image.rectTransform()->LocalToWorld();
    if (FarOutside(mesh, m)) return;
    std::shared_ptr<DecodedImage> picture;
    if (!image.texture().empty()) picture = ImageLibrary::Find(image.texture());
    PaintMesh(picture, mesh, m, color);
}

void CanvasPainter::PaintMesh(const std::shared_ptr<DecodedImage>& picture, const UiMesh& mesh, const Affine2& m, Color color) {
    const auto& v = mesh.vertices;
    const auto& idx = mesh.indices;
    size_t i = 0;
    // Quads go through the plain copy (fast in software, exact in pixels);
    // anything else, such as a radial fill, as triangles.
    while (i + 6 <= idx.size()) {
        int b = idx[i];
        bool quad = b >= 0 && static_cast<size_t>(b) + 4 <= v.size() && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 &&
                    idx[i + 3] == b && idx[i + 4] == b + 2 && idx[i + 5] == b + 3;
        Rect uv;
        if (!quad || !UprightQuadUv(&v[static_cast<size_t>(b)], uv)) break;
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = m.Apply(v[static_cast<size_t>(b + k)].position);
        target_.DrawImage(picture, corners, uv, color);
        i += 6;
    }
    if (i >= idx.size()) return;
    points_.resize(v.size());
    uvs_.resize(v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        points_[k] = m.Apply(v[k].position);
        uvs_[k] = v[k].uv;
    }
    for (int n : idx)
        if (n < 0 || static_cast<size_t>(n) >= v.size()) return;  // a broken mesh draws nothing
    target_.DrawTriangles(picture, points_.data(), uvs_.data(), static_cast<int>(v.size()), idx.data() + i,
                          static_cast<int>(idx.size() - i), color);
}

void CanvasPainter::PaintParticles(const ParticleEmitter& emitter, float groupAlpha) {
    std::shared_ptr<DecodedImage> picture;
    if (!emitter.sprite.empty()) picture = ImageLibrary::Find(emitter.sprite.name());
    const Affine2 m = WorldAffineOf(emitter.transform());
    const Rect full{0, 0, 1, 1};
    for (const Particle& p : emitter.particles()) {
        Color c = p.color;
        c.a *= groupAlpha;
        if (c.a <= 0 || !(p.size > 0)) continue;
        const float h = p.size * 0.5f;
        Vec2 corners[4] = {m.Apply({p.position.x - h, p.position.y - h}), m.Apply({p.position.x - h, p.position.y + h}),
                           m.Apply({p.position.x + h, p.position.y + h}), m.Apply({p.position.x + h, p.position.y - h})};
        target_.DrawImage(picture, corners, full, c);
    }
}

void CanvasPainter::PaintText(const TextGraphic& text, float groupAlpha) {
    // Runs carry the label's own colour (or their markup colour); the
    // control's tint and the group's fade come on top.
    const Color tint = text.rendererColor() * Color(1, 1, 1, groupAlpha);
    if (tint.a <= 0 || !target_.fonts()) return;
    const Affine2 m = text.rectTransform()->LocalToWorld();
    // Glyphs are rasterised at the size they appear on screen.
    const float scale = std::sqrt(m.c * m.c + m.d * m.d);
    if (!(scale > 0)) return;
    for (const TextRun& run : text.runs()) {
        if (run.text.empty()) continue;
        const Color c = run.color * tint;
        if (c.a <= 0) continue;
        int px = static_cast<int>(std::lround(run.fontSize * scale));
        if (px < 1) continue;
        {
            // Where the run goes, padded by more than it can be wide whatever
            // it was measured at: no glyph is wider than 1.5 em.
            size_t glyphs = 0;
            for (unsigned char ch : run.text) glyphs += (ch & 0xC0) != 0x80;
            const Vec2 a = m.Apply(run.position), b = m.Apply({run.position.x + run.size.x, run.position.y - run.size.y});
            const float pad = 1.5f * static_cast<float>(px) * static_cast<float>(glyphs + 1) + 8;
            if (FarOutside(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), pad))
                continue;
        }
        int style = (run.bold ? FontLibrary::kBold : 0) | (run.italic ? FontLibrary::kItalic : 0);
        TextTexture* t = target_.texts().Get(run.text, px, Rgb(c), style);
        if (!t) continue;
        const float w = static_cast<float>(t->width) / scale, h = static_cast<float>(t->height) / scale;
        const Vec2 tl = run.position;
        Vec2 corners[4] = {m.Apply({tl.x, tl.y - h}), m.Apply(tl), m.Apply({tl.x + w, tl.y}),
                           m.Apply({tl.x + w, tl.y - h})};
        target_.DrawText(*t, corners, c);
    }
}

}  // namespace engine
