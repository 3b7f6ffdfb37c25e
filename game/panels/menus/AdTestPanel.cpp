/*
 * Runs the countdown as a routine owned by the panel. Initialize stores the callback and restarts
 * the count; the routine then ticks once a second, calls the callback and hides the panel. Hiding
 * or destroying the panel earlier stops the routine, so the callback is not called.
 */
#include "game/panels/menus/AdTestPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"

bool AdTestPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "AdCountDownNum") return panelfields::SetRef(AdCountDownNum, v);
    return BasePanel::SetField(name, v);
}

void AdTestPanel::Initialize(std::function<void()> onComplete) {
    onAdComplete = std::move(onComplete);
    countdownTime = kCountdownSeconds;
    ShowNumber();
    // Two running routines would both subtract from countdownTime and finish early, so the
    // previous one is stopped first.
    engine::StopRoutine(countdownCoroutine);
    countdownCoroutine = engine::StartRoutine(this, Countdown());
}

void AdTestPanel::ShowMe() { gameObject()->SetActive(true); }

void AdTestPanel::HideMe() {
    gameObject()->SetActive(false);
    engine::StopRoutine(countdownCoroutine);
}

void AdTestPanel::OnDestroy() { engine::StopRoutine(countdownCoroutine); }

void AdTestPanel::ShowNumber() {
    if (AdCountDownNum) AdCountDownNum->SetText(textformat::DefaultText(std::ceil(countdownTime)));
}

engine::Routine AdTestPanel::Countdown() {
    // Shows 5, 4, 3, 2, 1 for one second each; the loop ends at 0 without drawing it.
    while (countdownTime > 0) {
        ShowNumber();
        co_await engine::WaitSeconds(1.0f);
        countdownTime -= 1;
    }
    engine::Log::Info("广告播放完成");
    if (onAdComplete) onAdComplete();
    UIMgr::Instance()->HidePanel<AdTestPanel>();
}
