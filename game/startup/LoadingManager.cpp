/*
 * Takes the player from the login panel to the main scene through routines on the main loop.
 * Account requests become tasks that the login routines await; once an account is found, the
 * compliance check is handed to the SDK front, whose answer returns through the two callbacks
 * registered at start. A passed check calls StartLoadingProcess, which starts the bar and, after a
 * delay, LoadingRoutine with its stages. Stages return no value: a failing one calls
 * ShowLoadError, which sets hasLoadingFailed, and LoadingRoutine reads that flag after the archive
 * and data stages. Update moves the bar by the clock alone, so it shows time passed and not work
 * done.
 */
#include "game/startup/LoadingManager.h"

#include <fcntl.h>

#include <cerrno>
#include <exception>
#include <functional>

#include <algorithm>

#include "engine/assets/AssetArchive.h"
#include "engine/core/Application.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileOps.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Slider.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABMgr.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/JsonMgr.h"
#include "game/panels/common/PanelFields.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"
#include "game/services/GameSDKManager.h"
#include "game/services/GiftCodeManager.h"
#include "sdk/platform/DisplayName.h"
#include "sdk/platform/PlatformSdk.h"

namespace {

// A reference that is unset or whose object is gone is skipped, so callers need no test of their
// own for optional scene objects.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

// An account request that cannot even be made counts as a failed one.
sdk::platform::AccountTaskPtr Request(const std::function<sdk::platform::AccountTaskPtr()>& call) {
    sdk::platform::AccountTaskPtr task;
    try {
        task = call();
    } catch (const std::exception& e) {
        task.reset();
        // The SDK will never finish a task it did not hand out, so this one is completed here;
        // otherwise the routine awaiting it would never get to look at its failed flag.
        auto failed = std::make_shared<sdk::platform::AccountTask>();
        failed->failed = true;
        failed->error = e.what();
        failed->Complete();
        return failed;
    }
    // A null answer becomes a failed task as well. Callers therefore await and dereference the
    // result without testing the pointer.
    if (!task) {
        task = std::make_shared<sdk::platform::AccountTask>();
        task->failed = true;
        task->error = "no answer";
        task->Complete();
    }
    return task;
}

// Asks the SDK anew on each call instead of keeping an account. One login passes through here more
// than once, and each answer has to be tested separately because the account may have gone in
// between.
sdk::platform::AccountTaskPtr CurrentAccount() {
    return Request([] { return GameSDKManager::Instance()->Sdk().GetCurrentAccount(); });
}

// Whether the save cannot be read because this user may not open it: the
// player is told to look at the file's permissions rather than the disk.
bool SaveOpenRefused() {
    const std::string path = JsonMgr::DataFilePath(GameSaveData::kFileName).string();
    const engine::FileOps& ops = engine::FileOps::Current();
    // Opens the file only to learn the error code and reads nothing. O_NONBLOCK keeps the open
    // from hanging if the path turns out to be a pipe, and O_NOCTTY keeps a terminal there from
    // becoming the controlling one.
    const int fd = ops.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd >= 0) {
        ops.close(fd);
        return false;
    }
    // errno still belongs to the failed open because no call stands between them; keep it so.
    // Other errors, such as ENOENT for a missing file, give false and lead to the disk wording.
    return errno == EACCES || errno == EPERM;
}

// Meaningful only after the task has been awaited. A task that succeeded but carries no account
// counts as not logged in, just like a failed one.
bool HasAccount(const sdk::platform::AccountTaskPtr& task) { return !task->failed && task->account.has_value(); }

// An exception from the SDK is logged and goes no further, so callers still carry out the steps
// that bring the login button back.
void LogOut() {
    try {
        GameSDKManager::Instance()->Sdk().Logout();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[LoadingManager] 登出失败: ") + e.what());
    }
}

}  // namespace

