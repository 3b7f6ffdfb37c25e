#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A picture the UI draws, by the name the asset system knows it under. The
// renderer finds the picture by name; its size in pixels comes from the
// lookup the renderer (or the asset layer) installs, or is given here.
class Sprite {
public:
    // Edges (in pixels) kept unstretched when the picture is drawn sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
        bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    };

    Sprite() = default;
    explicit Sprite(std::string name) : name_(std::move(name)) {}
    Sprite(std::string name, Vec2 size) : Sprite(std::move(name), size, Border()) {}
    Sprite(std::string name, Vec2 size, Border border)
        : name_(std::move(name)), size_(size), border_(border), known_(size.x > 0 && size.y > 0) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }
    // Pixel size; 0 × 0 while unknown.
    Vec2 size() const;
    const Border& border() const { return border_; }
    bool operator==(const Sprite& o) const { return name_ == o.name_; }

    // How sizes are found: fills `size` and returns true when the picture is known.
    using SizeLookup = std::function<bool(const std::string& name, Vec2& size)>;
    static void SetSizeLookup(SizeLookup lookup);

private:
    std::string name_;
    mutable Vec2 size_{};
    Border border_{};
    mutable bool known_ = false;
};

}  // namespace engine
