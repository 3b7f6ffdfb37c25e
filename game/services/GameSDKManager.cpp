/*
 * Connects the platform SDK's compliance check to two lists of game callbacks, one for a passed
 * check and one for restrictions. InitSDK has to succeed before StartCheckCompliance can be heard,
 * because it registers the handler that posts answers to mainLoop_. DrainMainLoop then runs each
 * posted answer, and ComplianceCallback turns its code into listener calls. checkGeneration_ ties
 * the two sides together: starting or ending a check changes it, which makes answers still in the
 * queue stale.
 */
#include "game/services/GameSDKManager.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/framework/GameSettings.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/util/TextFormat.h"
#include "sdk/common/MainLoopQueue.h"
#include "sdk/platform/LocalPlatformSdk.h"

using textformat::Fmt;

GameSDKManager::GameSDKManager() : mainLoop_(std::make_shared<sdk::MainLoopQueue>()) {
    GameSettings* settings = GameSettings::Instance();
    // Without an identifier the service never starts and the boot screen
    // waits for ever: an empty one falls back like any unusable setting.
    clientId = settings->GetNonEmptyString("tapTap.clientId", BUILT_IN_CLIENT_ID);
    clientToken = settings->GetNonEmptyString("tapTap.clientToken", BUILT_IN_CLIENT_TOKEN);

    sdk::platform::LocalPlatformOptions options;
    options.dataFolder = engine::Application::PersistentDataPath();
    options.displayName = settings->GetString("standIn.displayName");
    options.complianceCode = settings->GetInt("standIn.complianceCode", 500, 0, 99999);
    sdk_ = std::make_unique<sdk::platform::LocalPlatformSdk>(options);

    if (MonoMgr* hub = MonoMgr::Instance()) {
        hub_ = engine::Ref<MonoMgr>(hub);
        hub->AddUpdateListener(engine::Callback<>::Make(this, &GameSDKManager::DrainMainLoop));
    }
}

GameSDKManager::~GameSDKManager() {
    // The callback is built anew here, so removal relies on two callbacks of the same object and
    // method comparing equal.
    if (MonoMgr* hub = hub_.Get()) hub->RemoveUpdateListener(engine::Callback<>::Make(this, &GameSDKManager::DrainMainLoop));
    // The SDK's thread stops before the queue it hands answers to goes.
    sdk_.reset();
}

sdk::platform::PlatformSdk& GameSDKManager::Sdk() { return *sdk_; }

// The platform's answers are handled in the update pass of the manager hub.
void GameSDKManager::DrainMainLoop() { mainLoop_->Drain(); }

// Does its work once. hasInit is set only after both SDK calls return, so an exception leaves it
// false and a later call tries again from the start.
void GameSDKManager::InitSDK() {
    if (hasInit) {
        engine::Log::Info("[GameSDKManager] TapTap SDK已经初始化过了");
        return;
    }
    sdk::platform::CoreOptions core;
    core.clientId = clientId;
    core.clientToken = clientToken;
    core.enableLog = true;
    sdk::platform::ComplianceOptions compliance;
    compliance.showSwitchAccount = false;
    compliance.useAgeRange = true;

    engine::Log::Info("[GameSDKManager] 开始初始化TapTap SDK...");
    try {
        sdk_->Init(core, {compliance});
        // Called on the SDK's thread: only the hand-over happens there.
        std::weak_ptr<sdk::MainLoopQueue> queue = mainLoop_;
        // A plain pointer, unlike the weak queue: it stays valid because the destructor resets
        // sdk_ while the counter still exists.
        std::atomic<uint64_t>* generation = &checkGeneration_;
        sdk_->RegisterComplianceCallback([queue, generation](int code, const std::string& message) {
            // Read when the answer arrives, not when it is handled. An answer stamped 4 that is
            // still queued when a new check moves the counter to 5 is dropped by the comparison
            // below.
            const uint64_t askedIn = generation->load();
            if (auto q = queue.lock()) {
                q->Post([askedIn, code, message] {
                    GameSDKManager* self = GameSDKManager::Instance();
                    if (!self || self->checkGeneration_.load() != askedIn) {
                        engine::Log::Info(Fmt("[GameSDKManager] 已结束的合规认证的回调被忽略 - Code: {0}", code));
                        return;
                    }
                    ComplianceCallback(code, message);
                });
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameSDKManager] TapTap SDK初始化失败: ") + e.what());
        return;
    }
    hasInit = true;
    engine::Log::Info("[GameSDKManager] TapTap SDK初始化完成");
}

void GameSDKManager::StartCheckCompliance(const std::string& userIdentifier) {
    hasCheckedCompliance = false;
    // Advanced before the SDK is asked. The other way round, a quick answer could be stamped with
    // the old number and then be dropped as stale.
    ++checkGeneration_;
    try {
        sdk_->StartCompliance(userIdentifier);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameSDKManager] 启动合规认证失败: ") + e.what());
    }
}

// The counter moves first, so queued answers are dropped even if ExitCompliance throws.
// HasCheckedCompliance keeps its value.
void GameSDKManager::ExitCheckCompliance() {
    ++checkGeneration_;
    try {
        sdk_->ExitCompliance();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameSDKManager] 结束合规认证失败: ") + e.what());
    }
}

