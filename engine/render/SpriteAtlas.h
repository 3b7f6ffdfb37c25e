#pragma once
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// Named sprite atlases: a set of pictures asked for by (atlas, sprite name).
// An atlas is a text asset "<atlas>.atlas" in an open archive (or the
// built-in resources) holding a JSON map of sprite names to the pictures the
// image library finds:
//
//     { "sprites": { "1": "Buff1", "2": "Buff2" } }
//
// The map is read once per loaded asset; an atlas that is missing or cannot
// be read is reported once and gives no sprite.
namespace SpriteAtlas {
// The sprite of that name, drawn from its picture; empty when the atlas or
// the sprite does not exist.
Sprite GetSprite(const std::string& atlas, const std::string& sprite);
bool Exists(const std::string& atlas);
// The atlas's sprite names, sorted (empty without the atlas).
std::vector<std::string> SpriteNames(const std::string& atlas);
// Forgets what was read (the next request reads the atlas again).
void Clear();
}  // namespace SpriteAtlas

}  // namespace engine
