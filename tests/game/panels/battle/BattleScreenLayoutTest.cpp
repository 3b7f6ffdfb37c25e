// What a player sees on the battle screens, checked where a check can see
// it: each garment by its own picture, slots that keep their card, texts
// that say what the player can do, nothing drawn over what it would hide.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;

// A missing object, or one without a RectTransform, gives an empty rectangle instead of a crash.
// Callers that need a real one check its width, as ExpectAGarmentOnItsCard does.
engine::Rect WorldRect(engine::GameObject* go) {
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->WorldBounds() : engine::Rect{};
}
engine::Rect WorldRect(const std::string& path) { return WorldRect(UI::Find(path)); }

// A missing object or picture gives an empty name, so the comparison with the expected sprite
// fails with a readable message.
std::string SpriteOf(const std::string& path) {
    engine::GameObject* go = UI::Find(path);
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite().name() : std::string();
}

// ---------------------------------------------------------------- the rival's garments

struct RivalGarments {
    const char* name;
    // The rival after this one is the one shown: 4 brings up rival 5, the last of chapter 1, and
    // 10 brings up rival 11, the first of chapter 3.
    int beatenUpTo;
    int chapter;
    std::vector<int> clothTypes;  // the rival's garments, in their rows
};

class RivalGarmentPictures : public BattleScreensTest, public ::testing::WithParamInterface<RivalGarments> {};

TEST_P(RivalGarmentPictures, EachRowShowsItsOwnGarment) {
    const RivalGarments& c = GetParam();
    // The progress has to be in the save before the chapters open, or the chapter of the row could
    // not be entered at that rival.
    DefeatUpTo(c.beatenUpTo);
    Store()->PlayerBattleData()->LastFormation = {0};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(c.chapter));
    const std::string info = "EnemyConfirmPanel/EnemyInfo/";
    for (size_t k = 0; k < c.clothTypes.size(); ++k) {
        // Rows on the screen count from 1: for the garments 3, 4, 5 the index 1 is row 2, which
        // has to show ClothImage4.
        const std::string row = std::to_string(k + 1);
        SCOPED_TRACE(row);
        ASSERT_TRUE(UI::IsShown(info + "EnemyClothImage" + row));
        EXPECT_EQ(SpriteOf(info + "EnemyClothImage" + row), "ClothImage" + std::to_string(c.clothTypes[k]));
    }
}

