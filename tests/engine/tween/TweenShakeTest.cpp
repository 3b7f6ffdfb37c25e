#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class TweenShake : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Random::SetSource(nullptr);
        EngineTest::TearDown();
    }
};

// A position shake stays within its strength, shrinks when fading out, and
// ends exactly where it started; the same seed gives the same path.
TEST_F(TweenShake, PositionStaysWithinStrengthAndReturnsHome) {
    auto run = [&](uint64_t seed) {
        Random::Seed(seed);
        Transform* tr = GameObject::Create("Card")->transform();
        tr->SetLocalPosition({50, 20, 0});
        TweenShakePosition(tr, 1.0f, 10.0f, 10, 90, true)->SetEase(Ease::Linear);
        std::vector<float> distances;
        for (int i = 0; i < 20; ++i) {
            Engine::Step(0.05f);
            Vec3 p = tr->localPosition();
            EXPECT_EQ(p.z, 0.0f);
            distances.push_back((p - Vec3{50, 20, 0}).Length());
        }
        EXPECT_EQ(tr->localPosition(), (Vec3{50, 20, 0}));
        return distances;
    };
    auto d = run(7);
    EXPECT_LE(*std::max_element(d.begin(), d.end()), 10.0f + 1e-4f);
    float early = *std::max_element(d.begin(), d.begin() + 5);
    float late = *std::max_element(d.begin() + 14, d.end());
    EXPECT_GT(early, 3.0f);
    EXPECT_LT(late, early);
    EXPECT_EQ(run(7), d);
}

// A rotation shake swings about z only, to both sides, and comes back.
TEST_F(TweenShake, RotationSwingsBothWaysAboutZ) {
    Random::SetSource([] { return 0.5; });  // no randomness: straight back and forth
    Transform* tr = GameObject::Create("Button")->transform();
    tr->SetLocalEulerAngles({0, 0, 30});
    TweenShakeRotation(tr, 0.5f, 15.0f, 10, 90, false)->SetEase(Ease::Linear);
    float lo = 30, hi = 30;
    for (int i = 0; i < 10; ++i) {
        Engine::Step(0.05f);
        Vec3 e = tr->localEulerAngles();
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_EQ(e.y, 0.0f);
        lo = std::min(lo, e.z);
        hi = std::max(hi, e.z);
    }
    EXPECT_NEAR(hi, 45, 1e-3f);
    EXPECT_NEAR(lo, 15, 1e-3f);
    EXPECT_EQ(tr->localEulerAngles().z, 30.0f);
}

}  // namespace
