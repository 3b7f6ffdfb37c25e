/*
 * Uploads decoded pictures to textures of one renderer and finds them again by picture id.
 * Pictures are held weakly, so a texture stays after its picture is gone until Sweep or Clear
 * destroys it. The renderer has to outlive the cache.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Get(const std::shared_ptr<DecodedImage>& image) {
    if (!image || !image->surface) return nullptr;
    if (auto it = textures_.find(image->id); it != textures_.end()) return it->second.texture;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, image->surface);
    if (tex)
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    else
        Log::Warningf("[Render] texture cannot be made: {}", SDL_GetError());
    // Stored even when null, so later calls for this id return null without another upload or
    // warning.
    textures_.emplace(image->id, Entry{image, tex});
    return tex;
}

void TextureCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [id, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
}

}  // namespace engine
