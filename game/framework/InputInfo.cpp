/*
 * Tests one input binding against engine::Input in the current frame, choosing the query by device
 * first and then by press type.
 */
#include "game/framework/InputInfo.h"

#include "engine/core/Input.h"

// Only the field of the chosen device takes the code; the other stays 0, so equal bindings compare
// equal.
InputInfo::InputInfo(E_InputType type, int32_t code, E_KeyOrMouse device) : keyOrMouse(device), inputType(type) {
    if (device == E_KeyOrMouse::Key)
        key = code;
    else
        mouseID = code;
}

bool InputInfo::Holds() const {
    if (keyOrMouse == E_KeyOrMouse::Key) {
        switch (inputType) {
            case E_InputType::Down: return engine::Input::GetKeyDown(key);
            case E_InputType::Up: return engine::Input::GetKeyUp(key);
            case E_InputType::Always: return engine::Input::GetKey(key);
        }
        // Reached only when inputType is none of the three enumerators.
        return false;
    }
    switch (inputType) {
        case E_InputType::Down: return engine::Input::GetMouseButtonDown(mouseID);
        case E_InputType::Up: return engine::Input::GetMouseButtonUp(mouseID);
        case E_InputType::Always: return engine::Input::GetMouseButton(mouseID);
    }
    return false;
}
