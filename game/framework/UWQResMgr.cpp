/*
 * Runs the web request behind LoadRes and turns a downloaded body into a texture or an opened
 * archive. Fetch starts FetchRoutine on this object, which waits for the answer and then calls at
 * most one of its two callbacks. MakeTexture works from memory, while MakeArchive goes through a
 * folder on disk that Downloads() remembers until the process exits.
 */
#include "game/framework/UWQResMgr.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetArchive.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/FileStorage.h"

namespace {
// The last path segment of a URL, without query or fragment.
std::string FileNameOf(const std::string& url) {
    // The query is cut first because it may hold slashes itself: "pack/ui.ab?from=a/b" gives
    // "ui.ab", not "b". A path ending in a slash gives an empty name.
    std::string p = url.substr(0, url.find_first_of("?#"));
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}
}  // namespace

void UWQResMgr::Fetch(const std::string& path, std::function<void(const std::string&)> onBody,
                      std::function<void()> onFail) {
    engine::StartRoutine(this, FetchRoutine(path, std::move(onBody), std::move(onFail)));
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it suspends.
engine::Routine UWQResMgr::FetchRoutine(std::string path, std::function<void(const std::string&)> onBody,
                                        std::function<void()> onFail) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(path, kTimeoutSeconds);
    co_await request;
    // A 204 passes, while a 304 or 404 goes to onFail.
    const bool ok = request->Succeeded() && request->Status() >= 200 && request->Status() < 300;
    std::string body = ok ? request->Body() : std::string();
    request.reset();  // released before anyone is called back
    if (ok) {
        if (onBody) onBody(body);
    } else if (onFail) {
        onFail();
    }
}

std::shared_ptr<engine::TextureAsset> UWQResMgr::MakeTexture(const std::string& path, const std::string& body) {
    std::string file = FileNameOf(path);
    // The kind is judged by the file name alone, so a picture under an unrecognised name is
    // refused whatever its bytes are.
    if (engine::AssetTypeForFile(file) != engine::AssetType::Texture) return nullptr;
    return std::dynamic_pointer_cast<engine::TextureAsset>(
        engine::Asset::FromBytes(engine::AssetType::Texture, {engine::AssetNameForFile(file), file, path}, body));
}

namespace {
// Folders of downloaded archives, removed when the process ends.
struct DownloadFolders {
    std::vector<std::filesystem::path> made;
    ~DownloadFolders() {
        std::error_code ec;
        // The error_code overload reports failure without throwing out of the destructor, and the
        // loop goes on to the next folder.
        for (auto& dir : made) std::filesystem::remove_all(dir, ec);
    }
};
DownloadFolders& Downloads() {
    static DownloadFolders folders;
    return folders;
}
}  // namespace

std::shared_ptr<engine::AssetArchive> UWQResMgr::MakeArchive(const std::string& path, const std::string& body) {
    // Archives are read from files: the download is kept in a folder of its
    // own, named after the archive, for as long as the process runs.
    static std::atomic<uint64_t> next{1};
    std::string name = FileNameOf(path);
    if (name.empty() || name == "." || name == "..") return nullptr;
    std::error_code ec;
    // The process id separates running processes and the counter separates downloads within one,
    // so fetching the same archive twice gives two folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                ("clothing-company-web-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    if (ec) return nullptr;
    std::filesystem::create_directories(dir, ec);
    if (ec) return nullptr;
    // Noted before the write, so the folder is removed at exit even when the write or the opening
    // fails.
    Downloads().made.push_back(dir);
    if (!engine::FileStorage::WriteAtomic(dir / name, body)) return nullptr;
    return engine::AssetArchive::LoadFromFile(dir / name);
}
