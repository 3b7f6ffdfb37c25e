#pragma once
#include <array>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Placement of a UI object: a rectangle relative to its parent's rectangle.
// Anchors (0..1 of the parent's rect) say which point or stretch of the
// parent the object hangs from, the pivot (0..1 of its own rect) is the point
// the anchored position, scale and rotation refer to, and the size delta is
// the size beyond the anchors' stretch. The anchored position is the stored
// value: when the parent's rect changes, the object follows its anchors.
// Under a root canvas, world space is screen pixels (origin bottom left).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { keepsPlacement_ = true; }

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    // Makes the rect `size` long on an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's rect transform, or null.
    RectTransform* parentRect() const;

    // Local position from anchors, pivot and the parent's rect; setting it
    // moves the anchored position.
    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;
    Vec3 position() const override;
    void SetPosition(Vec3 world) override;
    Vec3 TransformPoint(Vec3 local) const override;
    Vec3 InverseTransformPoint(Vec3 world) const override;
    void CopyFrom(const Transform& other) override;

    // Map from this rect's local space to its parent's local space, and to
    // world space (screen pixels under a root canvas).
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;
    void GetWorldCorners(Vec3 out[4]) const;
    void GetLocalCorners(Vec3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds() const;
    // World position of the rect's centre.
    Vec2 WorldCenter() const;

    // "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
    // "offsetMin", "offsetMax" ([x, y]) and the transform's fields.
    bool SetField(const std::string& name, const FieldValue& value) override;

    // Bumped whenever any rect transform changes.
    static uint64_t Epoch();
    // Says that the layout of anything may have changed: the next layout
    // pass runs every controller. Code that knows what changed marks that
    // rect instead (LayoutRebuilder::MarkLayoutForRebuild).
    static void BumpEpoch();

    // The object tree's notices: a changed child list, component set or
    // parent marks this rect's layout for the next pass.
    void ChildrenChanged() override;
    void ComponentsChanged() override;
    void ParentChanged() override;

    // How many times a rect transform worked out its rect and world map
    // (each is kept until it or something above it changes): for checks.
    static uint64_t PlacementComputations();

    // Used by layout: the rect and local placement given a parent rect.
    Rect RectIn(const Rect& parentRect) const;
    Affine2 LocalToParentIn(const Rect& parentRect) const;

    // Layout bookkeeping: what a layout controller last wrote into a value
    // (0 anchored x, 1 anchored y, 2 size x, 3 size y). A layout only writes
    // again when its result differs, so that a tween running on a laid-out
    // child is left alone until the layout itself changes.
    bool DriveValue(int slot, float value, bool force);
    // Layout bookkeeping: whether the rect waits in the layout pass's list.
    bool layoutQueued() const { return layoutQueued_; }
    void SetLayoutQueued(bool v) { layoutQueued_ = v; }

    // The window painter's note on what it drew for this rect's subtree in
    // the frame it recorded last, so that a subtree in which nothing changed
    // is copied from that frame instead of drawn again. Only the painter
    // reads or writes it; a note that does not match the frame at hand
    // (another drawing list, another fade or clip from above, another place
    // on screen) is not used.
    struct PaintNote {
        uint64_t list = 0;        // the drawing list the commands are in
        uint64_t at = 0;          // the paint clock when they were drawn
        uint64_t epoch = 0;
        const void* layer = nullptr;
        uint32_t first = 0, count = 0;
        float alpha = 0;          // the fade and clip handed down
        Rect clip{};
        Rect rect{};              // this rect and its map to the screen
        Affine2 world{};
        bool clipApplied = false;  // the clip the subtree left in force
        Rect lastClip{};
    };
    PaintNote& paintNote() const { return paintNote_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A change of the rect's size or of where its children hang (anchors,
    // pivot, size): its layout and its parent's are marked.
    void Touch();
    // A change of its position only: nothing is laid out anew for it.
    void Moved();
    // The rect and the map to world space, computed when stale (with those
    // of the stale rect transforms above it).
    void UpdatePlacement() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    std::array<std::optional<float>, 4> driven_{};
    bool layoutQueued_ = false;  // in the layout pass's list of marked rects
    mutable Rect rect_{};
    mutable Affine2 toWorld_{};
    mutable PaintNote paintNote_{};
};

// The affine map from a transform's local space to world space (plain
// transforms included).
Affine2 WorldAffineOf(const Transform* t);

}  // namespace engine
