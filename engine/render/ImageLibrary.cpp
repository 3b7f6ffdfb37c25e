/*
 * Turns picture names into decoded surfaces and remembers the outcome, hit or miss, in one static
 * State. Find tries registered pictures first, then Lookup, which returns a cached entry or
 * resolves the name through the open archives and Resources; pixels are decoded on first need and
 * kept in the entry. Archive changes are noticed by polling, from Lookup when the name has no live
 * entry and from Version.
 */
#include "engine/render/ImageLibrary.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include <SDL2/SDL_image.h>

namespace engine {

SDL_Surface* DecodeImage(const void* data, size_t size, std::string_view name) {
    // The upper limit keeps the cast below in range, as SDL_RWFromConstMem takes an int size.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Warningf("[Render] picture {} is empty", name);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_Surface* raw = nullptr;
    if (IMG_isPNG(rw))
        raw = IMG_LoadPNG_RW(rw);
    else if (IMG_isSVG(rw))
        raw = IMG_LoadSVG_RW(rw);
    else
        raw = IMG_Load_RW(rw, 0);
    // The loaders leave the stream open (the 0 passed to IMG_Load_RW asks for that), so it is
    // closed here once, whether or not decoding worked.
    SDL_RWclose(rw);
    if (!raw) {
        Log::Warningf("[Render] picture {} cannot be decoded: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!out) Log::Warningf("[Render] picture {} cannot be converted: {}", name, SDL_GetError());
    return out;
}

DecodedImage::~DecodedImage() {
    if (surface) SDL_FreeSurface(surface);
}

PixelOps::Shape DecodedImage::ShapeOf(const SDL_Rect& part) const {
    constexpr size_t kKept = 16;
    for (const auto& [r, shape] : shapes_)
        if (r.x == part.x && r.y == part.y && r.w == part.w && r.h == part.h) return shape;
    const PixelOps::Shape shape = PixelOps::ShapeOf(surface, part);
    // The oldest entry goes first; a hit does not move an entry back.
    if (shapes_.size() >= kKept) shapes_.erase(shapes_.begin());
    shapes_.emplace_back(part, shape);
    return shape;
}

namespace ImageLibrary {
namespace {

struct Entry {
    std::shared_ptr<TextureAsset> asset;  // null for registered pictures
    std::shared_ptr<DecodedImage> image;  // decoded on first draw
};
struct State {
    std::unordered_map<std::string, std::shared_ptr<DecodedImage>> registered;
    std::unordered_map<std::string, Entry> found;
    std::unordered_set<std::string> missing;
    std::vector<const AssetArchive*> archiveSet;
    uint64_t nextId = 1;
    uint64_t version = 1;
};
State& S() {
    static State s;
    return s;
}

// A change in the open archives may make missing pictures findable.
void NoticeArchiveChanges() {
    auto& s = S();
    std::vector<const AssetArchive*> now;
    for (const auto& a : AssetArchive::GetAllLoaded()) now.push_back(a.get());
    // The stored pointers are compared, never dereferenced, since their archives may be gone by
    // now. A changed order counts as a change too, because ResolveAsset takes the first match.
    if (now != s.archiveSet) {
        s.archiveSet = std::move(now);
        ++s.version;
        // Images sized by a picture that was missing lay themselves out again.
        if (!s.missing.empty()) LayoutRebuilder::MarkAll();
        s.missing.clear();
    }
}

std::shared_ptr<DecodedImage> Decode(const std::string& bytes, const std::string& name) {
    SDL_Surface* surf = DecodeImage(bytes.data(), bytes.size(), name);
    if (!surf) return nullptr;
    return std::make_shared<DecodedImage>(S().nextId++, surf);
}

// The entry for a name found in the assets (null when there is none).
Entry* Lookup(const std::string& name) {
    auto& s = S();
    if (auto it = s.found.find(name); it != s.found.end()) {
        if (!it->second.asset->IsReleased()) return &it->second;
        s.found.erase(it);  // its archive went away: look again
    }
    NoticeArchiveChanges();
    if (s.missing.count(name)) return nullptr;
    auto asset = ResolveAsset(name);
    if (!asset) {
        Log::Warningf("[Render] picture not found: {}", name);
        s.missing.insert(name);
        return nullptr;
    }
    // Callers get a raw pointer into the map; it survives later insertions but not the erasing of
    // this name.
    return &s.found.emplace(name, Entry{std::move(asset), nullptr}).first->second;
}

}  // namespace

std::shared_ptr<TextureAsset> ResolveAsset(const std::string& name) {
    // An archive that contains the name but fails to load it does not end the search: the next one
    // is tried.
    for (const auto& archive : AssetArchive::GetAllLoaded())
        if (archive->Contains(name))
            if (auto t = archive->LoadAsset<TextureAsset>(name)) return t;
    return Resources::Load<TextureAsset>(name);
}

std::shared_ptr<DecodedImage> Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& s = S();
    if (auto it = s.registered.find(name); it != s.registered.end()) return it->second;
    Entry* e = Lookup(name);
    if (!e) return nullptr;
    if (!e->image) {
        e->image = Decode(e->asset->bytes(), e->asset->source());
        if (!e->image) {
            // Not a picture after all: report once, as for a missing one.
            s.found.erase(name);
            // The entry was just erased, so e must not be used from here on. Listing the name as
            // missing keeps later calls from decoding the same bytes again until the archives
            // change or Clear runs.
            s.missing.insert(name);
            return nullptr;
        }
    }
    return e->image;
}

bool Size(const std::string& name, Vec2& size) {
    if (name.empty()) return false;
    auto& s = S();
    if (s.registered.find(name) == s.registered.end()) {
        Entry* e = Lookup(name);
        if (!e) return false;
        // Before decoding, the size the asset reports is enough. Once decoded, or when the asset
        // reports no size, the answer comes from the surface through Find, which may decode.
        if (!e->image && e->asset->width() > 0 && e->asset->height() > 0) {
            size = Vec2{static_cast<float>(e->asset->width()), static_cast<float>(e->asset->height())};
            return true;
        }
    }
    auto img = Find(name);
    if (!img) return false;
    size = Vec2{static_cast<float>(img->width()), static_cast<float>(img->height())};
    return true;
}

bool Register(const std::string& name, const std::string& bytes) {
    auto img = Decode(bytes, name);
    // A failed decode leaves an earlier picture of this name in place. A successful one carries a
    // new id even under a reused name.
    if (!img) return false;
    S().registered[name] = std::move(img);
    ++S().version;
    LayoutRebuilder::MarkAll();  // an image may size itself by the new picture
    return true;
}

void Unregister(const std::string& name) {
    S().registered.erase(name);
    ++S().version;
}

void Clear() {
    auto& s = S();
    s.registered.clear();
    s.found.clear();
    s.missing.clear();
    s.archiveSet.clear();
    // version and nextId carry on rather than restart, so a value seen before the clear is not
    // given out again.
    ++s.version;
}

uint64_t Version() {
    // Polling first lets a caller see an archive change even when no lookup has happened since.
    NoticeArchiveChanges();
    return S().version;
}

size_t DecodedCount() {
    size_t n = S().registered.size();
    for (const auto& [name, e] : S().found)
        if (e.image) ++n;
    return n;
}

}  // namespace ImageLibrary
}  // namespace engine
