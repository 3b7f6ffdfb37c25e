/*
 * Asks stat, which follows links, and turns its errno or a mode that is no directory into text
 * naming the path.
 */
#include "engine/storage/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string DataFolderProblem(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    return {};
}

}  // namespace engine
