#pragma once
// One skill of one side in one battle: the skill record plus the state that
// changes during the fight (ready, active, cooling down) and its timers.
#include <cstdint>
#include <string>

#include "game/data/config/SkillData.h"

namespace SkillSystem {

using ::E_EffectTarget;
using ::E_EffectType;
using ::E_SkillType;
using ::E_TriggerCondition;
using ::SkillData;
using ::SkillEffect;

enum class E_SkillState : int32_t {
    Ready = 0,
    Active = 1,
    Cooldown = 2,
    Expired = 3,  // never entered; it only has a status text
};

// The value domain of a cloth-type damage filter.
enum class E_ItemType : int32_t {
    None = 0,
    ClothType1, ClothType2, ClothType3, ClothType4, ClothType5, ClothType6,
    ClothType7, ClothType8, ClothType9, ClothType10, ClothType11, ClothType12,
};

class SkillInstance {
public:
    // Ready, with the record's duration ahead and no cooldown.
    SkillInstance(const SkillData* skillData, bool belongsToEnemy);

    const SkillData* data;  // the catalogue's record, shared
    E_SkillState state = E_SkillState::Ready;
    float remainingDuration = 0;
    float remainingCooldown = 0;
    bool hasTriggered = false;        // set at every activation; once-only triggers need it false
    float timeSinceLastTrigger = 0;   // towards the next periodic firing
    bool isEnemySkill = false;
    // Whether the effects of the latest firing are still in force. A skill's
    // effects are taken away (and the end announced) once, whichever comes
    // first of its temporary countdown and the end of its active time.
    bool effectsInForce = false;

    int32_t SkillID() const { return data->id; }
    const std::string& SkillName() const { return data->name; }
    bool IsActive() const { return state == E_SkillState::Active; }
    bool isOnCooldown() const { return state == E_SkillState::Cooldown; }

    // From Ready only: Active, triggered, the duration ahead. True when it was Ready.
    bool Activate();
    // Advances the timers; true while the instance stays active.
    bool Update(float deltaTime);
    void Reset();
    std::string GetStatusText() const;
};

}  // namespace SkillSystem
