/*
 * Sets up and clears away what an engine test stands on: a temporary directory of its own, engine
 * paths and a fixed random seed, and files read or written whole. SetUp points the engine at that
 * directory, Frames steps it, and ReadFile looks at what was saved. FailingReads swaps the file
 * operations so that reads of one named file fail.
 */
#include "support/TestSupport.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/storage/BackgroundWriter.h"

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name is already taken, so the loop draws another; a
    // real error throws instead of looping.
    for (;;) {
        path_ = base / ("cc-test-" + std::to_string(rd()) + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken rights off the directory, which would stop remove_all; the error code
    // keeps both calls from throwing in a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    engine::Engine::Shutdown();
    // The process-wide generator starts every test where it starts a game:
    // what one test drew must not decide what the next one is dealt.
    engine::Random::SetSource({});
    engine::Random::Seed(0x5eedu);
    engine::Application::SetPersistentDataPath(dataDir_.path());
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Application::SetHeadless(true);
}

void EngineTest::TearDown() { engine::Engine::Shutdown(); }

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
}

std::string ReadFile(const std::filesystem::path& p) {
    // A file the game handed to a background writer is read as written.
    engine::BackgroundWriter::WaitForAll();
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

FailingReads::FailingReads(std::string fileName) : name_(std::move(fileName)) {
    engine::FileOps ops = engine::FileOps::System();
    const engine::FileOps real = engine::FileOps::System();
    // Only open sees the path, so matching descriptors are remembered here for read to check.
    ops.open = [this, real](const std::string& path, int flags, mode_t mode) {
        const int fd = real.open(path, flags, mode);
        if (fd >= 0 && std::filesystem::path(path).filename() == name_) failing_.insert(fd);
        return fd;
    };
    ops.read = [this, real](int fd, void* buf, size_t n) -> ssize_t {
        if (failing_.count(fd)) {
            ++failures_;
            errno = EIO;
            return -1;
        }
        return real.read(fd, buf, n);
    };
    ops.close = [this, real](int fd) {
        // Forgotten before the real close, since the system may give the same number to the next
        // file opened.
        failing_.erase(fd);
        return real.close(fd);
    };
    scope_ = std::make_unique<engine::FileOps::ScopedOverride>(ops);
}

}  // namespace testsupport
