/*
 * Shows notices through the TipsPanel of the shipped archive and checks their timing, layer, icons
 * and card against the engine's clock. Most tests call ShowAndWait, which returns the moment the
 * panel was filled, and then StepUntilTime, so their checkpoints count from the filling and not
 * from the request. The first notice has to wait for the panel to be made; after that the panel
 * stays cached, even while hidden, and later notices in the same test reuse it. That reuse is why
 * several tests show a second notice: whatever the first one moved, hid or resized has to be put
 * back.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiFactory.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/UIMgr.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/common/TipsPanel.h"
#include "game/support/GameTest.h"

namespace {

using archivetest::StepUntil;

// The checkpoints below are whole numbers of these frames (2.35 s is 47, 2.65 s is 53), so
// StepUntilTime stops on them, its small tolerance absorbing the rounding of the summed time.
constexpr float kDt = 0.05f;

// The shipped "ui" archive and its TipsPanel template.
class TipsPanelTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its archives.
        ASSERT_TRUE(archivetest::BootArchives());
    }

    // Passing true finds inactive objects too, so a hidden but cached panel is still returned;
    // null means that no panel has been made yet.
    static TipsPanel* Tips() {
        auto all = engine::FindObjectsOfType<TipsPanel>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Needs an existing panel, hidden or not: unlike Showing, it does not check Tips for null.
    static float Alpha() { return Tips()->Group()->alpha(); }
    static bool Showing() { return Tips() && Tips()->gameObject()->activeInHierarchy(); }
    static engine::GameObject* Layer(E_UILayer l) { return UIMgr::Instance()->GetLayerFather(l)->gameObject(); }
    // Steps frames of kDt until `seconds` have passed since `from`.
    static void StepUntilTime(double from, double seconds) {
        while (engine::Time::TotalTime() - from < seconds - 1e-6) engine::Engine::Step(kDt);
    }
    // Shows a notice and steps until its panel has been filled; the moment it was.
    static double ShowAndWait(const std::string& title, const std::string& text,
                              E_UILayer layer = E_UILayer::UpMostTop) {
        // If an earlier notice is still current, the wait's condition holds from the start. The
        // returned time is still right, because a cached panel is filled inside the ShowTips call.
        TipsPanel::ShowTips(title, text, layer);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(StepUntil([] { return TipsPanel::CurrentInstance() != nullptr; }));
        return engine::Time::TotalTime();
    }
};

// Instantiates the template directly, without UIMgr, so a broken template shows up here apart from
// the panel manager's own work.
TEST_F(TipsPanelTest, TheShippedTemplateMakesAWholePanel) {
    engine::RegisterEngineComponents();
    RegisterGamePanelComponents();
    auto ui = engine::AssetArchive::LoadFromFile(std::filesystem::path(CC_STREAMING_DIR) / "ui");
    ASSERT_NE(ui, nullptr);
    auto tmpl = ui->LoadAsset<engine::TemplateAsset>("TipsPanel");
    ASSERT_NE(tmpl, nullptr);
    engine::LogCapture log;
    engine::GameObject* go = tmpl->Instantiate();
    // Anything logged while instantiating fails the test. This comes before the null check, so the
    // log is reported even when no object was made.
    for (auto& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_NE(go, nullptr);
    auto* tips = go->GetComponent<TipsPanel>();
    ASSERT_NE(tips, nullptr);
    EXPECT_NE(tips->TitleLabel(), nullptr);
    EXPECT_NE(tips->DescriptionLabel(), nullptr);
    EXPECT_NE(tips->Group(), nullptr);
    for (const char* piece : {"Title/TitleRule", "Frame/BottomRule"})
        EXPECT_NE(go->FindChild(piece), nullptr) << piece;
}

// Follows one notice from filling to hiding. The checkpoints leave room around each change: the
// fade-in ends by 0.8 s, the slide by 1.3 s, the fade-out begins after 1.95 s, and the panel is
// gone by 2.65 s.
TEST_F(TipsPanelTest, ANoticeFadesInHoldsAndFadesOutOnItsTimeline) {
    const double t0 = ShowAndWait("获得奖励", "钻石+10");
    TipsPanel* tips = Tips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->gameObject()->parent(), Layer(E_UILayer::UpMostTop));
    EXPECT_EQ(tips->TitleLabel()->text(), "获得奖励");
    EXPECT_EQ(tips->DescriptionLabel()->text(), "钻石+10");
    // Filling leaves the panel active but fully transparent, so nothing flashes up before the
    // fade-in.
    EXPECT_EQ(Alpha(), 0.0f);

    auto* piece1 = dynamic_cast<engine::RectTransform*>(tips->gameObject()->FindChild("Title/TitleRule")->transform());
    auto* piece3 = dynamic_cast<engine::RectTransform*>(tips->gameObject()->FindChild("Frame/BottomRule")->transform());
    const float width = static_cast<float>(engine::Screen::width());
    // Both must match the template: moving a piece there means changing its value here.
    const engine::Vec2 rest1{0, -40}, rest3{0, 16};  // as placed in the template
    // The start is the resting place shifted by one whole screen width: on a screen 1080 wide,
    // piece1 starts at x 1080 and piece3 at -1080.
    EXPECT_FLOAT_EQ(piece1->anchoredPosition().x, rest1.x + width) << "pieces 1 and 2 come from the right";
    EXPECT_FLOAT_EQ(piece3->anchoredPosition().x, rest3.x - width) << "pieces 3 and 4 from the left";

    struct Checkpoint {
        double at;  // seconds after the notice was filled
        bool active;
        float alphaMin, alphaMax;
        bool piecesHome;
    };
    const Checkpoint points[] = {
        {0.3, true, 0.05f, 0.99f, false},  // fading in, sliding
        {0.8, true, 1.0f, 1.0f, false},    // faded in, still sliding
        {1.3, true, 1.0f, 1.0f, true},     // settled
        {1.95, true, 1.0f, 1.0f, true},    // still holding
        {2.3, true, 0.05f, 0.95f, true},   // fading out
        {2.65, false, 0.0f, 0.0f, true},   // hidden
    };
    // The points must stay in rising order, because time is only stepped forward; each is measured
    // from t0, so overshoot does not add up from one to the next.
    for (const Checkpoint& p : points) {
        SCOPED_TRACE(p.at);
        StepUntilTime(t0, p.at);
        EXPECT_EQ(Showing(), p.active);
        // Where both bounds are 1, the two checks together demand exactly full opacity.
        EXPECT_GE(Alpha(), p.alphaMin);
        EXPECT_LE(Alpha(), p.alphaMax);
        // Half a unit of slack lets a slide that ends a hair off still count as home.
        bool home = std::fabs(piece1->anchoredPosition().x - rest1.x) < 0.5f &&
                    std::fabs(piece3->anchoredPosition().x - rest3.x) < 0.5f;
        EXPECT_EQ(home, p.piecesHome);
    }
    EXPECT_EQ(TipsPanel::CurrentInstance(), nullptr) << "forgotten once hidden";
    EXPECT_TRUE(UIMgr::Instance()->HasRecord("TipsPanel")) << "kept by the panel manager";
}

// Both calls come before the panel exists, so the two requests have to end in one panel with the
// later text, and in one timeline: still up at 2.35 s, gone at 2.65 s.
TEST_F(TipsPanelTest, TwoNoticesInOneFrameShowOnlyTheSecond) {
    TipsPanel::ShowTips("一", "first");
    TipsPanel::ShowTips("二", "second");
    ASSERT_TRUE(StepUntil([] { return TipsPanel::CurrentInstance() != nullptr; }));
    const double t0 = engine::Time::TotalTime();
    EXPECT_EQ(engine::FindObjectsOfType<TipsPanel>(true).size(), 1u);
    EXPECT_EQ(Tips()->TitleLabel()->text(), "二");
    EXPECT_EQ(Tips()->DescriptionLabel()->text(), "second");
    StepUntilTime(t0, 2.35);
    EXPECT_TRUE(Showing());
    StepUntilTime(t0, 2.65);
    EXPECT_FALSE(Showing());
}

// A notice that interrupts another must not inherit its timers. If the first one's pending hide
// survived, it would close the second notice early.
TEST_F(TipsPanelTest, ANewNoticeDuringTheFadeOutGetsItsFullTime) {
    const double first = ShowAndWait("A", "a");
    // Between the last holding checkpoint (1.95 s) and the one well into the fade-out (2.3 s) of
    // the timeline test.
    StepUntilTime(first, 2.2);
    ASSERT_LT(Alpha(), 1.0f) << "the first notice is fading out";
    // The panel is cached now: the new notice is filled inside the call.
    TipsPanel::ShowTips("B", "b");
    const double second = engine::Time::TotalTime();
    EXPECT_EQ(Tips()->TitleLabel()->text(), "B");
    // The fade starts over from transparent instead of going on from the alpha the first notice
    // had reached.
    EXPECT_EQ(Alpha(), 0.0f);
    // The first notice began 2.2 s earlier, so this is 2.8 s into its life, beyond the 2.65 s by
    // which it would be gone.
    StepUntilTime(second, 0.6);  // past where the first notice would have been hidden
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Alpha(), 1.0f);
    StepUntilTime(second, 2.35);
    EXPECT_TRUE(Showing());
    StepUntilTime(second, 2.65);
    EXPECT_FALSE(Showing());
}

// Moves one panel between layers, with another panel standing on UpperTop as the rival it has to
// be placed above.
TEST_F(TipsPanelTest, TheNoticeShowsOnTheLayerItsCallerAsksFor) {
    // A panel of the UpperTop layer, made before any notice.
    engine::GameObject* shop = engine::UiFactory::CreateImage(Layer(E_UILayer::UpperTop), "ShopPanel", {1080, 1920});

    // The first notice comes from a caller that shows the panel itself on Top.
    UIMgr::Instance()->ShowPanel<TipsPanel>(E_UILayer::Top, [](TipsPanel* p) { p->Initialize("", "ad reward"); });
    // Waits for Showing and not for ShowAndWait, since this notice goes through UIMgr with its own
    // Initialize call.
    ASSERT_TRUE(StepUntil([] { return Showing(); }));
    EXPECT_EQ(Tips()->gameObject()->parent(), Layer(E_UILayer::Top));

    struct Case {
        E_UILayer layer;
        const char* name;
    };
    // The order matters: each row starts from the layer the row before left the panel on, so the
    // panel has to move both up and down.
    const Case cases[] = {
        {E_UILayer::UpMostTop, "the normal notice moves up over everything"},
        {E_UILayer::UpperTop, "asked for by an UpperTop panel: above that panel"},
        {E_UILayer::UpMostTop, "and back up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAndWait("提示", c.name, c.layer);
        engine::GameObject* go = Tips()->gameObject();
        EXPECT_EQ(go->parent(), Layer(c.layer));
        // The last sibling is drawn over the others, so changing the parent alone is not enough.
        EXPECT_EQ(go->GetSiblingIndex(), go->parent()->childCount() - 1) << "on top of its layer";
        if (c.layer == E_UILayer::UpperTop) {
            EXPECT_GT(go->GetSiblingIndex(), shop->GetSiblingIndex());
        }
        EXPECT_TRUE(Showing());
        // The same panel was moved; a second one would mean that a notice was left behind on the
        // old layer.
        EXPECT_EQ(engine::FindObjectsOfType<TipsPanel>(true).size(), 1u);
    }
}

// Alters the panel between its creation and Initialize, so that the animation meets pieces that
// are cleared or that rest at the origin.
TEST_F(TipsPanelTest, MissingPiecesAreNotAnimated) {
    struct Case {
        const char* name;
        bool dropAllPieces;  // else only piece 1 rests at (0, 0)
        bool warns;
    };
    const Case cases[] = {
        {"a piece resting at (0, 0) stays off its place", false, false},
        {"without any piece the notice stays transparent and still hides", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel and its archive are dropped so that each case starts from a newly made panel.
        // A cached one would carry over the fields or positions changed by the case before.
        UIMgr::Instance()->HidePanel<TipsPanel>(true);
        ABMgr::Instance()->UnLoadAB("ui");
        Frames(2);
        engine::LogCapture log;
        // A negative start means not filled yet; the callback replaces it with the real time,
        // which ends the wait below.
        double t0 = -1;
        UIMgr::Instance()->ShowPanel<TipsPanel>(E_UILayer::UpMostTop, [&](TipsPanel* p) {
            if (c.dropAllPieces) {
                // This clears the panel's references but leaves the objects in the tree, so piece1
                // and piece3 can still be looked up afterwards.
                for (const char* f : {"bkImg1", "bkImg2", "bkImg3", "bkImg4"}) p->SetField(f, engine::FieldValue{});
            } else {
                dynamic_cast<engine::RectTransform*>(p->gameObject()->FindChild("Title/TitleRule")->transform())
                    ->SetAnchoredPosition({0, 0});
            }
            p->Initialize("t", "d");
            t0 = engine::Time::TotalTime();
        });
        ASSERT_TRUE(StepUntil([&] { return t0 >= 0; }));
        // After the slide has settled and before the fade-out, so a piece that is off its place
        // now will not arrive later.
        StepUntilTime(t0, 1.5);
        auto* piece1 = dynamic_cast<engine::RectTransform*>(Tips()->gameObject()->FindChild("Title/TitleRule")->transform());
        auto* piece3 = dynamic_cast<engine::RectTransform*>(Tips()->gameObject()->FindChild("Frame/BottomRule")->transform());
        const float width = static_cast<float>(engine::Screen::width());
        if (c.dropAllPieces) {
            EXPECT_EQ(Alpha(), 0.0f);
            EXPECT_FLOAT_EQ(piece1->anchoredPosition().x, 0.0f) << "no longer its piece: never moved";
        } else {
            // The piece was shifted right by one screen width, but no slide brought it back;
            // piece3, resting at y 16, came home as usual.
            EXPECT_FLOAT_EQ(piece1->anchoredPosition().x, width);
            EXPECT_NEAR(piece3->anchoredPosition().x, 0.0f, 0.5f);
            EXPECT_EQ(Alpha(), 1.0f);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[TipsPanel] 动画组件缺失，跳过动画播放"), c.warns ? 1u : 0u);
        // Hiding does not depend on the animation: the notice ends on time even when nothing was
        // animated.
        StepUntilTime(t0, 2.65);
        EXPECT_FALSE(Showing());
    }
}

TEST_F(TipsPanelTest, AnAmountGetsItsCurrencyIconAndOnlyAnAmountDoes) {
    struct Case {
        const char* text;
        const char* icon;
    };
    // A currency and a number are both needed: "钻石不足" has no number, and the text on the daily
    // limit has a number but no currency. The number may stand before or after the currency, and
    // may carry a unit as in 1.2K.
    const Case cases[] = {
        {"恭喜完成任务！\n获得 30 钻石", "Diamond"}, {"获得 1.2K 金币", "Coin"},   {"获得 5 研发点", "ResearchPoint"},
        {"获得重建卡2张", "RebuildCard"},             {"获得 3 广告卡", "AdCard"}, {"钻石不足", ""},
        {"当日广告观看数量已达上限：5", ""},          {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TipsPanel::AmountIconFor(c.text), c.icon) << c.text;

    ShowAndWait("任务奖励", "恭喜完成任务！\n获得 30 钻石");
    // Late enough for the fade-in to be over and early enough for the notice to be holding still.
    StepUntilTime(engine::Time::TotalTime(), 1.2);
    engine::GameObject* icon = Tips()->ShownAmountIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "Diamond");
    EXPECT_TRUE(icon->activeInHierarchy());
    // Beside the text: left of where the widest line starts, at its height.
    auto* describ = dynamic_cast<engine::RectTransform*>(Tips()->DescriptionLabel()->transform());
    const engine::Rect iconRect = dynamic_cast<engine::RectTransform*>(icon->transform())->WorldBounds();
    const engine::Rect text = describ->WorldBounds();
    // preferredWidth is in the label's own units and WorldBounds in world units; this ratio
    // converts between them.
    const float scale = text.width / describ->rect().width;
    // The text is centred in its box, so its left edge is the box's middle minus half the text's
    // width. With a box at x 100, 800 wide in the world and 400 locally, the scale is 2; a
    // preferred width of 300 becomes 600, and the text starts at 100 + 400 - 300 = 200.
    const float textLeft = text.x + text.width / 2 - Tips()->DescriptionLabel()->preferredWidth() * scale / 2;
    EXPECT_LE(iconRect.xMax(), textLeft + 1);
    EXPECT_GT(iconRect.xMax(), textLeft - 60) << "next to it, not far off";
    EXPECT_NEAR(iconRect.y + iconRect.height / 2, text.y + text.height / 2, 1.0f);

    ShowAndWait("提示", "重建卡数量不足");
    // The icon of the notice before has to be cleared when the reused panel is filled again.
    EXPECT_EQ(Tips()->ShownAmountIcon(), nullptr) << "no amount, no icon";
}

TEST_F(TipsPanelTest, ANoticeWithTwoAmountsShowsBothCurrenciesIconsInARowBesideTheText) {
    // The icons follow the order of the text, not a fixed order of currencies: the next check
    // names them the other way round and expects the reverse.
    EXPECT_EQ(TipsPanel::AmountIconsFor("兑换成功。获得钻石10个；广告卡2个"),
              (std::vector<std::string>{"Diamond", "AdCard"}));
    EXPECT_EQ(TipsPanel::AmountIconsFor("获得 3 广告卡和 20 钻石"), (std::vector<std::string>{"AdCard", "Diamond"}));
    EXPECT_EQ(TipsPanel::AmountIconsFor("获得 5 研发点，研究点已满"), (std::vector<std::string>{"ResearchPoint"}))
        << "one icon per currency";

    ShowAndWait("兑换码", "兑换成功。获得钻石10个；广告卡2个");
    StepUntilTime(engine::Time::TotalTime(), 1.2);
    std::vector<engine::GameObject*> icons = Tips()->ShownAmountIcons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->name(), "Diamond");
    EXPECT_EQ(icons[1]->name(), "AdCard");
    auto bounds = [](engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform())->WorldBounds();
    };
    auto* describ = dynamic_cast<engine::RectTransform*>(Tips()->DescriptionLabel()->transform());
    const engine::Rect text = describ->WorldBounds();
    const float scale = text.width / describ->rect().width;
    const float textLeft = text.x + text.width / 2 - Tips()->DescriptionLabel()->preferredWidth() * scale / 2;
    const engine::Rect first = bounds(icons[0]), second = bounds(icons[1]);
    for (engine::GameObject* icon : icons) EXPECT_TRUE(icon->activeInHierarchy()) << icon->name();
    EXPECT_LE(first.xMax(), second.x + 0.5f) << "side by side, in the text's order";
    EXPECT_LE(second.xMax(), textLeft + 1);
    EXPECT_GT(second.xMax(), textLeft - 60) << "the row ends next to the text";
    EXPECT_NEAR(first.y, second.y, 0.5f);
    // The row grows to the left, away from the text, so a second icon could push the first one out
    // over the card's edge.
    EXPECT_GE(first.x, bounds(Tips()->gameObject()).x) << "inside the card";

    // A later notice of one amount shows its one icon where a single one stands.
    ShowAndWait("任务奖励", "获得 30 钻石");
    StepUntilTime(engine::Time::TotalTime(), 1.2);
    icons = Tips()->ShownAmountIcons();
    ASSERT_EQ(icons.size(), 1u);
    // A single icon sits at its parent's left edge. After the notice with two, this fails if the
    // row's shift is not undone.
    EXPECT_EQ(bounds(icons[0]).x, bounds(icons[0]->parent()).x);
}

TEST_F(TipsPanelTest, ANoticeWithoutATitleHasNoTitleBarAndItsCardFitsTheText) {
    // The titled notice comes first to record the whole card's height and the description's place,
    // the measures for the two notices that follow.
    ShowAndWait("标题", "说明");
    auto* root = dynamic_cast<engine::RectTransform*>(Tips()->transform());
    auto* describ = dynamic_cast<engine::RectTransform*>(Tips()->DescriptionLabel()->transform());
    const float fullHeight = root->rect().height;
    const float describY = describ->anchoredPosition().y;
    EXPECT_TRUE(Tips()->TitleLabel()->gameObject()->activeInHierarchy());

    ShowAndWait("", "已满足重建条件");
    EXPECT_FALSE(Tips()->TitleLabel()->gameObject()->activeInHierarchy()) << "no empty title line";
    EXPECT_FALSE(Tips()->gameObject()->FindChild("Title/TitleRule")->activeInHierarchy());
    const float fitHeight = root->rect().height;
    EXPECT_LT(fitHeight, fullHeight - 40) << "the card fits the description alone";
    // The smaller card must still contain the whole description box.
    EXPECT_GE(fitHeight, describ->rect().height);
    EXPECT_FLOAT_EQ(describ->anchoredPosition().y, 0) << "in the card's middle";

    // The next notice with a title gets its whole card back.
    ShowAndWait("标题", "说明");
    EXPECT_TRUE(Tips()->TitleLabel()->gameObject()->activeInHierarchy());
    // The exact old height has to return, so fitting the card to a text without a title must not
    // replace the height remembered for the whole card.
    EXPECT_FLOAT_EQ(root->rect().height, fullHeight);
    EXPECT_FLOAT_EQ(describ->anchoredPosition().y, describY);
}

}  // namespace
