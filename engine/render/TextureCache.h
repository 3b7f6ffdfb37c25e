#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <SDL2/SDL.h>

namespace engine {

struct DecodedImage;

// Textures of one SDL renderer, made once per decoded picture.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture, made on first use; null when the upload fails
    // (remembered, so a broken picture is not retried every frame).
    SDL_Texture* Get(const std::shared_ptr<DecodedImage>& image);
    // Drops the textures of pictures nobody holds any more.
    void Sweep();
    void Clear();
    size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<DecodedImage> image;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> textures_;
};

}  // namespace engine
