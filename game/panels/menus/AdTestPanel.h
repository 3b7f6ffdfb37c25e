#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class TextGraphic;
}

// A stand-in for a rewarded video during development: it counts down five
// seconds on the panel and then reports the "ad" as watched. No code path
// of the game shows it.
class AdTestPanel : public BasePanel {
public:
    static constexpr float kCountdownSeconds = 5;

    void Initialize(std::function<void()> onComplete);
    void ShowMe() override;
    void HideMe() override;

    float CountdownTime() const { return countdownTime; }
    bool IsCountingDown() const { return countdownCoroutine.IsRunning(); }

    // "AdCountDownNum": the text label of the number (a reference within the template).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    void ShowNumber();

    engine::Ref<engine::TextGraphic> AdCountDownNum;
    std::function<void()> onAdComplete;
    float countdownTime = kCountdownSeconds;
    engine::RoutineHandle countdownCoroutine;
};
