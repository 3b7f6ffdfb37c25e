// Headless screenshots of the research screen, the draw before, during and
// after a re-roll's flip, the researched list on each tab and the boost
// offer, checked for content: a real picture, the cards' own looks and
// pictures where they belong, and the texts each one shows.
#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchFixture.h"
#include "game/support/ScreenPicture.h"

namespace researchtest {
namespace {

using Picture = testsupport::ScreenPicture;

class ResearchScreensTest : public ResearchTest {
protected:
    void TearDown() override {
        engine::Random::SetSource({});
        ResearchTest::TearDown();
    }
    Picture Look(const std::string& name) {
        Picture p = Picture::Read(Shot(name));
        EXPECT_TRUE(p.image) << name;
        if (p.image) {
            EXPECT_EQ(p.image->width(), 1080);
            EXPECT_GT(p.Colours(), 200u) << name << ": a real picture, not flat boxes";
        }
        return p;
    }
    void Own(int32_t id, int32_t times) {
        for (BuffData& b : *Store()->BuffData())
            if (b.id == id) b.buffGetTimes = times;
    }
};

TEST_F(ResearchScreensTest, TheResearchScreensLookFinished) {
    HoldGrowth();
    Own(1, 3);
    Own(7, 1);
    Own(31, 2);
    Own(104, 2);
    Own(110, 1);
    Own(119, 1);
    BuffSystem::Instance()->RecalculateAllModifiers();
    BuffSystem::Instance()->UpdateAllCaches();
    Store()->ResearchData()->researchPoint = 3200;
    Launch();
    OpenResearch();
    Play(0.5);
    Picture screen = Look("research-screen");
    {
        // The boost offer shakes turned: above and below its caption its face
        // is one colour, with no seam where pieces of it would meet.
        auto* boost = dynamic_cast<engine::RectTransform*>(
            testsupport::UiTestDriver::Find(std::string(kScreen) + "ResearchAdBoostBtn")->transform());
        ASSERT_NE(boost, nullptr);
        ASSERT_GT(std::fabs(boost->localEulerAngles().z), 1.0f) << "caught while turned";
        const auto corners = boost->WorldCorners();  // bottom left, top left, top right, bottom right
        const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Vec2 across = corners[3] - corners[0], up = corners[1] - corners[0];
        across = across * (1.0f / across.Length());
        up = up * (1.0f / up.Length());
        int off = 0, seen = 0;
        // Right of the icon, clear of the rounded ends, above and below the caption.
        for (float u = -120; u <= 195; u += 1)
            for (float v = -56; v <= 56; v += 2) {
                if (std::fabs(v) < 28) continue;
                const engine::Vec2 p = centre + across * u + up * v;
                const int x = static_cast<int>(std::lround(p.x)), y = 1920 - 1 - static_cast<int>(std::lround(p.y));
                ++seen;
                off += !screen.Near(x, y, 0xF5B731, 24);
            }
        EXPECT_EQ(off, 0) << off << " of " << seen << " points of the boost offer's face are not its colour";
        // Its long edges fade out over a few pixels rather than stepping
        // from its colour straight to the screen behind it.
        int hard = 0, edge = 0;
        for (float u = -200; u <= 195; u += 1)
            for (float v : {-62.0f, 62.0f}) {
                const engine::Vec2 p = centre + across * u + up * v;
                ++edge;
                hard += screen.Near(static_cast<int>(std::lround(p.x)), 1920 - 1 - static_cast<int>(std::lround(p.y)),
                                    0xF5B731, 24);
            }
        EXPECT_LT(hard * 2, edge) << hard << " of " << edge << " points at the edge are its full colour";
    }
    EXPECT_EQ(ui.Text(std::string(kScreen) + "SilverResearch/SilverResearchBtn"), "150");
    EXPECT_EQ(ui.Text(std::string(kScreen) + "DiamondResearch/DiamondResearchBtn"), "未解锁");
    EXPECT_TRUE(ui.IsShown(std::string(kScreen) + "DiamondResearch/DiamondLockState"));
    EXPECT_FALSE(ui.IsShown(std::string(kScreen) + "DiamondResearch/DiamondUnLockState"));

    // A gold draw: three gold faces with their bonus pictures.
    engine::Random::SetSource([] { return 0.5; });
    ASSERT_TRUE(Draw("GoldResearch/GoldResearchBtn"));
    Picture dealt = Look("research-draw");
    EXPECT_TRUE(ui.IsShown(CardPath(2) + "/BuffImg"));
    // Slot 1 is centred at x 200, y 840 of the 1080 × 1920 frame: the edge of its face is gold, not the shade.
    EXPECT_TRUE(dealt.Near(62, 900, 0xF2C14E, 40)) << std::hex << dealt.At(62, 900);
    // The hint "每个卡位可以刷新一次" spans y 500-560 over the silver tier's title
    // (x 210-390); its own glyphs begin right of x 370. Left of them the
    // backing is one flat colour: nothing of the title beneath shows through.
    const uint32_t backing = dealt.At(215, 505);
    int through = 0;
    for (int y = 505; y <= 545; y += 2)
        for (int x = 215; x <= 360; x += 2) through += dealt.At(x, y) != backing;
    EXPECT_EQ(through, 0) << "the silver tier's title shows through the draw's hint";

    engine::Random::SetSource([] { return 0.1; });
    ASSERT_TRUE(Tap(std::string(kChoose) + "RefreshBtn2"));
    ui.Frames(1);
    for (int i = 0; i < 17; ++i) engine::Engine::Step(1.0f / 60.0f);
    Look("research-draw-flipping");
    EXPECT_TRUE(ui.IsShown(CardPath(2) + "/CardBack"));
    Play(1);
    Look("research-draw-flipped");
    EXPECT_FALSE(ui.IsShown(CardPath(2) + "/CardBack"));
    EXPECT_FALSE(ui.IsShown(CardPath(2) + "/CardTimes"));
    ASSERT_TRUE(Tap(CardPath(2) + "/SelectBtn"));
    Play(0.6);
    Picture pick = Look("research-pick");
    // The chosen card, shown large at the centre, cannot be picked twice, yet
    // its button keeps the brand colour rather than the refused grey.
    EXPECT_TRUE(pick.Near(480, 1232, 0x2E9C8F, 12)) << std::hex << pick.At(480, 1232) << ": the chosen card's button";
    Play(1.5);

    ASSERT_TRUE(OpenDialog(std::string(kScreen) + "ResearchAlready", "ResearchedList"));
    for (const char* t : {"SilverLable", "GoldLable", "DiamondLable"}) {
        ASSERT_TRUE(Tap(std::string("ResearchedList/Tabs/") + t));
        Play(1.5);
        Look(std::string("researched-list-") + t);
        EXPECT_TRUE(ui.IsOn(std::string("ResearchedList/Tabs/") + t));
    }
    ASSERT_TRUE(Tap("ResearchedList/Header/ReturnBtn"));

    ASSERT_TRUE(OpenDialog(std::string(kScreen) + "ResearchAdBoostBtn", "ResearchAdBoost"));
    Play(0.5);
    Picture boost = Look("research-boost-dialog");
    EXPECT_TRUE(boost.Near(200, 620, 0x2E9C8F, 16)) << "the dialog's title bar " << std::hex << boost.At(200, 620);
    EXPECT_EQ(ui.Text("ResearchAdBoost/Frame/Content/ConfirmBtn"), "免费加速");
}

// The card faces and backs and the chapter pictures are a diagonal gradient
// with a glow in the middle: two points on one line of the gradient, both
// clear of the glow and the pictures on it, one of them near the top left
// corner, have the same colour (no pale spot lies in the corner).
TEST_F(ResearchScreensTest, TheCardAndChapterPicturesHavePlainCorners) {
    Launch();
    struct Case {
        std::string picture;
        int cornerX, cornerY, awayX, awayY;
    };
    std::vector<Case> cases;
    for (const char* card : {"CardFaceSilver", "CardFaceGold", "CardFaceDiamond", "CardBack"})
        cases.push_back({card, 60, 90, 110, 17});
    for (int n = 1; n <= 8; ++n) cases.push_back({"Chapter" + std::to_string(n), 70, 60, 160, 9});
    for (const Case& c : cases) {
        Picture p{engine::ImageLibrary::Find(c.picture)};
        ASSERT_TRUE(p.image) << c.picture;
        EXPECT_TRUE(p.Near(c.cornerX, c.cornerY, p.At(c.awayX, c.awayY), 2))
            << c.picture << std::hex << ": " << p.At(c.cornerX, c.cornerY) << " by the corner, "
            << p.At(c.awayX, c.awayY) << " away from it";
    }
}

}  // namespace
}  // namespace researchtest
