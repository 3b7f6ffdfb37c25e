#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The drawing area the UI is laid out in, in pixels with the origin at the
// bottom left (the same space as engine::Input::MousePosition()). The platform
// layer sets it when the window opens or changes size; headless runs keep the
// default 540 × 960.
namespace Screen {
int width();
int height();
Vec2 size();
// width / height
float aspect();
void SetSize(int width, int height);
// Bumped on every size change.
uint64_t version();
// Back to 540 × 960 (between tests).
void Reset();
}  // namespace Screen

}  // namespace engine
