#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class AssetArchive;

// An archive being opened. Completes on a later frame (or is done when
// handed out, for an archive already open); archive() is null until then,
// and for good when the file could not be opened.
class ArchiveLoadOperation : public AsyncOperation {
public:
    ArchiveLoadOperation() {}
    const std::shared_ptr<AssetArchive>& archive() const { return archive_; }
    // Loader side.
    void Finish(std::shared_ptr<AssetArchive> archive) {
        archive_ = std::move(archive);
        Complete();
    }

private:
    std::shared_ptr<AssetArchive> archive_;
};

// An asset being loaded from an archive or the resource folder. Completes on
// a later frame (or is done when handed out, for an asset already decoded);
// asset() is null until then, and for good when the asset is missing or not
// of the kind asked for.
class AssetLoadOperation : public AsyncOperation {
public:
    AssetLoadOperation() {}
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    // The asset as a T, null when it is not one.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }
    // Loader side.
    void Finish(std::shared_ptr<Asset> asset) {
        asset_ = std::move(asset);
        Complete();
    }

private:
    std::shared_ptr<Asset> asset_;
};

}  // namespace engine
