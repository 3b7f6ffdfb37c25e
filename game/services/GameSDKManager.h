#pragma once
// The process-wide front of the store platform's SDK: it initialises the
// SDK, starts the age-compliance check and fans its answer out to the boot
// screen. A passed check sets HasCheckedCompliance, which the leaderboard's
// callers consult for as long as the game runs.
//
// The SDK answers a check on a thread of its own; the answer is handed to
// the main loop (the update hub's next frame) before anything reads or
// changes game state.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/framework/BaseManager.h"

namespace sdk::platform {
class PlatformSdk;
class LocalPlatformSdk;
}  // namespace sdk::platform
namespace sdk {
class MainLoopQueue;
}
class MonoMgr;

class GameSDKManager : public BaseManager<GameSDKManager> {
public:
    // The local stand-in's identifier and token, for when neither settings
    // file has a usable one.
    static constexpr const char* BUILT_IN_CLIENT_ID = "cclocal0standin001";
    static constexpr const char* BUILT_IN_CLIENT_TOKEN = "LocalStandInClientTokenForDesktopBuild01";
    static constexpr int EVENT_TYPE_AGE_RESTRICT = 1;
    static constexpr int EVENT_TYPE_NETWORK_ERROR = 2;
    // The check's answer logged the account out (the player left the check,
    // asked to switch accounts or closed the real-name step): the boot
    // screen goes back to its login button instead of greeting nobody.
    static constexpr int EVENT_TYPE_LOGGED_OUT = 3;

    void InitSDK();
    // Clears HasCheckedCompliance, then starts the SDK's check for the user.
    void StartCheckCompliance(const std::string& userIdentifier);
    // Ends the running check; an answer to it that has not been handled yet is dropped.
    void ExitCheckCompliance();

    void RegisterListener(const engine::Callback<int>& action);
    void UnRegisterListener(const engine::Callback<int>& action);
    void RegisterLoginCompleteCallback(const engine::Callback<>& callback);
    void UnRegisterLoginCompleteCallback(const engine::Callback<>& callback);

    bool HasCheckedCompliance() const { return hasCheckedCompliance; }
    bool HasInit() const { return hasInit; }

    // The compliance handler: one shared handler acting on the instance; runs
    // on the main loop.
    static void ComplianceCallback(int code, const std::string& errorMsg);

    sdk::platform::PlatformSdk& Sdk();
    // The local stand-in the game runs on (the only SDK of a desktop build).
    sdk::platform::LocalPlatformSdk* LocalSdk() { return sdk_.get(); }

    ~GameSDKManager() override;

private:
    friend class BaseManager<GameSDKManager>;
    GameSDKManager();
    void DrainMainLoop();

    std::string clientId;
    std::string clientToken;
    bool hasInit = false;
    bool hasCheckedCompliance = false;
    std::vector<engine::Callback<int>> restrictActionList;
    std::vector<engine::Callback<>> loginCompleteCallbackList;

    // Counts checks started and ended: an answer handed over for an earlier
    // one is dropped.
    std::atomic<uint64_t> checkGeneration_{0};
    std::shared_ptr<sdk::MainLoopQueue> mainLoop_;
    engine::Ref<MonoMgr> hub_;
    std::unique_ptr<sdk::platform::LocalPlatformSdk> sdk_;
};
