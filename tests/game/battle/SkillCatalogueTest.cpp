// The skill catalogue: description placeholders, filing by id, instances.
#include <gtest/gtest.h>

#include "game/battle/BattleTest.h"
#include "game/battle/SkillManager.h"

namespace battletest {
namespace {

using SkillSystem::SkillManager;

class SkillCatalogueTest : public BattleTest {};

TEST(SkillDescriptionTest, Placeholders) {
    struct Case {
        E_TriggerCondition trigger;
        float triggerValue, duration, cooldown;
        std::vector<float> values;
        std::string text, expected;
    };
    const Case cases[] = {
        {E_TriggerCondition::Periodic, 3, 10, 0, {0.03f}, "每{dur}秒回复{e1v%}，{tv}", "每3秒回复3%，3"},
        {E_TriggerCondition::OnHit, 0, 2.5f, 5, {1.5f}, "{dur}秒内{e1v}倍，冷却{cd}秒", "2.5秒内1.5倍，冷却5秒"},
        // Absolute effect values; the trigger value keeps its sign.
        {E_TriggerCondition::HealthThreshold, -0.2f, 1, 0, {-0.2f}, "{e1v} {e1v%} {tv%}", "0.2 20% -20%"},
        // Rounding of the percent half to even: 12.5 → 12, 37.5 → 38.
        {E_TriggerCondition::None, 0, 0, 0, {0.125f, 0.375f}, "{e1v%}/{e2v%}/{e2v}", "12%/38%/0.375"},
        // A placeholder the skill has no value for stays.
        {E_TriggerCondition::None, 0, 0, 0, {0.25f}, "{e1v}+{e2v}+{e2v%}", "0.25+{e2v}+{e2v%}"},
        {E_TriggerCondition::None, 0, 0, 0, {}, "{e1v}{dur}", "{e1v}0"},
        {E_TriggerCondition::None, 0, 0, 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        SkillData s;
        s.trigger = c.trigger;
        s.triggerValue = c.triggerValue;
        s.duration = c.duration;
        s.cooldown = c.cooldown;
        s.description = c.text;
        for (float v : c.values) {
            SkillEffect e;
            e.value = v;
            s.effects.push_back(e);
        }
        EXPECT_EQ(SkillManager::FormatSkillDescription(&s), c.expected) << c.text;
        // Formatting a formatted text again changes nothing but leftovers.
        s.description = SkillManager::FormatSkillDescription(&s);
        EXPECT_EQ(SkillManager::FormatSkillDescription(&s), c.expected) << c.text;
    }
    EXPECT_EQ(SkillManager::FormatSkillDescription(nullptr), "");
}

TEST_F(SkillCatalogueTest, ShippedSkillsAreFormattedInPlace) {
    SkillManager* catalogue = SkillManager::Instance();
    EXPECT_EQ(catalogue->skillDataCache.size(), store->SkillData()->size());
    // The catalogue holds the store's own records.
    EXPECT_EQ(catalogue->GetSkillData(5), &(*store->SkillData())[4]);
    EXPECT_EQ(catalogue->GetSkillDescription(5), "每6秒回复3%最大生命");
    EXPECT_EQ((*store->SkillData())[4].description, "每6秒回复3%最大生命");
    EXPECT_EQ(catalogue->GetSkillDescription(16), "生命低于50%时疯狂促销5秒，伤害提高到2倍，结束后停止进攻");
    EXPECT_EQ(catalogue->GetSkillDescription(999), "未知技能");
    EXPECT_EQ(catalogue->GetSkillData(999), nullptr);
    // Skill 15's first column pair is a real effect (type 12); its second,
    // AttackSpeed 0.1, is kept because its value is not 0.
    ASSERT_EQ(catalogue->GetSkillData(15)->effects.size(), 2u);
    EXPECT_EQ(catalogue->GetSkillDescription(15), "每10秒透支员工体力，攻速提高0.1");
}

TEST_F(SkillCatalogueTest, LaterRowOfAnIdWinsAndInstancesSkipUnknownIds) {
    SkillData twin = *SkillManager::Instance()->GetSkillData(4);
    twin.name = "twin";
    twin.description = "暴击率+{e1v%}";
    AddSkill(twin);
    SkillManager* catalogue = SkillManager::Instance();
    EXPECT_EQ(catalogue->GetSkillData(4)->name, "twin");
    EXPECT_EQ(catalogue->GetSkillDescription(4), "暴击率+10%");
    const std::vector<SkillSystem::SkillInstance> made = catalogue->CreateSkillInstances({4, 99, 4}, true);
    ASSERT_EQ(made.size(), 2u);
    for (const auto& s : made) {
        EXPECT_EQ(s.SkillID(), 4);
        EXPECT_TRUE(s.isEnemySkill);
        EXPECT_EQ(s.state, SkillSystem::E_SkillState::Ready);
    }
}

TEST_F(SkillCatalogueTest, EmptyCacheFillsOnFirstLookup) {
    SkillManager* catalogue = SkillManager::Instance();
    catalogue->skillDataCache.clear();
    EXPECT_EQ(catalogue->GetSkillDescription(5), "未知技能");  // no reload here
    EXPECT_NE(catalogue->GetSkillData(5), nullptr);            // but here
    EXPECT_EQ(catalogue->GetSkillDescription(5), "每6秒回复3%最大生命");
}

}  // namespace
}  // namespace battletest
