// The two any-depth searches of the panels differ only in order, which
// decides the answer when a name occurs at two depths.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/panels/common/ChildSearch.h"
#include "support/TestSupport.h"

namespace {

// One name at two depths in a small tree: depth-first goes down through A and meets deep before
// near, while children-first looks at Root's direct children before anything deeper.
class ChildSearchTest : public testsupport::EngineTest {
protected:
    // Root ─ A ─ Deep "Target"
    //      └ Near "Target" (inactive)
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("Root");
        auto* a = engine::GameObject::Create("A", root);
        deep = engine::GameObject::Create("Target", a);
        // near has to come after A: as the earlier sibling it would be met first by both searches,
        // and the two orders could no longer be told apart.
        near = engine::GameObject::Create("Target", root);
        // Being inactive, it also shows that a hidden object still counts as a match.
        near->SetActive(false);
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* deep = nullptr;
    engine::GameObject* near = nullptr;
};

TEST_F(ChildSearchTest, EachOrderFindsItsOwnMatch) {
    EXPECT_EQ(childsearch::FindDepthFirst(root, "Target"), deep);
    EXPECT_EQ(childsearch::FindChildrenFirst(root, "Target"), near);
    // Searched from A, deep is itself a direct child.
    EXPECT_EQ(childsearch::FindChildrenFirst(root->FindChild("A"), "Target"), deep);
}

TEST_F(ChildSearchTest, OnlyTheDepthFirstSearchLooksAtTheRootItself) {
    EXPECT_EQ(childsearch::FindDepthFirst(root, "Root"), root);
    EXPECT_EQ(childsearch::FindChildrenFirst(root, "Root"), nullptr);
}

TEST_F(ChildSearchTest, MissingNamesAndNoRootFindNothing) {
    EXPECT_EQ(childsearch::FindDepthFirst(root, "Nowhere"), nullptr);
    EXPECT_EQ(childsearch::FindChildrenFirst(root, "Nowhere"), nullptr);
    EXPECT_EQ(childsearch::FindDepthFirst(nullptr, "Target"), nullptr);
    EXPECT_EQ(childsearch::FindChildrenFirst(nullptr, "Target"), nullptr);
}

}  // namespace
