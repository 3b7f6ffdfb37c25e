/*
 * Opens zip archives, indexes their files under several names and turns entries into shared assets
 * on request. Opening checks the registry by file name, then builds a path-sorted entry list and a
 * lookup table of positions in it; a load goes from that table to the zip entry, reads its bytes
 * and hands them to Asset::FromBytes. The registry owns open archives, while an entry remembers
 * its asset only weakly, so callers decide how long an asset lives. Asynchronous calls finish at
 * once or run the synchronous version through RunOnNextFrame. Unloading closes the zip but leaves
 * the object valid, so loads ask IsOpen first.
 */
#include "engine/assets/AssetArchive.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/detail/DeferredLoads.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A single file larger than this is refused rather than read into memory: a
// damaged or hostile archive can claim any size.
constexpr zip_uint64_t kMaxEntryBytes = 256ull << 20;

// The strong references here keep an archive open even when no caller holds it; Unload is what
// takes one out.
struct Registry {
    std::vector<std::shared_ptr<AssetArchive>> open;
    bool hooked = false;
};
Registry& Reg() {
    static Registry r;
    return r;
}

// The flag stays set after a shutdown, so repeated opens add one hook in total. The hook passes
// false: assets still held elsewhere are not released.
void EnsureShutdownHook() {
    auto& r = Reg();
    if (r.hooked) return;
    r.hooked = true;
    // A fresh engine starts with no archive open, like a fresh process.
    Engine::AddHook(FramePhase::Shutdown, [] { AssetArchive::UnloadAll(false); });
}

std::string ZipErrorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    // The text belongs to err, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

// Gives two spellings of one file, such as "./ui.zip" and "ui.zip", the same key. When the path
// cannot be resolved it is used as given.
std::string CanonicalKey(const std::filesystem::path& p) {
    std::error_code ec;
    auto c = std::filesystem::weakly_canonical(p, ec);
    return (ec ? p : c).string();
}

}  // namespace

struct AssetArchive::Impl {
    struct Entry {
        std::string path;  // inside the archive, with extension
        AssetType type;
        // Position in the zip itself, so sorting the entries does not disturb it.
        zip_uint64_t index;
        std::weak_ptr<Asset> loaded;
    };

    std::string name;
    std::filesystem::path file;
    std::string key;  // canonical file path
    zip_t* zip = nullptr;
    // lookup stores positions in this vector, so its order must not change once lookup is filled.
    std::vector<Entry> entries;  // sorted by path
    // bare name, path without extension and full path → entries, in path order
    std::map<std::string, std::vector<size_t>, std::less<>> lookup;
    std::vector<std::weak_ptr<Asset>> handedOut;

    ~Impl() { Close(); }
    void Close() {
        if (zip) zip_discard(zip);  // read-only: nothing to write back
        zip = nullptr;
    }

    // One name can stand for several files: "Shop" matches both "Shop.json" and "Shop.png". The
    // type picks among them, and Any takes the first by path.
    const Entry* Find(std::string_view nameOrPath, AssetType type) const {
        auto it = lookup.find(nameOrPath);
        if (it == lookup.end()) return nullptr;
        for (size_t i : it->second)
            if (type == AssetType::Any || entries[i].type == type) return &entries[i];
        return nullptr;
    }

    // Fills out with the whole entry or returns false with a warning. The size is checked before
    // the buffer is allocated, and out may hold partial data after a failure.
    bool Read(const Entry& e, std::string& out) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, e.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            Log::Warningf("[AssetArchive] {}: cannot read {}: {}", name, e.path, zip_strerror(zip));
            return false;
        }
        if (st.size > kMaxEntryBytes) {
            Log::Warningf("[AssetArchive] {}: {} is too large ({} bytes)", name, e.path, st.size);
            return false;
        }
        zip_file_t* f = zip_fopen_index(zip, e.index, 0);
        if (!f) {
            Log::Warningf("[AssetArchive] {}: cannot read {}: {}", name, e.path, zip_strerror(zip));
            return false;
        }
        out.assign(static_cast<size_t>(st.size), '\0');
        zip_int64_t got = st.size ? zip_fread(f, out.data(), st.size) : 0;
        // A second read must find the end: the entry holds no more than it claims.
        char extra;
        zip_int64_t more = zip_fread(f, &extra, 1);
        // The message is owned by f, so it has to be copied before zip_fclose.
        std::string err = got < 0 || more < 0 ? zip_file_strerror(f) : "";
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(st.size) || more != 0) {
            Log::Warningf("[AssetArchive] {}: {} is damaged{}{}", name, e.path, err.empty() ? "" : ": ", err);
            return false;
        }
        return true;
    }
};

