/*
 * Drives ABMgr against real archives written to a temporary package folder, from start-up through
 * loading and caching to failure, clearing and unloading. A test writes the files with
 * WritePackage, normally runs start-up with BootArchives, sends requests through Ask and steps
 * frames until the Answer is filled. The manager and the table of loaded archives are shared by
 * the whole process, so tests that start up more than once clear them in between.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ABMgr.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/support/GameTest.h"

namespace {

using engine::TextAsset;
using archivetest::StepUntil;

// One answer of a request: how often it came and what it held.
struct Answer {
    // A count rather than a flag, so that a request answered twice is noticed.
    int calls = 0;
    std::string text;  // the text asset's content; "<none>" for nothing
    // Kept so tests can compare object identity and look at the asset after its archive is
    // unloaded.
    std::shared_ptr<engine::Asset> asset;
};

class ABMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetStreamingAssetsPath(package_.path());
    }
    void TearDown() override {
        // Loaded archives are static state; dropping them here keeps them from staying open into
        // the next test.
        engine::AssetArchive::UnloadAll(true);
        GameTest::TearDown();
    }

    // "ui" needs "common", which needs "base"; "broken" is no zip; "gone"
    // has no file at all.
    void WritePackage(bool withMain = true, bool withUi = true) {
        // Without the main archive start-up finds no manifest. With withUi false, "ui" is still
        // listed in the manifest and only its file is absent. "broken" and "gone" are listed as
        // well, so their failure comes from opening them and not from an unknown name.
        if (withMain)
            archivetest::WriteMainArchive(package_.path(), {{"base", {}},
                                                            {"common", {"base"}},
                                                            {"ui", {"common"}},
                                                            {"lonely", {}},
                                                            {"broken", {}},
                                                            {"gone", {}}});
        archivetest::WriteZip(package_ / "base", {{"B.txt", "base"}});
        archivetest::WriteZip(package_ / "common", {{"C.txt", "common"}});
        if (withUi)
            archivetest::WriteZip(package_ / "ui", {{"Hello.txt", "hello"},
                                                    {"Other.txt", "other"},
                                                    {"Panels/Box.json", R"({ "name": "Box" })"}});
        archivetest::WriteZip(package_ / "lonely", {{"L.txt", "lonely"}});
        testsupport::WriteFile(package_ / "broken", "this is not a zip archive");
    }

    static ABMgr* ab() { return ABMgr::Instance(); }

    // Asks for a text asset; the answer lands in `out`.
    static void Ask(const std::string& archive, const std::string& name, Answer& out, bool isSync = false) {
        // The callback holds a reference to `out`, so the Answer must stay in place until the
        // request is answered or dropped by ClearAB.
        ab()->LoadResAsync<TextAsset>(
            archive, name,
            [&out](std::shared_ptr<TextAsset> t) {
                ++out.calls;
                out.asset = t;
                out.text = t ? t->text() : "<none>";
            },
            isSync);
    }

    testsupport::TempDir package_;
};

TEST_F(ABMgrTest, StartUpOpensTheMainArchiveAndTheUiArchive) {
    WritePackage();
    engine::LogCapture log;
    ASSERT_TRUE(archivetest::BootArchives());
    EXPECT_TRUE(ab()->IsInitialized());
    EXPECT_TRUE(ab()->HasOpenArchive("ui"));
    // Dependencies of "ui" wait for the first request.
    EXPECT_FALSE(engine::AssetArchive::IsLoaded("common"));
    // The log texts are matched literally; a message reworded in ABMgr has to be changed here too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ABMgr] 主包和Manifest异步加载成功"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ABMgr] UI包异步预加载成功"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ABMgr] AB包系统初始化完成"));
}

TEST_F(ABMgrTest, ARequestOpensEveryDependencyAndTheCacheAnswersAtOnceAfterwards) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer first;
    Ask("ui", "Hello", first);
    // No frame has run since Ask, so a count of 0 shows the answer did not come from inside the
    // call.
    EXPECT_EQ(first.calls, 0) << "an asynchronous load answers on a later frame";
    ASSERT_TRUE(StepUntil([&] { return first.calls > 0; }));
    EXPECT_EQ(first.text, "hello");
    // The manifest gives "ui" only "common" as a dependency. Finding "base" open as well shows
    // that dependencies of dependencies are followed.
    for (const char* dep : {"base", "common"}) {
        EXPECT_TRUE(ab()->HasOpenArchive(dep)) << dep;
        EXPECT_TRUE(engine::AssetArchive::IsLoaded(dep)) << dep;
    }
    EXPECT_FALSE(engine::AssetArchive::IsLoaded("lonely"));

    Answer again;
    Ask("ui", "Hello", again);
    EXPECT_EQ(again.calls, 1) << "a cache hit answers inside the call";
    // The same pointer means the cached object was handed out, not a second load of equal content.
    EXPECT_EQ(again.asset, first.asset);
    // Extra frames give a stray second callback time to show up in the counts.
    Frames(5);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(again.calls, 1);
}

TEST_F(ABMgrTest, RequestsInOneFrameAllArrive) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> requests;  // archive, asset
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"the same asset twice", {{"ui", "Hello"}, {"ui", "Hello"}}, {"hello", "hello"}},
        {"two assets of one unopened archive", {{"lonely", "L"}, {"lonely", "L"}}, {"lonely", "lonely"}},
        {"two archives sharing dependencies", {{"ui", "Other"}, {"common", "C"}, {"base", "B"}},
         {"other", "common", "base"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each begins by forgetting the archives and the start-up
        // of the case before it.
        ab()->ClearAB();
        engine::AssetArchive::UnloadAll(true);
        WritePackage();
        ASSERT_TRUE(archivetest::BootArchives());
        // Sized once and never grown: the callbacks refer to the elements, and a reallocation
        // would leave them dangling.
        std::vector<Answer> answers(c.requests.size());
        // No frame passes between the requests, so the later ones arrive while the earlier ones
        // are still under way.
        for (size_t i = 0; i < c.requests.size(); ++i) Ask(c.requests[i].first, c.requests[i].second, answers[i]);
        ASSERT_TRUE(StepUntil([&] {
            for (auto& a : answers)
                if (a.calls == 0) return false;
            return true;
        }));
        Frames(3);
        for (size_t i = 0; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].calls, 1) << i;
            EXPECT_EQ(answers[i].text, c.want[i]) << i;
        }
    }
}

TEST_F(ABMgrTest, AnArchiveThatCannotBeOpenedAnswersWithNothingAndIsReportedOnce) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    for (const char* archive : {"broken", "gone"}) {
        SCOPED_TRACE(archive);
        // A new capture for each archive, so the count at the end of the loop covers that archive
        // alone.
        engine::LogCapture log;
        Answer a, b, later, sync;
        Ask(archive, "X", a);
        Ask(archive, "Y", b);
        ASSERT_TRUE(StepUntil([&] { return a.calls > 0 && b.calls > 0; }));
        // The first two requests overlap while the archive is being opened; these two come after
        // the failure is known, one on each path. "Z" is a name not asked for before, so the
        // answer cannot come from an entry left by "X" or "Y". All four requests together may log
        // only one error.
        Ask(archive, "Z", later);
        Ask(archive, "Z", sync, true);
        ASSERT_TRUE(StepUntil([&] { return later.calls > 0; }));
        Frames(3);
        for (Answer* x : {&a, &b, &later, &sync}) {
            EXPECT_EQ(x->calls, 1);
            EXPECT_EQ(x->text, "<none>");
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[ABMgr] AB包加载失败"), 1u);
    }
}

TEST_F(ABMgrTest, WithoutAManifestRequestsAreAnsweredWithNothingOnceStartUpHasEnded) {
    WritePackage(/*withMain=*/false);
    engine::LogCapture log;
    Answer early;
    Ask("ui", "Hello", early);  // before start-up runs: it waits
    Frames(3);
    EXPECT_EQ(early.calls, 0);
    // BootArchives returns true here although start-up failed, because it reports only that the
    // routine has ended. IsInitialized tells whether it succeeded.
    ASSERT_TRUE(archivetest::BootArchives());
    EXPECT_FALSE(ab()->IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ABMgr] 主包加载失败: "));
    // Asked after the failure, this request must be answered too instead of waiting for a start-up
    // that is already over.
    Answer late;
    Ask("ui", "Hello", late);
    ASSERT_TRUE(StepUntil([&] { return early.calls > 0 && late.calls > 0; }));
    Frames(3);
    EXPECT_EQ(early.calls, 1);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(early.text, "<none>");
    EXPECT_EQ(late.text, "<none>");
}

