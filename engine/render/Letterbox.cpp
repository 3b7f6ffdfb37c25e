#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    if (aspectWidth <= 0 || aspectHeight <= 0) {
        box.width = windowWidth;
        box.height = windowHeight;
        return box;
    }
    // Compare in integers so that an exact fit gives no one-pixel bar.
    int64_t lhs = static_cast<int64_t>(windowWidth) * aspectHeight;
    int64_t rhs = static_cast<int64_t>(windowHeight) * aspectWidth;
    if (lhs > rhs) {  // too wide: bars left and right
        // Rounded up: the canvas is scaled by the frame's width, so a frame
        // a fraction of a pixel too narrow would leave its background short
        // of the top and bottom rows.
        box.height = windowHeight;
        box.width = static_cast<int>(std::max<int64_t>(1, (rhs + aspectHeight - 1) / aspectHeight));
    } else {  // too tall (or exact): bars above and below
        box.width = windowWidth;
        box.height = static_cast<int>(std::max<int64_t>(1, lhs / aspectWidth));
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::WindowToScreen(Vec2 p) const {
    return {p.x - static_cast<float>(x), static_cast<float>(height) - (p.y - static_cast<float>(y))};
}

bool Letterbox::Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

}  // namespace engine