AssetArchive::AssetArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AssetArchive::~AssetArchive() = default;

std::shared_ptr<AssetArchive> AssetArchive::LoadFromFile(const std::filesystem::path& path) {
    EnsureShutdownHook();
    std::string name = path.filename().string();
    std::string key = CanonicalKey(path);
    // Names are unique in the registry: with "a/ui.zip" open, asking for it again returns the same
    // object, while "b/ui.zip" is refused.
    if (auto open = GetLoaded(name)) {
        if (open->impl_->key == key) return open;
        Log::Warningf("[AssetArchive] cannot open {}: another archive named \"{}\" is open ({})", path.string(), name,
                      open->impl_->file.string());
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warningf("[AssetArchive] cannot open {}: no such file", path.string());
        return nullptr;
    }
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        Log::Warningf("[AssetArchive] cannot open {}: {}", path.string(), ZipErrorText(code));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->file = path;
    impl->key = key;
    // From here the Impl owns the handle, and its destructor closes it if anything below throws.
    impl->zip = z;
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (!raw) continue;
        std::string p = raw;
        while (p.rfind("./", 0) == 0) p.erase(0, 2);
        if (p.empty() || p.back() == '/') continue;  // a folder
        std::string base = p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1);
        if (base.empty() || base[0] == '.') continue;  // hidden files are not assets
        impl->entries.push_back({p, AssetTypeForFile(p), static_cast<zip_uint64_t>(i), {}});
    }
    // Sorting must come before the lookup is built. Positions are then added in rising order,
    // which keeps each lookup list in path order.
    std::sort(impl->entries.begin(), impl->entries.end(), [](auto& a, auto& b) { return a.path < b.path; });
    for (size_t i = 0; i < impl->entries.size(); ++i) {
        const std::string& p = impl->entries[i].path;
        // For "Panels/ShopPanel.json" the keys are the full path, "Panels/ShopPanel" and
        // "ShopPanel".
        std::string bare = AssetNameForFile(p);
        size_t slash = p.find_last_of('/');
        std::string noExt = slash == std::string::npos ? bare : p.substr(0, slash + 1) + bare;
        auto add = [&](const std::string& k) {
            // A file at the top level has the same bare name and path without extension; the
            // search keeps its position from being listed twice.
            auto& list = impl->lookup[k];
            if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
        };
        add(p);
        add(noExt);
        add(bare);
    }
    auto archive = std::make_shared<AssetArchive>(std::move(impl));
    Reg().open.push_back(archive);
    return archive;
}

std::shared_ptr<ArchiveLoadOperation> AssetArchive::LoadFromFileAsync(const std::filesystem::path& path) {
    auto op = std::make_shared<ArchiveLoadOperation>();
    // An archive already open is there: the operation is done when handed
    // out, so whoever waits for it goes on in the same frame.
    if (auto open = GetLoaded(path.filename().string()); open && open->impl_->key == CanonicalKey(path)) {
        op->Finish(open);
        return op;
    }
    // LoadFromFile repeats the registry check when it runs, so two requests queued for one file
    // end with the same archive. A failed open still finishes the operation, with null.
    detail::RunOnNextFrame([op, path] { op->Finish(LoadFromFile(path)); });
    return op;
}

std::shared_ptr<AssetArchive> AssetArchive::GetLoaded(std::string_view name) {
    for (auto& a : Reg().open)
        if (a->impl_->name == name) return a;
    return nullptr;
}

