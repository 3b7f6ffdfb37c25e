#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetOperations.h"

namespace engine {

// The built-in resource folder, "Resources" in the package asset folder.
// Resources are asked for by path without extension ("UI/Canvas",
// "Sound/soundObj", "Prefabs/Bullet/Bullet_1"); when several files share the
// path (a picture and a template, say) the kind asked for picks one, and Any
// takes the first by file name. The same file loads as the same object while
// anyone holds it.
class Resources {
public:
    // Null when nothing of that path and kind exists, when the path is not a
    // plain relative path inside the folder, or when the file cannot be read.
    static std::shared_ptr<Asset> Load(std::string_view path, AssetType type = AssetType::Any);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::kType));
    }
    // The same, completing on a later frame (take the result with Get<T>()).
    static std::shared_ptr<AssetLoadOperation> LoadAsync(std::string_view path, AssetType type = AssetType::Any);
    template <class T>
    static std::shared_ptr<AssetLoadOperation> LoadAsync(std::string_view path) {
        return LoadAsync(path, T::kType);
    }

    // Releases a loaded resource (Asset::Release); the next Load reads the
    // file again.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);
    // Forgets every resource nobody holds any more; completes on a later frame.
    static AsyncOperationPtr UnloadUnusedAssets();

    static std::filesystem::path Folder();
    // Resources currently remembered (loaded and held by someone).
    static size_t LoadedCount();
};

}  // namespace engine
