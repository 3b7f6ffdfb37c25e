#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
bool IsLayer(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting(); }

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// One listed target: an object and the first of its graphics that may take
// hits, with the layer it is drawn in. An object with several such graphics
// is listed once per graphic, together, in component order.
struct Target {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Ref<Canvas> layer;
};

// A subtree left out of the list because the masks at and above its root
// leave nothing of its layer's area (a page parked beside the screen, a
// list scrolled out of its view): nothing in it can take a hit until that
// root (or what holds it) moves.
struct Hidden {
    Ref<GameObject> root;
    Ref<Canvas> layer;
};

struct State {
    std::vector<Target> targets;  // drawing order: bottom first
    std::vector<Hidden> hidden;
    std::vector<Canvas*> layers;
    uint64_t builtFor = 0;        // tree version the list was made at
    uint64_t hiddenFor = 0;       // hit geometry the hidden subtrees were seen hidden at
    uint64_t screenFor = 0;
    size_t canvasCount = 0;
    uint64_t builds = 0;
    uint64_t raycasts = 0;
};
State& S() {
    static State s;
    return s;
}

bool NoArea(const Rect& r) { return !(r.width > 0 && r.height > 0); }

// What of the layer's area the masks at and above `go` leave.
Rect VisibleArea(const GameObject* go, const Canvas* layer) {
    Rect clip = layer->pixelRect(), masks;
    if (RectMask2D::ClipOf(go, masks)) clip = IntersectRects(clip, masks);
    return clip;
}

void Collect(GameObject& go, Canvas* layer, Rect clip, std::vector<Target>& out, std::vector<Hidden>& hidden) {
    if (!go.IsAlive() || !go.activeSelf()) return;
    const size_t n = go.componentSlotCount();
    bool masked = false;
    for (size_t i = 0; i < n; ++i) {
        Component* comp = go.componentSlot(i);
        if (!comp->IsAlive()) continue;
        if (&go != layer->gameObject())
            if (auto* c = ComponentCast<Canvas>(comp); c && c->enabled() && c->overrideSorting()) return;
        if (auto* m = ComponentCast<RectMask2D>(comp); m && m->enabled()) {
            clip = IntersectRects(clip, m->ClipRect());
            masked = true;
        }
    }
    if (masked && NoArea(clip)) {
        hidden.push_back({Ref<GameObject>(&go), Ref<Canvas>(layer)});
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Component* comp = go.componentSlot(i);
        if (!comp->IsAlive()) continue;
        auto* g = ComponentCast<Graphic>(comp);
        if (!g || !g->enabled() || !g->raycastTarget()) continue;
        out.push_back({Ref<GameObject>(&go), Ref<Graphic>(g), Ref<Canvas>(layer)});
    }
    for (size_t i = 0; i < go.childSlotCount(); ++i) Collect(*go.childSlot(i), layer, clip, out, hidden);
}

// The list, made again when the tree changed since it was made. Layers
// enable and disable through the tree too (activation, the enabled switch),
// and sorting changes bump the tree's version.
// Whether every subtree left out is still hidden. Their roots are marked as
// holding targets, so the check is needed only after one of them (or what
// holds them) moved.
bool HiddenStillHidden(State& s) {
    const uint64_t geometry = Transform::HitGeometryVersion();
    if (s.hiddenFor == geometry || s.hidden.empty()) return true;
    for (const Hidden& h : s.hidden) {
        const GameObject* root = h.root.Get();
        const Canvas* layer = h.layer.Get();
        if (!root || !layer || !NoArea(VisibleArea(root, layer))) return false;
    }
    s.hiddenFor = geometry;
    return true;
}

const std::vector<Target>& Targets() {
    auto& s = S();
    const uint64_t version = GameObject::HitTreeVersion();
    if (s.builtFor == version && s.canvasCount == Canvas::All().size() && s.screenFor == Screen::version() &&
        HiddenStillHidden(s))
        return s.targets;
    s.builtFor = version;
    s.canvasCount = Canvas::All().size();
    s.screenFor = Screen::version();
    ++s.builds;
    s.targets.clear();
    s.hidden.clear();
    s.layers = UiRaycaster::Layers();
    for (Canvas* layer : s.layers) {
        const GameObject* above = layer->gameObject()->parent();
        Collect(*layer->gameObject(), layer, above ? VisibleArea(above, layer) : layer->pixelRect(), s.targets,
                s.hidden);
    }
    // Only these targets' moves (and those of what holds them: parents,
    // masks, canvases) change what a resting pointer is over; a hidden
    // subtree's own moves change nothing until its root comes into sight.
    Transform::BeginHitMarks();
    for (const Target& t : s.targets)
        if (Transform* tr = t.object.Raw()->transform()) tr->MarkHoldsHitTarget();
    for (const Hidden& h : s.hidden)
        if (Transform* tr = h.root.Raw()->transform()) tr->MarkHoldsHitTarget();
    s.hiddenFor = Transform::HitGeometryVersion();
    return s.targets;
}

// Whether a listed target takes a hit at the point (its layer is on screen
// there).
bool Hits(const Target& t, Vec2 p) {
    GameObject* go = t.object.Get();
    Graphic* g = t.graphic.Get();
    if (!go || !g || !t.layer) return false;
    if (!g->HitTest(p)) return false;
    Rect clip;
    if (RectMask2D::ClipOf(go, clip) && !Inside(clip, p)) return false;
    return CanvasGroup::AllowsRaycasts(go);
}
}  // namespace

std::vector<Canvas*> UiRaycaster::Layers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : Canvas::All())
        if (c && c->IsActiveAndEnabled() && IsLayer(c)) layers.push_back(c);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return layers;
}

bool UiRaycaster::OnScreen(const GameObject* go, Vec2 p) {
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height()))
        return false;
    Canvas* c = Canvas::Of(go);
    return !c || Inside(c->pixelRect(), p);
}

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vec2 p) {
    ++S().raycasts;
    const auto& targets = Targets();
    std::vector<RaycastResult> hits;
    const GameObject* last = nullptr;
    const Canvas* checkedLayer = nullptr;
    bool layerOnScreen = false;
    for (const Target& t : targets) {
        GameObject* go = t.object.Raw();
        if (go == last) continue;  // one hit per object
        if (t.layer.Raw() != checkedLayer) {
            checkedLayer = t.layer.Raw();
            layerOnScreen = t.layer && OnScreen(t.layer->gameObject(), p);
        }
        if (!layerOnScreen || !Hits(t, p)) continue;
        hits.push_back({go, t.graphic.Get(), t.layer.Get()});
        last = go;
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiRaycaster::TopHit(Vec2 p) {
    ++S().raycasts;
    const auto& targets = Targets();
    // From the top down; an object's graphics are listed together, and the
    // first of them that takes the hit counts.
    size_t i = targets.size();
    while (i > 0) {
        size_t begin = i - 1;
        GameObject* go = targets[begin].object.Raw();
        while (begin > 0 && targets[begin - 1].object.Raw() == go) --begin;
        const Canvas* layer = targets[begin].layer.Get();
        if (layer && OnScreen(layer->gameObject(), p))
            for (size_t k = begin; k < i; ++k)
                if (Hits(targets[k], p)) return go;
        i = begin;
    }
    return nullptr;
}

size_t UiRaycaster::TargetCount() { return Targets().size(); }
uint64_t UiRaycaster::TargetListBuilds() { return S().builds; }
uint64_t UiRaycaster::RaycastCount() { return S().raycasts; }

}  // namespace engine
