#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"

namespace engine {

// Overrides the sizes an object asks of layouts (values below 0 leave them
// to the object's other elements), or takes it out of layouts altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const { return min_[0]; }
    float minHeight() const { return min_[1]; }
    float preferredWidth() const { return preferred_[0]; }
    float preferredHeight() const { return preferred_[1]; }
    float flexibleWidth() const { return flexible_[0]; }
    float flexibleHeight() const { return flexible_[1]; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int p);

    LayoutSizes LayoutInput(int axis) const override;
    int layoutPriority() const override { return priority_; }

    // "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
    // "preferredHeight", "flexibleWidth", "flexibleHeight", "layoutPriority".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;

private:
    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
    int priority_ = 1;
};

}  // namespace engine
