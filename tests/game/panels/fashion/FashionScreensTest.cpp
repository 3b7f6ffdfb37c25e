// Headless screenshots of the fashion page in each of its states and of its
// popups, checked for content: a real picture (many colours), the pieces
// where they belong, and the texts each one shows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SvgImages.h"
#include "engine/ui/RectTransform.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionPagesFixture.h"
#include "game/support/ScreenPicture.h"

namespace fashiontest {
namespace {

using Picture = testsupport::ScreenPicture;

class FashionScreensTest : public FashionPagesTest {
protected:
    Picture Look(const std::string& name) {
        Picture p = Picture::Read(Shot(name));
        EXPECT_TRUE(p.image) << name;
        if (p.image) {
            EXPECT_EQ(p.image->width(), 1080);
            EXPECT_GT(p.Colours(), 150u) << name << ": a real picture, not flat boxes";
        }
        return p;
    }
};

TEST_F(FashionScreensTest, TheFashionPageAndItsPopupsLookFinished) {
    Given(4, 12, 300);
    Store()->PeopleData()->Design_People = 3;
    Stage(1, 0).unlockState = true;
    Stage(3, 0).unlockState = true;
    Stage(3, 1).unlockState = true;
    OpenFashion();
    Play(0.5);
    Picture idle = Look("fashion-design-idle");
    EXPECT_TRUE(idle.Near(300, 1060, 0x1F7268, 16)) << "the price band: " << std::hex << idle.At(300, 1060);
    EXPECT_EQ(BeginLabel(), "开始设计");
    // The price band spans y 987-1126. Its left half holds the caption over
    // the coin and the amount: the three sit centred in the band (as much room
    // above the caption as under the coin) and the amount stands clear of its coin.
    {
        int top = -1, bottom = -1, coinRight = -1, digitsLeft = 10000;
        for (int y = 988; y < 1126; ++y)
            for (int x = 80; x < 480; ++x) {
                const uint32_t c = idle.At(x, y);
                const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF),
                          b = static_cast<int>(c & 0xFF);
                if (c == 0x1F7268) continue;
                if (top < 0) top = y;
                bottom = y;
                if (r > 200 && g > 100 && g < 210 && b < 100) coinRight = std::max(coinRight, x);
                if (r > 235 && g > 235 && b < 180) digitsLeft = std::min(digitsLeft, x);
            }
        ASSERT_GT(top, 0);
        EXPECT_LE(std::abs((top - 987) - (1126 - bottom)), 4) << "room above " << top - 987 << ", below " << 1126 - bottom;
        EXPECT_GE(digitsLeft - coinRight, 8) << "coin up to x " << coinRight << ", amount from x " << digitsLeft;
    }
    auto bounds = [](const std::string& path) {
        engine::GameObject* go = testsupport::UiTestDriver::Find(path);
        auto* r = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        return r ? r->WorldBounds() : engine::Rect{};
    };
    const engine::Rect plane = bounds(kDesign + "DesignPlane");
    auto centred = [&](const std::string& button) {
        const engine::Rect r = bounds(kPlane + button);
        return std::abs((r.x + r.width / 2) - (plane.x + plane.width / 2)) < 1;
    };
    EXPECT_TRUE(centred("BeginDesignBtn")) << "alone on its row, the start button stands centred";
    EXPECT_EQ(ui.Text(kDesign + "DesignChoose/Viewport/Content/DesignItem1/ItemCard/Design1NumTmp"), "1/4");

    ASSERT_TRUE(Tap(kPlane + "BeginDesignBtn"));
    Play(3);
    Look("fashion-design-running");
    EXPECT_TRUE(ui.IsShown(kPlane + "DesignAdBoostBtn"));
    {
        const engine::Rect begin = bounds(kPlane + "BeginDesignBtn"), boost = bounds(kPlane + "DesignAdBoostBtn");
        EXPECT_TRUE(centred("BeginDesignBtn"));
        EXPECT_GE(boost.x, begin.x + begin.width) << "the boost offer right of the start button";
        EXPECT_LE(boost.x + boost.width, plane.x + plane.width);
    }
    EXPECT_EQ(BeginLabel(), FashionDesign::CountdownText(Stage(1, 1).designRemainTime));

    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    Play(0.5);
    Picture boost = Look("fashion-ad-boost");
    EXPECT_TRUE(boost.Near(200, 650, 0x2E9C8F, 16)) << "the dialog's title bar: " << std::hex << boost.At(200, 650);
    ASSERT_TRUE(Tap(kBoost + "CloseBtn"));

    Play(Stage(1, 1).designRemainTime + 1.5);
    Look("fashion-design-finished");
    EXPECT_TRUE(ui.IsShown(kPlane + "FinishDesignBtn"));
    EXPECT_TRUE(centred("FinishDesignBtn"));

    engine::Random::SetSource([] { return 0.0; });
    ASSERT_TRUE(Tap(kPlane + "FinishDesignBtn"));
    Play(2.5);
    Picture success = Look("fashion-result-success");
    EXPECT_TRUE(success.Near(300, 540, 0xF5B731, 16)) << "the title: " << std::hex << success.At(300, 540);
    EXPECT_TRUE(ui.IsShown(kResult + "SuccessResult"));
    ASSERT_TRUE(Tap(kResult + "CloseBtn"));

