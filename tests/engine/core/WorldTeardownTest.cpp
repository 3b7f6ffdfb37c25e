// A program may end without Engine::Shutdown (an exit from anywhere, a fatal
// error path): the world then frees its objects while the process winds
// down, and nothing it frees may reach memory it already gave back.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {

class Marker : public engine::Behaviour {};

void BuildAWorldAndExit() {
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* root = engine::GameObject::Create("Root" + std::to_string(i));
        root->AddComponent<Marker>();
        engine::GameObject* child = engine::GameObject::Create("Child", root);
        child->AddComponent<Marker>();
        child->AddComponent<Marker>();
    }
    std::exit(0);
}

TEST(WorldTeardownDeathTest, ExitWithLiveObjectsFreesThemSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildAWorldAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
