/*
 * These tests fetch content over HTTP from a small server in the same process and check how
 * UWQResMgr turns the answers into text, bytes, a texture or an archive, and how it reports
 * failures. The server answers on its own thread while the test thread steps engine frames until a
 * callback sets a flag. All of it is compiled only when CC_HAVE_HTTPLIB is defined.
 */
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetArchive.h"
#include "engine/core/Engine.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/UWQResMgr.h"
#include "game/support/GameTest.h"

#ifdef CC_HAVE_HTTPLIB
#include <httplib.h>

namespace {

// The far end: a web server on 127.0.0.1, on its own thread.
class FileServer {
public:
    // Routes are registered before the thread starts, so the table is complete when the first
    // request comes in. Binding happens on the constructing thread, which makes the port known to
    // Url() as soon as the constructor returns.
    explicit FileServer(std::string zipBytes) : zip_(std::move(zipBytes)) {
        server_.set_keep_alive_max_count(1);
        server_.Get("/notes/hello.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        server_.Get("/pics/icon.png", [](const httplib::Request&, httplib::Response& res) {
            // Eight signature bytes and sixteen zeros, 24 in all. No image data follows, so a test
            // that needs pixels would need a real picture.
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(16, '\0'), "image/png");
        });
        server_.Get("/packs/extras", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(zip_, "application/zip");
        });
        server_.Get("/missing.txt", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            // The body is not empty, so a failure must come from the status and not from missing
            // content.
            res.set_content("no", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The wait is bounded to 2000 yields, so a server that fails to start does not hang the
        // constructor.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::yield();
    }
    // stop() makes the blocking listen call return, which lets join() finish. Destroying a thread
    // that was not joined would end the process.
    ~FileServer() {
        server_.stop();
        thread_.join();
    }
    // Tells only that a port was bound; port_ stays at or below zero when binding fails.
    bool Ready() const { return port_ > 0; }
    std::string Url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

private:
    httplib::Server server_;
    std::string zip_;
    int port_ = -1;
    std::thread thread_;
};

std::string ZipBytes(const testsupport::TempDir& dir) {
    archivetest::WriteZip(dir / "z", {{"Inside.txt", "inside"}});
    return testsupport::ReadFile(dir / "z");
}

class UWQResMgrTest : public testsupport::GameTest {
protected:
    // A downloaded archive can still be loaded when the test ends, so archives are released before
    // the base class's own teardown.
    void TearDown() override {
        engine::AssetArchive::UnloadAll(true);
        GameTest::TearDown();
    }
    // Transfers run on the wall clock: frames are stepped until the answer is in.
    static bool Wait(const bool& done) {
        // The flag is taken by reference and read anew each round, since a callback changes it
        // during the wait. The 15 second limit turns a lost answer into a failed test instead of a
        // hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }
    // Must stay declared before server_: members are initialised in declaration order, and the
    // server's initialiser writes its zip into this directory.
    testsupport::TempDir scratch_;
    FileServer server_{ZipBytes(scratch_)};
};

TEST_F(UWQResMgrTest, ContentArrivesAsTheKindAskedFor) {
    ASSERT_TRUE(server_.Ready());
    UWQResMgr* web = UWQResMgr::Instance();
    struct Outcome {
        bool done = false, ok = false;
        std::string what;
    };
    Outcome text, bytes, picture, archive;
    // The returned lambda refers to the Outcome passed in, which lives in the test body, so it
    // remains usable after fail has returned.
    auto fail = [](Outcome& o) {
        return [&o] {
            o.done = true;
            o.ok = false;
        };
    };
    web->LoadRes<std::string>(server_.Url("/notes/hello.txt"), [&](std::string s) {
        text = {true, true, s};
    }, fail(text));
    web->LoadRes<std::vector<uint8_t>>(server_.Url("/notes/hello.txt"), [&](std::vector<uint8_t> b) {
        bytes = {true, true, std::string(b.begin(), b.end())};
    }, fail(bytes));
    web->LoadRes<std::shared_ptr<engine::TextureAsset>>(server_.Url("/pics/icon.png"),
        [&](std::shared_ptr<engine::TextureAsset> t) { picture = {true, true, t->format() + " " + t->name()}; },
        fail(picture));
    web->LoadRes<std::shared_ptr<engine::AssetArchive>>(server_.Url("/packs/extras"),
        [&](std::shared_ptr<engine::AssetArchive> a) {
            // A missing entry yields "extras:?" in the comparison below instead of a null
            // dereference.
            auto inside = a->LoadAsset<engine::TextAsset>("Inside");
            archive = {true, true, a->name() + ":" + (inside ? inside->text() : "?")};
        },
        fail(archive));
    // All four requests are started before the first wait, so they may overlap and finish in any
    // order.
    for (Outcome* o : {&text, &bytes, &picture, &archive}) ASSERT_TRUE(Wait(o->done));
    EXPECT_TRUE(text.ok);
    EXPECT_EQ(text.what, "hello there");
    // what is filled only by the success callbacks, so comparing it also rules out a failure. The
    // expected names are the last part of the URL without its extension: icon.png gives "icon".
    EXPECT_EQ(bytes.what, "hello there");
    EXPECT_EQ(picture.what, "png icon");
    EXPECT_EQ(archive.what, "extras:inside");
}

TEST_F(UWQResMgrTest, FailuresCallTheFailureCallback) {
    ASSERT_TRUE(server_.Ready());
    UWQResMgr* web = UWQResMgr::Instance();
    struct Case {
        const char* name;
        std::string url;
        bool asPicture;
    };
    // The last row fetches the same URL that loads well as text, so its failure comes from the
    // kind asked for and not from the transfer.
    const Case cases[] = {
        {"an answer other than 2xx", server_.Url("/missing.txt"), false},
        {"nobody listening", "http://127.0.0.1:1/x.txt", false},
        {"content that is no picture", server_.Url("/notes/hello.txt"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks set done, so the wait ends either way, and only the success callback sets
        // succeeded.
        bool done = false, succeeded = false;
        if (c.asPicture)
            web->LoadRes<std::shared_ptr<engine::TextureAsset>>(
                c.url, [&](std::shared_ptr<engine::TextureAsset>) { done = succeeded = true; }, [&] { done = true; });
        else
            web->LoadRes<std::string>(c.url, [&](std::string) { done = succeeded = true; }, [&] { done = true; });
        ASSERT_TRUE(Wait(done));
        EXPECT_FALSE(succeeded);
    }
    // A kind it cannot make fails at once.
    bool failed = false;
    // failed is checked without stepping a frame, so the failure callback has to run inside the
    // LoadRes call.
    web->LoadRes<int>(server_.Url("/notes/hello.txt"), [](int) {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
}

}  // namespace
#endif
