// The floors of the house, read from the sources' #include lines: a folder
// includes only its own floor and the floors below it (engine and sdk at the
// bottom, then the framework, the data, the logic and services, the panels,
// start-up and the program), and the game never includes the platform
// libraries' headers. A folder under game/ that no floor names fails too,
// so a new folder gets its place here when it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Floor {
    std::string folder;            // relative to the source root
    std::vector<std::string> may;  // folders it may include from, its own among them
};

const std::vector<Floor>& Floors() {
    static const std::vector<Floor> floors = [] {
        std::vector<std::string> below = {"engine", "sdk"};
        std::vector<Floor> out = {{"engine", {"engine"}}, {"sdk", {"engine", "sdk"}}};
        auto floor = [&](std::vector<std::string> folders) {
            for (const auto& f : folders) below.push_back(f);
            for (const auto& f : folders) out.push_back({f, below});
        };
        floor({"game/framework"});
        floor({"game/data"});
        floor({"game/company", "game/services", "game/battle"});
        floor({"game/panels"});
        floor({"game/startup"});
        floor({"app"});
        return out;
    }();
    return floors;
}

bool Under(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

const Floor* FloorOf(const std::string& path) {
    for (const Floor& f : Floors())
        if (Under(path, f.folder)) return &f;
    return nullptr;
}

// Every include of a project header that leaves the file's floor, every
// platform-library header in game/, and every game/ folder with no floor.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    static const std::regex platform(R"(^(SDL2?/|SDL_|curl/|zip\.h$))");
    std::vector<std::string> out;
    for (const char* top : {"engine", "sdk", "game", "app"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const Floor* floor = FloorOf(file);
            if (!floor) {
                out.push_back(file + ": its folder stands on no floor");
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[2];
                const std::string where = file + ":" + std::to_string(number) + " includes " + target;
                if (Under(file, "game") && std::regex_search(target, platform)) {
                    out.push_back(where + " (a platform library)");
                    continue;
                }
                if (m[1] != "\"") continue;
                const Floor* to = FloorOf(target);
                if (!to) continue;  // a header of a library, found by its own name
                bool allowed = false;
                for (const auto& f : floor->may) allowed = allowed || to->folder == f;
                if (!allowed) out.push_back(where + " (up from " + floor->folder + " into " + to->folder + ")");
            }
        }
    }
    return out;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST(IncludeFloorsTest, NoIncludeOfTheSourcesRunsUpTheHouse) {
    const auto found = Violations(CC_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(IncludeFloorsTest, TheCheckFindsEveryKindOfWrongInclude) {
    testsupport::TempDir tree;
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree.path() / file).parent_path());
        testsupport::WriteFile(tree.path() / file, text);
    };
    write("game/company/Fine.cpp", "#include \"game/services/AdManager.h\"\n#include \"game/data/config/SkillData.h\"\n"
                                   "#include <nlohmann/json.hpp>\n#include \"engine/core/Log.h\"\n");
    write("game/company/Logic.cpp", "#include \"game/panels/common/TipsPanel.h\"\n");
    write("game/panels/Panel.cpp", "// one\n  #  include \"game/startup/GameManager.h\"\n");
    write("game/data/Record.h", "#include \"game/battle/SkillEnums.h\"\n");
    write("game/services/Ads.cpp", "#include <SDL2/SDL.h>\n");
    write("engine/core/Thing.cpp", "#include \"game/framework/UIMgr.h\"\n");
    write("sdk/common/Queue.cpp", "#include <curl/curl.h>\n#include \"engine/core/Engine.h\"\n");
    write("game/newroom/Room.cpp", "\n");
    const auto found = Violations(tree.path());
    const std::vector<std::string> expected = {
        "engine/core/Thing.cpp:1 includes game/framework/UIMgr.h (up from engine into game/framework)",
        "game/company/Logic.cpp:1 includes game/panels/common/TipsPanel.h (up from game/company into game/panels)",
        "game/data/Record.h:1 includes game/battle/SkillEnums.h (up from game/data into game/battle)",
        "game/newroom/Room.cpp: its folder stands on no floor",
        "game/panels/Panel.cpp:2 includes game/startup/GameManager.h (up from game/panels into game/startup)",
        "game/services/Ads.cpp:1 includes SDL2/SDL.h (a platform library)",
    };
    auto sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected) << Lines(found);
}

}  // namespace
