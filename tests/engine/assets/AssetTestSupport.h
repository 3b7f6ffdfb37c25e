#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace assettest {

using Members = std::vector<std::pair<std::string, std::string>>;  // path inside, content

// Writes a real zip archive with libzip (deflated entries).
void WriteZip(const std::filesystem::path& file, const Members& members);

// The first bytes of a PNG file: signature and header chunk with the size.
std::string PngHeader(uint32_t width, uint32_t height);

}  // namespace assettest
