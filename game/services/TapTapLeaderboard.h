#pragma once
// The leaderboard client: it readies the platform's leaderboards lazily on
// first use, reports how far the player has come in the battle mode (chapter
// × 1000 + position of the furthest defeated rival, 1001 with none) to both
// boards in one call, and opens a board's page. Results are only logged.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/framework/SingletonAutoMono.h"
#include "sdk/platform/PlatformSdk.h"

class EnemyData;

class TapTapLeaderboard : public SingletonAutoMono<TapTapLeaderboard> {
public:
    static constexpr const char* COLLECTION = "public";
    // The local stand-in's boards, for when neither settings file names a
    // usable one.
    static constexpr const char* BUILT_IN_LEADERBOARD_MAIN = "cclocalboardmain01";
    static constexpr const char* BUILT_IN_LEADERBOARD_SECOND = "cclocalboardside01";

    class LeaderboardGlobalCallback : public sdk::platform::LeaderboardCallback {
    public:
        void OnLeaderboardResult(int code, const std::string& message) override;
    };
    class LeaderboardSubmitCallback : public sdk::platform::SubmitScoresCallback {
    public:
        explicit LeaderboardSubmitCallback(std::string mainBoardId) : mainBoardId_(std::move(mainBoardId)) {}
        void OnSuccess(const sdk::platform::SubmitScoresResponse& response) override;
        void OnFailure(int code, const std::string& message) override;

    private:
        std::string mainBoardId_;
    };

    bool IsInitialized() const { return isInitialized; }
    bool IsInitializing() const { return isInitializing; }

    void SubmitPlayerProgress();
    void OpenLeaderboard();
    void OpenLeaderboard(const std::string& leaderboardId);
    void OpenSecondLeaderboard();
    // Prepares the initialisation without starting it: it has no effect.
    void Initialize();

    float CalculatePlayerProgress();
    float ConvertEnemyNameToProgress(const std::string& enemyName);
    int GetEnemyPositionInChapter(const EnemyData& enemy);

    engine::Routine EnsureInitialized();
    engine::Routine SimpleInitialize();
    engine::Routine SubmitRoutine();
    engine::Routine OpenRoutine(std::string leaderboardId);

    const std::string& LEADERBOARD_ID_1() const { return leaderboardId1_; }
    const std::string& LEADERBOARD_ID_2() const { return leaderboardId2_; }

protected:
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    std::string leaderboardId1_;
    std::string leaderboardId2_;
    bool isInitialized = false;
    bool isInitializing = false;
    std::shared_ptr<LeaderboardGlobalCallback> globalCallback_;
};
