#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The outcome of a driven pointer action: ok, or why not, naming the object
// ("not found: ...", "inactive: ...", "off screen: ...", "covered by ...",
// "not interactable: ..."). Reads as a bool; print message() on failure:
//     auto r = ui.Click("Canvas/Panel/OkBtn");
//     ASSERT_TRUE(r) << r.message();
class UiDriveResult {
public:
    static UiDriveResult Ok() { return UiDriveResult(true, {}); }
    static UiDriveResult Fail(std::string why) { return UiDriveResult(false, std::move(why)); }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

private:
    UiDriveResult(bool ok, std::string m) : ok_(ok), message_(std::move(m)) {}
    bool ok_;
    std::string message_;
};

// Presses, clicks and drags controls the way a player would: it finds the
// object by its path from the top of the tree ("Canvas/Layer/Panel/Button"),
// takes the centre of its rect on screen, checks that a press there would
// reach it (active, on screen, inside its masks, not covered by anything
// drawn above it, interactable), then feeds the pointer through
// engine::Input and steps frames with engine::Engine::Step, so the real
// event system delivers the events. Call it between frames, not from
// inside one.
class UiTestDriver {
public:
    explicit UiTestDriver(float frameSeconds = 1.0f / 60.0f) : dt_(frameSeconds) {}

    // The object at a path from a root (inactive ones included), or null.
    static GameObject* FindByPath(std::string_view path);

    // Only the checks, no events.
    UiDriveResult CanClick(std::string_view path) const;
    // Press and release at the control's centre (two frames).
    UiDriveResult Click(std::string_view path);
    // Press at the control's centre and hold (one frame); Release() ends it.
    UiDriveResult Press(std::string_view path);
    // Moves the held pointer by `delta` screen pixels over `steps` frames.
    UiDriveResult MoveBy(Vec2 delta, int steps = 1);
    UiDriveResult Release();
    // Press at the centre, move by `delta` screen pixels over `steps`
    // frames, release.
    UiDriveResult Drag(std::string_view path, Vec2 delta, int steps = 8);
    // Puts the pointer on the control's centre (one frame), then turns the
    // mouse wheel by `notches` (y above 0: away from the player) in the
    // next frame. The control must be reachable as for a press.
    UiDriveResult Wheel(std::string_view path, Vec2 notches);
    // Runs frames without touching the pointer.
    void Wait(int frames);

    // The control's centre in screen pixels (after bringing layout up to date).
    static bool CenterOf(std::string_view path, Vec2& out);

private:
    UiDriveResult Check(std::string_view path, Vec2& centre) const;
    void Step() const;

    float dt_;
    bool held_ = false;
};

}  // namespace engine
