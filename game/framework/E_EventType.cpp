/*
 * Describes each event by one table row, holding its printable name and the kind of payload it
 * carries. The numeric value of an E_EventType is the index of its row, so ToString and
 * PayloadKindOf are plain array reads, both guarded by InTable. The second ToString turns a
 * payload kind into text through a switch and does not use the table. Everything here is constant
 * data, so the lookups need no set-up and keep no state.
 */
#include "game/framework/E_EventType.h"

namespace {
// `name` points at a string literal, which lives as long as the process; nobody frees it.
struct EventRow {
    const char* name;
    EventPayloadKind kind;
};

// Rows must stand in the order of the enum's values. Value 5, for example, reads the sixth row:
// "E_Production_Progress_Updated" with a TaggedList payload. A row put in the middle shifts every
// row after it, so the enum has to change at the same place.
constexpr EventRow kEvents[] = {
    {"E_AllData_Updated", EventPayloadKind::None},
    {"E_Game_Initialized", EventPayloadKind::None},
    {"E_OnUIAssetsReady", EventPayloadKind::None},
    {"E_BaseResource_Updated", EventPayloadKind::None},
    {"E_Materials_Updated", EventPayloadKind::None},
    {"E_Production_Progress_Updated", EventPayloadKind::TaggedList},
    {"E_Production_Completed", EventPayloadKind::None},
    {"E_Production_Unlocked", EventPayloadKind::None},
    {"E_ProductData_Updated", EventPayloadKind::None},
    {"E_SellLine_Updated", EventPayloadKind::None},
    {"E_Transport_Completed", EventPayloadKind::None},
    {"E_PeopleData_Updated", EventPayloadKind::None},
    {"E_FashionData_Updated", EventPayloadKind::None},
    {"E_FashionDesignUnlocked", EventPayloadKind::None},
    {"E_FashionDesignPrice_Updated", EventPayloadKind::IntFloatPair},
    {"E_FashionDesign_IndexUpdated", EventPayloadKind::IntIntPair},
    {"E_HideTopResource", EventPayloadKind::None},
    {"E_ShowTopResource", EventPayloadKind::None},
    {"E_ResearchData_Updated", EventPayloadKind::None},
    {"E_BuffData_Updated", EventPayloadKind::None},
    {"E_HrPolicy_Updated", EventPayloadKind::None},
    {"E_CompanyPeopleLimits_Updated", EventPayloadKind::None},
    {"E_PolicyData_Updated", EventPayloadKind::None},
    {"E_TrainData_Updated", EventPayloadKind::None},
    {"E_Training_Started", EventPayloadKind::None},
    {"E_Training_Progress", EventPayloadKind::None},
    {"E_Training_Completed", EventPayloadKind::None},
    {"E_AdData_Updated", EventPayloadKind::None},
    {"E_EnemyData_Updated", EventPayloadKind::None},
    {"E_BattleFormation_Selected", EventPayloadKind::IntList},
    {"E_SceneLoadChange", EventPayloadKind::Float},
    {"E_Input_Horizontal", EventPayloadKind::Float},
    {"E_Input_Vertical", EventPayloadKind::Float},
    {"E_AdBoost_Start", EventPayloadKind::TaggedList},
    {"E_AdBoost_End", EventPayloadKind::None},
    {"E_ResearchAdBoost_Start", EventPayloadKind::None},
    {"E_ResearchAdBoost_End", EventPayloadKind::None},
    {"E_ResearchAdBoost_TimeUpdate", EventPayloadKind::TaggedList},
    {"E_Materials_Status_Changed", EventPayloadKind::Bool},
    {"E_PlayerBattleData_Updated", EventPayloadKind::None},
    {"E_Enemy_Defeated", EventPayloadKind::None},
    {"E_Battle_Critical_Triggered", EventPayloadKind::None},
    {"E_Battle_Miss_Triggered", EventPayloadKind::BattleEffect},
    {"E_Battle_Vampire_Triggered", EventPayloadKind::BattleEffect},
    {"E_Battle_Attributes_Updated", EventPayloadKind::TaggedMap},
    {"E_Skill_Activated", EventPayloadKind::SkillEvent},
    {"E_Skill_Deactivated", EventPayloadKind::SkillEvent},
    {"E_SkillData_Updated", EventPayloadKind::None},
    {"E_Battle_Counter_Triggered", EventPayloadKind::BattleEffect},
    {"E_Battle_Heal_Triggered", EventPayloadKind::BattleEffect},
    {"E_Battle_DisableAttack", EventPayloadKind::BattleEffect},
    {"E_Welfare_Updated", EventPayloadKind::FloatArray4},
    {"E_WelfarePlan_Updated", EventPayloadKind::FloatArray2},
    {"E_SettingData_Updated", EventPayloadKind::None},
    {"E_GuideTaskData_Updated", EventPayloadKind::None},
    {"E_GuideTaskConfigData_Updated", EventPayloadKind::None},
    {"E_MaterialGear_Selected", EventPayloadKind::Double},
    {"E_SystemUnlock_Updated", EventPayloadKind::None},
    {"E_FashionDesign_FinishTipShow", EventPayloadKind::None},
    {"E_FashionDesign_FinishTipHide", EventPayloadKind::None},
    {"E_TaskData_Updated", EventPayloadKind::None},
    {"E_Rebuild_Completed", EventPayloadKind::None},
    {"E_RebuildData_Updated", EventPayloadKind::None},
};
// Stops the build when an event is added to the enum without a row, or the other way round. It
// compares counts only; the order of the rows has to be kept by hand.
static_assert(sizeof(kEvents) / sizeof(kEvents[0]) == E_EventType_Count);

// An enum variable can hold a number that names no event, for instance after a cast from an
// integer. Both ends are tested because the value is signed, and E_EventType_Count itself is
// already outside: the last valid index is one less.
bool InTable(E_EventType e) {
    auto v = static_cast<int32_t>(e);
    return v >= 0 && v < E_EventType_Count;
}
}  // namespace

