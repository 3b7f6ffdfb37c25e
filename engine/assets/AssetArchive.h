#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetOperations.h"

namespace engine {

class AssetManifest;

// A zip archive of assets in the package asset folder ("Android", "ui",
// "music", "sound"), named after its file. Open archives are kept in a
// registry by name until unloaded, so a loader can ask whether one is open.
//
// Inside an archive an asset is found by its bare name (file name without
// extension, unique within the archive), by its path without extension
// ("Panels/ShopPanel") or by its full path ("Panels/ShopPanel.json"). What
// it loads as follows the extension (AssetTypeForFile).
class AssetArchive : public std::enable_shared_from_this<AssetArchive> {
public:
    // Opens an archive and registers it. Null (with a warning) when the file
    // is missing or not a zip archive, or when another file of the same name
    // is open. Opening a file that is already open gives the open archive.
    static std::shared_ptr<AssetArchive> LoadFromFile(const std::filesystem::path& path);
    // The same, completing on a later frame; done at once when that file is
    // already open.
    static std::shared_ptr<ArchiveLoadOperation> LoadFromFileAsync(const std::filesystem::path& path);

    // The open archive of that name, or null.
    static std::shared_ptr<AssetArchive> GetLoaded(std::string_view name);
    static bool IsLoaded(std::string_view name) { return GetLoaded(name) != nullptr; }
    static std::vector<std::shared_ptr<AssetArchive>> GetAllLoaded();
    // Unloads every open archive (see Unload).
    static void UnloadAll(bool unloadLoadedAssets);

    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    const std::string& name() const;
    const std::filesystem::path& filePath() const;
    // False once unloaded.
    bool IsOpen() const;

    // Every file inside, by path, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view nameOrPath) const;

    // Loads an asset; null when there is none of that name and kind (Any:
    // whatever it is), when it cannot be read, or once the archive is
    // unloaded. The same asset object is handed out while anyone holds it.
    std::shared_ptr<Asset> LoadAsset(std::string_view nameOrPath, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view nameOrPath) {
        return std::dynamic_pointer_cast<T>(LoadAsset(nameOrPath, T::kType));
    }
    // The same, completing on a later frame (take the result with Get<T>());
    // done at once when the asset is already loaded and held.
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view nameOrPath, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view nameOrPath) {
        return LoadAssetAsync(nameOrPath, T::kType);
    }

    // The dependency manifest stored in a main archive; null when it holds none.
    std::shared_ptr<AssetManifest> LoadManifest();

    // Closes the archive and drops it from the registry. With
    // `unloadLoadedAssets` every asset loaded from it is released too
    // (Asset::Release); without, those stay usable.
    void Unload(bool unloadLoadedAssets);

    struct Impl;
    explicit AssetArchive(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
