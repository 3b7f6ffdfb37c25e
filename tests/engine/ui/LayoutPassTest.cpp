// The layout pass runs only what was marked since the last one; whatever the
// changes, it leaves every rect where a pass over every controller would.
#include <random>
#include <string>
#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestSupport.h"
#include "UiTestScene.h"

namespace {

using namespace engine;

// Equality is defaulted, so the floats are compared exactly, with no tolerance: a second pass must
// reproduce the same values. The path is part of the state, so an object that changes place in the
// tree counts as a difference too.
struct RectState {
    std::string path;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect rect;
    bool operator==(const RectState&) const = default;
};

// Used by the test library to print a failed comparison. Anchors and pivot take part in == but are
// not printed, so two states that read alike here can still differ in those.
std::ostream& operator<<(std::ostream& os, const RectState& s) {
    return os << s.path << " pos(" << s.position.x << "," << s.position.y << ") size(" << s.size.x << ","
              << s.size.y << ") rect " << s.rect.width << "x" << s.rect.height;
}

// Objects without a RectTransform are skipped. The entries keep the order of the walk, so two
// snapshots can be compared index by index as long as the tree is not changed between them.
std::vector<RectState> Snapshot(GameObject* root) {
    std::vector<RectState> out;
    root->WalkTree(true, [&](const GameObject& g) {
        auto* rt = dynamic_cast<RectTransform*>(g.transform());
        if (!rt) return;
        out.push_back({g.Path(), rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(),
                       rt->sizeDelta(), rt->rect()});
    });
    return out;
}

class LayoutPass : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Templates name their component types as strings, so the types are registered before
        // Screen() instantiates one.
        RegisterUiComponents();
    }

    // A file that does not parse is reported here and gives null, so callers assert on the result
    // before using it.
    GameObject* Screen(const std::string& file) {
        auto bytes = testsupport::ReadFile(std::filesystem::path(CC_FIXTURES_DIR) / file);
        auto t = TemplateAsset::Parse({"Screen", file, file}, bytes);
        EXPECT_NE(t, nullptr) << file;
        return t ? t->Instantiate(canvas_) : nullptr;
    }

    // The benchmark's busy screen in small: rows of widgets with labels.
    GameObject* BusyScreen() {
        GameObject* list = CreateUiObject("List", canvas_);
        // Anchors at opposite corners with a zero size delta stretch the list over the whole
        // canvas.
        Rt(list)->SetAnchorMin({0, 0});
        Rt(list)->SetAnchorMax({1, 1});
        Rt(list)->SetSizeDelta({0, 0});
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
        for (int r = 0; r < 6; ++r) {
            GameObject* row = CreateUiObject("Row" + std::to_string(r), list);
            auto* g = row->AddComponent<HorizontalLayoutGroup>();
            g->SetChildControlWidth(true);
            // Even rows set their children's heights and odd rows leave them alone, so both ways
            // are laid out in one screen.
            g->SetChildControlHeight(r % 2 == 0);
            for (int i = 0; i < 5; ++i) {
                GameObject* w = CreateUiObject("Widget" + std::to_string(i), row);
                w->AddComponent<Image>();
                GameObject* label = CreateUiObject("Label", w);
                // The numbers run from 0 to 54, so labels have one or two digits and differ in
                // width.
                label->AddComponent<Text>()->SetText("金币" + std::to_string(r * 10 + i));
                // The third label of each row sizes itself, which puts a fitter below a widget
                // that has no layout controller of its own.
                if (i == 2) label->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
            }
        }
        return list;
    }

    // Brings layout up to date the way a frame does, then checks that a
    // pass over every controller changes nothing.
    void ExpectSameAsFullPass(GameObject* root, const std::string& what) {
        Canvas::ForceUpdateCanvases();
        // Must be taken before UpdateAll, which may overwrite whatever the marked pass left wrong.
        const auto marked = Snapshot(root);
        LayoutRebuilder::UpdateAll();
        const auto full = Snapshot(root);
        // Guards the loop below, which indexes both lists with one counter. A failed ASSERT leaves
        // only this helper; the caller's loop goes on to its next step.
        ASSERT_EQ(marked.size(), full.size()) << what;
        for (size_t i = 0; i < marked.size(); ++i) ASSERT_EQ(marked[i], full[i]) << what;
    }
};

