// The catalogue sub-page and its enlarged card on the real tables, clicked
// by control name: the cards of each style tab, the tab kept in the
// preferences, the enlarged copy, and the cards' entrance animation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/UIWaveAnimation.h"
#include "game/panels/fashion/FashionBook.h"
#include "game/panels/fashion/FashionPagesFixture.h"
#include "game/panels/fashion/ZoomBookPlane.h"
#include "game/support/ScreenPicture.h"

namespace fashiontest {
namespace {

const std::string kContent = kBook + "FashionStyleScroll/Viewport/Content";

class FashionBookTest : public FashionPagesTest {
protected:
    // Designs 1 and 2 of the first garment and design 9 (the third garment's first).
    void GivenUnlocked() {
        Given(4, 5, 100);
        for (int id : {1, 2, 9}) Designs()[static_cast<size_t>(id - 1)].unlockState = true;
    }
    void OpenBook() {
        OpenFashion();
        ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
        ui.Frames(2);
    }
    FashionBook* Book() const {
        return testsupport::UiTestDriver::Find(kBook.substr(0, kBook.size() - 1))->GetComponent<FashionBook>();
    }
    // The ids of the cards on show, in order.
    std::vector<int> CardIds() const {
        std::vector<int> ids;
        for (const auto& card : Book()->CurrentCards())
            if (FashionDesignData* d = Book()->DesignOf(card.Get())) ids.push_back(d->id);
        return ids;
    }
    std::string CardPath(size_t i) const {
        return kContent + "/" + Book()->CurrentCards()[i]->name();
    }
    // The only stage picture shown on a card (0 when none or several).
    static int Picture(engine::GameObject* card, int from, int to) {
        int shown = 0;
        for (int k = from; k <= to; ++k)
            if (engine::GameObject* c = card->FindChild("ClothImage" + std::to_string(k)); c && c->activeSelf())
                shown = shown ? -1 : k;
        return shown < 0 ? 0 : shown;
    }
    engine::GameObject* CardParent() const { return testsupport::UiTestDriver::Find("ZoomBookPlane/CardParent"); }
};

TEST_F(FashionBookTest, EachStyleTabShowsTheUnlockedDesignsOfItsGarments) {
    GivenUnlocked();
    OpenBook();
    EXPECT_EQ(CardIds(), (std::vector<int>{1, 2, 9})) << "the first opening shows every garment";
    struct Case {
        int tab;
        std::vector<int> ids;
    } cases[] = {{2, {1, 2}}, {3, {9}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {1, {1, 2, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Tap(kBook + "StyleTabs/StyleLaber" + std::to_string(c.tab)));
        EXPECT_EQ(CardIds(), c.ids);
        EXPECT_EQ(engine::Preferences::GetInt(FashionBook::LAST_TOGGLE_INDEX_KEY, 0), c.tab);
        EXPECT_EQ(Book()->waveAnimation()->activeSequences.empty(), c.ids.empty())
            << "the entrance plays exactly when there are cards";
        EXPECT_EQ(ui.IsShown(kBook + "BookHint"), c.ids.empty()) << "the empty catalogue's note";
        for (size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(ui.Text(CardPath(i) + "/TypeTmp"), Designs()[static_cast<size_t>(c.ids[i] - 1)].clothName)
                << "a card is titled with its design's name";
    }
    // A card of the second design shows the garment's second picture.
    const auto& cards = Book()->CurrentCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(Picture(cards[0].Get(), 1, 10), 1);
    EXPECT_EQ(Picture(cards[1].Get(), 1, 10), 2);
    EXPECT_EQ(Picture(cards[2].Get(), 1, 10), 1);
    EXPECT_EQ(ui.Text(CardPath(1) + "/PriceTmp"), textformat::Fmt("价格：{0:F0}", Designs()[1].clothPrice()));
    // The cards keep their small scale once their entrance is over.
    Play(2);
    for (const auto& card : cards) EXPECT_FLOAT_EQ(card->transform()->localScale().x, FashionBook::kCardScale);
}

// An empty catalogue says how it fills, up where its first card will come
// (not at the foot of the page, under the tab bar's shadow).
TEST_F(FashionBookTest, AnEmptyCatalogueShowsItsNoteWhereTheCardsWillCome) {
    Given(4, 5, 100);
    OpenBook();
    ASSERT_TRUE(CardIds().empty());
    ASSERT_TRUE(ui.IsShown(kBook + "BookHint"));
    auto bounds = [](const std::string& path) {
        engine::GameObject* go = testsupport::UiTestDriver::Find(path);
        auto* r = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        return r ? r->WorldBounds() : engine::Rect{};
    };
    const engine::Rect note = bounds(kBook + "BookHint");
    const engine::Rect view = bounds(kBook + "FashionStyleScroll/Viewport");
    const engine::Rect tabs = bounds(kBook + "StyleTabs");
    ASSERT_GT(view.height, 0);
    EXPECT_GT(note.y, view.y + view.height * 3 / 4) << "in the top quarter of the catalogue (y counts up)";
    EXPECT_LE(note.y + note.height, tabs.y) << "under the style tabs";
}

// The first T-shirt design is the striped one: its picture (on its card and
// in the design result) shows stripes across the shirt, not a plain shirt.
TEST_F(FashionBookTest, TheStripedTShirtIsStriped) {
    GivenUnlocked();
    OpenBook();
    engine::GameObject* card = Book()->CurrentCards()[0].Get();
    ASSERT_EQ(Book()->DesignOf(card)->clothName, "条纹T恤");
    ASSERT_EQ(Picture(card, 1, 10), 1);
    auto* image = card->FindChild("ClothImage1")->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    testsupport::ScreenPicture picture{engine::ImageLibrary::Find(image->sprite().name())};
    ASSERT_TRUE(picture.image);
    // Down the middle of the 128 px picture, across the shirt's body (y 71-104).
    int changes = 0;
    for (int y = 71; y < 104; ++y) changes += !picture.Near(64, y + 1, picture.At(64, y), 40);
    EXPECT_GE(changes, 6) << "stripes across the shirt";
}

TEST_F(FashionBookTest, TheChosenTabComesBackAfterTheDesignPageAndAfterARestartOnlyLater) {
    GivenUnlocked();
    OpenBook();
    ASSERT_TRUE(Tap(kBook + "StyleTabs/StyleLaber3"));
    ASSERT_TRUE(Tap(kPage + "PageTabs/DesignLable"));
    EXPECT_EQ(testsupport::UiTestDriver::Find(kContent)->childCount(), 0) << "the cards go with the sub-page";
    ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
    EXPECT_EQ(CardIds(), std::vector<int>{9});
    EXPECT_TRUE(ui.IsOn(kBook + "StyleTabs/StyleLaber3"));

    Relaunch(0);
    Tab(5);
    ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
    EXPECT_EQ(CardIds(), (std::vector<int>{1, 2, 9})) << "the first opening after a start builds every garment";
    ASSERT_TRUE(Tap(kPage + "PageTabs/DesignLable"));
    ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
    EXPECT_EQ(CardIds(), std::vector<int>{9}) << "later openings the stored tab";
}

TEST_F(FashionBookTest, ACardOpensOneEnlargedCopyUntilTheBackgroundIsTapped) {
    GivenUnlocked();
    OpenBook();
    Play(1);  // the entrance is over
    ASSERT_TRUE(OpenDialog(CardPath(1), "ZoomBookPlane"));
    ASSERT_EQ(CardParent()->childCount(), 1);
    engine::GameObject* copy = CardParent()->GetChild(0);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Picture(copy, 1, 9), 2);
    EXPECT_EQ(copy->FindChild("TypeTmp")->GetComponent<engine::Text>()->text(), Designs()[1].clothName);
    auto* price = copy->FindChild("PriceTmp")->GetComponent<engine::Text>();
    EXPECT_EQ(price->text(), textformat::Fmt("价格：{0:F0}", Designs()[1].clothPrice()));
    EXPECT_EQ(price->fontSize(), 68);
    EXPECT_FALSE(ui.CanClick("ZoomBookPlane/CardParent/" + copy->name())) << "the copy itself does nothing";
    ASSERT_TRUE(Tap("ZoomBookPlane/Background/Hint"));
    ui.Frames(1);
    EXPECT_FALSE(ui.IsShown("ZoomBookPlane"));
    EXPECT_EQ(CardParent()->childCount(), 0);
    EXPECT_EQ(CardIds(), (std::vector<int>{1, 2, 9})) << "the catalogue is unchanged";

    // Two taps before the panel is there: still one copy, and the background
    // tap leaves none behind.
    ASSERT_TRUE(DoubleTap(CardPath(2)));
    ui.Frames(3);
    ASSERT_TRUE(ui.IsShown("ZoomBookPlane"));
    EXPECT_EQ(CardParent()->childCount(), 1);
    ASSERT_TRUE(Tap("ZoomBookPlane/Background/Hint"));
    ui.Frames(1);
    EXPECT_EQ(CardParent()->childCount(), 0);
}

TEST_F(FashionBookTest, LeavingTheCatalogueStopsTheEntranceOfTheCardsItDestroys) {
    GivenUnlocked();
    OpenBook();
    UIWaveAnimation* wave = Book()->waveAnimation();
    ASSERT_FALSE(wave->activeSequences.empty()) << "the entrance is under way";
    ASSERT_TRUE(Tap(kPage + "PageTabs/DesignLable"));
    EXPECT_TRUE(wave->activeSequences.empty());
    Play(1);
    EXPECT_EQ(testsupport::UiTestDriver::Find(kContent)->childCount(), 0);
}

}  // namespace
}  // namespace fashiontest
