/*
 * Drives the small shared panel widgets through a simulated UI: press-and-hold buttons, the wave
 * entrance, button effects, the scroll limiter and the text messages. The fixture builds a canvas
 * on a headless renderer, and the tests then advance time by hand in fixed steps, so expected
 * event counts and scales follow from the number of frames run. Widgets are set up first, stepped
 * with Frames or the UI driver, then inspected. The last test also takes a screenshot and checks
 * its pixels.
 */
#include <string>
#include <vector>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/LongPressButton.h"
#include "game/panels/common/ScrollLimiter.h"
#include "game/panels/common/TextTips.h"
#include "game/panels/common/UIWaveAnimation.h"
#include "game/support/GameTest.h"
#include "support/TestSupport.h"
#include "game/support/ScreenPicture.h"
#include "engine/ui/Image.h"
#include "engine/render/ImageLibrary.h"
#include "game/support/UiTestDriver.h"

namespace {

// Seconds per simulated frame: 20 frames make one second, and the frame counts below rely on it.
constexpr float kDt = 0.05f;

class WidgetsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::RegisterEngineComponents();
        // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so no test
        // goes on with a null canvas.
        ASSERT_TRUE(engine::Renderer::StartHeadless());
        canvas = engine::UiFactory::CreateCanvas("Canvas");
        engine::UiFactory::CreateEventSystem();
        Frames(1, kDt);
    }
    engine::GameObject* canvas = nullptr;
};