TEST_F(ABMgrTest, ARequestMadeBeforeStartUpCompletesAfterIt) {
    WritePackage();
    Answer early;
    Ask("ui", "Hello", early);
    // Frames alone must not answer the request, as nothing has started Initialize yet.
    Frames(5);
    EXPECT_EQ(early.calls, 0);
    ASSERT_TRUE(archivetest::BootArchives());
    ASSERT_TRUE(StepUntil([&] { return early.calls > 0; }));
    EXPECT_EQ(early.text, "hello");
}

TEST_F(ABMgrTest, AUiArchiveMissingAtStartUpIsTriedAgainByTheFirstRequest) {
    WritePackage(true, /*withUi=*/false);
    engine::LogCapture log;
    ASSERT_TRUE(archivetest::BootArchives());
    // A missing UI archive is logged but does not make start-up fail.
    EXPECT_TRUE(ab()->IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ABMgr] UI包加载失败: "));
    // The file appears only now, so the load below succeeds only if the failed preload is not held
    // against the archive.
    archivetest::WriteZip(package_ / "ui", {{"Hello.txt", "hello"}});
    Answer a;
    Ask("ui", "Hello", a);
    ASSERT_TRUE(StepUntil([&] { return a.calls > 0; }));
    EXPECT_EQ(a.text, "hello");
}

