// The event system hit-tests only when the pointer moved, went down or up,
// or something in the tree moved or changed; a run without a pointer has
// none at all.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;

namespace {

class HoverProbe : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject()->name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject()->name()); }
};

class PointerPass : public UiTest {
protected:
    GameObject* Target(const std::string& name, Vec2 pos) {
        GameObject* go = Place(UiFactory::CreateImage(canvas_, name), pos, {100, 100});
        go->AddComponent<HoverProbe>()->log = &log;
        return go;
    }
    // Raycasts run during n frames.
    uint64_t RaycastsIn(int n) {
        const uint64_t before = UiRaycaster::RaycastCount();
        Frames(n);
        return UiRaycaster::RaycastCount() - before;
    }
    std::vector<std::string> log;
};

TEST_F(PointerPass, WithoutAPointerNothingIsHitNotEvenTheCornerAtZero) {
    // Its rect covers the screen's bottom left corner, where an unset pointer
    // position would be.
    Target("Corner", {-270, -480});
    EXPECT_EQ(RaycastsIn(5), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerPass, HitTestsRunOnlyWhenThePointerOrTheTreeChanged) {
    GameObject* a = Target("A", {0, 0});
    const Vec2 centre = Rt(a)->WorldCenter();
    Input::SetMousePosition(centre);
    EXPECT_EQ(RaycastsIn(1), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
    EXPECT_EQ(RaycastsIn(5), 0u) << "a still pointer over a still screen";

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> events;
    };
    GameObject* b = nullptr;
    const Case cases[] = {
        {"the pointer moves within A", [&] { Input::SetMousePosition(centre + Vec2{5, 0}); }, {}},
        {"a press", [&] { Input::SetMouseButton(0, true); }, {}},
        {"a release", [&] { Input::SetMouseButton(0, false); }, {}},
        {"A moves away", [&] { Rt(a)->SetAnchoredPosition({200, 0}); }, {"exit A"}},
        {"B is made under the pointer", [&] { b = Target("B", {0, 0}); }, {"enter B"}},
        // An object switched off hears nothing; the pointer is over nothing now.
        {"B is switched off", [&] { b->SetActive(false); }, {}},
        {"A comes back", [&] { Rt(a)->SetAnchoredPosition({0, 0}); }, {"enter A"}},
        {"A stops taking hits", [&] { a->GetComponent<Image>()->SetRaycastTarget(false); }, {"exit A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.change();
        EXPECT_EQ(RaycastsIn(1), 1u);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(RaycastsIn(3), 0u) << "nothing changed since";
    }
}

// A badge bobbing over a button takes no hits, so a pointer resting on the
// button need not look again; a button sliding under the resting pointer,
// or the holder it slides with, must be found at once.
TEST_F(PointerPass, OnlyMovesOfWhatTakesHitsMakeAStillPointerLookAgain) {
    GameObject* a = Target("A", {0, 0});
    GameObject* badge = Place(UiFactory::CreateImage(a, "Badge"), {40, 40}, {30, 30});
    badge->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* holder = GameObject::Create("Holder", canvas_);
    holder->ReplaceTransform<RectTransform>();
    Place(holder, {0, 0}, {300, 300});
    GameObject* b = Target("B", {0, 0});
    b->SetParent(holder, false);
    Rt(b)->SetAnchoredPosition({0, 300});
    Input::SetMousePosition(Rt(a)->WorldCenter());
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"enter A"}));
    auto hitTestsIn = [this](int n) {
        const uint64_t before = EventSystem::HitTestCount();
        Frames(n);
        return EventSystem::HitTestCount() - before;
    };
    for (int i = 0; i < 6; ++i) {
        Rt(badge)->SetAnchoredPosition({40, 40.0f + static_cast<float>(i)});
        EXPECT_EQ(hitTestsIn(1), 0u) << "the badge's bob, frame " << i;
    }
    EXPECT_EQ(Rt(badge)->anchoredPosition().y, 45.0f);

    struct Case {
        const char* what;
        std::function<void()> move;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"B slides under the pointer", [&] { Rt(b)->SetAnchoredPosition({0, 0}); }, {"exit A", "enter B"}},
        {"B's holder slides away with it", [&] { Rt(holder)->SetAnchoredPosition({0, 300}); }, {"exit B", "enter A"}},
        {"the holder comes back", [&] { Rt(holder)->SetAnchoredPosition({0, 0}); }, {"exit A", "enter B"}},
        {"B's pivot puts its rect off the pointer", [&] { Rt(b)->SetPivot({-1, -1}); }, {"exit B", "enter A"}},
        {"B's pivot comes back", [&] { Rt(b)->SetPivot({0.5f, 0.5f}); }, {"exit A", "enter B"}},
        {"B turns about z", [&] { Rt(b)->SetLocalEulerAngles({0, 0, 45}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.move();
        EXPECT_EQ(hitTestsIn(1), 1u);
        EXPECT_EQ(log, c.events);
        Rt(badge)->SetAnchoredPosition({40, 40});
        EXPECT_EQ(hitTestsIn(3), 0u) << "only the badge moved since";
    }
}

TEST_F(PointerPass, TheTargetListIsMadeAgainOnlyWhenTheTreeChanges) {
    Target("A", {0, 0});
    Target("B", {150, 0});
    Input::SetMousePosition({10, 10});
    Frames(1);
    const uint64_t builds = UiRaycaster::TargetListBuilds();
    // The pointer wanders over a still tree: raycasts, but the same list.
    for (int i = 0; i < 5; ++i) {
        Input::SetMousePosition({10.0f + 40.0f * static_cast<float>(i), 300});
        Frames(1);
    }
    EXPECT_EQ(UiRaycaster::TargetListBuilds(), builds);
    EXPECT_EQ(UiRaycaster::TargetCount(), 2u);
    Target("C", {-150, 0});
    Input::SetMousePosition({11, 11});
    Frames(1);
    EXPECT_EQ(UiRaycaster::TargetListBuilds(), builds + 1);
    EXPECT_EQ(UiRaycaster::TargetCount(), 3u);
}

}  // namespace
