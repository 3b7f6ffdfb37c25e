/*
 * Keeps a list of the enabled canvases and fits the root ones to the screen. A canvas is a root
 * when no enabled canvas sits above it; this is looked up through the parents on each call, not
 * stored. Nested canvases take their scale and pixel rectangle from the topmost one. Sorting
 * changes are reported to hit testing and painting.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {
// The pointers are not owned: OnEnable adds a canvas and OnDisable takes it out.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
    Registry().push_back(this);
    if (isRootCanvas()) FitToScreen();
    MarkLayoutOf(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    // A canvas below may have become a root, with its own placement.
    MarkLayoutOf(this);
    GameObject::HitTreeChanged();
    if (gameObject()) gameObject()->PaintChanged();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    GameObject::HitTreeChanged();  // layers take hits in sorting order
    GameObject::PaintChangedSomewhere();  // and are drawn in it
}

void Canvas::SetOverrideSorting(bool v) {
    if (v == overrideSorting_) return;
    overrideSorting_ = v;
    GameObject::HitTreeChanged();
    if (gameObject()) gameObject()->PaintChanged();  // its tree leaves or joins the one above
}

void Canvas::SetReferenceResolution(Vec2 r) {
    // Both sides must be positive because scaleFactor divides by them; other values leave the old
    // resolution in place.
    if (r.x <= 0 || r.y <= 0) return;
    referenceResolution_ = r;
    if (isRootCanvas()) FitToScreen();
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

// Starts at the object itself and returns the nearest enabled canvas. To look strictly above an
// object, pass its parent, as isRootCanvas does.
Canvas* Canvas::Of(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        for (size_t i = 0; i < g->componentSlotCount(); ++i) {
            Component* comp = g->componentSlot(i);
            if (!comp->IsAlive()) continue;
            if (auto* c = ComponentCast<Canvas>(comp); c && c->enabled()) return c;
        }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    return !go || !go->parent() || !Of(go->parent());
}

Canvas* Canvas::rootCanvas() const {
    // Each enabled canvas found on the way up replaces the last, so the topmost one remains, or
    // this canvas if there is none above.
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    Vec2 ref = root->referenceResolution_;
    // The smaller ratio keeps the whole reference area visible: a 1920x1080 screen with a 1280x800
    // reference gives min(1.5, 1.35) = 1.35.
    return std::min(static_cast<float>(Screen::width()) / ref.x, static_cast<float>(Screen::height()) / ref.y);
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    float s = scaleFactor();
    Vec2 ref = root->referenceResolution_;
    float w = ref.x * s, h = ref.y * s;
    // Centres the scaled area, leaving equal bars: in the same example it is 1728 wide, so x is
    // (1920 - 1728) / 2 = 96.
    return {(static_cast<float>(Screen::width()) - w) * 0.5f, (static_cast<float>(Screen::height()) - h) * 0.5f, w, h};
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    float s = scaleFactor();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(referenceResolution_);
    // A root canvas is placed as if its parent (if any) did not move it.
    rt->SetAnchoredPosition({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f});
    if (rt->localScale() != Vec3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (rt->localEulerAngles() != Vec3{}) rt->SetLocalEulerAngles({});
}

void Canvas::ForceUpdateCanvases() {
    // Fitting changes nothing (and marks nothing) unless the screen or the
    // canvas changed.
    auto& all = Registry();
    for (size_t i = 0; i < all.size(); ++i)
        if (Canvas* c = all[i]; c->IsAlive() && c->isRootCanvas()) c->FitToScreen();
    // Runs after the fitting so that layout works with the new canvas sizes.
    LayoutRebuilder::Update();
}

bool Canvas::SetField(const std::string& name, const FieldValue& v) {
    if (name == "referenceResolution") {
        // A value of the wrong kind is refused with false and changes nothing; names not known
        // here go on to the base class.
        if (!IsVecField(v)) return false;
        SetReferenceResolution(v.AsVec2(referenceResolution_));
        return true;
    }
    if (name == "sortingOrder") {
        if (!IsNumberField(v)) return false;
        SetSortingOrder(v.AsInt());
        return true;
    }
    if (name == "overrideSorting") {
        if (!IsBoolField(v)) return false;
        SetOverrideSorting(v.AsBool());
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