// Never returns null: a value outside the table gives a fixed placeholder, so the result can go
// straight into a log line. The caller must not free it.
const char* ToString(E_EventType eventName) {
    if (InTable(eventName)) return kEvents[static_cast<int32_t>(eventName)].name;
    return "E_EventType(?)";
}

// None has two meanings here: the event carries no payload, or the value is outside the table. A
// caller that must tell them apart cannot do so from this result alone.
EventPayloadKind PayloadKindOf(E_EventType eventName) {
    if (InTable(eventName)) return kEvents[static_cast<int32_t>(eventName)].kind;
    return EventPayloadKind::None;
}

// The switch has no default on purpose of the enum's own checks: compilers that warn about
// unhandled enumerators can then point here when a kind is added.
const char* ToString(EventPayloadKind kind) {
    switch (kind) {
        case EventPayloadKind::None: return "None";
        case EventPayloadKind::TaggedList: return "TaggedList";
        case EventPayloadKind::TaggedMap: return "TaggedMap";
        case EventPayloadKind::IntIntPair: return "IntIntPair";
        case EventPayloadKind::IntFloatPair: return "IntFloatPair";
        case EventPayloadKind::Bool: return "Bool";
        case EventPayloadKind::Float: return "Float";
        case EventPayloadKind::Double: return "Double";
        case EventPayloadKind::IntList: return "IntList";
        case EventPayloadKind::FloatArray4: return "FloatArray4";
        case EventPayloadKind::FloatArray2: return "FloatArray2";
        case EventPayloadKind::BattleEffect: return "BattleEffect";
        case EventPayloadKind::SkillEvent: return "SkillEvent";
    }
    // Reached only by a value that matches none of the cases above; without it such a value would
    // run off the end of a non-void function.
    return "?";
}