// The second and third rows are the telling ones: their garment types differ from the row numbers,
// so a picture picked by row instead of by type would fail.
INSTANTIATE_TEST_SUITE_P(Table, RivalGarmentPictures,
                         ::testing::Values(RivalGarments{"tShirt", 0, 1, {1}},
                                           RivalGarments{"workwearInTheFirstRow", 4, 1, {2}},
                                           RivalGarments{"threeGarments", 10, 3, {3, 4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- line-up slots

// What a slot shows, seen as drawn: its visible pictures (the slot's own
// card aside) and how many of them are garments.
struct SlotLook {
    engine::Rect card;
    std::vector<std::pair<std::string, engine::Rect>> pictures;
    int garments = 0;
};

// Collects the pictures beneath the slot that a player could really see. A path that leads nowhere
// gives an empty look with a card of no width, which the caller has to check.
SlotLook LookAt(const std::string& path) {
    SlotLook look;
    engine::GameObject* slot = UI::Find(path);
    if (!slot) return look;
    look.card = WorldRect(slot);
    for (engine::Image* image : slot->GetComponentsInChildren<engine::Image>(false)) {
        // The slot's own picture is the card the others are measured against, so it must not be
        // counted among them.
        if (image->gameObject() == slot || !image->enabled() || !image->gameObject()->activeInHierarchy()) continue;
        // A picture that is almost transparent or has no sprite hides nothing, so it is neither
        // measured nor counted as a garment.
        if (image->drawColor().a < 0.1f || image->sprite().empty()) continue;
        look.pictures.emplace_back(image->gameObject()->name(), WorldRect(image->gameObject()));
        // Searching from position 0 and comparing with 0 asks whether the name begins with
        // ClothImage, whatever garment number follows.
        if (image->sprite().name().rfind("ClothImage", 0) == 0) ++look.garments;
    }
    return look;
}

// Two rules for a filled slot: exactly one garment picture, and each picture inside the card
// without covering its corners.
void ExpectAGarmentOnItsCard(const std::string& path) {
    SCOPED_TRACE(path);
    const SlotLook look = LookAt(path);
    // Stops at once if the slot was not found; without a card the measurements below would mean
    // nothing.
    ASSERT_GT(look.card.width, 0);
    EXPECT_EQ(look.garments, 1) << "the garment once";
    const float inset = 24;
    // Test points 24 units in from each corner. On a card from 0 to 200 a picture from 30 to 170
    // holds none of them, while one from 0 to 200 holds all four and hides the card.
    const engine::Vec2 corners[4] = {{look.card.x + inset, look.card.y + inset},
                                     {look.card.xMax() - inset, look.card.y + inset},
                                     {look.card.x + inset, look.card.yMax() - inset},
                                     {look.card.xMax() - inset, look.card.yMax() - inset}};
    for (const auto& [name, r] : look.pictures) {
        SCOPED_TRACE(name);
        // Half a unit of slack on each side keeps rounding in the layout from counting as poking
        // out.
        EXPECT_GE(r.x, look.card.x - 0.5f) << "pokes past the card";
        EXPECT_GE(r.y, look.card.y - 0.5f) << "pokes past the card";
        EXPECT_LE(r.xMax(), look.card.xMax() + 0.5f) << "pokes past the card";
        EXPECT_LE(r.yMax(), look.card.yMax() + 0.5f) << "pokes past the card";
        for (const engine::Vec2& c : corners) EXPECT_FALSE(r.Contains(c)) << "hides the card's corner";
    }
}

TEST_F(BattleScreensTest, ChosenSlotsShowTheirGarmentOnceOnTheirCard) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    const std::string lineUp = "EnemyConfirmPanel/LineUp/LineBtn";
    for (int k : {1, 2}) {
        ExpectAGarmentOnItsCard(lineUp + std::to_string(k));
        EXPECT_FALSE(UI::IsShown(lineUp + std::to_string(k) + "/UnlockLineImg")) << "no hint under the garment";
    }
    Look("battle-confirm-slots");

    ASSERT_TRUE(Tap(lineUp + "1"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("BattleFormationPanel"); }, 2));
    ui.Wait(1.2f);
    const std::string positions = "BattleFormationPanel/Frame/Content/Position";
    for (int k : {1, 2}) {
        ExpectAGarmentOnItsCard(positions + std::to_string(k));
        EXPECT_FALSE(UI::IsShown(positions + std::to_string(k) + "/unlockMark"));
    }
    Look("battle-lineup-slots");
    // A position emptied shows its hint again, filled again hides it.
    const std::string item = "BattleFormationPanel/Frame/Content/FormationScroll/Viewport/Content/FashionItem_0";
    ASSERT_TRUE(Tap(item));
    ui.Frames(1);
    EXPECT_TRUE(UI::IsShown(positions + "1/unlockMark"));
    EXPECT_EQ(LookAt(positions + "1").garments, 0);
    ASSERT_TRUE(Tap(item));
    ui.Frames(1);
    ExpectAGarmentOnItsCard(positions + "1");
    EXPECT_FALSE(UI::IsShown(positions + "1/unlockMark"));
    // Only two lines are open, so the third position is not free to fill and must not invite the
    // player with the hint.
    EXPECT_FALSE(UI::IsShown(positions + "3/unlockMark")) << "the locked position stays locked";
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationConfirmBtn"));
    ui.Frames(2);
    // Checked once more after confirming, because the slots on the panel beneath are shown anew
    // from the confirmed line-up.
    for (int k : {1, 2}) ExpectAGarmentOnItsCard(lineUp + std::to_string(k));
}

// ---------------------------------------------------------------- shakes

// The farthest `t` goes from where it is now over `seconds`, in layout
// units (the canvas's 1080 across), and whether it came back.
struct Travel {
    float farthest = 0;
    bool home = false;
};

// Measures from where `t` stands before `start` runs, so the effect's first movement counts too.
// The clock is stepped here, so `seconds` has to cover the whole effect for `home` to hold.
Travel Follow(engine::Transform* t, float seconds, const std::function<void()>& start = {}) {
    const engine::Vec3 from = t->position();
    // Dividing by the canvas scale makes one limit fit all windows: at a scale of 0.5 a move of 10
    // pixels counts as 20 layout units.
    const float scale = engine::Canvas::Of(t->gameObject())->scaleFactor();
    if (start) start();
    Travel travel;
    // Sixty steps to the second, so 0.5 s makes 30 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Engine::Step(1.0f / 60.0f);
        const engine::Vec3 d = t->position() - from;
        // Taken at each step and kept as a maximum, since a shake that returns home shows no
        // distance at the end.
        travel.farthest = std::max(travel.farthest, std::hypot(d.x, d.y) / scale);
    }
    travel.home = t->position() == from;
    return travel;
}

class ShakeDistances : public BattleScreensTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    void TearDown() override {
        // The window size is shared by the whole program, so it is put back before the next test
        // lays out its screens.
        engine::Screen::Reset();
        BattleScreensTest::TearDown();
    }
};