// Maps a scene field name to its member and returns whether the value was taken. A duration given
// as something other than a number falls through to the base class, leaving the default in place.
bool LoadingManager::SetField(const std::string& name, const engine::FieldValue& value) {
    if (name == "loginPanel") return panelfields::SetRef(loginPanel, value);
    if (name == "loginButton") return panelfields::SetRef(loginButton, value);
    if (name == "userTip") return panelfields::SetRef(userTip, value);
    if (name == "userTipText") return panelfields::SetRef(userTipText, value);
    if (name == "accountNote") return panelfields::SetRef(accountNote, value);
    if (name == "ageRangeRestrictTip") return panelfields::SetRef(ageRangeRestrictTip, value);
    if (name == "networkOrClientError") return panelfields::SetRef(networkOrClientError, value);
    if (name == "ageRestrictSwitchAccountButton") return panelfields::SetRef(ageRestrictSwitchAccountButton, value);
    if (name == "retryButton") return panelfields::SetRef(retryButton, value);
    if (name == "exitButton") return panelfields::SetRef(exitButton, value);
    if (name == "loadingPanel") return panelfields::SetRef(loadingPanel, value);
    if (name == "progressBar") return panelfields::SetRef(progressBar, value);
    if (name == "progressText") return panelfields::SetRef(progressText, value);
    if (name == "loadErrorTip") return panelfields::SetRef(loadErrorTip, value);
    if (name == "loadErrorText") return panelfields::SetRef(loadErrorText, value);
    if (name == "loadRetryButton") return panelfields::SetRef(loadRetryButton, value);
    if (name == "loadExitButton") return panelfields::SetRef(loadExitButton, value);
    if (name == "progressBarDuration" && value.IsNumber()) {
        progressBarDuration = value.AsFloat();
        return true;
    }
    if (name == "loadingDelayTime" && value.IsNumber()) {
        loadingDelayTime = value.AsFloat();
        return true;
    }
    if (name == "loadingDoneTime" && value.IsNumber()) {
        loadingDoneTime = value.AsFloat();
        return true;
    }
    return Behaviour::SetField(name, value);
}

void LoadingManager::Awake() {
    SetActive(loadingPanel, false);
    SetActive(loadErrorTip, false);
    // Set without notifying, so that resetting the bar does not reach listeners as if the player
    // had moved it.
    if (engine::Slider* bar = progressBar.Get()) bar->SetValueWithoutNotify(0);
    SetActive(loginPanel, true);
}

void LoadingManager::Start() {
    InitializeTapTapChannel();
    // Said at once, before the login: a game in such a folder could never be saved.
    CheckDataFolder();
}

// Unregistering builds the callbacks again from the same object and method as in
// InitializeTapTapChannel, so the two places must be changed together. The front may already be
// gone at shutdown, hence the null test.
void LoadingManager::OnDestroy() {
    GameSDKManager* front = GameSDKManager::Instance();
    if (!front) return;
    front->UnRegisterListener(engine::Callback<int>::Make(this, &LoadingManager::HandleAntiAddictionError));
    front->UnRegisterLoginCompleteCallback(engine::Callback<>::Make(this, &LoadingManager::StartLoadingProcess));
}

void LoadingManager::InitializeTapTapChannel() {
    if (engine::GameObject* panel = loginPanel.Get()) {
        panel->SetActive(true);
        engine::Log::Info("[LoadingManager] TapTap登录面板已显示");
    } else {
        engine::Log::Error("[LoadingManager] loginPanel 引用为空！");
    }
    SetupTapTapButtons();
    GameSDKManager* front = GameSDKManager::Instance();
    front->InitSDK();
    // Both callbacks are registered before the login check starts, since that check can lead
    // straight to a compliance request whose answer arrives through them.
    front->RegisterListener(engine::Callback<int>::Make(this, &LoadingManager::HandleAntiAddictionError));
    front->RegisterLoginCompleteCallback(engine::Callback<>::Make(this, &LoadingManager::StartLoadingProcess));
    engine::StartRoutine(this, CheckTapTapLoginStatus());
}

