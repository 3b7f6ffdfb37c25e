#pragma once
// A late-game state for the store's benchmarks, in folders of its own: the
// shipped tables (some lists grown), a data folder, and a save in which every
// area is filled the way a long game leaves it: all 12 production and sell
// lines unlocked and levelled, every buff drawn, every design unlocked, every
// rival beaten, every task claimed, every gift code redeemed, astronomic
// material stocks.
#include <filesystem>

class SaveLoadDatas;

namespace lategame {

// A data folder and a package folder, removed with the object. The buff
// table is grown to `buffRows` rows (0: as shipped); with `growth` above 1
// every list table whose rows the store joins to save records by id (buffs,
// materials, rivals, tasks, gift codes, designs, policies, company areas,
// skills) holds `growth` times its shipped rows, under new ids. The
// production and sell lines stay as shipped: they are the 12 garment kinds.
struct Folders {
    Folders(int growth, int buffRows);
    ~Folders();
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    std::filesystem::path root, data, package;
};

// A fresh process: no objects, no managers, these folders.
void Reboot(const Folders& folders);

// Loads the store, fills every area and saves it whole.
SaveLoadDatas* LateGame(const Folders& folders);

}  // namespace lategame
