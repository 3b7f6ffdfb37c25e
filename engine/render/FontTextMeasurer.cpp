/*
 * Measures text at the nearest whole pixel size the font library accepts, then scales the result
 * by fontSize / px, so a fractional size still affects the layout.
 */
#include "engine/render/FontTextMeasurer.h"

#include <cmath>
#include <cstring>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {
constexpr size_t kMaxRemembered = 16384;

// The font has whole pixel sizes: measure at the nearest one and scale.
int PixelSize(float size) { return FontLibrary::ClampSize(static_cast<int>(std::lround(size))); }
}  // namespace


float FontTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
    // Written as a negation so that a NaN size also gives 0.
    if (utf8.empty() || !(fontSize > 0)) return 0;
    const int px = PixelSize(fontSize);
    std::string key;
    key.reserve(utf8.size() + 6);
    key.append(reinterpret_cast<const char*>(&px), sizeof px);
    key.push_back(bold ? 'b' : 'r');
    key.append(utf8);
    // The stored width is the one at px, before scaling, so nearby sizes share an entry: 13.6 and
    // 14.2 both round to 14 and differ just in the factor.
    if (auto it = widths_.find(key); it != widths_.end()) return it->second * (fontSize / px);
    if (widths_.size() >= kMaxRemembered) widths_.clear();
    float w = static_cast<float>(fonts_->Width(utf8, px, bold ? FontLibrary::kBold : 0));
    widths_.emplace(std::move(key), w);
    return w * (fontSize / px);
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    if (!(fontSize > 0)) return 0;
    const int px = PixelSize(fontSize);
    return static_cast<float>(fonts_->Height(px)) * (fontSize / px);
}

}  // namespace engine
