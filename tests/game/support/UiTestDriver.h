#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ui/UiTestDriver.h"

namespace engine {
class GameObject;
}

namespace testsupport {

// Drives the game's panels the way a player does, through the real event
// system: paths start with a panel's name ("BottomResource/BottomChoice2"),
// found on whichever layer of the panel manager's canvas it sits, or with
// the canvas itself ("Canvas/Bottom/BottomResource/BottomChoice2"). A hidden,
// covered, off-screen or greyed control cannot be clicked: the result says
// why. Time goes on the manual clock in frames of `frameSeconds`.
//
//     UiTestDriver ui;
//     ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
//     EXPECT_EQ(ui.Text("TopResource/Money/MoneyText"), "1.23K");
class UiTestDriver {
public:
    explicit UiTestDriver(float frameSeconds = 1.0f / 60.0f) : frameSeconds_(frameSeconds), driver_(frameSeconds) {}

    // The full path from the top of the tree ("" when nothing is there).
    static std::string FullPath(std::string_view path);
    static engine::GameObject* Find(std::string_view path);

    engine::UiDriveResult CanClick(std::string_view path);
    engine::UiDriveResult Click(std::string_view path);
    engine::UiDriveResult Press(std::string_view path);
    engine::UiDriveResult Release();
    // Moves the held pointer by `delta` screen pixels.
    engine::UiDriveResult MoveBy(engine::Vec2 delta, int steps = 1);
    // Points at the control and turns the mouse wheel by `notches`
    // (y above 0: away from the player, "up").
    engine::UiDriveResult Wheel(std::string_view path, engine::Vec2 notches);
    // The message of the last failed action.
    const std::string& last() const { return last_; }

    // The text of the first label at or below the path ("<missing>" if none).
    static std::string Text(std::string_view path);
    // Whether the toggle at the path is on.
    static bool IsOn(std::string_view path);
    // Whether the object at the path is active in the tree.
    static bool IsShown(std::string_view path);

    // Keys pressed down together in one frame, released the next.
    void PressKeys(std::initializer_list<int> keys);
    // Frames until `seconds` of game time have passed.
    void Wait(float seconds);
    void Frames(int n);

    // The current frame rendered at the screen size, written as PNG.
    static bool Screenshot(const std::filesystem::path& file);

private:
    engine::UiDriveResult Note(engine::UiDriveResult r);
    float frameSeconds_;
    engine::UiTestDriver driver_;
    std::string last_;
};

}  // namespace testsupport
