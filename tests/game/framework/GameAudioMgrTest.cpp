/*
 * Checks music and effects through GameAudioMgr with the archives of the build, on a clock the
 * tests step themselves. A test requests a track or a sound, steps frames where a clip has to load
 * or time has to pass, and then looks at MusicMgr's single music source and its list of effect
 * sources. The type of music changes at once, while the track itself follows when its clip
 * arrives. AudioInitializer's mark is shared state that outlives its callers, so it is reset
 * around each test.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/ABMgr.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/AudioInitializer.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/PoolMgr.h"
#include "game/support/GameTest.h"

namespace {

using BGM = GameAudioMgr::BGMType;
using Sound = GameAudioMgr::SoundType;
using archivetest::StepUntil;

// The real music and sound archives of the build.
class GameAudioMgrTest : public testsupport::GameTest {
protected:
    // The boot may take 30 frames, which at 0.001 s each add at most 0.03 s, less than the 0.05 s
    // of the earliest hit in the throttle test. The default frames could add half a second.
    void SetUp() override {
        GameTest::SetUp();
        AudioInitializer::ResetInitialization();
        // Tiny frames: the hit throttle counts from the first moment of play.
        ASSERT_TRUE(archivetest::BootArchives(0.001f));
    }
    void TearDown() override {
        AudioInitializer::ResetInitialization();
        GameTest::TearDown();
    }

    static GameAudioMgr* audio() { return GameAudioMgr::Instance(); }
    static MusicMgr* music() { return MusicMgr::Instance(); }
    // The track the music source holds ("" for none).
    static std::string Track() {
        // There is no music source before the first track has arrived, so a null source reads as
        // no track.
        engine::AudioSource* s = music()->BkMusic();
        return s && s->clip() ? s->clip()->name() : "";
    }
    // Effect sources of this clip that started in the current instant.
    static int Started(const std::string& clip) {
        // Sources started earlier have a time above 0 and are left out, so this must be called
        // right after the request, before a frame is stepped.
        int n = 0;
        for (engine::AudioSource* s : music()->SoundList())
            if (s->clip() && s->clip()->name() == clip && s->isPlaying() && s->time() == 0.0f) ++n;
        return n;
    }
    // Steps to an absolute moment of game time.
    static void StepTo(double t) {
        // The step is worked out from the absolute target, so rounding in earlier steps does not
        // add up. A target already passed leaves the clock alone.
        double dt = t - engine::Time::TotalTime();
        if (dt > 0) engine::Engine::Step(static_cast<float>(dt));
    }
};

// The comparison starts anew with each seed, so a repeat across two seeds is not looked at.
TEST_F(GameAudioMgrTest, ThePlaylistNeverPlaysATrackTwiceInARow) {
    for (uint64_t seed : {1u, 7u, 42u, 2024u, 99991u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        std::set<std::string> seen;
        std::string last;
        for (int i = 0; i < 200; ++i) {
            std::string next = audio()->GetNextCommonBGM();
            EXPECT_NE(next, last) << "draw " << i;
            EXPECT_TRUE(next == "Bgm1" || next == "Bgm2" || next == "Bgm3" || next == "Bgm4") << next;
            seen.insert(next);
            last = next;
        }
        // Rules out a playlist that avoids repeats by merely alternating between two tracks.
        EXPECT_EQ(seen.size(), 4u);
    }
}

TEST_F(GameAudioMgrTest, TheCommonMusicChangesTrackEvery120Seconds) {
    engine::Random::Seed(5);
    // Forced, because Common is already the selected type and a plain request would do nothing.
    audio()->PlayBGM(BGM::Common, true);
    ASSERT_TRUE(StepUntil([] { return !Track().empty(); }));
    std::vector<std::pair<double, std::string>> changes{{engine::Time::TotalTime(), Track()}};
    const float dt = 0.25f;
    // Seven entries are the start and six changes, 720 s in all; the limit of 1000 s ends the loop
    // if the changes stop coming.
    while (changes.size() < 7 && engine::Time::TotalTime() < 1000) {
        engine::Engine::Step(dt);
        engine::AudioSource* source = music()->BkMusic();
        ASSERT_TRUE(source && source->isPlaying());
        EXPECT_TRUE(source->loop()) << "a short track repeats until its 120 s are over";
        // Comparing names is enough to see a change, because the playlist does not play the same
        // track twice in a row.
        if (Track() != changes.back().second) changes.emplace_back(engine::Time::TotalTime(), Track());
    }
    ASSERT_EQ(changes.size(), 7u);
    for (size_t i = 1; i < changes.size(); ++i) {
        // A change is seen at the end of a 0.25 s frame, so a measured interval may be off by up
        // to one frame.
        EXPECT_NEAR(changes[i].first - changes[i - 1].first, 120.0, dt + 1e-6) << i;
        EXPECT_NE(changes[i].second, changes[i - 1].second);
    }
    EXPECT_EQ(music()->BkMusic()->gameObject()->name(), "BKMusic");
    EXPECT_TRUE(music()->BkMusic()->gameObject()->keepAcrossLoads());
}

TEST_F(GameAudioMgrTest, MusicSwitchesByKind) {
    // Common is selected from the start: an unforced request does nothing.
    audio()->PlayBGM(BGM::Common);
    // Leaves time for a load to finish, so that a null source means nothing was requested, not
    // that the clip is still on its way.
    Frames(5);
    EXPECT_EQ(music()->BkMusic(), nullptr);
    EXPECT_FALSE(audio()->IsPlaylistRunning());

    audio()->PlayBGM(BGM::Common, true);
    ASSERT_TRUE(StepUntil([] { return !Track().empty(); }));
    const std::string first = Track();
    audio()->PlayBGM(BGM::Common, true);  // a forced restart leaves the playlist alone
    Frames(10);
    // A restarted playlist would have drawn a different track, so the same name shows that it ran
    // on.
    EXPECT_EQ(Track(), first);

    struct Step {
        BGM kind;
        const char* track;  // null: a playlist track
    };
    const Step steps[] = {{BGM::Battle, "Battle"}, {BGM::Research, "Research"}, {BGM::Common, nullptr}};
    for (const Step& s : steps) {
        SCOPED_TRACE(GameAudioMgr::ToString(s.kind));
        audio()->SwitchBGMIfNeeded(s.kind);
        // Type and playlist state are checked before any frame is stepped, as they change with the
        // request; the track is waited for below.
        EXPECT_TRUE(audio()->IsPlayingBGMType(s.kind));
        EXPECT_EQ(audio()->IsPlaylistRunning(), s.kind == BGM::Common);
        // rfind with position 0 tests for a prefix, so any of the playlist's "Bgm" tracks will do
        // when the row names none.
        ASSERT_TRUE(StepUntil([&] { return s.track ? Track() == s.track : Track().rfind("Bgm", 0) == 0; }));
        if (!s.track) {
            EXPECT_NE(Track(), first) << "a new playlist never starts with the last playlist track";
        }
        EXPECT_TRUE(music()->BkMusic()->isPlaying());
    }
    // Back on battle, the playlist's 120 s pass without a change.
    audio()->SwitchBGMIfNeeded(BGM::Battle);
    // 520 frames of 0.25 s make 130 s, past the point where a playlist still running would have
    // changed the track.
    Frames(130 * 4, 0.25f);
    EXPECT_EQ(Track(), "Battle");
}

TEST_F(GameAudioMgrTest, ATrackThatArrivesAfterANewerRequestIsDropped) {
    music()->PlayBKMusic("Research");
    ASSERT_TRUE(StepUntil([] { return Track() == "Research"; }));
    // "Bgm3" has to be read from its archive; "Research" is cached and
    // answers at once, so the older request arrives last.
    music()->PlayBKMusic("Bgm3");
    music()->PlayBKMusic("Research");
    Frames(10);
    EXPECT_EQ(Track(), "Research");
    // The overtaken load still ran to its end and was cached; it was the playing that was dropped.
    EXPECT_TRUE(ABMgr::Instance()->IsCached("music", "Bgm3"));

    // Nor does one overtaken by a stop start afterwards.
    music()->PlayBKMusic("Bgm2");
    music()->StopBKMusic();
    Frames(10);
    // The source exists from the earlier "Research", so it can be read without a null check.
    EXPECT_FALSE(music()->BkMusic()->isPlaying());
}

TEST_F(GameAudioMgrTest, PanelClassesMapToMusicKinds) {
    // In these rows "Battle" counts in the middle of a name as well as at its start, and names
    // with neither word, the empty one included, get the common music.
    const std::pair<const char*, BGM> cases[] = {
        {"EnemyBattlePanel", BGM::Battle},    {"BattleFormationPanel", BGM::Battle}, {"BattleResultPanel", BGM::Battle},
        {"ResearchPanel", BGM::Research},     {"ResearchChoose", BGM::Research},     {"ResearchedList", BGM::Research},
        {"Main_Middle", BGM::Common},         {"TipsPanel", BGM::Common},            {"", BGM::Common},
    };
    for (auto& [name, kind] : cases) EXPECT_EQ(GameAudioMgr::BGMTypeForPanel(name), kind) << name;
    audio()->SwitchBGMForPanelIfNeeded("ResearchChoose");
    EXPECT_EQ(audio()->GetCurrentBGMType(), BGM::Research);
}

// A silent hit does not restart the wait. In the first case the hit at 0.31 comes 0.06 s after the
// silent one at 0.25 but 0.11 s after the one heard at 0.2, so it sounds.
TEST_F(GameAudioMgrTest, HitSoundsAreThrottled) {
    struct Hit {
        double at;  // seconds after the case's start
        bool sounds;
    };
    struct Case {
        const char* name;
        std::optional<float> cooldown;  // set before the hits
        float wantCooldown;
        bool fromStart;                 // times count from the start of play
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        {"the first 0.1 s are silent, then one hit per 0.1 s", std::nullopt, 0.1f, true,
         {{0.05, false}, {0.2, true}, {0.25, false}, {0.31, true}}},
        {"a cooldown below 0.05 s is raised to it", 0.01f, 0.05f, false,
         {{0.0, true}, {0.04, false}, {0.06, true}}},
        {"a longer cooldown", 0.3f, 0.3f, false, {{0.0, true}, {0.25, false}, {0.31, true}}},
    };
    // The manager keeps its cooldown from one case to the next, so the case that relies on the
    // initial 0.1 s and on the start of play has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cooldown) audio()->SetHitSoundCooldown(*c.cooldown);
        EXPECT_FLOAT_EQ(audio()->HitSoundCooldown(), c.wantCooldown);
        // The extra second is longer than any cooldown in the table, so the previous case cannot
        // silence the first hit of this one.
        const double base = c.fromStart ? 0.0 : engine::Time::TotalTime() + 1.0;
        // StepTo cannot go back, so a clock already past the first hit would shift the times of
        // the case.
        ASSERT_LT(engine::Time::TotalTime(), base + c.hits.front().at);
        for (const Hit& h : c.hits) {
            StepTo(base + h.at);
            audio()->PlayHit();
            EXPECT_EQ(Started("Hit"), h.sounds ? 1 : 0) << "at " << h.at;
        }
    }
}

TEST_F(GameAudioMgrTest, VolumesComeFromTheSettingsFileWithinTheSlidersRange) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        float music, sound;
        size_t warnings;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 1, 1, 0},
        {"an empty list", "[]", 1, 1, 0},
        {"values in range",
         R"([{"id":1,"MusicVolume":0.5,"SoundVolume":1.5,"isShakeOn":true,"hasShownStory":false}])", 0.5f, 1.5f, 0},
        {"beyond the range", R"([{"id":1,"MusicVolume":7.5,"SoundVolume":-2.0}])", 2, 0, 2},
        {"not JSON", "{{", 1, 1, 0},
    };
    // The music source has to exist before the loop, since each row reads its volume.
    music()->PlayBKMusic("Battle");
    ASSERT_TRUE(StepUntil([] { return Track() == "Battle"; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = JsonMgr::DataFilePath(GameAudioMgr::kSettingsFile);
        // Takes away the file of the previous row, so that a row without one really finds none.
        std::filesystem::remove(path);
        if (c.file) testsupport::WriteFile(path, *c.file);
        engine::LogCapture log;
        audio()->InitializeFromSettings();
        // The last row follows one that left 2 and 0, so its 1 and 1 show that a file that cannot
        // be read gives the defaults and does not keep the old values.
        EXPECT_FLOAT_EQ(music()->BkMusicValue(), c.music);
        EXPECT_FLOAT_EQ(music()->SoundValue(), c.sound);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[GameAudioMgr]"), c.warnings);
        // 1 is a clip's full level; the mixer cannot play louder than that.
        EXPECT_FLOAT_EQ(music()->BkMusic()->volume(), std::min(c.music, 1.0f));
        // A new effect is played in each row to see the volume a source starts with; the newest is
        // at the back of the list. Even at volume 0 it gets a source.
        audio()->PlayCardZoom();
        ASSERT_FALSE(music()->SoundList().empty());
        EXPECT_FLOAT_EQ(music()->SoundList().back()->volume(), std::min(c.sound, 1.0f));
    }
}

TEST_F(GameAudioMgrTest, EffectSourcesGoBackToThePoolWhenTheyEnd) {
    audio()->PlayNormalClick();
    auto list = music()->SoundList();
    ASSERT_EQ(list.size(), 1u);
    // The pointer stays usable after the effect has ended, because the pool keeps the object and
    // merely deactivates it.
    engine::AudioSource* click = list[0];
    EXPECT_EQ(click->clip()->name(), "NormalClick");
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(click->gameObject()->name(), MusicMgr::kSoundObjPath);

    // Paused effects keep their sources; resumed, they play on and end.
    audio()->PlayOrPauseAllSounds(false);
    // 3 s of pause against the 0.5 s that is enough for the click to end below: a paused source
    // must not be taken for a finished one.
    Frames(60, 0.05f);
    ASSERT_EQ(music()->SoundList().size(), 1u);
    EXPECT_TRUE(click->isPaused());
    audio()->PlayOrPauseAllSounds(true);
    EXPECT_TRUE(click->isPlaying());
    Frames(10, 0.05f);
    EXPECT_TRUE(music()->SoundList().empty());
    EXPECT_FALSE(click->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(click->clip(), nullptr);

    // The next effect reuses the free source.
    audio()->PlayUpgradeClick();
    ASSERT_EQ(music()->SoundList().size(), 1u);
    EXPECT_EQ(music()->SoundList()[0], click);

    // A looping effect plays until it is stopped.
    engine::AudioSource* looping = nullptr;
    // No frame is stepped before the next check, so the callback has run by the time PlaySound
    // returns.
    audio()->PlaySound(Sound::CardSlide, true, [&](engine::AudioSource* s) { looping = s; });
    ASSERT_NE(looping, nullptr);
    // 5 s, far longer than the click above needed to end and be returned.
    Frames(100, 0.05f);
    EXPECT_TRUE(looping->isPlaying());
    audio()->StopSound(looping);
    EXPECT_FALSE(looping->gameObject()->activeSelf());
    EXPECT_TRUE(music()->SoundList().empty());

    // A kind without a clip plays nothing.
    audio()->PlaySound(static_cast<Sound>(42));
    EXPECT_TRUE(music()->SoundList().empty());
}

TEST_F(GameAudioMgrTest, AtThePoolsCapTheOldestEffectIsCutOff) {
    std::vector<engine::AudioSource*> sources;
    // One more than the cap of 12, started without a frame in between, so none of them can end by
    // itself and free a source.
    for (int i = 0; i < 13; ++i)
        audio()->PlaySound(Sound::Explosion, false, [&](engine::AudioSource* s) { sources.push_back(s); });
    PoolData* pool = PoolMgr::Instance()->FindPool(MusicMgr::kSoundObjPath);
    ASSERT_NE(pool, nullptr);
    const int cap = pool->MaxNum();
    EXPECT_EQ(cap, 12) << "the cap set on the Sound/soundObj template";
    ASSERT_EQ(sources.size(), 13u);
    EXPECT_EQ(sources[12], sources[0]) << "the oldest source is taken back";
    // The reused source is listed once: 12 entries after 13 requests.
    EXPECT_EQ(music()->SoundList().size(), static_cast<size_t>(cap));
    audio()->ClearAllSounds();
    EXPECT_TRUE(music()->SoundList().empty());
    // Clearing also hands the sources back to the pool, beyond emptying MusicMgr's list.
    EXPECT_EQ(pool->UsedCount(), 0);
}

TEST_F(GameAudioMgrTest, TheOneTimeSetUpRunsOnce) {
    engine::LogCapture log;
    AudioInitializer::Initialize();
    EXPECT_TRUE(AudioInitializer::IsInitialized());
    // 0.3 and 0.5 are what Initialize sets when called without arguments.
    EXPECT_FLOAT_EQ(music()->BkMusicValue(), 0.3f);
    EXPECT_FLOAT_EQ(music()->SoundValue(), 0.5f);
    EXPECT_TRUE(audio()->IsPlaylistRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AudioInitializer] 音量设置完成，开始播放背景音乐: Common"));
    // The arguments differ from the first call on purpose: had the call taken effect, the volume
    // would be 1 and the type Battle.
    AudioInitializer::Initialize(BGM::Battle, 1, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AudioInitializer] 音频系统已经初始化，跳过重复初始化"));
    EXPECT_FLOAT_EQ(music()->BkMusicValue(), 0.3f);
    EXPECT_EQ(audio()->GetCurrentBGMType(), BGM::Common);
    // Clears the mark, so the same call that was skipped before is now carried out.
    AudioInitializer::ResetInitialization();
    AudioInitializer::Initialize(BGM::Battle, 1, 1);
    EXPECT_EQ(audio()->GetCurrentBGMType(), BGM::Battle);
}

}  // namespace
