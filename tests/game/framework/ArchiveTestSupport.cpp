/*
 * Writes the archives that framework tests load and runs ABMgr's start-up on them. Member lists of
 * path and content link the helpers: FolderMembers reads them from disk, Manifest supplies the
 * text for the main archive, and WriteZip turns a list into a file. Failures to write throw, so a
 * test does not go on with half a package.
 */
#include "game/framework/ArchiveTestSupport.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/routine/Routine.h"
#include "game/framework/ABMgr.h"
#include "game/framework/MonoMgr.h"

namespace fs = std::filesystem;

namespace archivetest {

void WriteZip(const fs::path& file, const Members& members) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot create " + file.string());
    // zip_source_buffer does not copy: the texts live until zip_close.
    std::vector<std::unique_ptr<std::string>> keep;
    for (auto& [path, content] : members) {
        // Each text has its own heap block because a short string stores its characters inside the
        // object, and they would move when the vector grows.
        keep.push_back(std::make_unique<std::string>(content));
        zip_source_t* src = zip_source_buffer(z, keep.back()->data(), keep.back()->size(), 0);
        if (!src || zip_file_add(z, path.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes over the source only when the add succeeds; after a failure it must be
            // freed here.
            if (src) zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot add " + path);
        }
    }
    // The file is really written at this point. A failed close leaves the archive open, hence the
    // discard.
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Names are inserted without escaping, so they must not contain quotes or backslashes.
std::string Manifest(const std::vector<std::pair<std::string, std::vector<std::string>>>& archives) {
    std::ostringstream out;
    out << "{ \"archives\": [";
    for (size_t i = 0; i < archives.size(); ++i) {
        out << (i ? ", " : " ") << "{ \"name\": \"" << archives[i].first << "\", \"dependencies\": [";
        for (size_t j = 0; j < archives[i].second.size(); ++j)
            out << (j ? ", " : "") << "\"" << archives[i].second[j] << "\"";
        out << "] }";
    }
    out << " ] }";
    return out.str();
}

void WriteMainArchive(const fs::path& folder, const std::vector<std::pair<std::string, std::vector<std::string>>>& archives) {
    WriteZip(folder / "Android", {{"AssetManifest.manifest", Manifest(archives)}});
}

Members FolderMembers(const fs::path& dir) {
    Members out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // Paths are relative with forward slashes, such as "Panels/Box.json", on every platform.
        out.emplace_back(fs::relative(e.path(), dir).generic_string(), ss.str());
    }
    // Directory order is unspecified; sorting makes the archive's order repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void MakeTestPackage(const fs::path& root) {
    const fs::path shipped = CC_STREAMING_DIR;
    // These are links to the shipped files themselves, so a test must not write through them.
    for (const char* entry : {"Android", "music", "sound", "Resources", "Json", "settings.json"})
        if (fs::exists(shipped / entry)) fs::create_symlink(shipped / entry, root / entry);
    Members ui = FolderMembers(fs::path(CC_SOURCE_DIR) / "assets/ui");
    // A fixture must not reuse a path from assets/ui: the add in WriteZip does not overwrite, so a
    // duplicate throws.
    for (auto& m : FolderMembers(fs::path(CC_FIXTURES_DIR) / "ui")) ui.push_back(m);
    WriteZip(root / "ui", ui);
}

bool BootArchives(float dt, int maxFrames) {
    engine::RoutineHandle boot = engine::StartRoutine(MonoMgr::Instance(), ABMgr::Instance()->Initialize());
    // True means only that Initialize has ended, with or without success.
    return StepUntil([&] { return !boot.IsRunning(); }, dt, maxFrames);
}

}  // namespace archivetest
