#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn in its rect: stretched (simple), nine-sliced by the
// sprite's border, or partly filled (a bar or a clock sweep). Without a
// sprite it draws a plain rectangle of its colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins, by method: Horizontal 0 left, 1 right; Vertical 0 bottom,
    // 1 top; Radial90 0 bottom left, 1 top left, 2 top right, 3 bottom right;
    // Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.

    Image() = default;

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s);
    Type type() const { return type_; }
    void SetType(Type t) {
        if (t == type_) return;
        type_ = t;
        LookChanged();
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) {
        if (m == fillMethod_) return;
        fillMethod_ = m;
        LookChanged();
    }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) {
        if (o == fillOrigin_) return;
        fillOrigin_ = o;
        LookChanged();
    }
    // 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) {
        if (v == fillClockwise_) return;
        fillClockwise_ = v;
        LookChanged();
    }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) {
        if (v == preserveAspect_) return;
        preserveAspect_ = v;
        LookChanged();
    }

    // Makes the rect the sprite's pixel size (nothing while the size is unknown).
    void SetNativeSize();

    // The shape to draw, in local rect space, with picture coordinates.
    void BuildMesh(UiMesh& mesh) const;
    // The same shape, kept from the last call while everything it is made
    // of (the drawn rect, the sprite's size and border, type and fill) stays.
    const UiMesh& Mesh() const;
    // The rect actually covered after keeping the sprite's aspect (when asked).
    Rect DrawRect() const;

    LayoutSizes LayoutInput(int axis) const override;

    // Graphic's fields and "sprite" (a name, or {"name", "size": [w, h],
    // "border": [l, b, r, t]}), "type", "fillMethod", "fillOrigin",
    // "fillAmount", "fillClockwise", "preserveAspect".
    bool SetField(const std::string& name, const FieldValue& value) override;

private:
    void BuildSliced(UiMesh& mesh, const Rect& r) const;
    void BuildFilled(UiMesh& mesh, const Rect& r) const;

    // What the kept shape was made of.
    struct MeshInputs {
        Rect rect;
        Vec2 spriteSize;
        Sprite::Border border;
        Type type;
        FillMethod fillMethod;
        int fillOrigin;
        float fillAmount;
        bool fillClockwise;
        bool operator==(const MeshInputs&) const = default;
    };
    mutable UiMesh mesh_;
    mutable MeshInputs meshInputs_{};
    mutable bool meshKept_ = false;

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

// Reads a sprite from a template value (see Image::SetField).
bool ReadSprite(const FieldValue& v, Sprite& out);

}  // namespace engine
