#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement of an object relative to its parent: position, scale and rotation
// about z and y (degrees). The UI's rect transform derives from it.
class Transform : public Component {
public:
    // Virtual so that the UI's rect transform can derive its local position
    // from anchors, pivot and the parent's rect.
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; Changed(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Changed(); }
    // Euler angles in degrees; x is unused by the game.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; Changed(); }

    Transform* parent() const;

    // World placement through the parent chain.
    virtual Vec3 position() const;
    virtual void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    // Maps a point from this transform's local space to world space and back.
    virtual Vec3 TransformPoint(Vec3 local) const;
    virtual Vec3 InverseTransformPoint(Vec3 world) const;

    // "localPosition", "localScale", "localEulerAngles" ([x, y, z]).
    bool SetField(const std::string& name, const FieldValue& value) override;

    // Copies placement from another transform (used when the kind of transform changes).
    virtual void CopyFrom(const Transform& other);

    // Bumped on every change, so caches (layout, rendering) can notice.
    uint64_t version() const { return version_; }
    // Whether it keeps its placement worked out (the UI's rect transforms do).
    bool keepsPlacement() const { return keepsPlacement_; }
    // Bumped on every change of any transform: what is painted may have moved.
    static uint64_t GeometryVersion();
    // Bumped on every change of a transform that carries or holds a graphic
    // taking hits: what was hit under a pointer that did not move may have
    // moved away. The pointer's raycaster marks those transforms whenever it
    // lists its targets; until it has listed them for the object tree as it
    // is now, every change counts. A badge that takes no hits can bob under
    // a resting pointer without making it hit-test again.
    static uint64_t HitGeometryVersion();
    // Starts a new marking for the object tree as it is now; the marks of
    // the previous one no longer count.
    static void BeginHitMarks();
    // Marks this transform and those above it as holding a hit target.
    void MarkHoldsHitTarget();

    // The object tree tells the transform of an object when the object's
    // children (added, removed, reordered), its components (added, removed,
    // switched on or off) or its parent changed. The UI's rect transform
    // marks its layout for the next pass.
    virtual void ChildrenChanged() {}
    virtual void ComponentsChanged() {}
    // A new parent places this transform and everything below it anew.
    virtual void ParentChanged() { PlacementChanged(); }

protected:
    void Changed();
    // What a transform that keeps its world placement (the UI's rect
    // transform) computed no longer holds, here and below: a move of its own
    // or of any transform above it. Stops at a keeper already stale, since
    // everything below one is stale too (a placement is only ever computed
    // after those above it).
    void PlacementChanged();

    // Set by a transform that keeps its world placement; true until it has
    // computed one that still holds.
    bool keepsPlacement_ = false;
    mutable bool placementStale_ = true;

    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};

private:
    uint64_t version_ = 0;
    uint64_t hitMark_ = 0;  // the marking that found a hit target here or below
};

}  // namespace engine