void LoadingManager::SetupTapTapButtons() {
    // Clearing the listeners first means that wiring again does not make one click run its handler
    // twice. It also drops listeners added elsewhere, so other code should attach its own after
    // this has run.
    auto wire = [](engine::Button* button, engine::Callback<> handler) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(handler);
    };
    // The login button is held as a plain object, so its Button component has to be looked up; the
    // other buttons are referenced directly.
    wire(GetTapTapComponent<engine::Button>("loginButton"),
         engine::Callback<>::Make(this, &LoadingManager::OnTapLoginButtonClick));
    wire(ageRestrictSwitchAccountButton.Get(),
         engine::Callback<>::Make(this, &LoadingManager::OnSwitchAccountForRestrict));
    wire(retryButton.Get(), engine::Callback<>::Make(this, &LoadingManager::OnRetryAntiaddiction));
    wire(exitButton.Get(), engine::Callback<>::Make(this, &LoadingManager::OnExit));
    wire(loadRetryButton.Get(), engine::Callback<>::Make(this, &LoadingManager::OnRetryLoading));
    wire(loadExitButton.Get(), engine::Callback<>::Make(this, &LoadingManager::OnExitAfterLoadError));
}

// A failed query is logged and then treated like a missing account: the player gets the login
// button and no compliance check starts.
engine::Routine LoadingManager::CheckTapTapLoginStatus() {
    sdk::platform::AccountTaskPtr task = CurrentAccount();
    co_await task;
    if (task->failed)
        engine::Log::Error("[LoadingManager] 检查TapTap登录状态时出现异常: " + task->error);
    const bool known = HasAccount(task);
    engine::Log::Info(std::string("[LoadingManager] TapTap登录状态检查完成，account: ") + (known ? "已登录" : "未登录"));
    co_await SwitchLoginState(known);
    if (known) co_await StartCheckCompliance();
}

void LoadingManager::OnTapLoginButtonClick() { engine::StartRoutine(this, TapLogin()); }

engine::Routine LoadingManager::TapLogin() {
    sdk::platform::AccountTaskPtr task = Request(
        [] { return GameSDKManager::Instance()->Sdk().LoginWithScopes({"public_profile"}); });
    co_await task;
    // A cancelled or failed login says nothing: the login button stays.
    if (!HasAccount(task)) co_return;
    if (!task->warning.empty()) {
        engine::Log::Warning("[LoadingManager] " + task->warning);
        if (engine::RichText* note = accountNote.Get()) {
            // Escaped because the warning comes from the SDK and the label reads markup; a tag in
            // it would otherwise change how the note looks.
            note->SetText(engine::RichTextParser::Escape(task->warning));
            note->gameObject()->SetActive(true);
        }
    }
    co_await SwitchLoginState(true);
    co_await StartCheckCompliance();
}

// For a logged-in player the greeting replaces the button before the name is known. If the account
// query then fails, the tip stays up with whatever text the label already had.
engine::Routine LoadingManager::SwitchLoginState(bool logged) {
    if (!logged) {
        SetActive(userTip, false);
        SetActive(loginButton, true);
        co_return;
    }
    SetActive(userTip, true);
    SetActive(loginButton, false);
    sdk::platform::AccountTaskPtr task = CurrentAccount();
    co_await task;
    if (!HasAccount(task)) co_return;
    // The display name is the player's own text: it shows literally, without
    // control characters and no longer than a name.
    if (engine::RichText* label = userTipText.Get())
        label->SetText(engine::RichTextParser::Escape(sdk::platform::DisplayName::Clean(task->account->name)) +
                       " 欢迎回来");
}

// Returns once the check has been requested, not once it is decided; the outcome comes through
// HandleAntiAddictionError or StartLoadingProcess. Without an account there is no unionId to
// check, so the player is logged out and sent back to the login button.
engine::Routine LoadingManager::StartCheckCompliance() {
    sdk::platform::AccountTaskPtr task = CurrentAccount();
    co_await task;
    if (HasAccount(task)) {
        GameSDKManager::Instance()->StartCheckCompliance(task->account->unionId);
        co_return;
    }
    LogOut();
    co_await SwitchLoginState(false);
}

void LoadingManager::HandleAntiAddictionError(int type) {
    switch (type) {
        case GameSDKManager::EVENT_TYPE_AGE_RESTRICT:
            SetActive(ageRangeRestrictTip, true);
            break;
        case GameSDKManager::EVENT_TYPE_NETWORK_ERROR:
            SetActive(networkOrClientError, true);
            break;
        case GameSDKManager::EVENT_TYPE_LOGGED_OUT:
            // Started as a routine of its own because this listener is a plain function and cannot
            // await.
            engine::StartRoutine(this, SwitchLoginState(false));
            break;
        default:
            break;
    }
}