TEST_P(ShakeDistances, AHitAndTheEndShakeVisiblyInAnyWindow) {
    // Set before any screen opens, so that everything is laid out for this window from the start.
    engine::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    OpenWithLines(2, 45);
    EnemyBattlePanel* battle = LoadBattlePanel(1, {0, 1});
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->CurrentEnemyImage(), nullptr);
    for (bool rival : {true, false}) {
        SCOPED_TRACE(rival ? "rival" : "player");
        engine::Transform* picture = rival ? battle->CurrentEnemyImage()->transform()
                                           : UI::Find("EnemyBattlePanel/ShakeLayer/PlayerIcon")->transform();
        const Travel hit = Follow(picture, 0.5f, [&] { battle->TriggerHitEffect(rival); });
        // In layout units: 10 is 5 pixels in the window 540 wide, and the upper limit of 108 is a
        // tenth of the 1080 across.
        EXPECT_GE(hit.farthest, 10.0f) << "a hit moves the picture by a readable step";
        EXPECT_LE(hit.farthest, 108.0f) << "and not across the screen";
        EXPECT_TRUE(hit.home);
    }
    // The end of a battle shakes the whole screen.
    battle->StartBattle();
    ASSERT_TRUE(StepUntil([&] { return battle->IsBattleRunning(); }, 2));
    engine::Transform* layer = UI::Find("EnemyBattlePanel/ShakeLayer")->transform();
    // The resting place is read while the battle runs, before the end shake, and is what the layer
    // has to return to.
    const engine::Vec3 home = layer->position();
    const float scale = engine::Canvas::Of(layer->gameObject())->scaleFactor();
    float farthest = 0;
    ASSERT_TRUE(StepUntil([&] {
        // The condition also does the measuring: each time it is asked it records the distance, so
        // the shake is followed until the battle has ended and the result is up.
        const engine::Vec3 d = layer->position() - home;
        farthest = std::max(farthest, std::hypot(d.x, d.y) / scale);
        return !battle->IsBattleRunning() && UI::IsShown("BattleResultPanel");
    }, 90));
    EXPECT_GE(farthest, 6.0f) << "the end shake reads";
    // Half the limit of a single hit, since here the whole screen moves and not one picture.
    EXPECT_LE(farthest, 54.0f);
    EXPECT_EQ(layer->position(), home);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShakeDistances, ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{1080, 1920}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                                       std::to_string(static_cast<int>(info.param.y)); });

// ---------------------------------------------------------------- popups

