#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places children one after another along one axis (with spacing) and
// across the other. With "control child size" the group sets the children's
// sizes from what they ask (min, preferred, flexible); "force expand" makes
// every child flexible so that the children share spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandWidth(bool v);
    void SetChildForceExpandHeight(bool v);
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool v);
    void SetChildControlHeight(bool v);
    bool ControlsChildSize(int axis) const override { return control_[axis == 0 ? 0 : 1]; }

    void SetLayout(int axis, bool force) override;

    // LayoutGroup's fields and "spacing", "childForceExpandWidth",
    // "childForceExpandHeight", "childControlWidth", "childControlHeight".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    LayoutSizes Calculate(int axis) const override;

private:
    void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    bool vertical_;
    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {false, false};
};

}  // namespace engine
