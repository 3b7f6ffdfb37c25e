// The ray and overlap queries against a small scene of box and sphere
// colliders: what is hit, in which order, and what each callback form hands over.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/framework/util/MathUtil.h"
#include "support/TestSupport.h"

namespace {

using engine::Vec3;

// An empty component that only Near carries, so a callback asking for Tag receives a real pointer
// for Near and null for other objects.
class Tag : public engine::Behaviour {};

constexpr int kAll = engine::Physics::kAllLayers;
constexpr float kFar = engine::Physics::kInfinity;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Along +z from the origin: Near (box, z 4.5..5.5), Hidden (inactive),
// Off (collider switched off), Far (sphere on layer 1, z 9..11), Big (a box
// of size 1 under a parent scaled 2, z 19..21). Side is a box beside Near.
class MathUtilQueries : public testsupport::EngineTest {
protected:
    // The order of creation matters: the overlap tests expect Near before Side. Far is the only
    // object put on layer 1, so the mask 1 << 1 selects it alone. Big has no position or scale of
    // its own and takes both from its parent, which makes its half size 1 around z 20.
    void SetUp() override {
        EngineTest::SetUp();
        near_ = Box("Near", {0, 0, 5});
        near_->gameObject()->AddComponent<Tag>();
        Box("Side", {5, 0, 5});
        Box("Hidden", {0, 0, 7})->gameObject()->SetActive(false);
        Sphere("Off", {0, 0, 8}, 0.5f)->SetEnabled(false);
        Sphere("Far", {0, 0, 10}, 1.0f)->SetLayer(1);
        auto* parent = engine::GameObject::Create("Scaled");
        parent->transform()->SetLocalPosition({0, 0, 20});
        parent->transform()->SetLocalScale({2, 2, 2});
        engine::GameObject::Create("Big", parent)->AddComponent<engine::BoxCollider>();
    }

    // The box keeps its default size of 1, on which the expected distances rest: centred at z 5,
    // its near face lies at 4.5.
    engine::BoxCollider* Box(const std::string& name, Vec3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<engine::BoxCollider>();
    }
    engine::SphereCollider* Sphere(const std::string& name, Vec3 at, float r) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->SetRadius(r);
        return s;
    }

    // Not owned by the fixture, and no longer usable once a test has destroyed the object.
    engine::BoxCollider* near_ = nullptr;
};

// A null object becomes "-", so it shows up as a mismatch in the comparison instead of crashing
// the test.
std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* g : objects) out.push_back(g ? g->name() : "-");
    return out;
}

