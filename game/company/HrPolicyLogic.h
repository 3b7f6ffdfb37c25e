#pragma once
// The company's human-resources rules: the welfare value and the welfare
// plan, dismissal of idle employees, the purchase of company areas, and the
// HR policies, of which one at a time is in force. Cohesion, which grows
// every game day with the welfare value, pays for policy upgrades.
//
// Two instances work on the same records (the game manager's, which
// restores the policies at start-up, and the HR popup's). What a policy has
// changed is therefore kept once for the whole game, not per instance:
//
// - A policy is in force, exactly once, from the moment it is published for
//   as long as it is owned; its switching cooldown only decides when another
//   may be published.
// - Policies 1, 3, 4, 5, 6 and 7 change stored values (wage costs, the
//   production speed multiplier, sell-line speeds, training times). The
//   first change of a policy remembers the values it started from, and
//   taking it off puts exactly those back, so publishing, upgrading and
//   switching away any number of times never drifts through rounding.
//   These values (all but the production multiplier) come from the tables
//   at every load, so at start-up every owned policy is applied again; the
//   production multiplier is saved with its policy in it and is only
//   adopted.
// - Policies 2, 8, 9 and 10 are read by the records themselves while owned
//   (design time, stock caps, research speed and cap); their handlers change
//   no stored value, so nothing counts twice.
// - A policy value that would make a factor of zero or below (1 − b with
//   b ≥ 1) is refused by the content validator; should one reach a running
//   game, its effect is skipped with an error line.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class CompanyPeopleLimit;
class PolicyData;

class HrPolicyLogic : public engine::Behaviour {
public:
    // ---- welfare and cohesion ----
    float GetCurrentWelfareValue();
    // The value clamped to [WelfareMin, WelfareMax]; sets the cohesion speed.
    void SetWelfareValue(float value);
    void UpdateCohesionSpeed();
    // A plan of WelfareIntervalTime game days on the game clock.
    void StartWelfarePlan();
    bool IsWelfarePlanActive();
    float GetWelfarePlanRemainingTime();
    // Welfare value, cohesion speed, cohesion and cohesion limit.
    std::array<float, 4> GetWelfareValues();
    void TriggerWelfareUpdateEvent();
    void SaveWelfareState() { UpdateCohesionSpeed(); }

    // ---- dismissal and company areas ----
    double CalculateDismissCost();
    bool TryDismiss();
    void SelectCompanyArea(CompanyPeopleLimit* area) { selectedArea = area; }
    CompanyPeopleLimit* GetSelectedArea() const { return selectedArea; }
    bool TryBuySelectedArea();
    void ApplyCompanyAreaBuffs(const CompanyPeopleLimit& area);
    std::string GetBuffDescription(const CompanyPeopleLimit* area) const;

    // ---- policies ----
    // Applies or takes off one policy's effect (see above).
    void HandlePolicyEffect(PolicyData* policy, bool isActivate, float buffValue);
    // Raises a policy's level for cohesion; refused at level 5, for a price
    // below 0 or above the cohesion owned.
    bool UpgradePolicy(PolicyData* policy, int32_t requiredCohesion);
    // At start-up: every owned policy in force again, and its switching
    // cooldown counting on from what was left.
    void RestoreActivePolicies();
    // Makes a policy the one in force: refused while any switching cooldown
    // runs. Takes the owned policy's effect off, applies the new one's,
    // starts its cooldown of policyIntervalTime game days, saves and raises
    // E_PolicyData_Updated.
    bool PublishPolicy(PolicyData* policy);
    // Whether a switching cooldown runs.
    static bool IsAnyPolicyCoolingDown();
    // Restarts the cooldown of the owned policy from its saved remainder
    // (the HR popup when shown, the start-up restore); nothing when it runs.
    static void ResumePolicyCooldown();
    // Writes the cooldown's remaining seconds into its policy and saves.
    static void SavePolicyCooldownState();
    // Writes them without saving: the autosave that follows carries them, so
    // a crash never restarts a nearly finished cooldown at its full length.
    static void WritePolicyCooldownRemaining();
    // Whether the cooldown's wall-clock timer runs (it is stopped while the
    // game is paused).
    static bool HasPolicyCooldownTimer();
    // Seconds left of the switching cooldown (the saved remainder while its
    // timer is stopped); 0 without one.
    static double PolicyCooldownRemaining();
    // What each policy does; each keeps the shared account of what it changed.
    void HandleFreePeopleCostPolicy(bool isActivate, float buffValue);
    void HandleProductionSpeedPolicy(bool isActivate, float buffValue);
    void HandleTransportSpeedPolicy(bool isActivate, float buffValue);
    void HandleSellSpeedPolicy(bool isActivate, float buffValue);
    void HandleAllPeopleCostPolicy(bool isActivate, float buffValue);
    void HandleTrainingTimePolicy(bool isActivate, float buffValue);
    void HandleInventoryLimitPolicy(bool isActivate, float buffValue);
    void HandleResearchSpeedPolicy(bool isActivate, float buffValue);
    void HandleResearchLimitPolicy(bool isActivate, float buffValue);

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void OnPolicyCooldownEnd();
    void ResearchPolicyChanged();

    CompanyPeopleLimit* selectedArea = nullptr;
};
