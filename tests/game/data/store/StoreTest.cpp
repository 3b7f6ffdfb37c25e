/*
 * Gives each store test folders of its own to change: SetUp fills package_ and points the engine
 * at it, the helpers then edit tables or the save, and Load brings the store up from them. Edits
 * therefore belong before Load, or before the next Load after a Restart.
 */
#include "game/data/store/StoreTest.h"

#include <algorithm>

#include "engine/storage/BackgroundWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/framework/SingletonRegistry.h"

namespace storetest {

void StoreTest::SetUp() {
    testsupport::GameTest::SetUp();
    std::filesystem::copy(std::filesystem::path(CC_FIXTURES_DIR) / "saves" / "tables", package_.path(),
                          std::filesystem::copy_options::recursive);
    engine::Application::SetStreamingAssetsPath(package_.path());
}

// WriteTable and RemoveTable still work on package_, so after this call their changes no longer
// reach the engine.
void StoreTest::UseShippedTables() { engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR); }

void StoreTest::WriteTable(const std::string& name, const std::string& text) {
    testsupport::WriteFile(package_.path() / "Json" / (name + ".json"), text);
}

void StoreTest::RemoveTable(const std::string& name) {
    std::filesystem::remove(package_.path() / "Json" / (name + ".json"));
}

std::filesystem::path StoreTest::SavePath() const {
    return engine::Application::PersistentDataPath() / "gameSave.json";
}

void StoreTest::WriteSave(const std::string& text) { testsupport::WriteFile(SavePath(), text); }

std::string StoreTest::SavedText() const { return testsupport::ReadFile(SavePath()); }

bool StoreTest::SaveExists() const {
    // A save may still be queued on the writer, so the check waits for the disk to catch up.
    engine::BackgroundWriter::WaitForAll();
    return std::filesystem::exists(SavePath());
}

std::vector<std::filesystem::path> StoreTest::KeptAsideSaves() const {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::PersistentDataPath()))
        if (entry.path().filename().string().rfind("gameSave.unreadable-", 0) == 0) kept.push_back(entry.path());
    // Directory order is unspecified; sorting lets tests index the result.
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string StoreTest::Fixture(const std::string& name) {
    return testsupport::ReadFile(std::filesystem::path(CC_FIXTURES_DIR) / "saves" / name);
}

SaveLoadDatas* StoreTest::Load() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->InitializeData();
    return store;
}

void StoreTest::Restart() {
    // Both paths are copied out before Shutdown and set again afterwards, so a switch made by
    // UseShippedTables survives too. Store pointers from before the restart are stale; call Load
    // again.
    const std::filesystem::path data = engine::Application::PersistentDataPath();
    const std::filesystem::path package = engine::Application::StreamingAssetsPath();
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(package);
    engine::Application::SetHeadless(true);
}

}  // namespace storetest
