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
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class RichText;
}  // namespace engine

class LoadingManager : public engine::Behaviour {
public:
    // ---- the login panel's objects ----
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::GameObject> loginButton;  // holds a button
    engine::Ref<engine::GameObject> userTip;
    engine::Ref<engine::RichText> userTipText;
    engine::Ref<engine::GameObject> ageRangeRestrictTip;
    engine::Ref<engine::GameObject> networkOrClientError;
    engine::Ref<engine::Button> ageRestrictSwitchAccountButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> exitButton;
    // Loading has been released; guards against a second start.
    bool isLoginCompleted = false;

    // What releasing loading starts (the staged loading of the boot screen).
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
    void OnDestroy() override;

private:
    engine::GameObject* TapTapObject(const std::string& componentName) const;
};
