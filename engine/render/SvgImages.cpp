#include "engine/render/SvgImages.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <SDL2/SDL_image.h>

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine::SvgImages {
namespace {

// Ids of sized renders live far above the image library's own, so that a
// renderer's texture cache never mistakes one for the other.
constexpr uint64_t kFirstId = uint64_t{1} << 62;
constexpr size_t kDefaultBudget = 16u * 1024u * 1024u;
constexpr int kLargest = 4096;

struct Key {
    std::string name;
    int w, h;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
        return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.w) * 73856093u) ^
               (static_cast<size_t>(k.h) * 19349663u);
    }
};
struct Render {
    std::shared_ptr<TextureAsset> asset;  // dropped with its archive
    std::shared_ptr<DecodedImage> image;
    uint64_t lastUse = 0;
};
// What a name turned out to be: an SVG asset, or something the image library draws.
struct NameInfo {
    std::shared_ptr<TextureAsset> svg;
    bool other = false;
};
struct State {
    std::unordered_map<Key, Render, KeyHash> renders;
    std::unordered_map<std::string, NameInfo> names;
    size_t pixels = 0;
    size_t budget = kDefaultBudget;
    uint64_t uses = 0;
    uint64_t nextId = kFirstId;
    size_t renderCount = 0;
};
State& S() {
    static State s;
    return s;
}

int Snap(float v) {
    int n = static_cast<int>(std::ceil(std::max(v, 1.0f)));
    if (n <= 8) return 8;
    if (n <= 256) return (n + 7) / 8 * 8;
    if (n <= 1024) return (n + 15) / 16 * 16;
    return std::min(kLargest, (n + 31) / 32 * 32);
}

void Forget(std::unordered_map<Key, Render, KeyHash>::iterator it) {
    auto& s = S();
    s.pixels -= static_cast<size_t>(it->first.w) * static_cast<size_t>(it->first.h);
    s.renders.erase(it);
}

// Oldest first, until the cache fits its budget again.
void Trim() {
    auto& s = S();
    while (s.pixels > s.budget && s.renders.size() > 1) {
        auto oldest = s.renders.begin();
        for (auto it = s.renders.begin(); it != s.renders.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        Forget(oldest);
    }
}

std::shared_ptr<DecodedImage> RenderSvg(const TextureAsset& asset, int w, int h) {
    const std::string& bytes = asset.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) {
        Log::Warningf("[Render] picture {} cannot be drawn at {} x {}: {}", asset.source(), w, h, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!out) return nullptr;
    ++S().renderCount;
    return std::make_shared<DecodedImage>(S().nextId++, out);
}

}  // namespace

Vec2 SnappedSize(Vec2 pixels) { return {static_cast<float>(Snap(pixels.x)), static_cast<float>(Snap(pixels.y))}; }

std::shared_ptr<DecodedImage> AtSize(const std::string& name, Vec2 pixels) {
    if (name.empty()) return nullptr;
    if (!(pixels.x > 0) || !(pixels.y > 0)) return ImageLibrary::Find(name);
    auto& s = S();
    auto n = s.names.find(name);
    if (n != s.names.end() && n->second.svg && n->second.svg->IsReleased()) {
        s.names.erase(n);
        n = s.names.end();
    }
    if (n == s.names.end()) {
        // An SVG asset is rendered at the size it is shown and never decoded
        // at its natural size first: a background's natural size is the
        // whole reference frame, several times the pixels it is drawn at.
        NameInfo info;
        auto asset = ImageLibrary::ResolveAsset(name);
        if (asset && asset->format() == "svg") {
            info.svg = std::move(asset);
        } else {
            // Anything else is the image library's (which reports and
            // remembers missing pictures).
            auto other = ImageLibrary::Find(name);
            if (!other) return nullptr;
            info.other = true;
            s.names.emplace(name, std::move(info));
            return other;
        }
        n = s.names.emplace(name, std::move(info)).first;
    }
    if (n->second.other) return ImageLibrary::Find(name);

    Key key{name, Snap(pixels.x), Snap(pixels.y)};
    auto it = s.renders.find(key);
    if (it != s.renders.end() && it->second.asset != n->second.svg) {
        Forget(it);  // rendered from an archive since unloaded
        it = s.renders.end();
    }
    if (it == s.renders.end()) {
        auto image = RenderSvg(*n->second.svg, key.w, key.h);
        if (!image) return ImageLibrary::Find(name);
        s.pixels += static_cast<size_t>(key.w) * static_cast<size_t>(key.h);
        it = s.renders.emplace(key, Render{n->second.svg, std::move(image), 0}).first;
        it->second.lastUse = ++s.uses;
        auto keep = it->second.image;
        Trim();
        return keep;
    }
    it->second.lastUse = ++s.uses;
    return it->second.image;
}

std::shared_ptr<DecodedImage> ForMesh(const std::string& name, const UiMesh& mesh, const Affine2& m, bool sliced) {
    if (sliced || mesh.vertices.empty()) return ImageLibrary::Find(name);
    float x0 = mesh.vertices[0].position.x, x1 = x0, y0 = mesh.vertices[0].position.y, y1 = y0;
    float u0 = mesh.vertices[0].uv.x, u1 = u0, v0 = mesh.vertices[0].uv.y, v1 = v0;
    for (const UiVertex& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    // A partly filled picture still shows at the size of the whole one.
    const float du = std::max(u1 - u0, 0.05f), dv = std::max(v1 - v0, 0.05f);
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return AtSize(name, Vec2{(x1 - x0) / du * sx, (y1 - y0) / dv * sy});
}

void SetPixelBudget(size_t pixels) {
    S().budget = std::max<size_t>(pixels, 1);
    Trim();
}
size_t CachedCount() { return S().renders.size(); }
size_t CachedPixels() { return S().pixels; }
size_t RenderCount() { return S().renderCount; }

void Clear() {
    auto& s = S();
    s.renders.clear();
    s.names.clear();
    s.pixels = 0;
}

}  // namespace engine::SvgImages
