#pragma once
// The research economy: once research is activated, points grow every
// second up to the research limit; a draw of one of three tiers costs points
// that rise with every draw of that tier; a research ad boost multiplies the
// research speed for a number of minutes on a wall-clock timer that survives
// restarts. What a draw yields is the buff registry's and the research
// panels'; this only counts the draw and charges it.
//
// Every "stop and forget" of a timer removes it from its manager, so no
// paused timer is left behind.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/data/buff/ResearchType.h"

class ResearchLogic : public engine::Behaviour {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f;

    void ActivateResearchSystem();
    bool IsResearchSystemActivated();
    // One growth step (the growth timer's callback).
    void UpdateResearchPoint();
    // min(start + (draws + 1) × step, ceiling); 0 for an unknown tier.
    int32_t GetCurrentResearchCost(ResearchType type);
    // Counts and charges one draw; points never go below 0.
    void PerformResearch(ResearchType type);
    // A draw the player pays for: PerformResearch, saved at once, and
    // remembered as open (in the preferences, beside the save) until the
    // save that settles it is on disk, so that a quit or a kill at any
    // moment of the draw cannot lose what was paid. Returns the charge.
    int32_t PayForDraw(ResearchType type);
    // A re-roll of the open draw is about to pay `diamonds`: noted first, so
    // that a draw given back takes them back too (a draw cut short leaves
    // the player where they stood before it).
    void NoteReRollPaid(int32_t diamonds);
    // The open draw's card was picked (and saved with it): nothing is owed
    // once that save is on disk.
    void CloseOpenDraw();
    // Gives an open draw back (its count, its points up to the limit and
    // what its re-rolls paid) and saves; false when none is owed. A draw is
    // owed only while the save holds its charge and not yet its pick. Runs
    // at start-up, and when a paid draw's cards cannot be shown.
    bool RefundOpenDraw();
    // Whether a draw is open and not yet settled.
    bool HasOpenDraw();
    static constexpr const char* OPEN_DRAW_KEY = "ResearchOpenDraw";
    // A boost of `lastTimeMinutes` minutes; its strength is the ad record's.
    void ApplyAdBoost(float effectMultiplier, float lastTimeMinutes);
    void OnAdBoostTimeEnd();
    float GetRemainingBoostTime();
    static int64_t GetCurrentTimeMillis();
    void StartResearchTimer();
    void StopResearchTimer();
    void StopAdBoostTimer();
    void CheckAndRestoreAdBoost();

    int32_t ResearchTimerId() const { return researchTimerId; }
    int32_t AdBoostTimerId() const { return adBoostTimerId; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnBoostTick(double remaining);
    // The open draw is settled by the state as it is now: its note goes once
    // a save of this state is on disk.
    void SettleOpenDraw();
    void ForgetSettledDraw();
    uint64_t settledSave_ = 0;  // the save whose writing ends the note; 0: none
    int32_t researchTimerId = -1;
    int32_t adBoostTimerId = -1;
};
