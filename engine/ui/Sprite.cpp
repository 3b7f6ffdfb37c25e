/*
 * Finds a sprite's pixel size by name through one shared lookup, asking again on later calls until
 * a positive size comes back and is kept.
 */
#include "engine/ui/Sprite.h"

namespace engine {
namespace {
Sprite::SizeLookup& Lookup() {
    static Sprite::SizeLookup l;
    return l;
}
}  // namespace

void Sprite::SetSizeLookup(SizeLookup lookup) { Lookup() = std::move(lookup); }

Vec2 Sprite::size() const {
    if (!known_ && !name_.empty() && Lookup()) {
        Vec2 s;
        if (Lookup()(name_, s) && s.x > 0 && s.y > 0) {
            size_ = s;
            known_ = true;
        }
    }
    return known_ ? size_ : Vec2{};
}

}  // namespace engine
