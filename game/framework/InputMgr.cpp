/*
 * Turns the engine's input state into game events once a frame. The constructor hooks Step onto
 * the MonoMgr update hub; Step first serves a pending capture, then raises the events of the
 * bindings that hold, and last the two axes. A capture is requested by GetInputInfo, armed by a
 * routine on the same hub and completed by CheckCapture.
 */
#include "game/framework/InputMgr.h"

#include <algorithm>

#include "engine/core/Callback.h"
#include "engine/core/Input.h"
#include "game/framework/EventCenter.h"
#include "game/framework/MonoMgr.h"

InputMgr::InputMgr() {
    if (MonoMgr* h = MonoMgr::Instance()) {
        hub = engine::Ref<MonoMgr>(h);
        h->AddUpdateListener(engine::Callback<>::Make(this, &InputMgr::Step));
    }
}

InputMgr::~InputMgr() {
    // The routine resumes inside this object and writes isBeginCheckInput, so it must not outlive
    // it.
    engine::StopRoutine(armRoutine);
    if (MonoMgr* h = hub.Get()) h->RemoveUpdateListener(engine::Callback<>::Make(this, &InputMgr::Step));
}

void InputMgr::StartOrCloseInputMgr(bool start) { isStart = start; }

void InputMgr::Bind(E_EventType eventType, const InputInfo& info) {
    // An existing entry is overwritten in place, so an event has one binding at most and keeps its
    // position in the raising order when rebound.
    auto it = std::find_if(inputDic.begin(), inputDic.end(), [&](auto& e) { return e.first == eventType; });
    if (it == inputDic.end())
        inputDic.emplace_back(eventType, info);
    else
        it->second = info;
}

void InputMgr::ChangeKeyboardInfo(E_EventType eventType, int key, InputInfo::E_InputType inputType) {
    Bind(eventType, InputInfo::ForKey(inputType, key));
}

void InputMgr::ChangeMouseInfo(E_EventType eventType, int mouseID, InputInfo::E_InputType inputType) {
    Bind(eventType, InputInfo::ForMouse(inputType, mouseID));
}

void InputMgr::RemoveInputInfo(E_EventType eventType) {
    std::erase_if(inputDic, [&](auto& e) { return e.first == eventType; });
}

std::optional<InputInfo> InputMgr::FindInputInfo(E_EventType eventType) const {
    for (auto& [type, info] : inputDic)
        if (type == eventType) return info;
    return std::nullopt;
}

void InputMgr::GetInputInfo(std::function<void(std::optional<InputInfo>)> callBack) {
    getInputInfoCallBack = std::move(callBack);
    if (MonoMgr* h = hub.Get()) armRoutine = engine::StartRoutine(h, ArmCapture());
}

engine::Routine InputMgr::ArmCapture() {
    // The press that led to the request still counts as down in this frame; without the wait it
    // would be captured itself.
    co_await engine::NextFrame();
    isBeginCheckInput = true;
}

void InputMgr::CheckCapture() {
    if (!isBeginCheckInput) return;
    std::vector<int> keys = engine::Input::GetKeysDown();
    bool anyMouse = false;
    for (int b = 0; b < 3; ++b) anyMouse = anyMouse || engine::Input::GetMouseButtonDown(b);
    // Nothing was pressed, so the capture stays armed for the next frame.
    if (keys.empty() && !anyMouse) return;

    std::optional<InputInfo> captured;
    if (!keys.empty()) captured = InputInfo::ForKey(InputInfo::E_InputType::Down, keys.front());
    // A button overwrites the key chosen above, and the lowest number wins: with a key and buttons
    // 1 and 2 down together, the result is button 1.
    for (int b = 0; b < 3; ++b)
        if (engine::Input::GetMouseButtonDown(b)) {
            captured = InputInfo::ForMouse(InputInfo::E_InputType::Down, b);
            break;
        }
    auto callBack = std::move(getInputInfoCallBack);
    getInputInfoCallBack = nullptr;
    isBeginCheckInput = false;
    if (callBack) callBack(captured);
}

void InputMgr::Step() {
    CheckCapture();
    // Tested after the capture, so rebinding also works while events are switched off. The switch
    // silences the axes as well.
    if (!isStart) return;
    EventCenter* events = EventCenter::Instance();
    // Read once: a listener that changes the bindings changes the next frame.
    const auto bindings = inputDic;
    for (const auto& [eventType, info] : bindings) {
        nowInputInfo = info;
        if (info.Holds()) events->EventTrigger(eventType);
    }
    events->EventTrigger<float>(E_EventType::E_Input_Horizontal, engine::Input::GetAxis("Horizontal"));
    events->EventTrigger<float>(E_EventType::E_Input_Vertical, engine::Input::GetAxis("Vertical"));
}
