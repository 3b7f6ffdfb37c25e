#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct DecodedImage;
struct UiMesh;
struct Affine2;

// Vector pictures drawn at the size they are shown. An SVG picture stretched
// from its natural size looks soft or blocky, so the painter asks here for
// the picture at its size on screen: the SVG is rendered once per (picture,
// size) and kept. Sizes are rounded up to a few pixels (8 up to 256 px, 16
// beyond), so a pulsing or growing picture is rendered a handful of times,
// not once a frame; the cache holds a bounded number of pixels and forgets
// the pictures drawn longest ago first. Pictures that are not SVG, and
// sliced ones (whose borders are in the picture's own pixels), are the
// image library's.
namespace SvgImages {
// The picture `name` for a mesh drawn with `toScreen`; `sliced` asks for the
// natural size.
std::shared_ptr<DecodedImage> ForMesh(const std::string& name, const UiMesh& mesh, const Affine2& toScreen,
                                      bool sliced);
// The picture `name` rendered for `pixels` (width, height on screen); the
// image library's picture when it is no SVG or the size is not positive.
std::shared_ptr<DecodedImage> AtSize(const std::string& name, Vec2 pixels);
// The size a request for `pixels` is rendered at.
Vec2 SnappedSize(Vec2 pixels);
// Bounds the pixels kept (width × height summed over the cache).
void SetPixelBudget(size_t pixels);
size_t CachedCount();
size_t CachedPixels();
// Renders done since the start (for checks and the benchmark).
size_t RenderCount();
void Clear();
}  // namespace SvgImages

}  // namespace engine