float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both sides have to be tested before multiplying: two rectangles 3 apart in both directions
    // would otherwise give -3 times -3, an overlap of 9.
    return w > 0 && h > 0 ? w * h : 0;
}

// What a popup or label draws: its plates and its text (not the text's whole box).
std::vector<engine::Rect> Drawn(engine::GameObject* go) {
    std::vector<engine::Rect> out;
    const float scale = engine::Canvas::Of(go)->scaleFactor();
    for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>(false)) {
        // Hidden or almost transparent graphics are left out, as they cannot cover anything.
        if (!g->gameObject()->activeInHierarchy() || g->drawColor().a < 0.1f) continue;
        engine::Rect r = WorldRect(g->gameObject());
        if (auto* label = dynamic_cast<engine::TextGraphic*>(g)) {
            if (label->text().empty()) continue;
            // The object's own scale without the canvas's. At a canvas scale of 0.5 and a lossy
            // scale of 0.6, k is 1.2, and a text 100 wide is drawn 100 * 0.5 * 1.2 = 60 wide.
            const float k = g->transform()->lossyScale().x / scale;
            // Never more than the box itself, so a text that prefers more room than it has is
            // measured by its box.
            const float w = std::min(r.width, label->preferredWidth() * scale * k);
            const float h = std::min(r.height, label->preferredHeight() * scale * k);
            // Its column: left, centre or right (the anchors go row by row, three a row).
            const int column = static_cast<int>(label->alignment()) % 3;
            // The column shares out the free width: a text 80 wide in a box of 200 starts at 0, 60
            // or 120. In height it is taken as centred for each alignment.
            r = {r.x + (r.width - w) * 0.5f * static_cast<float>(column), r.y + (r.height - h) / 2, w, h};
        } else if (!dynamic_cast<engine::Image*>(g) || static_cast<engine::Image*>(g)->sprite().empty()) {
            // Graphics that are neither text nor a picture with a sprite are not counted as drawn.
            continue;
        }
        out.push_back(r);
    }
    return out;
}

TEST_F(BattleScreensTest, PopupsSettleClearOfThePictureTheLabelsAndEachOther) {
    OpenWithLines(2, 45);
    EnemyBattlePanel* battle = LoadBattlePanel(1, {0, 1});
    ASSERT_NE(battle, nullptr);
    engine::GameObject* rival = battle->CurrentEnemyImage();
    engine::GameObject* player = UI::Find("EnemyBattlePanel/ShakeLayer/PlayerIcon");
    ASSERT_TRUE(rival && player);
    // The popups are aimed at the middle of each picture, the place where they would hide it if
    // they did not move aside.
    auto centre = [](engine::GameObject* go) {
        const engine::Rect r = WorldRect(go);
        return engine::Vec3{r.x + r.width / 2, r.y + r.height / 2, 0};
    };
    // Three hits on the rival's face at once, two on the factory.
    battle->ShowBattleEffect(centre(rival), 0, 805, false);
    battle->ShowBattleEffect(centre(rival), 1, 3456, false);
    battle->ShowBattleEffect(centre(rival), 4, 120, false);
    battle->ShowBattleEffect(centre(player), 0, 728, true);
    battle->ShowBattleEffect(centre(player), 1, 3500, true);
    ui.Wait(0.25f);
    Look("battle-popups");
    // One popup for each call above, all still alive after the wait; with fewer, the checks below
    // would prove less than they seem to.
    ASSERT_EQ(battle->ActiveDamageNumbers().size(), 5u);
    const std::string L = "EnemyBattlePanel/ShakeLayer/";
    std::vector<engine::Rect> labels;
    for (const char* side : {"Enemy", "Player"})
        for (const std::string& name : {std::string("SpeedTmp"), std::string("CriticalRateTmp"), std::string("MissRateTmp"),
                                        std::string("ClothIcon1"), std::string("ClothDamage1"), std::string("ClothIcon2"),
                                        std::string("ClothDamage2"), std::string("HpTmp")})
            if (UI::IsShown(L + side + name))
                for (const engine::Rect& r : Drawn(UI::Find(L + side + name))) labels.push_back(r);
    // Labels that are not shown are skipped without a word, so this makes sure enough were found
    // for the comparison to mean something.
    ASSERT_GE(labels.size(), 8u);
    std::vector<engine::Rect> settled;
    for (const auto& popup : battle->ActiveDamageNumbers()) {
        SCOPED_TRACE(popup->name());
        for (const engine::Rect& r : Drawn(popup.Get())) {
            EXPECT_EQ(Overlap(r, WorldRect(rival)), 0.0f) << "on the rival's picture";
            EXPECT_EQ(Overlap(r, WorldRect(player)), 0.0f) << "on the factory";
            for (const engine::Rect& l : labels) EXPECT_EQ(Overlap(r, l), 0.0f) << "over a label";
            for (const engine::Rect& o : settled) EXPECT_EQ(Overlap(r, o), 0.0f) << "on another popup";
        }
        // Added only after the whole popup was checked, because its own plate and text lie on each
        // other. Each popup is thus compared with the earlier ones, which covers each pair once.
        for (const engine::Rect& r : Drawn(popup.Get())) settled.push_back(r);
    }
}

