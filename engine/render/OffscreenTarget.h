#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class FontLibrary;

// A software renderer drawing into a memory surface: screenshots, tests and
// the benchmark. Needs no display and no video subsystem.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, FontLibrary* fonts);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return target_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    RenderTarget& target() { return *target_; }
    SDL_Surface* surface() const { return surface_; }

    // Draws every canvas as it stands now.
    void Render(Color clear);
    // The pixel at (x, y) from the top left, as 0xAARRGGBB.
    uint32_t PixelAt(int x, int y) const;
    // Writes the surface as PNG: to a file beside the target first, renamed
    // over it once complete, so a failed write leaves no broken picture.
    bool SavePng(const std::filesystem::path& path) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace engine
