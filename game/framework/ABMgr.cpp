#include "game/framework/ABMgr.h"

#include <vector>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetOperations.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

std::string ABMgr::PathUrl() { return (engine::Application::StreamingAssetsPath() / "").string(); }

bool ABMgr::HasOpenArchive(const std::string& name) const {
    auto it = abDic.find(name);
    return it != abDic.end() && it->second;
}

bool ABMgr::IsCached(const std::string& abName, const std::string& resName) const {
    return assetCache.count(abName + "/" + resName) != 0;
}

// ---- start-up ---------------------------------------------------------------

engine::Routine ABMgr::Initialize() {
    if (isInitialized) co_return;
    engine::Ref<ABMgr> self(this);
    // A second start-up while one runs waits for it instead of opening twice.
    while (self && startup == Startup::Running) co_await engine::NextFrame();
    if (!self || isInitialized) co_return;
    const uint64_t gen = generation;
    startup = Startup::Running;
    // Stopped before its end (its host destroyed), start-up counts as not
    // started, so that a later start-up runs instead of waiting for this one.
    std::shared_ptr<void> whenStopped(nullptr, [self, gen](void*) {
        if (ABMgr* mgr = self.Get(); mgr && mgr->generation == gen && mgr->startup == Startup::Running)
            mgr->startup = Startup::NotStarted;
    });
    co_await LoadMainABAsync(gen);
    if (!self || generation != gen) co_return;
    if (!manifest) {
        // The boot loader shows its failure caption; requests waiting for the
        // manifest are answered with nothing from now on.
        startup = Startup::Ended;
        co_return;
    }
    co_await PreloadUiAsync(gen);
    if (!self || generation != gen) co_return;
    isInitialized = true;
    startup = Startup::Ended;
    engine::Log::Info("[ABMgr] AB包系统初始化完成");
}

engine::Routine ABMgr::LoadMainABAsync(uint64_t gen) {
    if (mainAB && manifest) co_return;
    engine::Ref<ABMgr> self(this);
    if (!mainAB) {
        const std::string path = PathUrl() + MainName;
        engine::Log::Info("[ABMgr] 开始异步加载主包: " + path);
        auto open = engine::AssetArchive::LoadFromFileAsync(path);
        co_await open;
        if (!self || generation != gen) co_return;
        if (!open->archive()) {
            engine::Log::Error("[ABMgr] 主包加载失败: " + path);
            co_return;
        }
        mainAB = open->archive();
    }
    // (Also reached by a start-up that was stopped between the two steps.)
    auto load = mainAB->LoadAssetAsync(engine::AssetManifest::kAssetName, engine::AssetType::Manifest);
    co_await load;
    if (!self || generation != gen) co_return;
    manifest = load->Get<engine::AssetManifest>();
    engine::Log::Info("[ABMgr] 主包和Manifest异步加载成功");
}

engine::Routine ABMgr::PreloadUiAsync(uint64_t gen) {
    const std::string name = "ui";
    if (abDic.count(name)) co_return;
    engine::Ref<ABMgr> self(this);
    const std::string path = PathUrl() + name;
    engine::Log::Info("[ABMgr] 开始异步预加载UI包: " + path);
    auto op = BeginOpen(name, false);
    co_await op;
    if (!self || generation != gen) co_return;
    if (op->archive())
        engine::Log::Info("[ABMgr] UI包异步预加载成功");
    else
        engine::Log::Error("[ABMgr] UI包加载失败: " + path);
}

void ABMgr::LoadMainAB() {
    if (mainAB) return;
    const std::string path = PathUrl() + MainName;
    mainAB = engine::AssetArchive::LoadFromFile(path);
    if (!mainAB) {
        engine::Log::Error("[ABMgr] 主包加载失败: " + path);
        return;
    }
    manifest = mainAB->LoadManifest();
    engine::Log::Info("[ABMgr] 主包和Manifest加载成功");
}

// ---- opening archives -------------------------------------------------------

void ABMgr::ReportOpenFailure(const std::string& name, const std::string& path) {
    if (reportedFailures.insert(name).second) engine::Log::Error("[ABMgr] AB包加载失败: " + path);
}

void ABMgr::OpenNow(const std::string& name) {
    auto it = abDic.find(name);
    if (it != abDic.end() && it->second) return;
    const bool opening = openingDic.count(name) != 0;
    // An empty entry with no open under way is an archive that failed for good.
    if (it != abDic.end() && !opening) return;
    const std::string path = PathUrl() + name;
    // An asynchronous open still on its way is overtaken: the synchronous
    // request needs the archive now, and the open in flight will find it.
    auto archive = engine::AssetArchive::LoadFromFile(path);
    abDic[name] = archive;
    if (!archive && !opening) ReportOpenFailure(name, path);
}

