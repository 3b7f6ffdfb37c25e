#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class TextGraphic;
class Transform;
}  // namespace engine
class BottomResource;
class FashionDesignData;
class FashionLogic;

// The design sub-page of the fashion page: a carousel of the twelve
// garments and, for the one selected, its current design stage — the design
// staff and the diamond stake that go into it, the expected time and chance,
// the price now and after the stage — with the button that starts the
// design, counts down while it runs and claims its result when it is done.
// The rules themselves belong to the page's one FashionLogic; this page
// selects, shows and calls.
//
// Swipes: a left-button drag across the carousel (the pointer as the
// engine's input reports it) moves one garment on, like the arrows; so does
// each notch of the mouse wheel turned over the carousel (towards the
// player or to the right: the next garment).
class FashionDesign : public BasePanel {
public:
    static constexpr int kFashionCount = 12;
    static constexpr int kDesignableStages = 8;
    static constexpr float MIN_DRAG_TIME = 0.1f;
    static constexpr float MAX_DRAG_TIME = 2.0f;
    static constexpr float kScrollSeconds = 0.3f;

    void ShowMe() override;
    void HideMe() override {}

    void UpdateUI();
    void JumpToFashion(int fashionId);
    void OnDesignIndexUpdated(const std::pair<int32_t, int32_t>& update);
    void OnDiamondSliderValueChanged(float value);
    void OnButtonClick(const std::string& buttonKey);
    void OnAdBoostClick();

    // "3725 s" → "01:02:05"; hours go past 24 (a long design shows all of them).
    static std::string CountdownText(double seconds);
    // The expected-time text: seconds, minutes and seconds, or hours and minutes.
    static std::string DurationText(double seconds);

    int currentFashionId = 1;
    int currentDesignIndex = 0;
    float scrollPosition = 0;
    float scrollStep = 1.0f / 11.0f;
    float swipeThreshold = 50;
    float contentPaddingLeft = 0;
    float elementWidth = 0;

    ::FashionLogic* fashionLogic() const { return fashionLogic_.Get(); }
    bool IsSmoothScrolling() const { return scrollRoutine_.IsRunning(); }
    engine::ScrollRect* designChooseScroll() const { return designChooseScroll_.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool IsUnlocked(int fashionId) const;
    FashionDesignData* SelectedStage();
    void UpdateCurrentDesignIndex();
    void SelectRunningOrCurrentStage();
    void ChangeFashion(int delta);
    void ScrollToFashion(int fashionId);
    float TargetFor(int fashionId) const;
    void UpdateClothVisibility();
    void ShowStagePicture(engine::GameObject* model, int stages) const;
    void RefreshBeginAndClaim(bool isAnyDesigning, bool isCurrentFashionDesigning);
    void RefreshDetails(FashionDesignData& stage, bool isCurrentFashionDesigning);
    void RefreshPrices();
    void RefreshCarouselTitles();
    void RefreshDots();
    void RefreshBoostButton();
    void SetText(const std::string& name, const std::string& value);
    void DetectSwipe();
    void DetectWheel();
    void OnSwipe(engine::Vec2 delta);

    engine::Routine DelayedInit();
    engine::Routine SmoothScroll(float target, int fashionId);
    engine::Routine RecheckBoostNextFrame();

    std::array<engine::Ref<engine::Transform>, kFashionCount> designObjects;
    std::array<engine::Ref<engine::GameObject>, kFashionCount> designImgsUnlock;
    std::array<std::string, kFashionCount> fashionClothPrefabs;
    std::array<engine::Ref<engine::GameObject>, kFashionCount> fashionClothObjects;
    std::array<engine::Ref<engine::GameObject>, kFashionCount> clothIcons;
    engine::Ref<engine::GameObject> designPlane, designingCondition, designInfo;
    std::array<engine::Ref<engine::Image>, kFashionCount> circleImages;
    engine::Sprite selectedCircleSprite, unselectedCircleSprite;
    engine::Ref<engine::Slider> designDiamondSlider;
    bool isSliderValueChanging = false;
    engine::Ref<engine::RectTransform> TouchRect;
    std::map<std::string, engine::Ref<engine::TextGraphic>> textComponents;
    std::map<std::string, engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::ScrollRect> designChooseScroll_;
    engine::Ref<::BottomResource> bottomResource;
    engine::Ref<engine::Button> beginDesignBtn, finishDesignBtn, designAdBoostBtn;
    engine::Ref<::FashionLogic> fashionLogic_;

    engine::Vec2 touchStartPos{};
    bool isDragging = false;
    bool isTouchInValidArea = false;
    float dragStartTime = 0;
    float wheelTurn_ = 0;  // notches turned over the carousel not yet used (a touchpad gives fractions)

    // Whether the claim button breathes and the boost button shakes now:
    // each effect starts when its button comes into view and runs on, a
    // refresh does not start it again.
    bool claimBreathing_ = false;
    bool boostShaking_ = false;
    engine::RoutineHandle scrollRoutine_;
};
