#pragma once
// A painted screen read back for content checks: pixel colours, closeness
// to an expected colour, and how many colours it holds (a blank or grey
// screen has few).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include <SDL2/SDL.h>

#include "engine/render/ImageLibrary.h"
#include "support/TestSupport.h"

namespace testsupport {

struct ScreenPicture {
    std::shared_ptr<engine::DecodedImage> image;
    // A PNG written by a screenshot, read back (no image when it cannot be read).
    static ScreenPicture Read(const std::filesystem::path& file) {
        engine::ImageLibrary::Register(file.string(), ReadFile(file));
        return ScreenPicture{engine::ImageLibrary::Find(file.string())};
    }
    // 0xRRGGBB at (x, y) from the top left.
    uint32_t At(int x, int y) const {
        const SDL_Surface* s = image->surface;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    bool Near(int x, int y, uint32_t rgb, int tolerance = 10) const {
        const uint32_t c = At(x, y);
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }
    size_t Colours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < image->height(); y += 7)
            for (int x = 0; x < image->width(); x += 7) seen.insert(At(x, y));
        return seen.size();
    }
};

}  // namespace testsupport
