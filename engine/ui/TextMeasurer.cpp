/*
 * Keeps the installed measurer and an install counter in one shared state, and falls back to a
 * per-character estimate while none is installed.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {
namespace {
class EstimateMeasurer : public TextMeasurer {
public:
    float Width(std::string_view s, float size, bool /*bold*/) const override {
        float w = 0;
        // Next moves i on, so the loop has no step of its own. At size 20, two narrow characters
        // and a wide one give 10 + 10 + 20 = 40.
        for (size_t i = 0; i < s.size();) w += utf8::IsWide(utf8::Next(s, i)) ? size : size * 0.5f;
        return w;
    }
    float LineHeight(float size) const override { return size * 1.25f; }
};

struct State {
    std::shared_ptr<const TextMeasurer> installed;
    uint64_t generation = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const EstimateMeasurer estimate;
    auto& s = S();
    return s.installed ? *s.installed : estimate;
}

void TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) {
    S().installed = std::move(measurer);
    ++S().generation;
}

uint64_t TextMeasurer::Generation() { return S().generation; }

}  // namespace engine
