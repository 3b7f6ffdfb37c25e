/*
 * Builds a memory surface, a software renderer on it and a RenderTarget on both, in that order. A
 * step that fails logs and stops the constructor, leaving target_ null, so ok() is false and
 * Render does nothing. Render paints the canvases between Begin and End, and PixelAt and SavePng
 * then read the surface directly. Teardown runs in reverse, since each layer uses the one below.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/CanvasPainter.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height, FontLibrary* fonts) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Errorf("[Render] off-screen size {} x {} is not usable", width, height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Errorf("[Render] off-screen surface failed: {}", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Errorf("[Render] software renderer failed: {}", SDL_GetError());
        return;
    }
    target_ = std::make_unique<RenderTarget>(renderer_, fonts, surface_);
}

OffscreenTarget::~OffscreenTarget() {
    target_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(Color clear) {
    if (!target_) return;
    target_->Begin(SDL_Rect{0, 0, width_, height_}, clear);
    CanvasPainter::PaintAll(*target_);
    target_->End();
    // SDL may queue drawing commands; presenting flushes them into surface_, which PixelAt and
    // SavePng read.
    SDL_RenderPresent(renderer_);
}

uint32_t OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // pitch counts bytes and may exceed width × 4, so the row is found in bytes and then indexed
    // in pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

bool OffscreenTarget::SavePng(const std::filesystem::path& path) const {
    if (!surface_) return false;
    std::filesystem::path tmp = path;
    tmp += ".part";
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        Log::Errorf("[Render] screenshot {} not written: {}", path.string(), IMG_GetError());
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Errorf("[Render] screenshot {} not written: {}", path.string(), ec.message());
        // Reuses ec, so it has to come after the log line that reads the rename error from it.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