TEST_F(ABMgrTest, SynchronousRequestsFinishInsideTheCall) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer opening, open, missing;
    Ask("ui", "Hello", opening, true);  // opens "base" and "common" on the way
    // Checked without stepping a frame: the archive's dependencies and the asset were all loaded
    // inside Ask.
    EXPECT_EQ(opening.calls, 1);
    EXPECT_EQ(opening.text, "hello");
    Ask("ui", "Other", open, true);
    EXPECT_EQ(open.text, "other");
    Ask("ui", "Nothing", missing, true);
    // A missing asset still gets its one callback, with a null pointer.
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.text, "<none>");
    EXPECT_TRUE(ab()->IsCached("ui", "Nothing")) << "a missing asset is remembered as missing";
}

TEST_F(ABMgrTest, TheCacheKeyHasNoKindSoAnotherKindGetsNothing) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer text;
    // Puts a TextAsset in the cache under "ui" and "Hello". The TemplateAsset request below uses
    // the same two names, meets that entry and gets null, since the cached object is of another
    // kind.
    Ask("ui", "Hello", text, true);
    ASSERT_EQ(text.text, "hello");
    int calls = 0;
    bool gotNothing = false;
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", "Hello",
        [&](std::shared_ptr<engine::TemplateAsset> t) {
            ++calls;
            gotNothing = t == nullptr;
        },
        true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNothing);
}

