#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The dependency list of every archive, stored in the main archive as
// "AssetManifest.manifest" (so it loads under the name kAssetName). The pack
// step writes it from assets/archives.json. Format:
//
//   {
//     "archives": [
//       { "name": "common", "dependencies": [] },
//       { "name": "ui", "dependencies": ["common"] }
//     ]
//   }
//
// Archives keep the order of the file; so do the dependencies of each.
class AssetManifest : public Asset {
public:
    static constexpr AssetType kType = AssetType::Manifest;
    static constexpr const char* kAssetName = "AssetManifest";
    static constexpr const char* kFileName = "AssetManifest.manifest";

    // Reads the manifest; null with an error naming the source when the text
    // is not a manifest.
    static std::shared_ptr<AssetManifest> Parse(AssetOrigin origin, std::string bytes);

    // Every archive listed, in file order.
    std::vector<std::string> GetAllArchives() const;
    bool Contains(std::string_view archive) const;
    // The archives `archive` names itself (empty when it is not listed).
    std::vector<std::string> GetDirectDependencies(std::string_view archive) const;
    // Direct and indirect dependencies, each once, every archive after the
    // ones it depends on, never `archive` itself. A dependency cycle is cut
    // where it closes (with a warning), so the walk always ends.
    std::vector<std::string> GetAllDependencies(std::string_view archive) const;

    struct Entry {
        std::string name;
        std::vector<std::string> dependencies;
    };
    AssetManifest(AssetOrigin origin, std::string bytes, std::vector<Entry> entries);

private:
    const Entry* FindEntry(std::string_view archive) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
