// The event system hit-tests only when the pointer moved, went down or up,
// or something in the tree moved or changed; a run without a pointer has
// none at all.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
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

// A damage number as the battle shows one, made from its template and
// destroyed when it has risen; and a badge that takes hits.
std::shared_ptr<TemplateAsset> PopupTemplate(bool takesHits) {
    RegisterEngineComponents();
    const std::string hits = takesHits ? "true" : "false";
    return TemplateAsset::Parse({"Popup", "Popup.json", "test/Popup.json"}, R"({
      "name": "Popup",
      "transform": { "type": "RectTransform", "fields": { "sizeDelta": [120, 60] } },
      "components": [ { "type": "Image", "fields": { "raycastTarget": )" + hits + R"( } } ],
      "children": [
        { "name": "Value", "transform": { "type": "RectTransform", "fields": { "sizeDelta": [100, 40] } },
          "components": [ { "type": "Text", "fields": { "text": "0.95", "raycastTarget": false } } ] }
      ]
    })");
}

// A battle's pools take and give back garments every frame: pictures and
// labels that take no hits. Nothing of that changes what the pointer can
// hit, so the list stands and a resting pointer does not look again; a
// change that takes in, leaves out or reorders anything that takes hits
// (or a layer, a mask, a blocker above it) is seen at once.
TEST_F(PointerPass, ChangesOfWhatTakesNoHitsKeepTheListAndAStillPointerStill) {
    GameObject* a = Target("A", {0, 0});
    GameObject* pool = GameObject::Create("Pool", canvas_);
    pool->ReplaceTransform<RectTransform>();
    Place(pool, {0, 0}, {400, 400});
    std::vector<GameObject*> garments;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = Place(UiFactory::CreateImage(pool, "Garment" + std::to_string(i)), {0, 0}, {60, 60});
        g->GetComponent<Image>()->SetRaycastTarget(false);
        GameObject* badge = Place(UiFactory::CreateText(g, "Badge", "+1"), {0, 0}, {40, 20});
        badge->GetComponent<Text>()->SetRaycastTarget(false);
        garments.push_back(g);
    }
    GameObject* other = GameObject::Create("Other", canvas_);
    other->ReplaceTransform<RectTransform>();
    Input::SetMousePosition(Rt(a)->WorldCenter());
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"enter A"}));
    const auto popup = PopupTemplate(false);
    ASSERT_NE(popup, nullptr);
    GameObject* shown = nullptr;
    const uint64_t builds = UiRaycaster::TargetListBuilds(), hitTests = EventSystem::HitTestCount();
    for (int frame = 0; frame < 12; ++frame) {
        if (shown) Destroy(shown);
        shown = popup->Instantiate(pool);
        ASSERT_NE(shown, nullptr);
        GameObject* g = garments[static_cast<size_t>(frame) % garments.size()];
        switch (frame % 6) {
            case 0: g->SetActive(false); break;
            case 1: g->SetActive(true); break;
            case 2: g->SetParent(frame % 4 == 2 ? other : pool, false); break;
            case 3: g->SetSiblingIndex(0); break;
            case 4: g->AddComponent<HoverProbe>()->SetEnabled(false); break;
            case 5: Destroy(g->FindChild("Badge")); break;
        }
        Rt(g)->SetAnchoredPosition({static_cast<float>(frame), 0});  // flying over A
        Frames(1);
    }
    EXPECT_EQ(UiRaycaster::TargetListBuilds(), builds);
    EXPECT_EQ(EventSystem::HitTestCount(), hitTests);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));

    // Each of these shapes what the pointer hits.
    // B takes hits; what holds it takes none of its own.
    GameObject* holder = GameObject::Create("HolderOfB", canvas_);
    holder->ReplaceTransform<RectTransform>();
    Place(holder, {0, 0}, {100, 100});
    Target("B", {0, 0})->SetParent(holder, false);
    holder->SetActive(false);
    Frames(1);
    log.clear();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"B's holder is switched on over A", [&] { holder->SetActive(true); }, {"exit A", "enter B"}},
        {"B's holder is put under A", [&] { holder->SetSiblingIndex(0); }, {"exit B", "enter A"}},
        {"B's holder, under A, is switched off", [&] { holder->SetActive(false); }, {}},
        {"a garment starts taking hits over A", [&] { garments[3]->GetComponent<Image>()->SetRaycastTarget(true); },
         {"exit A"}},
        {"it stops again", [&] { garments[3]->GetComponent<Image>()->SetRaycastTarget(false); }, {"enter A"}},
        {"a badge that takes hits is made over A", [&] { PopupTemplate(true)->Instantiate(canvas_); }, {"exit A"}},
        {"and destroyed", [&] { Destroy(canvas_->FindChild("Popup")); }, {"enter A"}},
        {"a group over A stops its hits", [&] { a->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, {"exit A"}},
        {"the group is switched off", [&] { a->GetComponent<CanvasGroup>()->SetEnabled(false); }, {"enter A"}},
        {"A's picture is switched off", [&] { a->GetComponent<Image>()->SetEnabled(false); }, {"exit A"}},
        {"and on", [&] { a->GetComponent<Image>()->SetEnabled(true); }, {"enter A"}},
        {"A goes under a garment's mask away from the pointer",
         [&] {
             garments[0]->SetActive(true);
             garments[0]->AddComponent<RectMask2D>();
             Rt(garments[0])->SetAnchoredPosition({300, 300});
             a->SetParent(garments[0], false);
         },
         {"exit A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const uint64_t before = UiRaycaster::TargetListBuilds();
        c.change();
        Frames(1);
        EXPECT_EQ(log, c.events);
        EXPECT_GT(UiRaycaster::TargetListBuilds(), before);
    }
}

// A control's look follows the groups above it, whatever brings it under
// one, while garments that take nothing come and go around it.
TEST_F(PointerPass, AControlLooksDisabledUnderAGroupThatAllowsNoInteractionHoweverItGetsThere) {
    GameObject* garment = Place(UiFactory::CreateImage(canvas_, "Garment"), {0, 0}, {60, 60});
    garment->GetComponent<Image>()->SetRaycastTarget(false);
    auto holder = [this](const std::string& name, bool interactable) {
        GameObject* h = GameObject::Create(name, canvas_);
        h->ReplaceTransform<RectTransform>();
        h->AddComponent<CanvasGroup>()->SetInteractable(interactable);
        return h;
    };
    struct Case {
        const char* what;
        // Makes the button somewhere and returns it; `bring` puts it under
        // a group that allows nothing (`locked`, made beforehand, or its own).
        std::function<Button*()> make;
        std::function<void(Button*, GameObject* locked)> bring;
    };
    auto plainButton = [this] { return UiFactory::CreateButton(canvas_, "Buy")->GetComponent<Button>(); };
    // Its picture and label take no hits: only the control itself is left to tell.
    auto takesNoHits = [](Button* b) {
        for (Graphic* g : b->gameObject()->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);
        return b;
    };
    const Case cases[] = {
        {"moved under the group", plainButton, [](Button* b, GameObject* locked) { b->gameObject()->SetParent(locked); }},
        {"it takes no hits and is moved under the group",
         [&] { return takesNoHits(plainButton()); },
         [](Button* b, GameObject* locked) { b->gameObject()->SetParent(locked); }},
        {"the group above it is switched on",
         [&] {
             GameObject* h = holder("Locked", false);
             h->GetComponent<CanvasGroup>()->SetEnabled(false);
             return takesNoHits(UiFactory::CreateButton(h, "Buy")->GetComponent<Button>());
         },
         [](Button* b, GameObject*) {
             b->transform()->parent()->gameObject()->GetComponent<CanvasGroup>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* button = c.make();
        GameObject* locked = holder("Locked", false);
        Frames(2);
        const Color normal = button->targetGraphic()->rendererColor();
        ASSERT_NE(normal, button->colors().disabledColor);
        for (int i = 0; i < 3; ++i) {
            garment->SetActive(i % 2 == 1);
            Frames(1);
        }
        EXPECT_EQ(button->targetGraphic()->rendererColor(), normal);
        c.bring(button, locked);
        garment->SetActive(false);
        Frames(1);
        EXPECT_EQ(button->targetGraphic()->rendererColor(), button->colors().disabledColor);
        Destroy(button->transform()->parent() == canvas_->transform() ? button->gameObject()
                                                                       : button->transform()->parent()->gameObject());
        if (locked->IsAlive()) Destroy(locked);
        Frames(1);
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
