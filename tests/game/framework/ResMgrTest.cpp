/*
 * Checks how resources are loaded, shared and released by use count. Each load, direct or
 * asynchronous, adds one use to the entry for its path and type, and each unload takes one away.
 * Callbacks made by Into write the text they receive into a vector, so a test can see who was
 * answered, with what and how often. The fixture places one text file in a temporary package, and
 * tests run a few frames where a pending load has to finish.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/EditorResMgr.h"
#include "game/framework/ResMgr.h"
#include "game/support/GameTest.h"

namespace {

using engine::TextAsset;
using Answer = std::vector<std::string>;  // texts handed to a callback, "<none>" for nothing

constexpr const char* kNote = "Notes/Note";

class ResMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetStreamingAssetsPath(package_.path());
        std::filesystem::create_directories(package_ / "Resources/Notes");
        testsupport::WriteFile(package_ / "Resources/Notes/Note.txt", "a note");
    }
    static ResMgr* res() { return ResMgr::Instance(); }
    static ResMgr::Callback Into(Answer& out) {
        return ResMgr::Callback::FromFunction([&out](const std::shared_ptr<engine::Asset>& a) {
            auto t = std::dynamic_pointer_cast<TextAsset>(a);
            out.push_back(t ? t->text() : "<none>");
        });
    }
    testsupport::TempDir package_;
};

TEST_F(ResMgrTest, ALoadOvertakesAPendingAsynchronousLoadAndAnswersItsWaiters) {
    Answer a, b;
    res()->LoadAsync<TextAsset>(kNote, Into(a));
    res()->LoadAsync<TextAsset>(kNote, Into(b));
    EXPECT_TRUE(a.empty());
    auto note = res()->Load<TextAsset>(kNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "a note");
    EXPECT_EQ(a, Answer{"a note"}) << "answered before Load returned";
    EXPECT_EQ(b, Answer{"a note"});
    // Two asynchronous requests and one direct load make three uses, although the file is shared.
    EXPECT_EQ(res()->GetRefCount<TextAsset>(kNote), 3);
    Frames(5);
    // Five frames give the overtaken load time to finish; a second answer would make the size 2.
    EXPECT_EQ(a.size(), 1u) << "the overtaken load never answers";

    Answer c;
    res()->LoadAsync<TextAsset>(kNote, Into(c));
    EXPECT_EQ(c, Answer{"a note"}) << "a loaded resource is handed out at once";
    EXPECT_EQ(res()->GetRefCount(kNote, engine::AssetType::Text), 4) << "typed and kind forms share the entry";
}

// A count of 0 is reported both for an entry kept at zero and for one that is gone, so the first
// two rows want the same count and differ only in whether the asset was released. In the last row
// one use minus two releases gives -1 and one error.
TEST_F(ResMgrTest, UseCountsDecideWhenAResourceGoes) {
    struct Case {
        const char* name;
        int uses;        // loads first
        int releases;    // then unloads
        bool isDel;
        bool sweep;      // then UnloadUnusedAssets
        int wantCount;   // GetRefCount at the end
        bool wantKept;   // the loaded asset still usable
        size_t errors;
    };
    const Case cases[] = {
        {"released to zero without isDel it stays", 2, 2, false, false, 0, true, 0},
        {"released to zero with isDel it goes", 2, 2, true, false, 0, false, 0},
        {"uses left keep it even with isDel", 2, 1, true, false, 1, true, 0},
        {"a sweep drops the entry at zero uses (a holder keeps its handle)", 1, 1, false, true, 0, true, 0},
        {"released below zero is reported and stays negative", 1, 2, false, false, -1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Each row needs an empty table, or uses left by the row before would be added to its
        // count.
        res()->ClearDic();
        Frames(2);
        // The test's own handle lets it ask IsReleased after the entry has been dropped.
        std::shared_ptr<TextAsset> asset;
        for (int i = 0; i < c.uses; ++i) asset = res()->Load<TextAsset>(kNote);
        for (int i = 0; i < c.releases; ++i) res()->UnloadAsset<TextAsset>(kNote, c.isDel);
        bool swept = false;
        if (c.sweep) {
            // The sweep is asynchronous: its callback has not run when the call returns and comes
            // within the next three frames.
            res()->UnloadUnusedAssets([&] { swept = true; });
            EXPECT_FALSE(swept);
            Frames(3);
            EXPECT_TRUE(swept);
        }
        EXPECT_EQ(res()->GetRefCount<TextAsset>(kNote), c.wantCount);
        EXPECT_EQ(!asset->IsReleased(), c.wantKept);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "引用计数小于0了，请检查使用和卸载是否配对执行"), c.errors);
        // After a removal the next load reads the file again.
        auto again = res()->Load<TextAsset>(kNote);
        EXPECT_EQ(again->text(), "a note");
    }
}

TEST_F(ResMgrTest, AnUnloadWhileLoadingTakesBackItsCallback) {
    Answer kept, dropped;
    // The same callback object must go to both the load and the unload, since that is how the
    // unload finds which waiter to take out.
    ResMgr::Callback dropper = Into(dropped);
    res()->LoadAsync<TextAsset>(kNote, Into(kept));
    res()->LoadAsync<TextAsset>(kNote, dropper);
    res()->UnloadAsset<TextAsset>(kNote, false, dropper);
    Frames(5);
    EXPECT_EQ(kept, Answer{"a note"});
    EXPECT_TRUE(dropped.empty());
    // Two requests minus one unload leave the use of the callback that was kept.
    EXPECT_EQ(res()->GetRefCount<TextAsset>(kNote), 1);
}

TEST_F(ResMgrTest, ALoadWhoseUsesAllWentAwayMeanwhileAnswersNobody) {
    Answer a;
    res()->LoadAsync<TextAsset>(kNote, Into(a));
    // This brings the count to zero while the load is still pending. No callback is named here,
    // yet the waiter is dropped because nobody uses the result any more.
    res()->UnloadAsset<TextAsset>(kNote, true);
    Frames(5);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(res()->GetRefCount<TextAsset>(kNote), 0);

    // A missing resource is answered with nothing.
    Answer missing;
    res()->LoadAsync<TextAsset>("Notes/Nothing", Into(missing));
    Frames(5);
    EXPECT_EQ(missing, Answer{"<none>"});
    // A direct load of a missing file returns null instead of an empty asset.
    EXPECT_EQ(res()->Load<TextAsset>("Notes/Nothing"), nullptr);
}

// The editor loader keeps its interface here but finds nothing: a single asset comes back as null
// and sprites as empty lists, so callers have to handle both.
TEST_F(ResMgrTest, TheEditorLoaderHasNothingInAShippedBuild) {
    EditorResMgr* editor = EditorResMgr::Instance();
    EXPECT_EQ(editor->rootPath, "Assets/Editor/ArtRes/");
    EXPECT_EQ(editor->LoadEditorRes<TextAsset>("Notes/Note.txt"), nullptr);
    EXPECT_TRUE(editor->LoadSprite("Atlas.png", "Icon").empty());
    EXPECT_TRUE(editor->LoadSprites("Atlas.png").empty());
}

}  // namespace