TEST_F(ABMgrTest, ClearingStopsRequestsOnTheirWayAndUnloadsEverything) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer pending;
    Ask("ui", "Hello", pending);
    // Comes in the same frame as the request. The callback is dropped, not called with null, so
    // code waiting for an answer must not count on one after a clear. Start-up has to run again
    // before new requests can be served.
    ab()->ClearAB();
    Frames(10);
    EXPECT_EQ(pending.calls, 0);
    EXPECT_FALSE(ab()->IsInitialized());
    EXPECT_TRUE(engine::AssetArchive::GetAllLoaded().empty());
}

TEST_F(ABMgrTest, UnloadingAnArchiveForgetsItsAssets) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer first;
    Ask("lonely", "L", first, true);
    ASSERT_TRUE(ab()->IsCached("lonely", "L"));
    ab()->UnLoadAB("lonely");
    EXPECT_FALSE(ab()->IsCached("lonely", "L"));
    EXPECT_FALSE(engine::AssetArchive::IsLoaded("lonely"));
    // The test's own pointer keeps the object alive, but unloading has released the asset all the
    // same. Holding a pointer does not protect an asset from UnLoadAB.
    EXPECT_TRUE(first.asset->IsReleased());
    Answer second;
    // No new start-up is needed: unloading one archive leaves the manager initialized, and the
    // next request opens the archive again.
    Ask("lonely", "L", second);
    ASSERT_TRUE(StepUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(second.text, "lonely");
}

TEST_F(ABMgrTest, AStartUpStoppedHalfWayDoesNotHoldUpTheNextOne) {
    WritePackage();
    // One frame and two frames interrupt start-up at different points of its progress.
    for (int stopAfter : {1, 2}) {
        SCOPED_TRACE(stopAfter);
        // The first pass ends fully started, so the second must clear that before it can interrupt
        // a start-up again.
        ab()->ClearAB();
        // Initialize gets a host of its own, so it can be cut short by destroying that object and
        // MonoMgr, which BootArchives uses, is left alone.
        engine::GameObject* loader = engine::GameObject::Create("Loader");
        auto* host = loader->AddComponent<engine::Behaviour>();
        engine::StartRoutine(host, ab()->Initialize());
        Frames(stopAfter);
        engine::Destroy(loader);  // the routine stops with its host
        Frames(3);
        EXPECT_FALSE(ab()->IsInitialized());
        // This would run out of frames and return false if the new start-up waited for the stopped
        // one.
        ASSERT_TRUE(archivetest::BootArchives());
        EXPECT_TRUE(ab()->IsInitialized());
        Answer a;
        Ask("ui", "Hello", a);
        ASSERT_TRUE(StepUntil([&] { return a.calls > 0; }));
        EXPECT_EQ(a.text, "hello");
    }
}

TEST_F(ABMgrTest, AnAssetOvertakenByItsArchivesUnloadIsAnsweredWithNothingAndNotRememberedAsMissing) {
    WritePackage();
    ASSERT_TRUE(archivetest::BootArchives());
    Answer overtaken;
    Ask("lonely", "L", overtaken);
    // Steps only until the archive is open, which leaves the asset load still pending. The
    // assertion below confirms that this gap was hit before the unload goes ahead.
    ASSERT_TRUE(StepUntil([&] { return ab()->HasOpenArchive("lonely"); }));
    ASSERT_EQ(overtaken.calls, 0) << "the asset is on its way";
    ab()->UnLoadAB("lonely");
    ASSERT_TRUE(StepUntil([&] { return overtaken.calls > 0; }));
    EXPECT_EQ(overtaken.text, "<none>");
    // A null remembered here would make later requests for an existing asset come back empty. Only
    // an asset that is really absent from its archive may be cached as missing; the request below
    // proves the difference by loading it.
    EXPECT_FALSE(ab()->IsCached("lonely", "L"));
    Answer next;
    Ask("lonely", "L", next);
    ASSERT_TRUE(StepUntil([&] { return next.calls > 0; }));
    EXPECT_EQ(next.text, "lonely");
}

}  // namespace
