// The event system hit-tests only when the pointer moved, went down or up,
// or something in the tree moved or changed; a run without a pointer has
// none at all.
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
