#pragma once
// The game's central component once the main scene runs. Created on first
// access, it waits for the data store, attaches the research and HR-policy
// logic to its own object, creates the leaderboard client, the guide
// manager and the system-unlock manager, restores running HR policies,
// looks at the offline earnings of this launch and then reports ready to
// the main scene's entry, which opens the main screen only after that.
//
// Offline earnings are offered from the device clock at once and then
// confirmed, corrected or withdrawn against a network clock (the "Date"
// header of the sites in the settings). The offer's claim waits for that
// answer, so a clock moved forward earns nothing while a network clock can
// be reached.
//
// The time away is counted from "LastExitTime": written when the game
// pauses or quits, when the offline check of a launch has read it, and
// with every autosave, so a launch after a crash or a kill counts from the
// last moment the game ran and no stretch of time is paid twice. Each of
// those writes takes the best-known real time (the network clock once it
// has answered, whichever part of the game asked it), goes on from the
// moment found at the launch with the time played when the device clock is
// behind it, and never moves the stored moment backwards unless the network
// clock shows it to lie ahead.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "game/framework/SingletonAutoMono.h"

class ResearchLogic;
class HrPolicyLogic;

class GameManager : public SingletonAutoMono<GameManager> {
public:
    static constexpr const char* LAST_EXIT_TIME_KEY = "LastExitTime";
    static constexpr const char* LAST_NETWORK_TIME_KEY = "LastNetworkTime";
    static constexpr const char* NETWORK_SITES_SETTING = "networkTimeSites";
    static constexpr float NETWORK_TIMEOUT = 10.0f;
    // The start-up never waits longer than this for the data store; after
    // it, it logs an error and reports ready without its systems.
    static constexpr float DATA_WAIT_LIMIT = 10.0f;

    // Attached at start-up; the research panels read it.
    engine::Ref<ResearchLogic> researchLogic;
    engine::Ref<HrPolicyLogic> hrPolicyLogic;
    const float goldCoefficient = 0.1f;
    const float researchCoefficient = 0.1f;
    const float minOfflineTime = 120.0f;
    const float maxOfflineTime = 43200.0f;
    const float maxTimeDiffAllowed = 1200.0f;

    bool IsGuideSystemReady() const { return isGuideSystemReady; }
    void ShowStoryPanel();

    void CheckOfflineRewardWithGuideCondition();
    // The offline check without the guide condition (nothing calls it).
    void CheckOfflineReward();

    // Seconds away as they count: never negative, never above the cap.
    float CalculateSafeOfflineTime(double seconds) const;
    std::pair<double, float> CalculateOfflineRewards(float seconds) const;
    double CalculateOfflineGoldReward(float seconds) const;
    float CalculateOfflineResearchReward(float seconds) const;
    // Gold per second with every unlocked product sold at its theoretical
    // price; always finite.
    double GetTheoreticalMaxMoneySpeed() const;
    bool DetectSimpleTimeCheat(float seconds) const { return seconds < 0; }

    void RecordExitTime();
    // Asks the sites in turn and hands the first network time to the
    // callback (0 when every site failed).
    engine::Routine GetNetworkTime(std::function<void(int64_t)> callback);
    engine::Routine ValidateWithNetworkTime(int64_t lastExitTime, int64_t currentTime);

    void ShowOfflineRewardPanel(double gold, float research, float seconds, bool cheatDetected);
    void UpdateOfflineRewardUI(double gold, float research, float seconds);
    void ShowCheatDetectedPanel();
    void UpdateUIForCheat();

    // Nothing starts it: the boot scene waits for the ad service itself.
    engine::Routine InitializeAdSystem();

    // Whether the offer of this launch may be claimed: false from the
    // device-clock offer until the network check has answered.
    bool IsOfflineRewardSettled() const { return !awaitingNetworkCheck_; }
    // Whether the offline check of this launch has run.
    bool HasCheckedOffline() const { return offlineChecked_; }

    engine::Routine ReadinessRoutine();
    engine::Routine GuideRoutine();

    ~GameManager() override;

protected:
    void SingletonAwake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void StartOfflineCheck();
    void AttachSystems();
    void LinkMainScreen();
    void SettleOffer();
    // Never earlier than the exit time already stored; returns what is stored.
    int64_t StoreExitTime(int64_t seconds);
    bool OfferDismissed() const;

    bool isGuideSystemReady = false;
    bool offlineChecked_ = false;
    bool offerShown_ = false;
    bool awaitingNetworkCheck_ = false;
    // Renewing "LastExitTime" with the autosave starts once the offline
    // check has read it (or found it should not run).
    bool trackingExitTime_ = false;
    float sinceExitTimeWritten_ = 0;
};
