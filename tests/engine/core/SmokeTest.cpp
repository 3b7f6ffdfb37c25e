/*
 * Creates one object through the engine fixture and checks its name.
 */
#include "engine/core/GameObject.h"
#include "support/TestSupport.h"
class Smoke : public testsupport::EngineTest {};
TEST_F(Smoke, CreatesObject) {
    auto* go = engine::GameObject::Create("A");
    EXPECT_EQ(go->name(), "A");
}
