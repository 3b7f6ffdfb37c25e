/*
 * Maps each canvas layer to its name.
 */
#include "game/framework/E_UILayer.h"

const char* ToString(E_UILayer layer) {
    switch (layer) {
        case E_UILayer::Ground: return "Ground";
        case E_UILayer::Bottom: return "Bottom";
        case E_UILayer::Middle: return "Middle";
        case E_UILayer::Top: return "Top";
        case E_UILayer::UpperTop: return "UpperTop";
        case E_UILayer::UpMostTop: return "UpMostTop";
        case E_UILayer::System: return "System";
    }
    // Reached only by a value cast from outside the enum, so callers must check for null.
    return nullptr;
}