std::vector<std::shared_ptr<AssetArchive>> AssetArchive::GetAllLoaded() { return Reg().open; }

void AssetArchive::UnloadAll(bool unloadLoadedAssets) {
    // Works on a copy because Unload erases from the registry, which would invalidate a loop over
    // it.
    auto all = Reg().open;
    for (auto& a : all) a->Unload(unloadLoadedAssets);
}

const std::string& AssetArchive::name() const { return impl_->name; }
const std::filesystem::path& AssetArchive::filePath() const { return impl_->file; }
bool AssetArchive::IsOpen() const { return impl_->zip != nullptr; }

std::vector<std::string> AssetArchive::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!IsOpen()) return out;
    for (auto& e : impl_->entries) out.push_back(e.path);
    return out;
}

bool AssetArchive::Contains(std::string_view nameOrPath) const {
    return IsOpen() && impl_->Find(nameOrPath, AssetType::Any) != nullptr;
}

// Looks up the entry, returns its live asset if there is one, and otherwise reads and decodes it
// again. A failure is not remembered, so the next call tries afresh.
std::shared_ptr<Asset> AssetArchive::LoadAsset(std::string_view nameOrPath, AssetType type) {
    if (!IsOpen()) {
        Log::Warningf("[AssetArchive] {}: unloaded, cannot load {}", impl_->name, nameOrPath);
        return nullptr;
    }
    // Find is const for the sake of Contains, but the entry's weak reference is updated below.
    auto* e = const_cast<Impl::Entry*>(impl_->Find(nameOrPath, type));
    if (!e) return nullptr;
    // A released asset may still be held by someone; it is not handed out again, and the entry is
    // read anew.
    if (auto live = e->loaded.lock(); live && !live->IsReleased()) return live;
    std::string bytes;
    if (!impl_->Read(*e, bytes)) return nullptr;
    auto asset = Asset::FromBytes(e->type, {AssetNameForFile(e->path), e->path, impl_->name + "/" + e->path},
                                  std::move(bytes));
    if (!asset) return nullptr;
    e->loaded = asset;
    // Dropping expired references on each new load keeps the list from growing as assets come and
    // go.
    std::erase_if(impl_->handedOut, [](auto& w) { return w.expired(); });
    impl_->handedOut.push_back(asset);
    return asset;
}

std::shared_ptr<AssetLoadOperation> AssetArchive::LoadAssetAsync(std::string_view nameOrPath, AssetType type) {
    auto op = std::make_shared<AssetLoadOperation>();
    // An asset already read and decoded (and still held by someone) is
    // handed over done, as the synchronous load would give it.
    if (IsOpen())
        if (const Impl::Entry* e = impl_->Find(nameOrPath, type))
            if (auto live = e->loaded.lock(); live && !live->IsReleased()) {
                op->Finish(std::move(live));
                return op;
            }
    // The callback holds the archive alive and owns a copy of the name, since the caller's
    // string_view may be gone by then.
    detail::RunOnNextFrame([op, self = shared_from_this(), what = std::string(nameOrPath), type] {
        // Unloaded while the load was on its way (the game quitting, say): nothing, quietly.
        op->Finish(self->IsOpen() ? self->LoadAsset(what, type) : nullptr);
    });
    return op;
}

std::shared_ptr<AssetManifest> AssetArchive::LoadManifest() {
    return LoadAsset<AssetManifest>(AssetManifest::kAssetName);
}

// Can be called twice: the second call finds no registry entry, no zip and empty lists. The name
// and file path stay readable afterwards.
void AssetArchive::Unload(bool unloadLoadedAssets) {
    auto keep = shared_from_this();  // the registry may hold the last reference
    auto& open = Reg().open;
    // Frees the name, so an archive of the same name can be opened again.
    std::erase_if(open, [&](auto& a) { return a.get() == this; });
    impl_->Close();
    if (unloadLoadedAssets)
        for (auto& w : impl_->handedOut)
            if (auto a = w.lock()) a->Release();
    impl_->handedOut.clear();
    for (auto& e : impl_->entries) e.loaded.reset();
}

}  // namespace engine
