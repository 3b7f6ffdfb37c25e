#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace sdk {

// A screen a service shows on top of the game (an ad's "video", a
// leaderboard page): a built-in template ("Resources/<path>.json") made on a
// canvas of its own that draws and takes presses above every canvas of the
// game, kept across scene loads. Without an event system in the world it
// brings one, so its buttons can be pressed. Closing destroys it all.
class Overlay {
public:
    static constexpr int kSortingOrder = 10000;

    Overlay() = default;
    ~Overlay() { Close(); }
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Replaces an open overlay; false (logged) when the template cannot be made.
    bool Open(std::string_view resourcePath, const std::string& canvasName);
    void Close();
    bool IsOpen() const { return canvas_.IsAlive(); }

    // The canvas and the template's root; null while closed.
    engine::GameObject* Canvas() const { return canvas_.Get(); }
    engine::GameObject* Root() const { return root_.Get(); }
    // A descendant of the template's root by path, or null.
    engine::GameObject* Find(std::string_view path) const;

private:
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace sdk
