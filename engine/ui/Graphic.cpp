/*
 * Holds what drawn UI objects share: quad building, colours, the pointer hit test and a global
 * count of look changes. The setters return early on an equal value, so setting the same colour
 * each frame doesn't make the UI look changed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"

namespace engine {

void UiMesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    // Indices count from the corners already in the mesh, so quads can be appended: a second quad
    // starts at 4 and uses 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    // uv0 / uv1 are the picture coordinates at the lower-left / upper-right corners.
    vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}});
    vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

namespace {
uint64_t g_look = 1;
uint64_t g_meshBuilds = 0;
}  // namespace

uint64_t Graphic::MeshBuilds() { return g_meshBuilds; }
void Graphic::CountMeshBuild() { ++g_meshBuilds; }

uint64_t Graphic::LookVersion() { return g_look; }
void Graphic::LookChangedAt(GameObject* go) {
    ++g_look;
    if (go)
        go->PaintChanged();
    else
        GameObject::PaintChangedEverywhere();
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    LookChanged();
}
void Graphic::SetAlpha(float a) {
    if (a == color_.a) return;
    color_.a = a;
    LookChanged();
}

void Graphic::SetRaycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    GameObject::HitShaperChanged(gameObject());  // the pointer's list of targets changes
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::HitTest(Vec2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Affine2 inv;
    // A transform without an inverse, such as one scaled to zero, takes no hits.
    if (!rt->LocalToWorld().Invert(inv)) return false;
    Vec2 local = inv.Apply(p);
    Rect r = rt->rect();
    // All four edges count as inside, so a point on the border shared by two graphics hits both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

bool Graphic::SetField(const std::string& name, const FieldValue& v) {
    if (name == "color") {
        if (!IsColorField(v)) return false;
        color_ = v.AsColor(color_);
        LookChanged();
        return true;
    }
    if (name == "raycastTarget") {
        if (!IsBoolField(v)) return false;
        // Goes through the setter so that the change of hit targets is reported here too.
        SetRaycastTarget(v.AsBool());
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
