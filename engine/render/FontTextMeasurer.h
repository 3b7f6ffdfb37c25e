#pragma once
#include <string>
#include <unordered_map>

#include "engine/ui/TextMeasurer.h"

namespace engine {

class FontLibrary;

// Measures text with the real font, for layout and wrapping. Widths are
// remembered (text, size, bold), since layout asks for the same words often.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(FontLibrary* fonts) : fonts_(fonts) {}
    float Width(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

private:
    FontLibrary* fonts_;
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