std::shared_ptr<engine::ArchiveLoadOperation> ABMgr::BeginOpen(const std::string& name, bool keepFailure) {
    const std::string path = PathUrl() + name;
    abDic[name] = nullptr;
    auto op = engine::AssetArchive::LoadFromFileAsync(path);
    openingDic[name] = op;
    std::weak_ptr<engine::ArchiveLoadOperation> weak = op;
    engine::Ref<ABMgr> self(this);
    // Stored when the open completes, before any waiting request resumes.
    op->OnCompleted([self, weak, name, path, keepFailure] {
        auto done = weak.lock();
        if (!done) return;
        ABMgr* mgr = self.Get();
        bool current = false;
        if (mgr) {
            auto it = mgr->openingDic.find(name);
            current = it != mgr->openingDic.end() && it->second == done;
        }
        if (!current) {
            // Unloaded or cleared meanwhile: the archive is nobody's.
            bool held = false;
            if (mgr) {
                auto slot = mgr->abDic.find(name);
                held = slot != mgr->abDic.end() && slot->second == done->archive();
            }
            if (done->archive() && !held) done->archive()->Unload(true);
            return;
        }
        mgr->openingDic.erase(name);
        auto& slot = mgr->abDic[name];
        if (!slot) slot = done->archive();  // a synchronous open may have filled it already
        if (slot) return;
        if (keepFailure) {
            mgr->ReportOpenFailure(name, path);
        } else {
            mgr->abDic.erase(name);
        }
    });
    return op;
}

// ---- asset requests ---------------------------------------------------------

void ABMgr::Deliver(const AssetCallback& callBack, const std::shared_ptr<engine::Asset>& asset) {
    if (callBack) callBack(asset);
}

void ABMgr::LoadAssetAsync(const std::string& abName, const std::string& resName, engine::AssetType type,
                           AssetCallback callBack, bool isSync) {
    engine::StartRoutine(this, LoadRoutine(abName, resName, type, std::move(callBack), isSync));
}

engine::Routine ABMgr::LoadRoutine(std::string abName, std::string resName, engine::AssetType type,
                                   AssetCallback callBack, bool isSync) {
    // Requests made before start-up loading has the manifest complete after it.
    while (!manifest) {
        if (startup == Startup::Ended) {
            engine::Log::Warning("[ABMgr] 没有Manifest，无法加载资源: " + abName + "/" + resName);
            Deliver(callBack, nullptr);
            co_return;
        }
        co_await engine::NextFrame();
    }

    const std::string key = abName + "/" + resName;
    if (auto hit = assetCache.find(key); hit != assetCache.end()) {
        Deliver(callBack, hit->second);
        co_return;
    }

    std::vector<std::string> needed = manifest->GetAllDependencies(abName);
    needed.push_back(abName);
    for (const std::string& name : needed) {
        if (isSync) {
            OpenNow(name);
            continue;
        }
        for (;;) {
            auto entry = abDic.find(name);
            if (entry != abDic.end() && entry->second) break;
            auto opening = openingDic.find(name);
            if (opening != openingDic.end()) {
                // Another request (or start-up) is opening it: wait for that open.
                std::shared_ptr<engine::ArchiveLoadOperation> op = opening->second;
                co_await op;
                continue;
            }
            if (entry != abDic.end()) break;  // failed for good
            std::shared_ptr<engine::ArchiveLoadOperation> op = BeginOpen(name, true);
            co_await op;
        }
    }

    auto entry = abDic.find(abName);
    std::shared_ptr<engine::AssetArchive> archive = entry != abDic.end() ? entry->second : nullptr;
    if (!archive) {
        Deliver(callBack, nullptr);
        co_return;
    }
    // Another request may have loaded it while this one waited.
    if (auto hit = assetCache.find(key); hit != assetCache.end()) {
        Deliver(callBack, hit->second);
        co_return;
    }
    if (isSync) {
        auto asset = archive->LoadAsset(resName, type);
        assetCache[key] = asset;
        Deliver(callBack, asset);
        co_return;
    }
    std::shared_ptr<engine::AssetLoadOperation> load = archive->LoadAssetAsync(resName, type);
    co_await load;
    auto now = abDic.find(abName);
    if (now == abDic.end() || now->second != archive || !archive->IsOpen()) {
        // The archive was unloaded while the asset was on its way.
        Deliver(callBack, nullptr);
        co_return;
    }
    if (auto hit = assetCache.find(key); hit != assetCache.end()) {
        Deliver(callBack, hit->second);
        co_return;
    }
    assetCache[key] = load->asset();
    Deliver(callBack, load->asset());
}

// ---- unloading --------------------------------------------------------------

void ABMgr::UnLoadAB(const std::string& name) {
    auto it = abDic.find(name);
    if (it == abDic.end()) return;
    const std::string prefix = name + "/";
    std::erase_if(assetCache, [&](const auto& kv) { return kv.first.compare(0, prefix.size(), prefix) == 0; });
    if (it->second) it->second->Unload(true);
    abDic.erase(it);
    openingDic.erase(name);
    reportedFailures.erase(name);
}

void ABMgr::ClearAB() {
    engine::StopAllRoutines(this);
    ++generation;
    assetCache.clear();
    auto archives = std::move(abDic);
    abDic.clear();
    openingDic.clear();
    for (auto& [name, archive] : archives)
        if (archive) archive->Unload(true);
    if (mainAB) mainAB->Unload(true);
    mainAB.reset();
    manifest.reset();
    reportedFailures.clear();
    isInitialized = false;
    startup = Startup::NotStarted;
}
