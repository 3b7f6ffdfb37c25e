/*
 * Scales a view's height with the screen's aspect ratio, in Awake and again whenever LateUpdate
 * sees the view's width or the screen size change.
 */
#include "game/panels/common/ScrollViewAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void ScrollViewAdapter::Awake() {
    scrollRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    if (auto* rt = scrollRectTransform.Get()) originalHeight_ = rt->sizeDelta().y;
    AdjustScrollViewHeight();
}

void ScrollViewAdapter::AdjustScrollViewHeight() {
    engine::RectTransform* rt = scrollRectTransform.Get();
    if (!rt) return;
    const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    if (sw <= 0 || baseWidth <= 0 || baseHeight <= 0) return;
    // Starts from the height read in Awake, so repeated calls do not compound. With a base of 1080
    // × 1920, a screen of 1080 × 2400 and an original height of 800, the factor is 2.222 / 1.778 =
    // 1.25 and h is 1000.
    const float h = originalHeight_ * (sh / sw) / (baseHeight / baseWidth);
    rt->SetSizeDelta(engine::Vec2{rt->sizeDelta().x, h});
    lastSize_ = rt->sizeDelta();
    lastScreen_ = engine::Vec2{sw, sh};
}

void ScrollViewAdapter::LateUpdate() {
    engine::RectTransform* rt = scrollRectTransform.Get();
    if (!rt) return;
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // The height is not compared, so one set elsewhere stays until the width or the screen
    // changes.
    if (rt->sizeDelta().x != lastSize_.x || screen.x != lastScreen_.x || screen.y != lastScreen_.y)
        AdjustScrollViewHeight();
}

bool ScrollViewAdapter::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "baseWidth") return baseWidth = v.AsFloat(baseWidth), v.IsNumber();
    if (name == "baseHeight") return baseHeight = v.AsFloat(baseHeight), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}
