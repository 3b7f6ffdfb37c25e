/*
 * Plays small WAV clips, generated in memory, through audio sources and checks what they report
 * about playing state, time, channel and volume. Effects each take a mixer channel, while music
 * sources share a single stream that the latest one to play takes over. Time moves only by
 * stepping frames, so the tests choose exact moments before and after a clip's end without waiting
 * for real playback. A channel or mixer volume of -1 means the source holds none.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV file of `seconds` of a quiet square wave.
std::string Wav(double seconds, int rate = 22050) {
    // Half a second at the default rate is 11025 frames, and at two bytes per frame 22050 bytes of
    // sound data.
    auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // WAV numbers are stored lowest byte first, so the bytes are written one by one, whatever the
    // byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // data. A one-second clip gives 36 + 44100 = 44136.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: the rate times one channel of two bytes. The next two values, bytes per
    // frame and bits per sample, must agree with it.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    // The sign flips every 50 frames, so a full wave is 100 frames long, about 220 Hz at the
    // default rate. The cast keeps the two's complement bits of the negative samples.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 800 : -800));
    return out;
}

std::shared_ptr<AudioClipAsset> Clip(const std::string& name, double seconds) {
    // The bytes are handed over undecoded, so a clip can be created from broken data too, as a
    // later test does.
    return std::make_shared<AudioClipAsset>(AssetOrigin{name, name + ".wav", "test/" + name + ".wav"}, Wav(seconds));
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    // Puts each source on an object of its own and leaves it stopped, so a test can still change
    // it before calling Play.
    AudioSource* Source(const std::string& name, std::shared_ptr<AudioClipAsset> clip, bool loop = false,
                        bool music = false) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->SetMusic(music);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // Steps whole frames of 0.05 s (the audio clock is unscaled frame time).
    void Seconds(double s) { Frames(static_cast<int>(s / 0.05 + 0.5), 0.05f); }
};

TEST_F(AudioSourceTest, OverlappingEffectsAndMusicOnTheDummyDriver) {
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    EXPECT_TRUE(AudioDevice::IsMuted());

    auto* shortFx = Source("Short", Clip("short", 1.0));
    auto* longFx = Source("Long", Clip("long", 2.0));
    auto* looped = Source("Loop", Clip("loop", 0.5), true);
    auto* music = Source("BKMusic", Clip("track", 3.0), false, true);
    for (auto* s : {shortFx, longFx, looped, music}) s->Play();
    // Audio follows real (unscaled) time: a paused game does not hold sounds.
    Time::SetTimeScale(0);

    EXPECT_NEAR(shortFx->clipLength(), 1.0f, 0.01f);
    EXPECT_NEAR(music->clipLength(), 3.0f, 0.01f);
    std::vector<int> channels = {shortFx->channel(), longFx->channel(), looped->channel()};
    for (int ch : channels) EXPECT_GE(ch, 0);
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_NE(channels[1], channels[2]);
    EXPECT_NE(channels[0], channels[2]);
    EXPECT_EQ(music->channel(), -1);  // music has its own stream
    EXPECT_FLOAT_EQ(music->MixerVolume(), 1.0f);

    // Ten frames of 0.05 s. Seconds adds 0.5 before cutting to a whole number, so a quotient just
    // under 10 does not lose a frame.
    Seconds(0.5);
    for (auto* s : {shortFx, longFx, looped, music}) EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(shortFx->time(), 0.5f, 0.01f);

    Seconds(0.6);  // 1.1 s
    EXPECT_FALSE(shortFx->isPlaying());
    EXPECT_EQ(shortFx->channel(), -1);  // the channel was given back
    EXPECT_TRUE(longFx->isPlaying());
    EXPECT_TRUE(looped->isPlaying());

    Seconds(1.0);  // 2.1 s
    EXPECT_FALSE(longFx->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    // The half-second loop has gone round four times by 2.1 s, which leaves 0.1 s.
    EXPECT_NEAR(looped->time(), 0.1f, 0.01f);
    EXPECT_TRUE(music->isPlaying());

    // A second music source takes the one stream over.
    auto* other = Source("Other", Clip("other", 3.0), true, true);
    other->Play();
    // Starting the second source stops the first at once, though its 3 s clip had time left.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(other->isPlaying());

    // A played-out effect plays again from its start.
    shortFx->Play();
    EXPECT_TRUE(shortFx->isPlaying());
    EXPECT_NEAR(shortFx->time(), 0.0f, 1e-6f);
}

// Without a usable sound device start-up goes on muted on the dummy driver,
// and sources keep working.
TEST_F(AudioSourceTest, NoSoundDeviceFallsBackToTheDummyDriver) {
    // The destructor runs however the test ends, including an early return from a failed
    // assertion, so later tests get the old driver setting back.
    struct Restore {
        std::string old = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
        ~Restore() {
            // Closed first, so no output opened under the changed setting stays open for the next
            // test.
            AudioDevice::Close();
            if (old.empty()) unsetenv("SDL_AUDIODRIVER");
            else setenv("SDL_AUDIODRIVER", old.c_str(), 1);
        }
    } restore;
    // The driver setting is read when audio starts up, so an open output has to be closed before
    // the variable is changed.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    Application::SetHeadless(false);
    LogCapture log;
    EXPECT_TRUE(AudioDevice::Open());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device"));
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    EXPECT_TRUE(AudioDevice::IsMuted());
    auto* s = Source("Fx", Clip("fx", 0.5));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->channel(), 0);
    // Eleven frames, just past the end of the half-second clip; sources must keep time on the
    // fallback driver too.
    Seconds(0.55);
    EXPECT_FALSE(s->isPlaying());
}

// Closing the output under a playing source leaves it reading stopped.
TEST_F(AudioSourceTest, ClosingTheOutputStopsSources) {
    // A looping clip never ends by itself, so if the source stops, closing the output is what did
    // it.
    auto* s = Source("Fx", Clip("fx", 2.0), true);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    AudioDevice::Close();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->MixerVolume(), -1.0f);
    s->Play();  // opens the output again
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->channel(), 0);
}

TEST_F(AudioSourceTest, ManySourcesAtOnceEachGetAChannel) {
    // All 80 sources share one clip, so each must track its own playback and not rely on the clip
    // for it.
    auto clip = Clip("hit", 1.0);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 80; ++i) {
        sources.push_back(Source("Fx" + std::to_string(i), clip));
        sources.back()->Play();
    }
    std::vector<int> seen;
    for (auto* s : sources) {
        EXPECT_TRUE(s->isPlaying());
        seen.push_back(s->channel());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GE(seen.front(), 0);
    // std::unique only finds neighbouring repeats, so it needs the sort above; returning the end
    // means that no channel was given out twice.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GE(AudioDevice::ChannelCount(), 80);
}

TEST_F(AudioSourceTest, VolumeReadsBackFromSourceAndMixer) {
    struct Row {
        float set, expected;
    };
    // Values outside 0 to 1 are clamped: 1.5 reads back as 1 and -0.3 as 0.
    const Row rows[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {1.5f, 1.0f}, {-0.3f, 0.0f}, {1.0f, 1.0f}};
    for (bool music : {false, true}) {
        auto* s = Source(music ? "Music" : "Fx", Clip("tone", 2.0), true, music);
        s->SetVolume(0.75f);  // before playing: taken when it starts
        s->Play();
        // The tolerance allows for a mixer that keeps volume in steps of 1/128; the source's own
        // value is held to a stricter comparison below.
        EXPECT_NEAR(s->MixerVolume(), 0.75f, 1.0f / 128);
        for (const Row& r : rows) {
            SCOPED_TRACE((music ? "music " : "effect ") + std::to_string(r.set));
            s->SetVolume(r.set);
            EXPECT_FLOAT_EQ(s->volume(), r.expected);
            EXPECT_NEAR(s->MixerVolume(), r.expected, 1.0f / 128);
        }
        s->Stop();
        EXPECT_FLOAT_EQ(s->MixerVolume(), -1.0f);  // off the mixer
        s->SetVolume(0.3f);
        EXPECT_FLOAT_EQ(s->volume(), 0.3f);  // still kept while silent
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndResumeFinishesIt) {
    auto* s = Source("Fx", Clip("fx", 1.0));
    s->Play();
    Seconds(0.3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Longer than the whole clip, so a clock still running during the pause would have ended it.
    Seconds(2.0);
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.3f, 0.01f);
    EXPECT_GE(s->channel(), 0);  // keeps its channel while paused
    s->UnPause();
    // Brings the played time to 0.9 s of 1.0; the 0.15 s after that passes the end at 1.05 s.
    Seconds(0.6);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourcesStop) {
    auto* a = Source("A", Clip("a", 2.0));
    auto* b = Source("B", Clip("b", 2.0), false, true);
    a->Play();
    b->Play();
    // The handle turns false once its target is gone, so the test can ask about the source without
    // touching a dead pointer.
    Ref<AudioSource> ra(a);
    Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    // Checked before any frame is stepped: deactivating the object must stop the source and give
    // up the music stream at once.
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(AudioDevice::MusicOwner(), nullptr);
    // Destruction is completed by the frame step, so the handle is only checked after it.
    Frames(1);
    EXPECT_FALSE(ra);
    // A new source can use the stream and channels at once.
    auto* c = Source("C", Clip("c", 2.0), false, true);
    c->Play();
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioSourceTest, UndecodableClipPlaysNothing) {
    LogCapture log;
    auto bad = std::make_shared<AudioClipAsset>(AssetOrigin{"bad", "bad.wav", "sound/bad.wav"}, "not a sound");
    // Effects and music are both tried, because each must cope with a clip that cannot be decoded.
    for (bool music : {false, true}) {
        auto* s = Source("Bad", bad, false, music);
        s->Play();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->MixerVolume(), -1.0f);
    }
    // The warning must carry the clip's full source path, so the broken file can be found.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sound/bad.wav"));
    // No clip at all: nothing, quietly.
    auto* none = Source("None", nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());
}

}  // namespace
