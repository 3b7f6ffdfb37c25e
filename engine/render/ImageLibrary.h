#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/PixelOps.h"

namespace engine {

class TextureAsset;

// Decodes PNG or SVG bytes into a 32-bit surface with alpha, by content (the
// name is for messages). Null, with a warning, when the bytes are no picture.
SDL_Surface* DecodeImage(const void* data, size_t size, std::string_view name);

// A picture decoded once, shared by every renderer (each makes its own
// texture from it). The id tells renderers apart pictures that reuse a name.
struct DecodedImage {
    DecodedImage(uint64_t id_, SDL_Surface* surface_) : id(id_), surface(surface_) {}
    ~DecodedImage();
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    // What the part `part` of the picture is like: looked at on first use
    // and kept, as a decoded picture never changes. A few parts per picture
    // are kept (the nine of a sliced frame); a part that keeps changing, such
    // as a filling bar's, is looked at again.
    PixelOps::Shape ShapeOf(const SDL_Rect& part) const;

    const uint64_t id;
    SDL_Surface* const surface;

private:
    mutable std::vector<std::pair<SDL_Rect, PixelOps::Shape>> shapes_;
};

// Finds the pictures the UI names (sprites, raw images) and decodes them:
// first pictures registered by code, then every open asset archive, then the
// built-in resources. A picture is decoded once per asset and dropped when
// its asset is released (an archive unloaded with its assets). A name that
// finds nothing is reported once and looked up again only after the set of
// open archives changes.
namespace ImageLibrary {
std::shared_ptr<DecodedImage> Find(const std::string& name);
// The picture's size in pixels without decoding when the asset knows it.
bool Size(const std::string& name, Vec2& size);
// The asset a name stands for in the open archives, then the built-in
// resources (registered pictures are not assets); null when there is none.
std::shared_ptr<TextureAsset> ResolveAsset(const std::string& name);
// A picture given by code (encoded PNG or SVG bytes), found before any archive.
bool Register(const std::string& name, const std::string& bytes);
void Unregister(const std::string& name);
// Forgets every decoded picture and registration.
void Clear();
// Bumped when what a name finds may have changed: a picture registered or
// forgotten, an archive opened or closed.
uint64_t Version();
size_t DecodedCount();
}  // namespace ImageLibrary

}  // namespace engine
