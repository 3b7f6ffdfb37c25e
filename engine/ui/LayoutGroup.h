#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Base of the groups that place their children: padding inside the rect,
// where the children sit when they take less room (child alignment), and
// the sizes the group asks of its own parent. Children that are inactive or
// ask to be ignored take no part. The group drives its children's anchors
// (to its top left), positions and, when it controls them, sizes.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        float horizontal() const { return left + right; }
        float vertical() const { return top + bottom; }
    };

    const Padding& padding() const { return padding_; }
    void SetPadding(Padding p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    LayoutSizes LayoutInput(int axis) const override;
    RectTransform* rectTransform() const;
    // Whether the group sets its children's size along the axis (then it
    // does not read back the size they have).
    virtual bool ControlsChildSize(int axis) const = 0;

    // "padding" ([left, right, top, bottom] or {"left", ...}), "childAlignment".
    bool SetField(const std::string& name, const FieldValue& value) override;

    // Every enabled layout controller (groups and size fitters), in the order
    // they were enabled.
    static std::vector<Component*>& Controllers();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The group's own min / preferred / flexible size along an axis.
    virtual LayoutSizes Calculate(int axis) const = 0;
    std::vector<RectTransform*> RectChildren() const;
    // Offset from the group's top left (or left) edge at which content of the
    // given size starts, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's left (axis 0) or top (axis 1)
    // edge, with a size when the group controls it (size < 0: keep the
    // child's own size).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool force);
    // Only the anchors and size (the position follows later).
    static void SetChildSizeAlongAxis(RectTransform* child, int axis, float size, bool force);

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Registers a controller while it is enabled (used by LayoutGroup and ContentSizeFitter).
void RegisterLayoutController(Component* c, bool enabled);

}  // namespace engine
