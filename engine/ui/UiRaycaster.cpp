#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
bool IsLayer(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting(); }

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

void Collect(GameObject& go, const Canvas* layer, Vec2 p, std::vector<RaycastResult>& out) {
    if (!go.IsAlive() || !go.activeSelf()) return;
    if (&go != layer->gameObject())
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
    for (Component* comp : go.components()) {
        auto* g = dynamic_cast<Graphic*>(comp);
        if (!g || !g->enabled() || !g->raycastTarget()) continue;
        if (!g->HitTest(p)) continue;
        Rect clip;
        if (RectMask2D::ClipOf(&go, clip) && !Inside(clip, p)) continue;
        if (!CanvasGroup::AllowsRaycasts(&go)) continue;
        out.push_back({&go, g, const_cast<Canvas*>(layer)});
        break;  // one hit per object
    }
    for (GameObject* child : go.children()) Collect(*child, layer, p, out);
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
    std::vector<RaycastResult> hits;
    for (Canvas* layer : Layers()) {
        if (!OnScreen(layer->gameObject(), p)) continue;
        Collect(*layer->gameObject(), layer, p, hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiRaycaster::TopHit(Vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace engine
