#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/routine/Routine.h"
#include "game/framework/SingletonAutoMono.h"

namespace engine {
class AssetArchive;
class AssetManifest;
class ArchiveLoadOperation;
}  // namespace engine

// The archive loader: opens the zip archives of the package asset folder
// ("Android" with the dependency manifest, "ui", "music", "sound"), opens the
// archives an asset's archive depends on first, and keeps every asset it
// loaded, keyed by archive and name, for the life of the process.
//
// Every request is answered exactly once, unless ClearAB stops it:
// - a request made before start-up loading has the manifest waits for it;
//   once start-up has ended without a manifest it is answered with nothing;
// - a request that finds its archive being opened by another request waits
//   for that open, so two requests in one frame both arrive;
// - an archive that cannot be opened is reported once (an error) and every
//   request for one of its assets is answered with nothing;
// - an asset missing from its archive is answered with nothing (and kept as
//   missing, so the archive is not searched again).
// A cached asset, or a synchronous request whose archives are open, is
// answered inside the call.
class ABMgr : public SingletonAutoMono<ABMgr> {
public:
    using AssetCallback = std::function<void(const std::shared_ptr<engine::Asset>&)>;

    // Start-up loading: the main archive and its manifest, then the "ui"
    // archive. The caller runs the routine and waits for its end.
    engine::Routine Initialize();
    // The synchronous twin of the main-archive step of Initialize.
    void LoadMainAB();
    bool IsInitialized() const { return isInitialized; }

    // Loads the asset `resName` of archive `abName` as a T (an engine asset
    // class) and hands it to `callBack` (null when there is none of that kind).
    template <class T>
    void LoadResAsync(const std::string& abName, const std::string& resName,
                      std::function<void(std::shared_ptr<T>)> callBack, bool isSync = false) {
        AssetCallback cb;
        if (callBack)
            cb = [callBack = std::move(callBack)](const std::shared_ptr<engine::Asset>& a) {
                callBack(std::dynamic_pointer_cast<T>(a));
            };
        LoadAssetAsync(abName, resName, T::kType, std::move(cb), isSync);
    }
    // The same for an asset kind given at run time.
    void LoadAssetAsync(const std::string& abName, const std::string& resName, engine::AssetType type,
                        AssetCallback callBack, bool isSync = false);

    // Forgets the archive's cached assets and unloads it with every asset
    // loaded from it.
    void UnLoadAB(const std::string& name);
    // Stops every request, forgets every asset, unloads every archive and the
    // manifest: the state before start-up.
    void ClearAB();

    // The package asset folder with a trailing "/".
    static std::string PathUrl();
    static constexpr const char* MainName = "Android";

    // For checks: whether an archive is open here, and whether an asset is cached.
    bool HasOpenArchive(const std::string& name) const;
    bool IsCached(const std::string& abName, const std::string& resName) const;

private:
    enum class Startup { NotStarted, Running, Ended };

    engine::Routine LoadMainABAsync(uint64_t generation);
    engine::Routine PreloadUiAsync(uint64_t generation);
    engine::Routine LoadRoutine(std::string abName, std::string resName, engine::AssetType type,
                                AssetCallback callBack, bool isSync);
    // Opens an archive at once (a synchronous request).
    void OpenNow(const std::string& name);
    // Starts an asynchronous open; the result is stored when it completes.
    // With `keepFailure` a failed open leaves an empty entry for good (and is
    // reported once); without, it leaves no entry (the next request retries).
    std::shared_ptr<engine::ArchiveLoadOperation> BeginOpen(const std::string& name, bool keepFailure);
    void ReportOpenFailure(const std::string& name, const std::string& path);
    static void Deliver(const AssetCallback& callBack, const std::shared_ptr<engine::Asset>& asset);

    std::shared_ptr<engine::AssetArchive> mainAB;
    std::shared_ptr<engine::AssetManifest> manifest;
    // Every archive opened or being opened; an empty entry while an open is
    // under way, and for good when it failed.
    std::map<std::string, std::shared_ptr<engine::AssetArchive>> abDic;
    // Keyed by archive name + "/" + asset name; a value may be empty (missing).
    std::map<std::string, std::shared_ptr<engine::Asset>> assetCache;
    bool isInitialized = false;

    std::map<std::string, std::shared_ptr<engine::ArchiveLoadOperation>> openingDic;
    std::set<std::string> reportedFailures;
    Startup startup = Startup::NotStarted;
    uint64_t generation = 0;  // bumped by ClearAB
};
