// Writes a zip archive of files from one folder, reproducibly: entries in the
// order given, no extra fields, one fixed time stamp (1980-01-01, the earliest
// a zip entry can carry) and fixed permissions, so the same files always give
// the same bytes whatever their time stamps or owners on disk. Pictures and
// sounds, already compressed, are stored; everything else is deflated.
//
// Usage: pack-zip <archive> <folder> <list file>
//   the list file names the members, one path relative to <folder> a line.
// The archive is written next to its final name and renamed into place.
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool StoredAsIs(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "ogg" || ext == "mp3";
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "pack-zip: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: pack-zip <archive> <folder> <list file>");
    const std::filesystem::path archive = argv[1];
    const std::filesystem::path folder = argv[2];
    std::ifstream list(argv[3]);
    if (!list) return Fail(std::string("cannot read ") + argv[3]);
    std::vector<std::string> members;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) members.push_back(line);

    const std::filesystem::path part = archive.string() + ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    int code = 0;
    zip_t* z = zip_open(part.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!z) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        std::string text = zip_error_strerror(&err);
        zip_error_fini(&err);
        return Fail("cannot create " + part.string() + ": " + text);
    }
    for (const std::string& m : members) {
        const std::filesystem::path file = folder / m;
        if (!std::filesystem::is_regular_file(file, ec)) {
            zip_discard(z);
            return Fail("no such file " + file.string());
        }
        zip_source_t* src = zip_source_file(z, file.c_str(), 0, -1);
        if (!src) {
            std::string text = zip_strerror(z);
            zip_discard(z);
            return Fail("cannot read " + file.string() + ": " + text);
        }
        zip_int64_t index = zip_file_add(z, m.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            std::string text = zip_strerror(z);
            zip_source_free(src);
            zip_discard(z);
            return Fail("cannot add " + m + ": " + text);
        }
        auto i = static_cast<zip_uint64_t>(index);
        const zip_uint16_t dosTime = 0, dosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01 00:00
        if (zip_file_set_dostime(z, i, dosTime, dosDate, 0) != 0 ||
            zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0 ||
            zip_set_file_compression(z, i, StoredAsIs(m) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0) {
            std::string text = zip_strerror(z);
            zip_discard(z);
            return Fail("cannot set up " + m + ": " + text);
        }
    }
    if (members.empty()) {
        // libzip writes no file for an archive without entries: an empty
        // archive is just its end record.
        zip_discard(z);
        static const unsigned char kEmpty[22] = {0x50, 0x4b, 0x05, 0x06};
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(kEmpty), sizeof kEmpty);
        if (!out.flush()) return Fail("cannot write " + part.string());
    } else if (zip_close(z) != 0) {
        std::string text = zip_strerror(z);
        zip_discard(z);
        return Fail("cannot write " + part.string() + ": " + text);
    }
    std::filesystem::rename(part, archive, ec);
    if (ec) return Fail("cannot move " + part.string() + " into place: " + ec.message());
    return 0;
}
