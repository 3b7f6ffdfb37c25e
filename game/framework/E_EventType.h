/*
 * Gives the game's notifications fixed numbers and declares the two lookups that go with them: a
 * printable name and a payload kind. EventCenter keys its listener records by these values, puts
 * the name in its error lines and asks PayloadKindOf before an add, a remove or a raise, so a new
 * event needs an entry in both lookups as well as a number here. The numbers run from 0 without a
 * gap.
 */
#pragma once
#include <cstdint>

#include "game/framework/EventPayload.h"

// The game's events, in their fixed numbering (0 to 62).
enum class E_EventType : int32_t {
    E_AllData_Updated = 0,
    E_Game_Initialized = 1,
    E_OnUIAssetsReady = 2,
    E_BaseResource_Updated = 3,
    E_Materials_Updated = 4,
    E_Production_Progress_Updated = 5,
    E_Production_Completed = 6,
    E_Production_Unlocked = 7,
    E_ProductData_Updated = 8,
    E_SellLine_Updated = 9,
    E_Transport_Completed = 10,
    E_PeopleData_Updated = 11,
    E_FashionData_Updated = 12,
    E_FashionDesignUnlocked = 13,
    E_FashionDesignPrice_Updated = 14,
    E_FashionDesign_IndexUpdated = 15,
    E_HideTopResource = 16,
    E_ShowTopResource = 17,
    E_ResearchData_Updated = 18,
    E_BuffData_Updated = 19,
    E_HrPolicy_Updated = 20,
    E_CompanyPeopleLimits_Updated = 21,
    E_PolicyData_Updated = 22,
    E_TrainData_Updated = 23,
    E_Training_Started = 24,
    E_Training_Progress = 25,
    E_Training_Completed = 26,
    E_AdData_Updated = 27,
    E_EnemyData_Updated = 28,
    E_BattleFormation_Selected = 29,
    E_SceneLoadChange = 30,
    E_Input_Horizontal = 31,
    E_Input_Vertical = 32,
    E_AdBoost_Start = 33,
    E_AdBoost_End = 34,
    E_ResearchAdBoost_Start = 35,
    E_ResearchAdBoost_End = 36,
    E_ResearchAdBoost_TimeUpdate = 37,
    E_Materials_Status_Changed = 38,
    E_PlayerBattleData_Updated = 39,
    E_Enemy_Defeated = 40,
    E_Battle_Critical_Triggered = 41,
    E_Battle_Miss_Triggered = 42,
    E_Battle_Vampire_Triggered = 43,
    E_Battle_Attributes_Updated = 44,
    E_Skill_Activated = 45,
    E_Skill_Deactivated = 46,
    E_SkillData_Updated = 47,
    E_Battle_Counter_Triggered = 48,
    E_Battle_Heal_Triggered = 49,
    E_Battle_DisableAttack = 50,
    E_Welfare_Updated = 51,
    E_WelfarePlan_Updated = 52,
    E_SettingData_Updated = 53,
    E_GuideTaskData_Updated = 54,
    E_GuideTaskConfigData_Updated = 55,
    E_MaterialGear_Selected = 56,
    E_SystemUnlock_Updated = 57,
    E_FashionDesign_FinishTipShow = 58,
    E_FashionDesign_FinishTipHide = 59,
    E_TaskData_Updated = 60,
    E_Rebuild_Completed = 61,
    E_RebuildData_Updated = 62,
};

// One more than the last number, since the values start at 0 and have no gaps: 62 + 1 = 63. An
// event appended as 63 raises this to 64. Casting an integer to E_EventType gives a named event
// just when it is at least 0 and below this count.
inline constexpr int32_t E_EventType_Count = 63;

// The event's member name ("E_AllData_Updated"); "E_EventType(?)" outside the table.
const char* ToString(E_EventType eventName);
// The one payload kind the event is raised and heard with.
EventPayloadKind PayloadKindOf(E_EventType eventName);