// A button with a press-and-hold component counting what it reports.
struct Hold {
    engine::GameObject* go;
    engine::Button* button;
    LongPressButton* lp;
    std::vector<std::string> events;
};
Hold MakeHold(engine::GameObject* canvas) {
    Hold h;
    h.go = engine::UiFactory::CreateButton(canvas, "PlusBtn", "+");
    h.button = h.go->GetComponent<engine::Button>();
    h.lp = h.go->AddComponent<LongPressButton>();
    return h;
}
// The listeners capture h by reference, which is why this is separate from MakeHold: h must
// already sit in its final place, must not be copied or moved afterwards, and must outlive the
// last event.
void Listen(Hold& h) {
    h.lp->onClick.AddListener([&h] { h.events.push_back("click"); });
    h.lp->onLongPressStart.AddListener([&h] { h.events.push_back("start"); });
    h.lp->onLongPress.AddListener([&h] { h.events.push_back("repeat@" + std::to_string(engine::Time::TotalTime())); });
    h.lp->onLongPressEnd.AddListener([&h] { h.events.push_back("end"); });
}
int Count(const std::vector<std::string>& ev, const std::string& prefix) {
    int n = 0;
    for (auto& e : ev) n += e.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(WidgetsTest, LongPressTimeline) {
    struct Case {
        float holdSeconds;
        bool slideOff;
        int clicks, starts, repeats, ends;
    };
    // Frames of 0.05 s: the first repeat at 0.5 s, then every 0.2 s.
    const Case cases[] = {
        {0.3f, false, 1, 0, 0, 0},  // short press: a click
        {0.3f, true, 1, 0, 0, 0},   // short press ended by sliding off: still a click
        {0.6f, false, 0, 1, 1, 1},  // one repeat
        {1.05f, false, 0, 1, 3, 1},  // about 0.5, 0.7, 0.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holdSeconds << (c.slideOff ? " slide off" : ""));
        Hold h = MakeHold(canvas);
        Listen(h);
        testsupport::UiTestDriver ui(kDt);
        ASSERT_TRUE(ui.Press("Canvas/PlusBtn")) << ui.last();
        // For the 1.05 s case this waits 1.0 s after the press frame. The fourth repeat would come
        // at about 1.1 s, so three are expected.
        ui.Wait(c.holdSeconds - kDt);  // the press frame counts
        if (c.slideOff)
            ui.MoveBy(engine::Vec2{900, 900});
        ui.Release();
        EXPECT_EQ(Count(h.events, "click"), c.clicks);
        EXPECT_EQ(Count(h.events, "start"), c.starts);
        EXPECT_EQ(Count(h.events, "repeat"), c.repeats);
        EXPECT_EQ(Count(h.events, "end"), c.ends);
        // The next case makes another button of the same name and presses it by path, so this one
        // has to go first. Its listeners also refer to h, which ends with this pass of the loop.
        engine::Destroy(h.go);
        Frames(1, kDt);
    }
}

TEST_F(WidgetsTest, APressOnAGreyedButtonDoesNothingAndAHiddenPanelStopsTheRepeats) {
    Hold h = MakeHold(canvas);
    Listen(h);
    engine::PointerEventData e;
    h.button->SetInteractable(false);
    // The handlers are called directly here, so it is the component itself that has to refuse the
    // press. The 20 frames are 1 s, well past the first repeat at 0.5 s.
    h.lp->OnPointerDown(e);
    Frames(20, kDt);
    h.lp->OnPointerUp(e);
    EXPECT_TRUE(h.events.empty());

    h.button->SetInteractable(true);
    h.lp->OnPointerDown(e);
    Frames(15, kDt);  // 0.75 s: two repeats
    EXPECT_EQ(Count(h.events, "repeat"), 2);
    // No frame runs between hiding and showing, so the deactivation itself must end the hold. No
    // OnPointerUp follows either, yet one "end" is expected.
    h.go->SetActive(false);  // its panel is hidden mid-hold
    h.go->SetActive(true);
    // One more second, in which a surviving hold would add about five repeats (0.9 s to 1.7 s).
    Frames(20, kDt);
    EXPECT_EQ(Count(h.events, "repeat"), 2) << "no repeat after the interruption";
    EXPECT_EQ(Count(h.events, "end"), 1);
    EXPECT_FALSE(h.lp->IsHolding());
}

TEST_F(WidgetsTest, WaveSpacingAndCostButtons) {
    auto* wave = canvas->AddComponent<UIWaveAnimation>();
    // A negative spacing asks for the default: 0.05 s for 20 items, but 2/60, about 0.033 s, for
    // 60 items, which spreads them over 2 s. A spacing that is given, such as 0.1, comes back
    // unchanged.
    EXPECT_FLOAT_EQ(wave->SpacingFor(20, -1), 0.05f);
    EXPECT_FLOAT_EQ(wave->SpacingFor(60, -1), 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(wave->SpacingFor(10, 0.1f), 0.1f);

    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 3; ++i) items.push_back(engine::UiFactory::CreateImage(canvas, "Item" + std::to_string(i)));
    wave->PlayWaveAnimation(items, 0.2f);
    // Checked before any frame runs: a waiting item must be at scale 0 from the call on, or it
    // would show at full size until its turn. The turns come at 0, 0.2 and 0.4 s.
    EXPECT_EQ(items[2]->transform()->localScale().x, 0.0f);
    Frames(8, kDt);  // 0.4 s: the third item has just begun
    EXPECT_GT(items[0]->transform()->localScale().x, 0.9f);
    EXPECT_LT(items[2]->transform()->localScale().x, 0.5f);
    wave->CompleteAllAnimations();
    EXPECT_FLOAT_EQ(items[2]->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(wave->activeSequences.empty());

    auto* btn = engine::UiFactory::CreateButton(canvas, "Cost", "")->GetComponent<engine::Button>();
    // One short of the cost disables the button; exactly the cost, below, enables it. The {0} in
    // the format becomes the cost, not the amount owned.
    ButtonUtils::UpdateCostButton(btn, 99, 100, "{0}");
    EXPECT_EQ(btn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "100");
    EXPECT_FALSE(btn->interactable());
    ButtonUtils::UpdateCostButton(btn, 100, 100, "升级 {0}");
    EXPECT_TRUE(btn->interactable());
    EXPECT_EQ(btn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "升级 100");
}

TEST_F(WidgetsTest, PulseAndWiggleEndWithTheirButton) {
    auto* go = engine::UiFactory::CreateButton(canvas, "Guide", "");
    auto* btn = go->GetComponent<engine::Button>();
    ButtonUtils::AddBreathEffect(btn, 1, 1.2f, 0.8f, engine::Ease::InOutSine);
    ButtonUtils::AddShakeEffect(btn, 15, 0.2f, 3);
    // Both ids are kept as strings because the shake is looked up again after the button is
    // destroyed.
    const std::string breath = ButtonUtils::BreathId(btn);
    const std::string shake = ButtonUtils::ShakeId(dynamic_cast<engine::RectTransform*>(go->transform()));
    Frames(8, kDt);
    EXPECT_GT(go->transform()->localScale().x, 1.05f);
    EXPECT_TRUE(engine::Tweens::IsTweening(breath));
    EXPECT_TRUE(engine::Tweens::IsTweening(shake));
    // Removal must put the scale back to exactly 1 at once, wherever the pulse was, and leave the
    // shake running.
    ButtonUtils::RemoveBreathEffect(btn);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(breath));
    // A wiggle cycle of 0.6 s + 3 s rest starts again; the button going ends it for good.
    Frames(80, kDt);
    // By now 4.4 s have passed, more than one 3.6 s cycle, so a tween still active means the
    // wiggle has started over.
    EXPECT_TRUE(engine::Tweens::IsTweening(shake)) << "the next cycle runs";
    engine::Destroy(go);
    Frames(2, kDt);
    EXPECT_FALSE(engine::Tweens::IsTweening(shake));
    // Another 4 s, longer than a whole cycle, so a restart after the rest would be noticed.
    Frames(80, kDt);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(WidgetsTest, ScrollLimiterHoldsNarrowContentAtTheLeftAndSnapsNearTheEnds) {
    auto* view = engine::UiFactory::CreateScrollView(canvas, "Scroll", engine::Vec2{600, 300});
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    auto* limiter = view->AddComponent<ScrollLimiter>();
    limiter->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    limiter->content = engine::Ref<engine::RectTransform>(scroll->content());
    limiter->itemCount = 6;
    scroll->content()->SetSizeDelta(engine::Vec2{500, 300});
    Frames(1, kDt);
    limiter->Limit();
    // Content of 500 in a view of 600 has nothing to scroll, so it is held at the left.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    scroll->content()->SetSizeDelta(engine::Vec2{1800, 300});
    Frames(1, kDt);
    // Half an item (150) of the 1200 scrollable: 0.125 from either end snaps.
    for (auto [pos, expect] : {std::pair{0.1f, 0.0f}, {0.5f, 0.5f}, {0.9f, 1.0f}}) {
        // 1800 over 6 items is 300 each, and 1800 - 600 leaves 1200 to scroll. So 0.1 lies below
        // 0.125 and goes to 0, 0.9 lies above 0.875 and goes to 1, and 0.5 stays.
        scroll->SetHorizontalNormalizedPosition(pos);
        limiter->Limit();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), expect, 1e-4f) << pos;
    }
}