// Each case runs both queries on the same ray. They must agree on whether anything is hit, and the
// single query must return the first entry of the full list.
TEST_F(MathUtilQueries, RaysTable) {
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float maxDistance;
        int mask;
        std::vector<std::string> hits;  // nearest first
        // Measured in world units whatever the length of the direction: {0, 0, 3} still reaches
        // Far at 10 - 1 = 9. Not looked at when no hits are expected.
        float firstDistance;
    };
    // The maximum distance is inclusive, so 4.5 still reaches Near and 4.4 does not. A collider
    // around the origin is not reported: from the centre of Near along +x, the first hit is the
    // face of Side at 5 - 0.5 = 4.5. The ray down onto Big starts at y 30 and meets its top at y
    // 1, hence 29.
    const Case cases[] = {
        {"hit, inactive and switched-off skipped", {0, 0, 0}, {0, 0, 1}, kFar, kAll, {"Near", "Far", "Big"}, 4.5f},
        {"within the distance", {0, 0, 0}, {0, 0, 1}, 10, kAll, {"Near", "Far"}, 4.5f},
        {"exactly at the distance", {0, 0, 0}, {0, 0, 1}, 4.5f, kAll, {"Near"}, 4.5f},
        {"beyond the distance", {0, 0, 0}, {0, 0, 1}, 4.4f, kAll, {}, 0},
        {"masked-out layer", {0, 0, 0}, {0, 0, 1}, kFar, 1 << 1, {"Far"}, 9.0f},
        {"miss", {0, 0, 0}, {1, 0, 0}, kFar, kAll, {}, 0},
        {"behind the origin", {0, 0, 30}, {0, 0, 1}, kFar, kAll, {}, 0},
        {"starting inside a collider", {0, 0, 5}, {1, 0, 0}, kFar, kAll, {"Side"}, 4.5f},
        {"direction not normalised", {0, 0, 0}, {0, 0, 3}, kFar, 1 << 1, {"Far"}, 9.0f},
        {"scaled parent", {0, 30, 20}, {0, -1, 0}, kFar, kAll, {"Big"}, 29.0f},
        // Not a ray at all: nothing is hit, whatever lies along the other axes.
        {"NaN in the direction", {0, 0, 0}, {kNaN, 0, 1}, kFar, kAll, {}, 0},
        {"direction all NaN", {0, 0, 0}, {kNaN, kNaN, kNaN}, kFar, kAll, {}, 0},
        {"infinite direction", {0, 0, 0}, {0, 0, kInf}, kFar, kAll, {}, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, kFar, kAll, {}, 0},
        {"zero direction inside a collider", {0, 0, 5}, {0, 0, 0}, kFar, kAll, {}, 0},
        {"NaN in the origin", {kNaN, 0, 0}, {0, 0, 1}, kFar, kAll, {}, 0},
        // Directions whose length does not fit a float still point somewhere.
        {"direction too long to measure", {0, 0, 0}, {0, 0, 1e30f}, kFar, kAll, {"Near", "Far", "Big"}, 4.5f},
        {"direction too short to measure", {0, 0, 0}, {0, 0, 1e-30f}, kFar, kAll, {"Near", "Far", "Big"}, 4.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Ray ray(c.origin, c.direction);

        std::vector<engine::GameObject*> all;
        bool any = MathUtil::RayCastAll<engine::GameObject>(ray, [&](engine::GameObject* g) { all.push_back(g); },
                                                            c.maxDistance, c.mask);
        EXPECT_EQ(any, !c.hits.empty());
        EXPECT_EQ(Names(all), c.hits);

        int calls = 0;
        engine::RaycastHit first;
        // The callback keeps the hit and counts its calls, since it must run exactly once on a hit
        // and not at all on a miss.
        bool hit = MathUtil::RayCast(ray, [&](const engine::RaycastHit& h) { first = h, ++calls; }, c.maxDistance,
                                     c.mask);
        EXPECT_EQ(hit, !c.hits.empty());
        EXPECT_EQ(calls, c.hits.empty() ? 0 : 1);
        // EXPECT_EQ does not stop the test, so a missed hit must be caught here: first is filled
        // only by the callback, and the lines below read its object.
        if (c.hits.empty() || !hit) continue;
        EXPECT_EQ(first.gameObject()->name(), c.hits.front());
        EXPECT_NEAR(first.distance, c.firstDistance, 1e-4f);
        // The reported point has to lie on the ray at the expected distance, which ties distance
        // and point together. The tolerance allows for float rounding.
        Vec3 expected = ray.GetPoint(c.firstDistance);
        EXPECT_NEAR(first.point.x, expected.x, 1e-4f);
        EXPECT_NEAR(first.point.y, expected.y, 1e-4f);
        EXPECT_NEAR(first.point.z, expected.z, 1e-4f);
    }
}

// The ray runs along +z, so both normals point along -z. The mask of the second cast lets the ray
// pass Near and reach the sphere behind it.
TEST_F(MathUtilQueries, HitNormalsFaceTheRay) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({0, 0, 0}, {0, 0, 1}), hit, kFar, 1 << 1));
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
}

