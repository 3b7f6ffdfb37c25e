#pragma once
// Support for the data store tests: the store loads real table files from a
// package folder of the test's own (a copy of the small fixture tables in
// tests/fixtures/saves/tables, which a test may change) or from the shipped
// tables, and reads and writes the real save file in the test's data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/support/GameTest.h"

namespace storetest {

class StoreTest : public testsupport::GameTest {
protected:
    void SetUp() override;

    // The package folder's tables: the fixture tables (the default), or the shipped ones.
    void UseShippedTables();
    // Replaces one table of the test's package folder.
    void WriteTable(const std::string& name, const std::string& text);
    void RemoveTable(const std::string& name);

    std::filesystem::path SavePath() const;
    void WriteSave(const std::string& text);
    std::string SavedText() const;
    bool SaveExists() const;
    // Files in the data folder whose name starts with "gameSave.unreadable-".
    std::vector<std::filesystem::path> KeptAsideSaves() const;

    // A file of tests/fixtures/saves.
    static std::string Fixture(const std::string& name);

    // The store, created and loaded.
    SaveLoadDatas* Load();
    // As if the game were closed and started again: the engine and every
    // manager go (the store saves on its way out), the folders stay.
    void Restart();

    testsupport::TempDir package_;
    engine::LogCapture quiet_;  // a load logs every table it reads
};

}  // namespace storetest
