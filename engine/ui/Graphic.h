#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// A corner of a drawn shape: position in the rect's local space (y up) and
// picture coordinates (0, 0 = top left of the picture, 1, 1 = bottom right).
struct UiVertex {
    Vec2 position;
    Vec2 uv;
};
// Triangles over UiVertex corners (three indices each).
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds an upright quad: lower-left / upper-right corners and their picture coordinates.
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1);
};

// Base of everything drawn in the UI (images, raw images, text). Its colour
// is its own; the renderer colour is a second tint that controls apply (a
// button's state tint, a toggle's check mark shown or hidden), so code that
// sets the colour and a control that tints never fight. Draw with
// drawColor() × the canvas-group alpha.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);

    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c) {
        if (c == rendererColor_) return;
        rendererColor_ = c;
        LookChanged();
    }
    void SetRendererAlpha(float a) {
        if (a == rendererColor_.a) return;
        rendererColor_.a = a;
        LookChanged();
    }
    Color drawColor() const { return color_ * rendererColor_; }

    // Whether the graphic takes pointer hits.
    bool raycastTarget() const { return raycastTarget_; }
    bool ShapesHits() const override { return raycastTarget_; }
    void SetRaycastTarget(bool v);

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) the object.
    Canvas* canvas() const;

    // Whether a screen point falls on the graphic (inside its rect, which
    // may be turned or scaled).
    virtual bool HitTest(Vec2 screenPoint) const;

    // Bumped by every change to how something in the UI looks that neither
    // its transform nor the object tree tells of: colours and tints,
    // pictures, texts, fills, group fades, live particles. Together with
    // GameObject::TreeVersion, Transform::GeometryVersion and the screen's
    // version it tells a window that a frame would paint as the last one.
    static uint64_t LookVersion();
    // Such a change at `go`, which draws differently from there down (all
    // of the UI when null).
    static void LookChangedAt(GameObject* go);

    // How many times an image or raw image built the shape it draws (each
    // keeps its shape until what it is made of changes): for checks.
    static uint64_t MeshBuilds();

    // "color", "raycastTarget", "enabled".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    explicit Graphic(Color defaultColor = Color::White()) : color_(defaultColor) {}
    // This graphic's look changed.
    void LookChanged() { LookChangedAt(gameObject()); }
    static void CountMeshBuild();

private:
    Color color_;
    Color rendererColor_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
