// Controls follow the groups above them and the tree as the pointer sees it
// without each polling two counters every frame: they are looked at only in
// a frame where something they follow moved, and each still catches up with
// what changed while it was off.
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LookWatch.h"

using namespace engine;

namespace {

class LookWatchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group_ = GameObject::Create("Shop", canvas_);
        group_->ReplaceTransform<RectTransform>();
        group_->AddComponent<CanvasGroup>();
        for (int i = 0; i < 200; ++i) {
            Button* b = UiFactory::CreateButton(group_, "Buy")->GetComponent<Button>();
            Place(b->gameObject(), {static_cast<float>(i % 10) * 50 - 225, static_cast<float>(i / 10) * 40 - 400}, {40, 30});
            buttons_.push_back(b);
        }
        // A garment of a battle: it takes no hits, so switching it moves nothing a control follows.
        garment_ = Place(UiFactory::CreateImage(canvas_, "Garment"), {0, 0}, {60, 60});
        garment_->GetComponent<Image>()->SetRaycastTarget(false);
        Frames(3);
    }
    uint64_t VisitsIn(int frames) {
        const uint64_t before = LookWatch::Visits();
        Frames(frames);
        return LookWatch::Visits() - before;
    }
    static Color Tint(const Button* b) { return b->targetGraphic()->rendererColor(); }

    GameObject* group_ = nullptr;
    GameObject* garment_ = nullptr;
    std::vector<Button*> buttons_;
};

TEST_F(LookWatchTest, ControlsAreLookedAtOnlyInAFrameWhereWhatTheyFollowMoved) {
    EXPECT_EQ(VisitsIn(10), 0u) << "a still screen looks at no control";
    for (int i = 0; i < 10; ++i) {
        garment_->SetActive(i % 2 == 0);
        Rt(garment_)->SetAnchoredPosition({static_cast<float>(i), 0});
        EXPECT_EQ(VisitsIn(1), 0u) << "what takes no hits moves nothing a control follows";
    }

    group_->GetComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_EQ(VisitsIn(1), buttons_.size()) << "every control, once";
    for (const Button* b : buttons_) ASSERT_EQ(Tint(b), b->colors().disabledColor);
    EXPECT_EQ(VisitsIn(5), 0u);

    group_->GetComponent<CanvasGroup>()->SetInteractable(true);
    Frames(1);
    for (const Button* b : buttons_) ASSERT_EQ(Tint(b), b->colors().normalColor);
}

TEST_F(LookWatchTest, AControlCatchesUpWithWhatChangedWhileItWasOff) {
    struct Case {
        const char* what;
        void (*off)(Button*);
        void (*on)(Button*);
    };
    const Case cases[] = {
        {"its switch", [](Button* b) { b->SetEnabled(false); }, [](Button* b) { b->SetEnabled(true); }},
        {"its object", [](Button* b) { b->gameObject()->SetActive(false); },
         [](Button* b) { b->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = buttons_[7];
        c.off(b);
        Frames(1);
        // While it is off its group stops interaction and its colours change.
        group_->GetComponent<CanvasGroup>()->SetInteractable(false);
        Frames(1);
        Button::ColorBlock colours = b->colors();
        colours.disabledColor = Color(0.2f, 0.1f, 0.1f, 1);
        b->SetColors(colours);
        Frames(2);
        c.on(b);
        Frames(1);
        EXPECT_EQ(Tint(b), colours.disabledColor);
        group_->GetComponent<CanvasGroup>()->SetInteractable(true);
        Frames(1);
        EXPECT_EQ(Tint(b), colours.normalColor);
    }
}

TEST_F(LookWatchTest, ColoursSetOnAStillScreenShowAtTheNextFrame) {
    Button* b = buttons_[3];
    Button::ColorBlock colours = b->colors();
    colours.normalColor = Color(0.9f, 0.5f, 0.2f, 1);
    b->SetColors(colours);
    Frames(1);
    EXPECT_EQ(Tint(b), colours.normalColor);
}

TEST_F(LookWatchTest, ControlsMadeAndDestroyedBetweenLooksLeaveTheOthersFollowing) {
    // Half of them go, some in the middle of a frame's changes; new ones come.
    for (size_t i = 0; i < buttons_.size(); i += 2) Destroy(buttons_[i]->gameObject());
    std::vector<Button*> left;
    for (size_t i = 1; i < buttons_.size(); i += 2) left.push_back(buttons_[i]);
    for (int i = 0; i < 20; ++i) left.push_back(UiFactory::CreateButton(group_, "New")->GetComponent<Button>());
    group_->GetComponent<CanvasGroup>()->SetInteractable(false);
    Frames(2);
    for (const Button* b : left) ASSERT_EQ(Tint(b), b->colors().disabledColor);
}

}  // namespace
