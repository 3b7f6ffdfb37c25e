/*
 * Builds the input files for the asset tests: complete zip archives on disk and the leading bytes
 * of a PNG.
 */
#include "engine/assets/AssetTestSupport.h"

#include <zip.h>

#include <gtest/gtest.h>

namespace assettest {

// A failed ASSERT returns from this helper only; the calling test goes on.
void WriteZip(const std::filesystem::path& file, const Members& members) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr) << "zip_open " << code;
    // zip_source_buffer does not copy: the members outlive zip_close here.
    for (const auto& [name, content] : members) {
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(z);
    }
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

std::string PngHeader(uint32_t width, uint32_t height) {
    // Lengths are given explicitly because these literals contain zero bytes. Sizes follow
    // big-endian, so 64 becomes 00 00 00 40.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4);
    b += "IHDR";
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

}  // namespace assettest
