/*
 * Plays particle bursts in simulated frames and compares the particles with motion worked out by
 * hand, then checks how template fields are read into an emitter. Burst() builds an emitter with
 * one fixed speed and no spread, leaving the lifetime as the only varying start value; tests
 * change fields on an emitter that has not played yet and then call Play(). Time moves only
 * through Frames(), so positions and ages follow from the number of steps and their length. The
 * random source and the time scale are shared by the whole process, so whoever changes one has to
 * put it back.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The kind tells a reader which member holds the value, so each of these builders sets both.
FieldValue Num(double v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Number;
    f.number = v;
    return f;
}
FieldValue List(std::vector<double> vs) {
    FieldValue f;
    f.kind = FieldValue::Kind::Array;
    for (double v : vs) f.items.push_back(Num(v));
    return f;
}
FieldValue Str(std::string s) {
    FieldValue f;
    f.kind = FieldValue::Kind::String;
    f.str = std::move(s);
    return f;
}

class ParticleEmitterTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // A source set by a test would otherwise stay in place for the tests after it.
        Random::SetSource(nullptr);
        EngineTest::TearDown();
    }
    // A burst straight up at 100 units/s, shrinking and fading out.
    ParticleEmitter* Burst(bool playOnAwake = true) {
        auto* go = GameObject::Create("UIEffect1");
        // Activation is what starts a play-on-awake burst, so the object stays off until the
        // fields are set; otherwise it would play with the defaults.
        go->SetActive(false);
        auto* e = go->AddComponent<ParticleEmitter>();
        e->burstCount = 20;
        e->duration = 0.3f;
        e->startLifetime = {0.5f, 1.0f};
        // Equal ends leave a single possible value, whatever the random draw.
        e->startSpeed = {100, 100};
        e->startSize = {10, 10};
        e->spread = 0;
        e->sizeOverLifetime = {1, 0};
        e->startColor = {1, 1, 1, 1};
        e->endColor = {1, 0, 0, 0};
        e->playOnAwake = playOnAwake;
        go->SetActive(true);
        return e;
    }
};

// A burst plays in frame time: particles rise, shrink and fade, die within
// their lifetimes, and the emitter reads as done after duration + longest lifetime.
TEST_F(ParticleEmitterTest, BurstLivesOutItsParticlesInFrameTime) {
    auto* e = Burst();
    EXPECT_TRUE(dynamic_cast<RectTransform*>(e->transform()) != nullptr);  // sits on a UI layer
    ASSERT_EQ(e->particleCount(), 20u);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_FLOAT_EQ(e->maxStartLifetime(), 1.0f);
    EXPECT_FLOAT_EQ(e->totalDuration(), 1.3f);

    // The shortest possible lifetime is 0.5 s, so all twenty must still be there, at 100 * 0.4 =
    // 40 units up.
    Frames(8, 0.05f);  // 0.4 s: nobody has died yet
    ASSERT_EQ(e->particleCount(), 20u);
    for (const Particle& p : e->particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
        EXPECT_NEAR(p.position.y, 40, 1e-3f);
        // Lifetimes differ, so each particle is checked against its own share of life: one that
        // lives 0.8 s is at t = 0.5, with size 5 and alpha 0.5. Red is 1 in both colours and stays
        // put.
        float t = 0.4f / p.lifetime;
        EXPECT_NEAR(p.size, 10 * (1 - t), 1e-3f);
        EXPECT_NEAR(p.color.a, 1 - t, 1e-3f);
        EXPECT_NEAR(p.color.g, 1 - t, 1e-3f);
        EXPECT_FLOAT_EQ(p.color.r, 1);
    }
    // Paused time holds the burst.
    Time::SetTimeScale(0);
    Frames(10, 0.05f);
    EXPECT_NEAR(e->particles().front().position.y, 40, 1e-3f);
    Time::SetTimeScale(1);

    Frames(6, 0.05f);  // 0.7 s: some gone, none older than its lifetime
    // Rests on at least one of the twenty lifetimes being shorter than 0.7 s.
    EXPECT_LT(e->particleCount(), 20u);
    for (const Particle& p : e->particles()) EXPECT_LT(p.age, p.lifetime);
    // The 0.3 s duration is long over; the particles still alive keep the emitter playing.
    EXPECT_TRUE(e->isPlaying());
    Frames(7, 0.05f);  // 1.05 s
    EXPECT_EQ(e->particleCount(), 0u);
    // Done as soon as the duration is over and no particle is left, here at 1.05 s, before the 1.3
    // s of totalDuration().
    EXPECT_FALSE(e->isPlaying());

    // Playing again throws a fresh burst.
    e->Play();
    EXPECT_EQ(e->particleCount(), 20u);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(ParticleEmitterTest, RandomDrawsSpanTheRanges) {
    for (double draw : {0.0, 1.0}) {
        // Every draw returns the same end of the range. The value is captured by copy because the
        // source stays installed after this pass of the loop.
        Random::SetSource([draw] { return draw; });
        auto* e = Burst(false);
        // Fields can still be changed here, as Burst(false) has thrown no particles yet.
        e->spread = 90;
        e->startSize = {4, 8};
        e->Play();
        for (const Particle& p : e->particles()) {
            EXPECT_FLOAT_EQ(p.lifetime, draw == 0 ? 0.5f : 1.0f);
            EXPECT_FLOAT_EQ(p.startSize, draw == 0 ? 4.0f : 8.0f);
            // Direction 90 ± 45 degrees.
            EXPECT_NEAR(p.velocity.x, draw == 0 ? 70.7107f : -70.7107f, 1e-3f);
            // Draw 0 gives 45 degrees and draw 1 gives 135; the sine is the same, so y is 100 *
            // 0.7071 for both and only x changes sign.
            EXPECT_NEAR(p.velocity.y, 70.7107f, 1e-3f);
        }
    }
}

TEST_F(ParticleEmitterTest, GravityTurnsParticlesBack) {
    auto* e = Burst(false);
    // Long enough for the particles to outlive the one second played below.
    e->startLifetime = {2, 2};
    e->gravity = {0, -200};
    e->Play();
    Frames(20, 0.05f);
    const Particle& p = e->particles().front();
    EXPECT_NEAR(p.velocity.y, -100, 1e-2f);
    // Exact motion gives 100 * 1 - 200 * 1 / 2 = 0. Stepping by 0.05 s can be off by 200 * 0.05 /
    // 2 = 5, which the tolerance of 6 allows for.
    EXPECT_NEAR(p.position.y, 0, 6);
}

TEST_F(ParticleEmitterTest, PlaysWhenActivatedAndClearsWhenDeactivated) {
    auto* e = Burst();
    // Lets the first burst age, so that the zero age below shows a new burst and not the old one
    // kept.
    Frames(2);
    e->gameObject()->SetActive(false);
    // Checked without a frame in between: clearing happens in the switch itself.
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_FALSE(e->isPlaying());
    e->gameObject()->SetActive(true);
    EXPECT_EQ(e->particleCount(), 20u);
    EXPECT_FLOAT_EQ(e->particles().front().age, 0);
    // Without play-on-awake it waits to be played.
    auto* quiet = Burst(false);
    EXPECT_EQ(quiet->particleCount(), 0u);
    // Stopping without clearing lets the particles finish.
    quiet->Play();
    quiet->Stop(false);
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_EQ(quiet->particleCount(), 20u);
}

TEST_F(ParticleEmitterTest, TemplateFields) {
    RegisterParticleComponents();
    auto made = TypeRegistry::Create("ParticleEmitter");
    // Only borrowed: made owns the emitter and has to outlive every use of e.
    auto* e = dynamic_cast<ParticleEmitter*>(made.get());
    ASSERT_NE(e, nullptr);
    struct Row {
        const char* name;
        FieldValue value;
        bool ok;
    };
    // All rows go to the same emitter in this order. The refused ones come last, so the checks
    // below also show that a refused value leaves the earlier one in place: duration stays 0.8
    // after "long".
    const Row rows[] = {
        {"duration", Num(0.8), true},
        {"burstCount", Num(5000), true},
        {"startLifetime", List({1.2, 0.4}), true},
        {"startSpeed", Num(50), true},
        {"startSize", List({3, 6}), true},
        {"sizeOverLifetime", List({1, 0.2}), true},
        {"direction", Num(45), true},
        {"spread", Num(30), true},
        {"gravity", List({0, -98}), true},
        {"startColor", Str("#FF000080"), true},
        {"endColor", List({0, 0, 1, 0}), true},
        {"sprite", Str("Star"), true},
        {"playOnAwake", Num(0), true},
        {"duration", Str("long"), false},
        {"startLifetime", List({1, 2, 3}), false},
        {"gravity", Num(3), false},
        {"rateOverTime", Num(10), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(e->SetField(r.name, r.value), r.ok);
    }
    EXPECT_FLOAT_EQ(e->duration, 0.8f);
    // The 5000 asked for is accepted but cut to the limit.
    EXPECT_EQ(e->burstCount, ParticleEmitter::kMaxParticles);
    // The list was given as 1.2, 0.4: the ends are put in order.
    EXPECT_FLOAT_EQ(e->startLifetime.min, 0.4f);
    EXPECT_FLOAT_EQ(e->startLifetime.max, 1.2f);
    // A single number fills both ends of a range.
    EXPECT_FLOAT_EQ(e->startSpeed.min, 50);
    EXPECT_FLOAT_EQ(e->startSpeed.max, 50);
    EXPECT_EQ(e->sizeOverLifetime, (Vec2{1, 0.2f}));
    EXPECT_EQ(e->gravity, (Vec2{0, -98}));
    EXPECT_FLOAT_EQ(e->startColor.r, 1);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(e->startColor.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(e->endColor, (Color{0, 0, 1, 0}));
    EXPECT_EQ(e->sprite.name(), "Star");
    EXPECT_FALSE(e->playOnAwake);
    // 0.8 of duration plus the longest lifetime, 1.2.
    EXPECT_FLOAT_EQ(e->totalDuration(), 2.0f);
}

}  // namespace