void LoadingManager::OnSwitchAccount() {
    LogOut();
    GameSDKManager::Instance()->ExitCheckCompliance();
    engine::StartRoutine(this, SwitchLoginState(false));
    // Cleared so that the next account's passed check can release loading; with the flag still
    // set, StartLoadingProcess would return at once.
    isLoginCompleted = false;
}

void LoadingManager::OnSwitchAccountForRestrict() {
    OnSwitchAccount();
    SetActive(ageRangeRestrictTip, false);
}

void LoadingManager::OnRetryAntiaddiction() {
    SetActive(networkOrClientError, false);
    // Only the compliance check is repeated, not the login; if the account is gone by now,
    // StartCheckCompliance itself goes back to the login button.
    engine::StartRoutine(this, StartCheckCompliance());
}

void LoadingManager::OnExit() { engine::Application::Quit(); }

void LoadingManager::StartLoadingProcess() {
    if (isLoginCompleted) return;
    // Set before anything is started, so a second login-complete call finds it and does not begin
    // another loading run.
    isLoginCompleted = true;
    SetActive(loadingPanel, true);
    progressBarStartTime = static_cast<float>(engine::Time::UnscaledTotalTime());
    isProgressBarAnimating = true;
    // The delay does not wait for the loading it starts.
    engine::StartRoutine(this, DelayedLoading());
    if (onLoadingReleased) onLoadingReleased();
}

engine::Routine LoadingManager::DelayedLoading() {
    if (loadingDelayTime > 0) co_await engine::WaitSeconds(loadingDelayTime);
    // The handle is filled only after the delay. OnRetryLoading uses it to tell whether a run is
    // still going.
    loadingRoutine_ = engine::StartRoutine(this, LoadingRoutine());
}

void LoadingManager::UpdateLoadingText(const std::string& text) {
    if (engine::RichText* label = progressText.Get()) label->SetText(text);
}

void LoadingManager::Update() {
    // The finishing run takes precedence and returns early, so the timed animation below cannot
    // write a second, lower value in the same frame.
    if (isProgressBarFinishing) {
        // Full by three quarters of the caption's time, so the last frames
        // drawn before the switch show it full.
        const double elapsed = engine::Time::UnscaledTotalTime() - progressBarFinishStart;
        const double span = 0.75 * loadingDoneTime;
        // With loadingDoneTime 0.2 the span is 0.15 s. A bar that stood at 0.25 is, 0.075 s later,
        // at t = 0.5 and shows 0.25 + 0.75 * 0.5 = 0.625. A span of zero gives 1 at once and
        // avoids the division.
        const float t = span > 0 ? std::clamp(static_cast<float>(elapsed / span), 0.0f, 1.0f) : 1.0f;
        if (engine::Slider* bar = progressBar.Get())
            bar->SetValueWithoutNotify(progressBarFinishFrom + (1.0f - progressBarFinishFrom) * t);
        return;
    }
    if (!isProgressBarAnimating || !isLoginCompleted) return;
    // Unscaled time keeps the bar moving whatever the game's time scale is. With a duration of 4,
    // one second after the start shows 0.25, and from four seconds on the clamp holds it at 1.
    const double elapsed = engine::Time::UnscaledTotalTime() - progressBarStartTime;
    const float value =
        progressBarDuration > 0 ? std::clamp(static_cast<float>(elapsed / progressBarDuration), 0.0f, 1.0f) : 1.0f;
    if (engine::Slider* bar = progressBar.Get()) bar->SetValueWithoutNotify(value);
    if (value >= 1.0f) isProgressBarAnimating = false;
}

engine::Routine LoadingManager::LoadingRoutine() {
    // Forgets a failure left by the folder check in Start. That is sound because LoadDataStage
    // examines the folder again before any data is loaded.
    hasLoadingFailed = false;
    co_await LoadArchivesStage();
    // Without its archives the main scene could not show a single panel:
    // loading stops on the error tip instead of pretending to be done.
    if (hasLoadingFailed) co_return;
    co_await LoadDataStage();
    if (hasLoadingFailed) co_return;
    co_await InitAudioStage();
    co_await InitAdsStage();
    co_await LoadingDoneStage();
    engine::SceneManager::LoadScene(MAIN_SCENE);
}