TEST_F(MathUtilQueries, OverlapsTable) {
    struct Case {
        const char* what;
        bool sphere;
        Vec3 center;
        float radius;      // sphere
        // Each row gives half before euler, while OverlapBox takes euler before half.
        Vec3 half, euler;  // box
        int mask;
        std::vector<std::string> found;  // scene order
    };
    // The sphere of radius 2.1 at x 2.5 spans 0.4 to 4.6, just into Near (up to 0.5) and Side
    // (from 4.5). Far is 2.5 from the other sphere's centre, so radii 1 + 1.6 meet and 1 + 1.4 do
    // not. The long box lies at z 2.4 to 2.6, short of both boxes; turned by -45 degrees, its end
    // moves to about x 4.62, z 4.62, inside Side. A turn the other way would reach Near instead.
    const Case cases[] = {
        {"sphere inside a box", true, {0, 0, 5}, 0.1f, {}, {}, kAll, {"Near"}},
        {"sphere touching two boxes", true, {2.5f, 0, 5}, 2.1f, {}, {}, kAll, {"Near", "Side"}},
        {"sphere touching a sphere", true, {0, 0, 12.5f}, 1.6f, {}, {}, kAll, {"Far"}},
        {"sphere short of a sphere", true, {0, 0, 12.5f}, 1.4f, {}, {}, kAll, {}},
        {"sphere over switched-off and inactive", true, {0, 0, 7.5f}, 0.6f, {}, {}, kAll, {}},
        {"sphere masked out", true, {0, 0, 5}, 0.1f, {}, {}, 1 << 1, {}},
        {"box over a box", false, {0, 0, 5.8f}, 0, {0.5f, 0.5f, 0.5f}, {}, kAll, {"Near"}},
        {"box over a sphere", false, {0, 1.2f, 10}, 0, {0.5f, 0.5f, 0.5f}, {}, kAll, {"Far"}},
        {"box over inactive only", false, {0, 0, 7}, 0, {0.4f, 0.4f, 0.4f}, {}, kAll, {}},
        {"long box between", false, {2.5f, 0, 2.5f}, 0, {3, 0.1f, 0.1f}, {}, kAll, {}},
        {"the same box turned onto a corner", false, {2.5f, 0, 2.5f}, 0, {3, 0.1f, 0.1f}, {0, -45, 0}, kAll, {"Side"}},
        {"box around the scaled child", false, {0, 0, 22}, 0, {1.1f, 1.1f, 1.1f}, {}, kAll, {"Big"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> found;
        auto keep = [&](engine::GameObject* g) { found.push_back(g); };
        if (c.sphere)
            MathUtil::OverlapSphere<engine::GameObject>(c.center, c.radius, c.mask, keep);
        else
            MathUtil::OverlapBox<engine::GameObject>(c.center, c.euler, c.half, c.mask, keep);
        EXPECT_EQ(Names(found), c.found);
    }
}

// The template argument decides what the callback receives: the collider, its object, or a
// component looked up on that object.
TEST_F(MathUtilQueries, CallbackFormsHandOverColliderObjectOrComponent) {
    std::vector<engine::Collider*> colliders;
    MathUtil::OverlapSphere<engine::Collider>({2.5f, 0, 5}, 2.1f, kAll,
                                              [&](engine::Collider* c) { colliders.push_back(c); });
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0], near_);

    // Near has a tag, Side has none: the component form hands over null for it.
    std::vector<Tag*> tags;
    MathUtil::OverlapBox<Tag>({2.5f, 0, 5}, {}, {2.1f, 0.1f, 0.1f}, kAll, [&](Tag* t) { tags.push_back(t); });
    // Two entries for two overlapped boxes: an object without the component is still reported, not
    // skipped.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], near_->gameObject()->GetComponent<Tag>());
    EXPECT_EQ(tags[1], nullptr);

    std::vector<Tag*> rayTags;
    auto keepTag = [&](Tag* t) { rayTags.push_back(t); };
    // Far carries no Tag, so the callback gets null, yet the query still returns true because
    // something was hit.
    EXPECT_TRUE(MathUtil::RayCast<Tag>(engine::Ray({0, 0, 0}, {0, 0, 1}), keepTag, kFar, 1 << 1));
    // The distance of 6 ends the ray before Far at 9, which leaves Near alone. keepTag appends to
    // the same list in both calls, hence null first and the tag of Near second.
    EXPECT_TRUE(MathUtil::RayCastAll<Tag>(engine::Ray({0, 0, 0}, {0, 0, 1}), keepTag, 6, kAll));
    EXPECT_EQ(rayTags, (std::vector<Tag*>{nullptr, near_->gameObject()->GetComponent<Tag>()}));

    // A destroyed object leaves the scene with its colliders.
    engine::Destroy(near_->gameObject());
    // No frame passes between the destruction and this query. With Near gone, and Hidden and Off
    // still skipped, Far is the first hit. The returned true matters too, as the name check inside
    // the callback would not run on a miss.
    EXPECT_TRUE(MathUtil::RayCast<engine::GameObject>(
        engine::Ray({0, 0, 0}, {0, 0, 1}), [&](engine::GameObject* g) { EXPECT_EQ(g->name(), "Far"); }, kFar, kAll));
}

}  // namespace