TEST_F(WidgetsTest, ASecondTextMessageReplacesTheFirstForItsOwnTime) {
    TextTips::ShowTips("钻石不足", 2);
    auto* label = TextTips::Manager()->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->parent(), canvas);
    Frames(30, kDt);  // 1.5 s
    TextTips::ShowTips("库存卡不足", 2);
    EXPECT_EQ(label->text(), "库存卡不足");
    Frames(30, kDt);  // 3 s: the first would be over
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // Now at 3.6 s. The second message came at 1.5 s and lasts 2 s, so it ended at 3.5 s.
    Frames(12, kDt);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, ATextMessageSitsOnAnOpaqueCardThatFitsIt) {
    // A dark heading right behind where messages show.
    engine::GameObject* behind = engine::UiFactory::CreateImage(canvas, "Heading", {1080, 200});
    dynamic_cast<engine::RectTransform*>(behind->transform())->SetAnchoredPosition({0, 100});
    behind->GetComponent<engine::Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
    TextTips::ShowTips("钻石不足", 2);
    Frames(1, kDt);
    TextTips::TipsManager* m = TextTips::Manager();
    engine::Image* card = m->Backing();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject()->activeInHierarchy());
    EXPECT_EQ(card->color().a, 1.0f) << "opaque";
    EXPECT_EQ(card->gameObject()->GetSiblingIndex() + 1, m->Label()->gameObject()->GetSiblingIndex()) << "right under the text";
    auto* cardRect = dynamic_cast<engine::RectTransform*>(card->transform());
    EXPECT_GT(cardRect->rect().width, m->Label()->preferredWidth());
    EXPECT_LT(cardRect->rect().width, m->Label()->preferredWidth() + 200) << "fits the message";
    const engine::Rect r = cardRect->WorldBounds();
    const auto file = std::filesystem::path(dataDir_.path()) / "text-tip.png";
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(file));
    // The saved picture is registered under its own path so that it can be looked up by that name
    // below.
    engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
    testsupport::ScreenPicture p{engine::ImageLibrary::Find(file.string())};
    ASSERT_TRUE(p.image);
    const int h = p.image->height();
    // Inside the card, left of the text: the card's white; outside: the heading.
    const int y = h - static_cast<int>(r.y + r.height / 2);
    EXPECT_TRUE(p.Near(static_cast<int>(r.x) + 20, y, 0xFFFFFF, 2)) << std::hex << p.At(static_cast<int>(r.x) + 20, y);
    // 0x1A334D is the heading's colour in bytes: 0.1, 0.2 and 0.3 of 255 are 25.5, 51 and 76.5.
    // The tolerance absorbs the rounding.
    EXPECT_TRUE(p.Near(static_cast<int>(r.x) - 20, y, 0x1A334D, 3)) << std::hex << p.At(static_cast<int>(r.x) - 20, y);
    // With the frame run earlier this makes 45 frames, 2.25 s, past the message's 2 s.
    Frames(44, kDt);
    EXPECT_FALSE(card->gameObject()->activeSelf()) << "gone with the text";
}

}  // namespace