engine::Routine LoadingManager::LoadArchivesStage() {
    UpdateLoadingText("正在初始化绮裳纪元...");
    ABMgr* archives = ABMgr::Instance();
    if (!archives) {
        ShowLoadError("资源管理器不可用");
        co_return;
    }
    co_await archives->Initialize();
    // Initialize reports nothing itself, so success is read from the manager afterwards. The tests
    // below go from the main archive to the ui archive and end with a general message, so the tip
    // names the first cause that applies.
    if (archives->IsInitialized()) co_return;
    // The archive loader has logged which file failed; the tip names it too.
    if (!engine::AssetArchive::IsLoaded(ABMgr::MainName))
        ShowLoadError(std::string("主资源包 ") + ABMgr::MainName + " 无法打开或缺少清单");
    else if (!archives->HasOpenArchive("ui"))
        ShowLoadError("界面资源包 ui 无法打开");
    else
        ShowLoadError("资源包初始化未完成");
}

// Beyond showing the tip, this is how a stage stops the loading, so a stage should return right
// after calling it. The bar freezes where it stands. The reason is escaped but the advice is not:
// pass only fixed text as advice, since markup in it would take effect.
void LoadingManager::ShowLoadError(const std::string& reason, const std::string& advice) {
    hasLoadingFailed = true;
    isProgressBarAnimating = false;
    UpdateLoadingText("资源加载失败");
    engine::Log::Error("[LoadingManager] 资源加载失败: " + reason);
    if (engine::RichText* label = loadErrorText.Get())
        label->SetText(engine::RichTextParser::Escape(reason) + "\n" + advice);
    SetActive(loadErrorTip, true);
}

// Called at start, on a retry before login and again in LoadDataStage, because the folder can
// change while the player logs in. A false result has already raised the tip and set
// hasLoadingFailed, so callers need only return.
bool LoadingManager::CheckDataFolder() {
    const std::string problem = engine::DataFolderProblem(engine::Application::PersistentDataPath());
    if (problem.empty()) return true;
    // The path goes to the log; the player reads what is wrong and what to do.
    engine::Log::Error("[LoadingManager] 数据文件夹无法使用: " + problem);
    ShowLoadError("数据文件夹无法使用，游戏进度无法保存", "请检查数据文件夹（或用 --data-dir 指定一个文件夹）后重试");
    return false;
}

void LoadingManager::OnRetryLoading() {
    // A click counts only after a failure and once the failed run has ended, so two runs never
    // overlap. A quick second click finds hasLoadingFailed already cleared.
    if (!hasLoadingFailed || loadingRoutine_.IsRunning()) return;
    SetActive(loadErrorTip, false);
    hasLoadingFailed = false;
    if (!isLoginCompleted) {
        // The tip came up before loading was released: only the folder is
        // looked at again, and the login goes on as before.
        CheckDataFolder();
        return;
    }
    progressBarStartTime = static_cast<float>(engine::Time::UnscaledTotalTime());
    isProgressBarAnimating = true;
    // A retry goes through every stage from the archives on, without the initial delay and with
    // the bar's clock set back to now.
    loadingRoutine_ = engine::StartRoutine(this, LoadingRoutine());
}

void LoadingManager::OnExitAfterLoadError() { engine::Application::Quit(); }

engine::Routine LoadingManager::LoadDataStage() {
    UpdateLoadingText("时装设计中...");
    // Nothing is loaded into a game that could never be saved.
    if (!CheckDataFolder()) co_return;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    if (!store) co_return;
    // A save the system failed to read is not damaged: starting a new game
    // would set it aside and the next launch would find the new one. The
    // player tries again (or leaves) instead.
    if (!store->IsInitialized()) {
        // Tested before InitializeData, while the store has not touched the file. A store that is
        // already initialized skips this, as its save has been dealt with.
        if (const std::string fault = SaveLoadDatas::SaveFileReadFault(); !fault.empty()) {
            ShowSaveReadError(fault, SaveOpenRefused());
            co_return;
        }
    }
    // Loading ends by filling the gift-code manager.
    GiftCodeManager::InstallDataStoreStarter();
    store->InitializeData();
    // Held as a reference because the wait below spans frames: if the store is destroyed
    // meanwhile, the loop ends instead of calling into a dead object.
    engine::Ref<SaveLoadDatas> held(store);
    while (held && !held->IsInitialized()) co_await engine::NextFrame();
    // Read well a moment ago, failed now: this run keeps off the file, and
    // only a new start can read it again.
    if (held && held->SaveCouldNotBeReadNow())
        ShowLoadError("存档暂时无法读取", "存档保持原样，请退出后重新启动游戏");
}