    ASSERT_TRUE(Tap(kPlane + "BeginDesignBtn"));
    Store()->AdData()->adCardNum = 3;
    for (int i = 0; i < 3 && Stage(1, 2).isDesigning && !Stage(1, 2).isCompleted; ++i) {
        ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
        ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
        ui.Frames(2);
    }
    Play(Stage(1, 2).designRemainTime + 1.5);
    engine::Random::SetSource([] { return 1.0; });
    ASSERT_TRUE(Tap(kPlane + "FinishDesignBtn"));
    Play(2.5);
    Look("fashion-result-failure");
    EXPECT_TRUE(ui.IsShown(kResult + "FailResult"));
    ASSERT_TRUE(Tap(kResult + "CloseBtn"));

    Design()->JumpToFashion(4);
    Play(0.6);
    Store()->ProductData()->at(4).unLockState = false;
    Design()->JumpToFashion(5);
    Play(0.6);
    Look("fashion-design-locked");
    EXPECT_EQ(ui.Text(kDesign + "DesigningConditionGroup/DesigningCondition"), "需要解锁新的生产线");

    ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
    Play(1.5);
    Look("fashion-catalogue");
    ASSERT_TRUE(Tap(kBook + "StyleTabs/StyleLaber3"));
    Play(1.5);
    Look("fashion-catalogue-tab3");
    auto* content = testsupport::UiTestDriver::Find(kBook + "FashionStyleScroll/Viewport/Content");
    ASSERT_GT(content->childCount(), 0);
    ASSERT_TRUE(OpenDialog(kBook + "FashionStyleScroll/Viewport/Content/" + content->GetChild(1)->name(),
                           "ZoomBookPlane"));
    Play(0.5);
    Look("fashion-enlarged-card");
    EXPECT_EQ(testsupport::UiTestDriver::Find("ZoomBookPlane/CardParent")->childCount(), 1);
    // The closing hint sits under the card; the catalogue's note of an empty
    // catalogue is gone now that it has cards.
    const engine::Rect hint = bounds("ZoomBookPlane/Background/Hint");
    const engine::Rect card = bounds("ZoomBookPlane/CardParent");
    ASSERT_GT(hint.height, 0);
    EXPECT_FALSE(ui.IsShown(kBook + "BookHint"));
    EXPECT_LE(hint.y + hint.height, card.y) << "under the card (y counts up)";
}

// Every garment not yet designed shows its bare sketch: a white garment in a
// dashed outline. The rasterizer once drew the last dash of a dashed outline
// from join data it never worked out, so a sketch came out with a stray line
// or a solid block of the outline colour, depending on what had been drawn
// before it. Each sketch is shown twice, the second time drawn afresh after
// other pictures, and must look the same both times.
TEST_F(FashionScreensTest, EveryGarmentsFirstSketchIsADashedOutline) {
    Given(static_cast<int>(Store()->ProductData()->size()), 12, 300);
    OpenFashion();
    Play(0.5);
    constexpr int kX0 = 240, kX1 = 840, kY0 = 460, kY1 = 840;  // the middle card's picture box
    std::vector<std::vector<uint32_t>> first(13);
    for (int pass = 0; pass < 2; ++pass) {
        engine::SvgImages::Clear();
        for (int n = 0; n < 12; ++n) {
            const int id = pass == 0 ? n + 1 : 12 - n;
            SCOPED_TRACE("garment " + std::to_string(id) + ", showing " + std::to_string(pass + 1));
            Design()->JumpToFashion(id);
            Play(0.6);
            ASSERT_EQ(ui.Text(kDesign + "DesignChoose/Viewport/Content/DesignItem" + std::to_string(id) +
                              "/ItemCard/Design" + std::to_string(id) + "NumTmp"),
                      "0/4");
            Picture p = Look("fashion-sketch-" + std::to_string(id) + "-" + std::to_string(pass + 1));
            if (!p.image) continue;
            std::vector<uint32_t> box;
            int outline = 0;
            for (int y = kY0; y < kY1; ++y)
                for (int x = kX0; x < kX1; ++x) {
                    box.push_back(p.At(x, y));
                    outline += p.Near(x, y, 0x7D6C5F, 24);
                }
            const int all = static_cast<int>(box.size());
            EXPECT_LT(outline * 100, all * 12) << outline << " of " << all << " pixels in the outline colour";
            EXPECT_GT(outline * 1000, all * 5) << "the dashed outline is missing";
            if (pass == 0) {
                first[static_cast<size_t>(id)] = std::move(box);
                continue;
            }
            const auto& before = first[static_cast<size_t>(id)];
            ASSERT_EQ(before.size(), box.size());
            int differ = 0;
            for (size_t i = 0; i < box.size(); ++i) differ += before[i] != box[i];
            EXPECT_EQ(differ, 0) << "pixels drawn differently the second time";
        }
    }
}

}  // namespace
}  // namespace fashiontest
