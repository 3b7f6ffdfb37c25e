/*
 * Builds the fixture that battle tests share: a freshly initialised data store, an event log that
 * listens while a test runs, and helpers that put rivals, product lines and skills in place. Tests
 * change the store first and then call StartBattle, which hands the rival and line-up to a new
 * BattleLogic. ScriptDraws can afterwards replace that battle's random source with a fixed list.
 */
#include "game/battle/BattleTest.h"

#include <deque>

#include "game/battle/SkillManager.h"
#include "game/framework/EventCenter.h"

namespace battletest {

// The single table of event and handler pairs. Constructor and destructor both walk it, so a pair
// added here is subscribed and unsubscribed alike.
template <class F>
void BattleEventLog::Each(F f) {
    f(E_EventType::E_Skill_Activated, &BattleEventLog::OnActivated);
    f(E_EventType::E_Skill_Deactivated, &BattleEventLog::OnDeactivated);
    f(E_EventType::E_Battle_Miss_Triggered, &BattleEventLog::OnMiss);
    f(E_EventType::E_Battle_Vampire_Triggered, &BattleEventLog::OnVampire);
    f(E_EventType::E_Battle_Counter_Triggered, &BattleEventLog::OnCounter);
    f(E_EventType::E_Battle_Heal_Triggered, &BattleEventLog::OnHeal);
    f(E_EventType::E_Battle_DisableAttack, &BattleEventLog::OnDisableAttack);
    f(E_EventType::E_Enemy_Defeated, &BattleEventLog::OnEnemyDefeated);
    f(E_EventType::E_Battle_Attributes_Updated, &BattleEventLog::OnAttributes);
}

BattleEventLog::BattleEventLog() {
    Each([this](E_EventType type, auto method) { EventCenter::Instance()->AddEventListener(type, this, method); });
}

// The listeners were registered with this object's address, so they must go before the object
// does.
BattleEventLog::~BattleEventLog() {
    Each([this](E_EventType type, auto method) { EventCenter::Instance()->RemoveEventListener(type, this, method); });
}

std::unique_ptr<BattleLogic> BattleTest::StartBattle(const EnemyData& rival, std::vector<int32_t> lineUp, uint64_t seed) {
    auto logic = std::make_unique<BattleLogic>(seed);
    logic->SetHitSoundEnabled(false);
    // Runs with the log already listening, so events raised during preparation are counted too;
    // tests compare against a count taken afterwards.
    logic->Initialize(rival, lineUp);
    return logic;
}

void BattleTest::ScriptDraws(BattleLogic& logic, std::vector<float> draws) {
    // Shared ownership keeps the queue alive after this function returns, and copies of the
    // callback take from the same queue.
    auto queue = std::make_shared<std::deque<float>>(draws.begin(), draws.end());
    logic.Random().SetSource([queue] {
        // Once the script is used up, each further draw is 0.999: with {0.04f} the second draw is
        // already 0.999.
        if (queue->empty()) return 0.999f;
        const float v = queue->front();
        queue->pop_front();
        return v;
    });
}

void BattleTest::SetUp() {
    testsupport::GameTest::SetUp();
    store = SaveLoadDatas::Instance();
    store->InitializeData();
    ASSERT_TRUE(store->IsInitialized());
    log_ = std::make_unique<BattleEventLog>();
}

void BattleTest::TearDown() {
    // Unsubscribes before the base fixture tears down.
    log_.reset();
    testsupport::GameTest::TearDown();
}

// Returns the store's own row, so edits through the reference change the store; copy it for a
// private variant.
EnemyData& BattleTest::Rival(int32_t id) {
    for (EnemyData& e : *store->EnemyData())
        if (e.id == id) return e;
    ADD_FAILURE() << "no rival " << id;
    return store->EnemyData()->front();
}

EnemyData BattleTest::PlainRival(double stock, double price, double capacity, float attackSpeed, int32_t battleTime) {
    EnemyData e;
    e.id = 900;
    e.EnemyName = "test";
    e.ChapterId = 1;
    e.EnemyTypeNum = 1;
    e.EnemyClothType_1 = 1;
    // Stock times price gives the health: 2 × 5 makes 10.
    e.EnemyStockNum_1 = stock;
    e.EnemyPriceNum_1 = price;
    e.EnemyCapityNum_1 = capacity;
    e.EnemyAttackSpeed = attackSpeed;
    e.BattleTime = battleTime;
    e.PlayerLineNum = 3;
    return e;
}

void BattleTest::SetLine(int32_t index, int32_t level, int32_t stockLevels) {
    ProductData& p = (*store->ProductData())[static_cast<size_t>(index)];
    p.unLockState = true;
    p.upgradeLevel = level;
    p.productStockLimitLevel = stockLevels;
    // Comes last, after the new level is set.
    p.CalculateCapacity(store->PeopleData());
}

int32_t BattleTest::AddSkill(SkillData skill) {
    store->SkillData()->push_back(std::move(skill));
    SkillSystem::SkillManager::Instance()->LoadSkillData();
    // Read back from the store because the parameter has been moved from.
    return store->SkillData()->back().id;
}

SkillData BattleTest::MakeSkill(int32_t id, E_SkillType type, E_TriggerCondition trigger, float triggerValue,
                                float duration, float cooldown, std::initializer_list<SkillEffect> effects) {
    SkillData s;
    s.id = id;
    s.name = "skill" + std::to_string(id);
    s.type = type;
    s.trigger = trigger;
    s.triggerValue = triggerValue;
    s.duration = duration;
    s.cooldown = cooldown;
    s.effects = effects;
    return s;
}

SkillEffect BattleTest::Effect(E_EffectType type, float value, E_EffectTarget target, bool isMultiplier) {
    SkillEffect e;
    e.target = target;
    e.effectType = type;
    e.value = value;
    e.isMultiplier = isMultiplier;
    return e;
}

}  // namespace battletest