void LoadingManager::ShowSaveReadError(const std::string& reason, bool noPermission) {
    // The system's reason goes to the log; the player reads what to do.
    engine::Log::Error("[LoadingManager] 存档暂时无法读取: " + reason);
    if (noPermission)
        ShowLoadError("存档暂时无法读取（没有读取权限）", "存档保持原样，请检查存档文件的权限后重试");
    else
        ShowLoadError("存档暂时无法读取（磁盘读取错误）", "存档保持原样，请稍后重试");
}

engine::Routine LoadingManager::InitAudioStage() {
    UpdateLoadingText("时装设计中...");
    GameAudioMgr* audio = GameAudioMgr::Instance();
    if (audio) audio->InitializeFromSettings();
    co_await engine::NextFrame();
    // Fetched again because a frame has passed since the first lookup and the manager may have
    // gone. Without one, the stage just lets its frames pass and loading goes on silently.
    if (GameAudioMgr* again = GameAudioMgr::Instance()) again->PlayBGM(GameAudioMgr::BGMType::Common, true);
    co_await engine::NextFrame();
}

engine::Routine LoadingManager::InitAdsStage() {
    UpdateLoadingText("绮裳纪元构建中...");
    AdManager* ads = AdManager::Instance();
    // The manager may not exist yet when this stage begins, so it is looked up every tenth of a
    // second until it does.
    while (!ads) {
        co_await engine::WaitSeconds(0.1f);
        ads = AdManager::Instance();
    }
    co_await ads->WaitForSDKInitialization();
    engine::Log::Info("[LoadingManager] 广告系统预初始化完成");
}

engine::Routine LoadingManager::LoadingDoneStage() {
    UpdateLoadingText("加载完成");
    // A bar left at a fifth would say loading stopped there: it fills
    // during the caption instead, and the scene changes with it full.
    engine::Slider* bar = progressBar.Get();
    isProgressBarAnimating = false;
    isProgressBarFinishing = true;
    // Taken before the wait, since Update interpolates from this value to 1. A missing bar counts
    // as 0, which does no harm because nothing is drawn.
    progressBarFinishFrom = bar ? bar->value() : 0.0f;
    progressBarFinishStart = engine::Time::UnscaledTotalTime();
    if (loadingDoneTime > 0) co_await engine::WaitSeconds(loadingDoneTime);
    isProgressBarFinishing = false;
    // Frames may fall so that Update never draws the last step, and with a loadingDoneTime of zero
    // it does not run at all in between; this makes the bar full in either case. The slider is
    // looked up again because it may have been destroyed during the wait.
    if (engine::Slider* still = progressBar.Get()) still->SetValueWithoutNotify(1.0f);
}

void LoadingManager::SetTapTapComponentActive(const std::string& componentName, bool active) {
    if (componentName == "loginPanel") SetActive(loginPanel, active);
    else if (componentName == "loginButton") SetActive(loginButton, active);
    else if (componentName == "userTip") SetActive(userTip, active);
    else if (componentName == "ageRangeRestrictTip") SetActive(ageRangeRestrictTip, active);
    else if (componentName == "networkOrClientError") SetActive(networkOrClientError, active);
}

// Backs the GetTapTapComponent template. "loginButton" gives the stored object itself, the other
// names give the object their button sits on, and an unknown name or an unset reference gives
// null.
engine::GameObject* LoadingManager::TapTapObject(const std::string& componentName) const {
    if (componentName == "loginButton") return loginButton.Get();
    const engine::Button* button = nullptr;
    if (componentName == "ageRestrictSwitchAccountButton") button = ageRestrictSwitchAccountButton.Get();
    else if (componentName == "retryButton") button = retryButton.Get();
    else if (componentName == "exitButton") button = exitButton.Get();
    return button ? button->gameObject() : nullptr;
}