void GameSDKManager::RegisterListener(const engine::Callback<int>& action) { restrictActionList.push_back(action); }

// Removes the first equal entry only. Registration does not filter duplicates, so a callback
// registered twice needs two removals.
void GameSDKManager::UnRegisterListener(const engine::Callback<int>& action) {
    for (auto it = restrictActionList.begin(); it != restrictActionList.end(); ++it)
        if (*it == action) {
            restrictActionList.erase(it);
            return;
        }
}

void GameSDKManager::RegisterLoginCompleteCallback(const engine::Callback<>& callback) {
    loginCompleteCallbackList.push_back(callback);
}

void GameSDKManager::UnRegisterLoginCompleteCallback(const engine::Callback<>& callback) {
    for (auto it = loginCompleteCallbackList.begin(); it != loginCompleteCallbackList.end(); ++it)
        if (*it == callback) {
            loginCompleteCallbackList.erase(it);
            return;
        }
}

void GameSDKManager::ComplianceCallback(int code, const std::string& errorMsg) {
    GameSDKManager* self = Instance();
    if (!self) return;
    engine::Log::Info(Fmt("[GameSDKManager] 📋 收到合规认证回调 - Code: {0}, ErrorMsg: {1}", code, errorMsg));
    // Listeners may register or remove others while they run: they are
    // called from a copy.
    auto tellRestriction = [self](int type) {
        std::vector<engine::Callback<int>> listeners = self->restrictActionList;
        for (const auto& listener : listeners)
            if (listener.OwnerAlive()) listener(type);
    };
    // Code 500 alone marks the check as passed. Codes 1100 and 1200 reach the listeners as types 1
    // and 2, and the three logout codes all as type 3. Any other code is logged above and tells
    // nobody.
    switch (code) {
        case 500: {
            engine::Log::Info("[GameSDKManager] ✅ 合规认证通过，玩家未受限制");
            // Set before the callbacks run, so that one asking HasCheckedCompliance already gets
            // true.
            self->hasCheckedCompliance = true;
            engine::Log::Info("[GameSDKManager] 📊 TapTap SDK基础模块初始化完成，排行榜将在需要时懒加载");
            std::vector<engine::Callback<>> callbacks = self->loginCompleteCallbackList;
            // The logged number is the size of the copy and includes callbacks whose owner is
            // gone, which the loop then skips.
            engine::Log::Info(Fmt("[GameSDKManager] 📢 通知{0}个登录完成回调", static_cast<int>(callbacks.size())));
            for (const auto& callback : callbacks)
                if (callback.OwnerAlive()) callback();
            break;
        }
        case 1000:
        case 1001:
        case 9002:
            try {
                // Logging out comes before the listeners are told, so they run after the attempt.
                // A failure is only logged, and the listeners still hear of the logout.
                self->sdk_->Logout();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[GameSDKManager] 登出失败: ") + e.what());
            }
            engine::Log::Info("[GameSDKManager] 账号已登出，返回登录");
            tellRestriction(EVENT_TYPE_LOGGED_OUT);
            break;
        case 1100:
            tellRestriction(EVENT_TYPE_AGE_RESTRICT);
            break;
        case 1200:
            tellRestriction(EVENT_TYPE_NETWORK_ERROR);
            break;
        default:
            break;
    }
}
