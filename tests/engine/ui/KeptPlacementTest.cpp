#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"

using namespace engine;

namespace {

// The world map and rect of a rect transform worked out from the top of its
// chain, step by step, with nothing kept between calls.
struct Placed {
    Affine2 toWorld;
    Rect rect;
};
Placed FromTheTop(const RectTransform* rt) {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* t = rt; t; t = t->parentRect()) chain.push_back(t);
    Placed p{WorldAffineOf(chain.back()->parent()), Rect{}};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p.toWorld = p.toWorld * (*it)->LocalToParentIn(p.rect);
        p.rect = (*it)->RectIn(p.rect);
    }
    return p;
}

std::string Describe(const Affine2& m) {
    return std::to_string(m.a) + " " + std::to_string(m.b) + " " + std::to_string(m.c) + " " + std::to_string(m.d) +
           " " + std::to_string(m.tx) + " " + std::to_string(m.ty);
}

void EveryRectTransform(GameObject* go, const std::function<void(RectTransform*)>& f) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) f(rt);
    for (size_t i = 0; i < go->childSlotCount(); ++i) EveryRectTransform(go->childSlot(i), f);
}

// A panel stretched over the canvas holding a row, the row a badge with a
// dot on it and a sibling card; a plain object under the panel holds a rect
// transform of its own.
class KeptPlacementTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = CreateUiObject("Panel", canvas_);
        Rt(panel)->SetAnchorMin({0, 0});
        Rt(panel)->SetAnchorMax({1, 1});
        Rt(panel)->SetSizeDelta({-40, -80});
        row = Place(CreateUiObject("Row", panel), {0, 300}, {900, 200});
        Rt(row)->SetAnchorMin({0, 0.5f});
        Rt(row)->SetAnchorMax({1, 0.5f});
        badge = Place(CreateUiObject("Badge", row), {380, 60}, {50, 50});
        dot = Place(CreateUiObject("Dot", badge), {10, 10}, {12, 12});
        card = Place(CreateUiObject("Card", row), {-200, 0}, {300, 180});
        holder = GameObject::Create("Holder", panel);
        holder->transform()->SetLocalPosition({30, -40, 0});
        inside = Place(CreateUiObject("Inside", holder), {5, 6}, {70, 20});
    }

    // Every rect transform of the canvas: what it keeps is what a walk from
    // the top gives, to the bit.
    void ExpectAllAsFromTheTop() {
        EveryRectTransform(canvas_, [](RectTransform* rt) {
            const Placed fresh = FromTheTop(rt);
            const Affine2 kept = rt->LocalToWorld();
            EXPECT_TRUE(kept.a == fresh.toWorld.a && kept.b == fresh.toWorld.b && kept.c == fresh.toWorld.c &&
                        kept.d == fresh.toWorld.d && kept.tx == fresh.toWorld.tx && kept.ty == fresh.toWorld.ty)
                << rt->gameObject()->name() << ": kept " << Describe(kept) << ", from the top "
                << Describe(fresh.toWorld);
            EXPECT_EQ(rt->rect(), fresh.rect) << rt->gameObject()->name();
        });
    }
    // How many rect transforms work out their placement for a read of all.
    uint64_t WorkedOutToReadAll() {
        const uint64_t before = RectTransform::PlacementComputations();
        EveryRectTransform(canvas_, [](RectTransform* rt) { rt->LocalToWorld(); });
        return RectTransform::PlacementComputations() - before;
    }

    GameObject *panel = nullptr, *row = nullptr, *badge = nullptr, *dot = nullptr, *card = nullptr, *holder = nullptr,
               *inside = nullptr;
};

}  // namespace

TEST_F(KeptPlacementTest, EveryMoveReachesWhatIsKeptBelowIt) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"its own position", [&] { Rt(badge)->SetAnchoredPosition({370, 64}); }},
        {"the parent's position", [&] { Rt(row)->SetAnchoredPosition({12, 280}); }},
        {"the grandparent's size", [&] { Rt(panel)->SetSizeDelta({-200, -10}); }},
        {"the grandparent's scale", [&] { Rt(panel)->SetLocalScale({0.5f, 0.75f, 1}); }},
        {"the parent's rotation", [&] { Rt(row)->SetLocalEulerAngles({0, 0, 30}); }},
        {"a card flip above", [&] { Rt(row)->SetLocalEulerAngles({0, 60, 0}); }},
        {"the parent's anchors", [&] { Rt(row)->SetAnchorMax({0.8f, 0.5f}); }},
        {"the parent's pivot", [&] { Rt(row)->SetPivot({0, 1}); }},
        {"the parent's offsets", [&] { Rt(row)->SetOffsetMin({40, -20}); }},
        {"the screen's size", [&] {
             Screen::SetSize(300, 1000);
             Frames(1);
         }},
        {"a new parent", [&] { badge->SetParent(card, false); }},
        {"a new parent, keeping the world position", [&] { badge->SetParent(panel, true); }},
        {"a plain transform above", [&] { holder->transform()->SetLocalPosition({-90, 15, 0}); }},
        {"a plain transform above, turned", [&] { holder->transform()->SetLocalEulerAngles({0, 0, 90}); }},
        {"a rect transform above the plain one", [&] { Rt(panel)->SetAnchoredPosition({7, 9}); }},
        {"the plain transform above becoming a rect transform", [&] { EnsureRectTransform(holder); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ExpectAllAsFromTheTop();  // read (and kept) before the change
        change();
        ExpectAllAsFromTheTop();
    }
}

TEST_F(KeptPlacementTest, OnlyWhatMovedIsWorkedOutAgain) {
    WorkedOutToReadAll();
    EXPECT_EQ(WorkedOutToReadAll(), 0u) << "nothing moved";

    Rt(badge)->SetAnchoredPosition({380, 62});  // a bobbing badge
    EXPECT_EQ(WorkedOutToReadAll(), 2u) << "the badge and its dot";
    Rt(badge)->SetAnchoredPosition({380, 64});
    Rt(badge)->SetAnchoredPosition({380, 66});  // twice in a frame
    EXPECT_EQ(WorkedOutToReadAll(), 2u);

    Rt(row)->SetSizeDelta({880, 200});
    EXPECT_EQ(WorkedOutToReadAll(), 4u) << "the row, the badge, its dot and the card";
    holder->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(WorkedOutToReadAll(), 1u) << "what hangs under the plain transform";
    ExpectAllAsFromTheTop();
}
