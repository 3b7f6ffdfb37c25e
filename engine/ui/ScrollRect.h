#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

// A scroll view: content moved inside a viewport by dragging, horizontally
// and/or vertically. Past the ends it gives elastically and springs back
// (or stops, or moves freely); released with speed it glides on and slows.
// The normalised position is 0..1 along each axis (0 = left / bottom end).
// Dragging the content takes the press away from a button inside it.
// The mouse wheel moves the content a step per notch (times
// scrollSensitivity), never past the ends; a view that scrolls only
// sideways takes the ordinary wheel as sideways. At an end, or when the
// content fits, the wheel goes on to a scroll view around this one.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    // Content units one wheel notch moves, before scrollSensitivity.
    static constexpr float kWheelStep = 120;

    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* rt) { content_ = Ref<RectTransform>(rt); }
    // The viewport; its own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = Ref<RectTransform>(rt); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Scrollbar* horizontalScrollbar() const { return hBar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vBar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* s);

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // "content", "viewport" (references), "horizontal", "vertical",
    // "movementType" ("Unrestricted" / "Elastic" / "Clamped"), "elasticity",
    // "inertia", "decelerationRate", "scrollSensitivity",
    // "horizontalScrollbar", "verticalScrollbar" (references).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPositionOnAxis(float v, int axis);
    void UpdateScrollbars(Vec2 offset);
    void UpdatePrevData();
    int Listen(Scrollbar* bar, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> hBar_, vBar_;
    int hBarListener_ = 0, vBarListener_ = 0;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    mutable Bounds viewBounds_{}, contentBounds_{};
    Bounds prevViewBounds_{}, prevContentBounds_{};
    Vec2 prevPosition_{};
};

}  // namespace engine