TEST_F(BattleScreensTest, TheRivalsDamageLabelsStandBesideTheirGarments) {
    OpenWithLines(2, 45);
    // Rivals up to 10 count as beaten, so that rival 11 can be loaded below.
    DefeatUpTo(10);  // rival 3-1 has three garments
    EnemyBattlePanel* battle = LoadBattlePanel(11, {0, 1});
    ASSERT_NE(battle, nullptr);
    const std::string L = "EnemyBattlePanel/ShakeLayer/";
    for (const char* side : {"Enemy", "Player"})
        for (int k = 1; k <= 2; ++k) {
            const std::string n = std::to_string(k);
            SCOPED_TRACE(side + n);
            // Asserted first, because a hidden icon or label would give nothing to compare and the
            // loops below would pass without checking.
            ASSERT_TRUE(UI::IsShown(L + side + "ClothIcon" + n));
            ASSERT_TRUE(UI::IsShown(L + side + "ClothDamage" + n));
            engine::GameObject* label = UI::Find(L + side + "ClothDamage" + n);
            // The text is measured as drawn, not by its box, so an empty part of the box may reach
            // over the icon.
            for (const engine::Rect& text : Drawn(label))
                for (const engine::Rect& icon : Drawn(UI::Find(L + side + "ClothIcon" + n)))
                    EXPECT_EQ(Overlap(text, icon), 0.0f) << "the label on its garment";
        }
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleScreensTest, TheLineUpLimitTipLeavesTheSortButtonsInSight) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(3);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/LineUp/LineBtn1"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("BattleFormationPanel"); }, 2));
    ui.Wait(1.2f);
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationScroll/Viewport/Content/FashionItem_2"));
    ui.Wait(1.2f);  // faded and slid in
    ASSERT_TRUE(UI::IsShown("TipsPanel"));
    EXPECT_EQ(UI::Text("TipsPanel/Describ"), "最多只能选择2条产线!\n点击可以取消当前选择");
    Look("battle-lineup-tip");
    // The tip is measured by its full boxes, the text's empty margins included, which is stricter
    // than measuring only what is drawn.
    std::vector<engine::Rect> tip;
    for (const char* drawn : {"TipsPanel/Frame/Bk", "TipsPanel/Describ"}) tip.push_back(WorldRect(drawn));
    for (const char* button : {"TypeBtn", "PowerBtn"}) {
        SCOPED_TRACE(button);
        const engine::Rect b = WorldRect(std::string("BattleFormationPanel/Frame/Content/") + button);
        for (const engine::Rect& r : tip) EXPECT_EQ(Overlap(r, b), 0.0f) << "the tip hides a sort button";
    }
    // The sort buttons still sort while it shows.
    EXPECT_TRUE(ui.CanClick("BattleFormationPanel/Frame/Content/PowerBtn"));
}

}  // namespace
}  // namespace battletest
