/*
 * Loads files from the resource folder by path without extension and shares each decoded asset
 * while somebody holds it. Load checks the path, scans its directory for matching files, picks one
 * and consults a cache of weak references before reading. The other calls either defer Load to the
 * next frame or prune that cache.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/assets/detail/DeferredLoads.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Cache {
    // by the file's full path: a test or the game may point the package
    // folder elsewhere, and a path stays unambiguous
    std::map<std::string, std::weak_ptr<Asset>> loaded;
    bool hooked = false;
};
// The flag is set before the hook is added, and the hook comes back through here at shutdown
// without adding another.
Cache& C() {
    static Cache c;
    if (!c.hooked) {
        c.hooked = true;
        Engine::AddHook(FramePhase::Shutdown, [] { C().loaded.clear(); });
    }
    return c;
}

// Removes entries whose asset is gone and also those released but still held, so neither is
// counted or returned.
void Forget(std::map<std::string, std::weak_ptr<Asset>>& m) {
    std::erase_if(m, [](auto& kv) {
        auto a = kv.second.lock();
        return !a || a->IsReleased();
    });
}

// A path inside the folder: relative, "/"-separated names, no "." or ".."
// steps, no back-slashes or NULs.
bool SafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.back() == '/') return false;
    if (p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // For "UI/Canvas" the steps are "UI" and "Canvas"; "UI//Canvas" fails on the empty step
    // between the slashes.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string_view part = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file copies no characters, which marks ss as failed but not in, so it still
    // succeeds with empty text.
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

}  // namespace

std::filesystem::path Resources::Folder() { return Application::StreamingAssetsPath() / "Resources"; }

std::shared_ptr<Asset> Resources::Load(std::string_view path, AssetType type) {
    if (!SafePath(path)) {
        Log::Warningf("[Resources] refused the path \"{}\"", path);
        return nullptr;
    }
    std::filesystem::path wanted = Folder() / std::filesystem::path(std::string(path));
    std::filesystem::path dir = wanted.parent_path();
    // "UI/Canvas" becomes a search of the folder "UI" for files whose name without extension is
    // "Canvas".
    std::string stem = wanted.filename().string();
    std::error_code ec;
    std::vector<std::filesystem::path> candidates;
    // The error code overloads do not throw: a missing directory ends the loop at once, and the
    // result is null without a warning.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string file = it->path().filename().string();
        if (file.empty() || file[0] == '.') continue;
        if (AssetNameForFile(file) != stem) continue;
        if (type != AssetType::Any && AssetTypeForFile(file) != type) continue;
        candidates.push_back(it->path());
    }
    if (candidates.empty()) return nullptr;
    // Directory order is unspecified, so sorting makes the choice among several matches
    // repeatable.
    std::sort(candidates.begin(), candidates.end());
    const std::filesystem::path& file = candidates.front();
    auto& cache = C().loaded;
    std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end())
        if (auto live = it->second.lock(); live && !live->IsReleased()) return live;
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        Log::Warningf("[Resources] cannot read {}", file.string());
        return nullptr;
    }
    // The chosen extension is put back, so "UI/Canvas" found as Canvas.json is recorded as
    // "UI/Canvas.json".
    std::string inFolder = std::string(path) + file.extension().string();
    auto asset = Asset::FromBytes(AssetTypeForFile(inFolder),
                                  {AssetNameForFile(inFolder), inFolder, "Resources/" + inFolder}, std::move(bytes));
    if (!asset) return nullptr;
    // Pruning before the insert keeps dead entries from piling up; a stale entry under this same
    // key is replaced.
    Forget(cache);
    cache[key] = asset;
    return asset;
}

std::shared_ptr<AssetLoadOperation> Resources::LoadAsync(std::string_view path, AssetType type) {
    auto op = std::make_shared<AssetLoadOperation>();
    // Goes through the queue even for a cached file. The path is copied because the caller's view
    // may not last.
    detail::RunOnNextFrame([op, p = std::string(path), type] { op->Finish(Load(p, type)); });
    return op;
}

// Release acts on the shared object, so other holders see it too. It comes before Forget, which
// then drops the entry.
void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    asset->Release();
    Forget(C().loaded);
}

// Frees no asset memory itself, as the cache holds only weak references. Waiting a frame also
// catches assets let go later in this one.
AsyncOperationPtr Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    detail::RunOnNextFrame([op] {
        Forget(C().loaded);
        op->Complete();
    });
    return op;
}

size_t Resources::LoadedCount() {
    Forget(C().loaded);
    return C().loaded.size();
}

}  // namespace engine
