/*
 * Turns an atlas name and a sprite name into a Sprite by way of a JSON text asset. The public
 * queries go through Lookup, which resolves the asset each time, then reuses the map parsed from
 * it or builds a new one. The parsed maps and the names already reported are shared by the whole
 * process without a lock, so calls must not overlap between threads.
 */
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine::SpriteAtlas {
namespace {

struct Entry {
    std::weak_ptr<Asset> asset;
    std::map<std::string, std::string> pictures;  // sprite name → picture name
};

struct State {
    std::map<std::string, Entry> read;
    std::set<std::string> reported;
};

State& S() {
    static State s;
    return s;
}

// An archive that lists the name but cannot load it as text is passed over for the next one.
std::shared_ptr<TextAsset> Resolve(const std::string& atlas) {
    const std::string file = atlas + ".atlas";
    for (const auto& archive : AssetArchive::GetAllLoaded())
        if (archive->Contains(atlas))
            if (auto t = archive->LoadAsset<TextAsset>(atlas)) return t;
    return Resources::Load<TextAsset>(file);
}

// Keyed by the atlas alone: after one reason is logged, another for the same atlas stays silent
// until Clear.
void ReportOnce(const std::string& atlas, const std::string& why) {
    if (S().reported.insert(atlas).second) Log::Warningf("[SpriteAtlas] {}: {}", atlas, why);
}

const Entry* Lookup(const std::string& atlas) {
    if (atlas.empty()) return nullptr;
    auto asset = Resolve(atlas);
    if (!asset) {
        ReportOnce(atlas, "no such atlas");
        return nullptr;
    }
    auto& s = S();
    // An asset loaded anew is a different object, so the map of the old one does not match and is
    // replaced; an expired one locks to null.
    if (auto it = s.read.find(atlas); it != s.read.end() && it->second.asset.lock() == asset) return &it->second;
    Entry e;
    e.asset = asset;
    // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
    // the report below.
    const auto doc = nlohmann::json::parse(asset->text(), nullptr, false);
    const auto sprites = doc.is_object() ? doc.find("sprites") : doc.end();
    if (sprites == doc.end() || !sprites->is_object()) {
        ReportOnce(atlas, "not an atlas (no \"sprites\" map)");
        s.read.erase(atlas);
        return nullptr;
    }
    for (auto it = sprites->begin(); it != sprites->end(); ++it)
        if (it.value().is_string()) e.pictures[it.key()] = it.value().get<std::string>();
    return &(s.read[atlas] = std::move(e));
}

}  // namespace

Sprite GetSprite(const std::string& atlas, const std::string& sprite) {
    const Entry* e = Lookup(atlas);
    if (!e) return Sprite();
    auto it = e->pictures.find(sprite);
    return it == e->pictures.end() ? Sprite() : Sprite(it->second);
}

bool Exists(const std::string& atlas) { return Lookup(atlas) != nullptr; }

std::vector<std::string> SpriteNames(const std::string& atlas) {
    std::vector<std::string> out;
    if (const Entry* e = Lookup(atlas))
        for (const auto& [name, picture] : e->pictures) out.push_back(name);
    return out;
}

void Clear() {
    S().read.clear();
    S().reported.clear();
}

}  // namespace engine::SpriteAtlas
