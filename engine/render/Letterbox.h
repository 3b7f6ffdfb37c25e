#pragma once
#include "engine/core/Math.h"

namespace engine {

// The drawing area inside a window of any size: the largest rectangle of the
// wanted aspect, centred, with bars on the two other sides.
struct Letterbox {
    // Viewport in window pixels, origin at the top left.
    int x = 0, y = 0, width = 0, height = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight);

    // A point in window pixels (top-left origin) as screen pixels with the
    // origin at the bottom left of the drawing area. Points on the bars lie
    // outside 0..width / 0..height.
    Vec2 WindowToScreen(Vec2 windowPoint) const;
    bool Contains(Vec2 windowPoint) const;
};

}  // namespace engine
