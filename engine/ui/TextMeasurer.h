#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

// How wide a line of text is and how tall a line is, at a font size (in the
// same units as the size). Layout and wrapping use it; the renderer installs
// one backed by the real font. The built-in one is an estimate: half the
// size per narrow character and the full size per wide (CJK) character.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of one line (no line breaks inside).
    virtual float Width(std::string_view utf8, float fontSize, bool bold) const = 0;
    // Distance from one line's top to the next one's.
    virtual float LineHeight(float fontSize) const = 0;

    static const TextMeasurer& Current();
    // Installs a measurer; null goes back to the built-in estimate.
    static void Install(std::shared_ptr<const TextMeasurer> measurer);
    // Bumped on every install, so laid-out text knows to lay itself out again.
    static uint64_t Generation();
};

}  // namespace engine
