#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
struct State {
    int w = kDefaultWidth, h = kDefaultHeight;
    uint64_t version = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int width() { return S().w; }
int height() { return S().h; }
Vec2 size() { return {static_cast<float>(S().w), static_cast<float>(S().h)}; }
float aspect() { return S().h > 0 ? static_cast<float>(S().w) / static_cast<float>(S().h) : 1.0f; }

void SetSize(int w, int h) {
    // A minimised window reports 0 × 0; keep at least one pixel so that
    // scale factors stay finite.
    w = std::max(1, w);
    h = std::max(1, h);
    auto& s = S();
    if (s.w == w && s.h == h) return;
    s.w = w;
    s.h = h;
    ++s.version;
}

uint64_t version() { return S().version; }

void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace engine::Screen
