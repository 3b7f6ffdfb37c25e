#pragma once
// The boot screen's component. This part is its login and compliance gate:
// before the first frame it shows the login panel, wires the login and tip
// buttons, initialises the platform SDK front and checks for a cached
// account; a known player is greeted and checked at once, anyone else logs
// in first. A passed check releases loading (StartLoadingProcess); an age
// restriction or a network error shows its tip; an answer that logged the
// account out returns to the login button.
//
// The screen's objects are set by the scene (or its template) through
// SetField; any of them may be missing, and is then skipped.
//
// Released, it shows the loading panel, runs the progress bar for a fixed
// time and, after a short delay, the five loading stages one after the
// other: the asset archives, the tables and the save, the audio, the ad
// service, and a last "done" caption; then it loads the main scene.
// An archive start-up that fails stops there: the caption stays
// "资源加载失败" and the load-error tip offers retry and exit, because a
// main scene without its archives could not show a single panel.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class RichText;
class Slider;
}  // namespace engine

class LoadingManager : public engine::Behaviour {
public:
    // ---- the login panel's objects ----
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::GameObject> loginButton;  // holds a button
    engine::Ref<engine::GameObject> userTip;
    engine::Ref<engine::RichText> userTipText;
    // What the player should know about the account given (hidden when nothing).
    engine::Ref<engine::RichText> accountNote;
    engine::Ref<engine::GameObject> ageRangeRestrictTip;
    engine::Ref<engine::GameObject> networkOrClientError;
    engine::Ref<engine::Button> ageRestrictSwitchAccountButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> exitButton;
    // ---- the loading panel ----
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Slider> progressBar;  // 0..1
    engine::Ref<engine::RichText> progressText;
    // The archive start-up failed: its tip, the reason, retry and exit.
    engine::Ref<engine::GameObject> loadErrorTip;
    engine::Ref<engine::RichText> loadErrorText;
    engine::Ref<engine::Button> loadRetryButton;
    engine::Ref<engine::Button> loadExitButton;
    // Seconds the bar takes from 0 to 1.
    float progressBarDuration = 4;
    // Seconds between the release and the first stage.
    float loadingDelayTime = 0.1f;
    // Seconds the "done" caption shows before the main scene loads.
    float loadingDoneTime = 0.2f;
    // Frame-clock time at which loading started.
    float progressBarStartTime = 0;
    bool isProgressBarAnimating = false;
    // Once loading is done the bar runs the rest of its way during the
    // "done" caption, so it is full when the scene changes: from this value,
    // from this time.
    bool isProgressBarFinishing = false;
    float progressBarFinishFrom = 0;
    double progressBarFinishStart = 0;
    // Loading has been released; guards against a second start.
    bool isLoginCompleted = false;
    // The archive start-up failed and loading stopped (until a retry).
    bool hasLoadingFailed = false;

    static constexpr const char* MAIN_SCENE = "MainScene";

    // Told when loading is released (after the loading has started).
    std::function<void()> onLoadingReleased;

    void InitializeTapTapChannel();
    void SetupTapTapButtons();
    // Asynchronous steps: each waits for the SDK on the main loop.
    engine::Routine CheckTapTapLoginStatus();
    engine::Routine SwitchLoginState(bool logged);
    engine::Routine StartCheckCompliance();
    // The login button: starts the login routine.
    void OnTapLoginButtonClick();
    engine::Routine TapLogin();

    // The restriction listener of the SDK front.
    void HandleAntiAddictionError(int type);
    void OnSwitchAccount();
    void OnSwitchAccountForRestrict();
    void OnRetryAntiaddiction();
    void OnExit();

    // The login-complete callback: releases loading once.
    void StartLoadingProcess();
    void UpdateLoadingText(const std::string& text);
    // The staged loading, started `loadingDelayTime` after the release.
    engine::Routine LoadingRoutine();
    engine::Routine LoadArchivesStage();
    engine::Routine LoadDataStage();
    engine::Routine InitAudioStage();
    engine::Routine InitAdsStage();
    engine::Routine LoadingDoneStage();
    // The load-error tip's buttons.
    void OnRetryLoading();
    void OnExitAfterLoadError();

    // "loginPanel", "loginButton", "userTip", "ageRangeRestrictTip",
    // "networkOrClientError"; another name or a missing object: nothing.
    void SetTapTapComponentActive(const std::string& componentName, bool active);
    // The component T of "loginButton" (its object), "ageRestrictSwitchAccountButton",
    // "retryButton" or "exitButton" (the button's object); null otherwise.
    template <class T>
    T* GetTapTapComponent(const std::string& componentName) const {
        engine::GameObject* go = TapTapObject(componentName);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The fields above by name: objects for the panels and tips, a rich-text
    // label for "userTipText", buttons for the three tip buttons.
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* TapTapObject(const std::string& componentName) const;
    engine::Routine DelayedLoading();
    void ShowLoadError(const std::string& reason, const std::string& advice = "请检查游戏文件是否完整后重试");
    void ShowSaveReadError(const std::string& reason, bool noPermission);
    // False, with the load-error tip shown, when the data folder cannot hold
    // the game's files (a file or a device where the folder should be).
    bool CheckDataFolder();
    engine::RoutineHandle loadingRoutine_;
};
