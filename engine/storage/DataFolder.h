#pragma once
// Whether the data folder can hold the game's files at all. A path that is a
// file, a device or a link to one (a data folder replaced by /dev/null) lets
// every write fail with "Not a directory": a game started there could never
// be saved, so the start-up asks first and says so.
#include <filesystem>
#include <string>

namespace engine {

// Why `folder` cannot hold files (it is missing and could not be made, or
// it is no folder); empty when it is a folder (a link to one counts).
std::string DataFolderProblem(const std::filesystem::path& folder);

}  // namespace engine
