// What a player sees on the battle screens, checked where a check can see
// it: each garment by its own picture, slots that keep their card, texts
// that say what the player can do, nothing drawn over what it would hide.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/battle/BattleScreensFixture.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;

engine::Rect WorldRect(engine::GameObject* go) {
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->WorldBounds() : engine::Rect{};
}
engine::Rect WorldRect(const std::string& path) { return WorldRect(UI::Find(path)); }

std::string SpriteOf(const std::string& path) {
    engine::GameObject* go = UI::Find(path);
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite().name() : std::string();
}

// ---------------------------------------------------------------- the rival's garments

struct RivalGarments {
    const char* name;
    int beatenUpTo;
    int chapter;
    std::vector<int> clothTypes;  // the rival's garments, in their rows
};

class RivalGarmentPictures : public BattleScreensTest, public ::testing::WithParamInterface<RivalGarments> {};

TEST_P(RivalGarmentPictures, EachRowShowsItsOwnGarment) {
    const RivalGarments& c = GetParam();
    DefeatUpTo(c.beatenUpTo);
    Store()->PlayerBattleData()->LastFormation = {0};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(c.chapter));
    const std::string info = "EnemyConfirmPanel/EnemyInfo/";
    for (size_t k = 0; k < c.clothTypes.size(); ++k) {
        const std::string row = std::to_string(k + 1);
        SCOPED_TRACE(row);
        ASSERT_TRUE(UI::IsShown(info + "EnemyClothImage" + row));
        EXPECT_EQ(SpriteOf(info + "EnemyClothImage" + row), "ClothImage" + std::to_string(c.clothTypes[k]));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RivalGarmentPictures,
                         ::testing::Values(RivalGarments{"tShirt", 0, 1, {1}},
                                           RivalGarments{"workwearInTheFirstRow", 4, 1, {2}},
                                           RivalGarments{"threeGarments", 10, 3, {3, 4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battletest
