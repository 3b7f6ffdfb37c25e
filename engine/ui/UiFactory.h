#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Builds the standard controls from code with their inner parts under the
// conventional names, as templates lay them out:
//   Button        Image + Button; "Text"
//   Toggle        Toggle; "Background" (Image) / "Checkmark" (Image); "Label"
//   Slider        Slider; "Background"; "Fill Area" / "Fill"; "Handle Slide Area" / "Handle"
//   Scrollbar     Image + Scrollbar; "Sliding Area" / "Handle"
//   Scroll View   Image + ScrollRect; "Viewport" (RectMask2D) / "Content";
//                 "Scrollbar Horizontal", "Scrollbar Vertical"
//   InputField    Image + InputField; "Placeholder", "Text"
//   Dropdown      Image + Dropdown; "Label", "Arrow"
// Sizes are in reference-resolution units (1080 × 1920).
class UiFactory {
public:
    // A root canvas.
    static GameObject* CreateCanvas(std::string name = "Canvas");
    static GameObject* CreateEventSystem(std::string name = "EventSystem");
    // A rect stretched over its parent (no graphic).
    static GameObject* CreateStretched(GameObject* parent, std::string name);
    static GameObject* CreateImage(GameObject* parent, std::string name, Vec2 size = {100, 100});
    static GameObject* CreateText(GameObject* parent, std::string name, std::string text, Vec2 size = {300, 60});
    static GameObject* CreateRichText(GameObject* parent, std::string name, std::string text, Vec2 size = {300, 60});
    static GameObject* CreateButton(GameObject* parent, std::string name, std::string label = "Button",
                                    Vec2 size = {320, 100});
    static GameObject* CreateToggle(GameObject* parent, std::string name, std::string label = "Toggle",
                                    Vec2 size = {320, 80});
    static GameObject* CreateSlider(GameObject* parent, std::string name, Vec2 size = {500, 40});
    static GameObject* CreateScrollbar(GameObject* parent, std::string name, bool vertical, Vec2 size = {40, 400});
    static GameObject* CreateScrollView(GameObject* parent, std::string name, Vec2 size = {600, 800});
    static GameObject* CreateInputField(GameObject* parent, std::string name, Vec2 size = {500, 100});
    static GameObject* CreateDropdown(GameObject* parent, std::string name, Vec2 size = {400, 100});
};

}  // namespace engine
