#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"

namespace engine {

class RectTransform;

// Sizes its own rect to what its layout elements ask (a text's length, a
// layout group's content), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    void SetLayout(int axis, bool force) override;

    // "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize").
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