// Every kind of change a screen goes through, picked at random.
void RandomChange(std::mt19937& rng, GameObject* root, std::string& what) {
    std::vector<GameObject*> all;
    // The objects are gathered before anything is changed, so no change happens in the middle of
    // the walk. The walk hands out const references, hence the cast.
    root->WalkTree(true, [&](const GameObject& g) { all.push_back(const_cast<GameObject*>(&g)); });
    // Both bounds are inclusive, so pick(n) gives 0 to n - 1. It must not be called with 0, where
    // n - 1 would wrap round.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    GameObject* go = all[pick(all.size())];
    auto* rt = Rt(go);
    // The count must match the cases below, 0 to 15: a new case is never drawn until this number
    // is raised.
    const int kind = static_cast<int>(pick(16));
    // The path is read before the change, which may move the object or destroy it.
    what = go->Path() + " change " + std::to_string(kind);
    switch (kind) {
        case 0:
            // 0 to 39 narrow characters followed by three wide ones, so the text is never empty
            // and may be long enough to wrap.
            if (auto* t = go->GetComponent<Text>()) t->SetText(std::string(pick(40), 'x') + "长文字");
            break;
        case 1:
            if (auto* t = go->GetComponent<Text>()) t->SetFontSize(12 + static_cast<int>(pick(30)));
            break;
        case 2:
            // The root is left alone here and in the cases that move or destroy, so there is
            // always a screen to compare.
            if (go != root) go->SetActive(!go->activeSelf());
            break;
        // A braced list is evaluated left to right, so x is drawn before y and a seed repeats the
        // same change.
        case 3: rt->SetSizeDelta({real(-50, 300), real(-50, 300)}); break;
        case 4: rt->SetAnchorMin({real(0, 0.5f), real(0, 0.5f)}); break;
        case 5: rt->SetPivot({real(0, 1), real(0, 1)}); break;
        case 6:
            // Asking for the base class finds horizontal and vertical groups alike; a grid is
            // handled apart because it has cells and a constraint.
            if (auto* g = go->GetComponent<HorizontalOrVerticalLayoutGroup>()) {
                g->SetSpacing(real(0, 30));
                g->SetPadding({real(0, 20), real(0, 20), real(0, 20), real(0, 20)});
                g->SetChildControlHeight(pick(2) == 0);
                g->SetChildForceExpandWidth(pick(2) == 0);
                g->SetChildAlignment(static_cast<TextAnchor>(pick(9)));
            } else if (auto* grid = go->GetComponent<GridLayoutGroup>()) {
                grid->SetCellSize({real(40, 200), real(40, 120)});
                grid->SetConstraintCount(1 + static_cast<int>(pick(5)));
            }
            break;
        case 7: {
            LayoutElement* e = go->GetComponent<LayoutElement>();
            if (!e && go != root) e = go->AddComponent<LayoutElement>();
            if (e) {
                // The lower bound of -1 mixes in negative values: about a third of the flexible
                // widths, but only about 1 in 200 of the preferred ones.
                e->SetPreferredWidth(real(-1, 200));
                e->SetMinHeight(real(-1, 80));
                e->SetFlexibleWidth(real(-1, 2));
                e->SetIgnoreLayout(pick(5) == 0);
            }
            break;
        }
        case 8:
            if (auto* f = go->GetComponent<ContentSizeFitter>())
                f->SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(pick(3)));
            break;
        case 9:
            // The index, 0 to 4, may lie past the last sibling.
            if (go->parent() && go != root) go->SetSiblingIndex(static_cast<int>(pick(5)));
            break;
        case 10: {
            // Moves the object under another one outside its own subtree.
            GameObject* to = all[pick(all.size())];
            bool inside = false;
            // Climbs from the new parent to the top. Meeting go on the way, or starting at it,
            // means the move would make a loop in the tree, so it is skipped.
            for (GameObject* g = to; g; g = g->parent()) inside = inside || g == go;
            if (go != root && !inside) go->SetParent(to);
            break;
        }
        case 11:
            // Destruction is completed by a frame, and the test runs one only every tenth step, so
            // layout passes also meet objects waiting to go.
            if (go != root) Destroy(go);
            break;
        case 12: {
            GameObject* added = CreateUiObject("Added", go);
            if (pick(2)) added->AddComponent<Text>()->SetText("新的");
            else added->AddComponent<LayoutElement>()->SetPreferredHeight(real(10, 90));
            break;
        }
        case 13:
            // Each component is flipped on its own, so an object with some on and some off swaps
            // them; groups and fitters are switched this way too.
            for (auto* b : go->GetComponents<Behaviour>()) b->SetEnabled(!b->enabled());
            break;
        case 14: rt->SetAnchoredPosition({real(-100, 100), real(-100, 100)}); break;
        case 15:
            if (auto* img = go->GetComponent<Image>(); img && go != root) Destroy(img);
            break;
    }
}

