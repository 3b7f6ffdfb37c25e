#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A handle in a track showing how much of a scroll view is visible (size)
// and where (value 0..1); dragging the handle scrolls.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    // 0 or 1: continuous; otherwise the value snaps to that many steps.
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    // Selectable's fields and "value", "size", "numberOfSteps", "direction",
    // "handleRect" (a reference).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handle_;
    Vec2 grabOffset_{};
};

}  // namespace engine
