#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"
#include "game/framework/E_EventType.h"
#include "game/framework/InputInfo.h"

class MonoMgr;

// Maps keys and mouse buttons to game events: while switched on, each frame
// raises every bound event whose test holds (in the order the bindings were
// made), then E_Input_Horizontal and E_Input_Vertical with the two axes. It
// can also capture the next key or button pressed, for rebinding.
class InputMgr : public BaseManager<InputMgr> {
public:
    void StartOrCloseInputMgr(bool isStart);
    bool IsStarted() const { return isStart; }

    // Binds the event to a key / a mouse button, replacing its binding.
    void ChangeKeyboardInfo(E_EventType eventType, int key, InputInfo::E_InputType inputType);
    void ChangeMouseInfo(E_EventType eventType, int mouseID, InputInfo::E_InputType inputType);
    void RemoveInputInfo(E_EventType eventType);
    // The event's binding, when it has one.
    std::optional<InputInfo> FindInputInfo(E_EventType eventType) const;

    // Hands the next press (from the frame after next on, so the press that
    // led here is not taken) to `callBack`: a key, or a mouse button when
    // both went down in one frame. The callback is forgotten before it runs,
    // so it may ask for the next capture itself.
    void GetInputInfo(std::function<void(std::optional<InputInfo>)> callBack);
    bool IsCapturing() const { return isBeginCheckInput; }

    ~InputMgr() override;

private:
    friend class BaseManager<InputMgr>;
    InputMgr();

    void Step();
    void CheckCapture();
    void Bind(E_EventType eventType, const InputInfo& info);
    engine::Routine ArmCapture();

    std::vector<std::pair<E_EventType, InputInfo>> inputDic;
    std::optional<InputInfo> nowInputInfo;
    bool isStart = false;
    std::function<void(std::optional<InputInfo>)> getInputInfoCallBack;
    bool isBeginCheckInput = false;
    engine::RoutineHandle armRoutine;
    engine::Ref<MonoMgr> hub;
};