TEST_F(LayoutPass, MarkedPassesMatchAFullPassAfterRandomChanges) {
    struct Case {
        std::string screen;
        unsigned seed;
    };
    // An empty screen name selects BusyScreen(). Repeated screens differ only in seed, which gives
    // another sequence of changes.
    for (const Case& c : {Case{"layout/ShopScreen.json", 1}, Case{"layout/ShopScreen.json", 7},
                          Case{"assets/templates/ConfirmPanel.json", 3}, Case{"", 5}, Case{"", 11}}) {
        SCOPED_TRACE(c.screen + " seed " + std::to_string(c.seed));
        GameObject* root = c.screen.empty() ? BusyScreen() : Screen(c.screen);
        ASSERT_NE(root, nullptr);
        ExpectSameAsFullPass(root, "first layout");
        // The generator's output is fixed by the standard but the distributions' is not, so a seed
        // repeats its changes only with the same standard library.
        std::mt19937 rng(c.seed);
        for (int step = 0; step < 60; ++step) {
            std::string what;
            // A few changes between two passes, as in one frame.
            for (int k = 0; k < 3; ++k) RandomChange(rng, root, what);
            // RandomChange overwrites the text on each call, so the message names the last of the
            // three changes.
            ExpectSameAsFullPass(root, "after " + what);
            if (step % 10 == 9) Frames(1);  // destroyed objects go
        }
        // All cases share canvas_, so the old screen is removed before the next one is built.
        Destroy(root);
        Frames(1);
    }
}

TEST_F(LayoutPass, APassRunsOnlyTheControllersAboveAndBelowWhatChanged) {
    GameObject* root = Screen("layout/ShopScreen.json");
    ASSERT_NE(root, nullptr);
    Canvas::ForceUpdateCanvases();
    // The first call lays out the new screen; the counter describes the latest pass, so a second
    // one is needed to read zero.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(LayoutRebuilder::LastPassControllers(), 0u) << "nothing changed: nothing runs";
    EXPECT_EQ(LayoutRebuilder::MarkedCount(), 0u);

    struct Case {
        std::string path;
        int change;  // 0 text, 1 position only, 2 size
        // For Row2/Name: 1 group + 1 fitter + 6 row groups + 6 price fitters = 14. Resizing the
        // grid runs just its own group.
        size_t controllers;
    };
    // Header: its group and the gold label's fitter. A row's name: the
    // content's group and fitter, the six rows' groups and the price fitters
    // (all below the content, the layout root). A grid cell's label: nothing
    // lays it out. Moving a row is only a position: nothing runs.
    const Case cases[] = {
        {"Header/Title", 0, 2},
        {"Scroll/Content/Row2/Name", 0, 14},
        {"Grid/Cell3/Label", 0, 0},
        {"Scroll/Content/Row1", 1, 0},
        {"Grid", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* go = root->FindChild(c.path);
        ASSERT_NE(go, nullptr);
        // The component is used unchecked, so a case with change 0 must name an object that has a
        // Text.
        if (c.change == 0) go->GetComponent<Text>()->SetText("换了一段文字");
        if (c.change == 1) Rt(go)->SetAnchoredPosition(Rt(go)->anchoredPosition() + Vec2{0, 3});
        if (c.change == 2) Rt(go)->SetSizeDelta(Rt(go)->sizeDelta() + Vec2{-20, 10});
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(LayoutRebuilder::LastPassControllers(), c.controllers);
        // Also leaves nothing marked, so the next case counts only its own change.
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(LayoutRebuilder::LastPassControllers(), 0u) << "asked again in the same frame: nothing runs";
    }
}

}  // namespace
