/*
 * Drives the UI from its real input end: a path becomes an object, the object a point on screen,
 * and that point goes into Input while Engine::Step runs the frames that react to it. Check stands
 * in front of CanClick, Press and Wheel, and of Click and Drag through Press; it returns the first
 * obstacle it meets, so a failed check sends no input. The pointer actions share held_, which
 * Press sets and Release clears. These actions must run between frames, as each steps whole frames
 * itself.
 */
#include "engine/ui/UiTestDriver.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {
// Counts g as under itself, and a null g as under nothing; Check relies on both when it compares
// the hit with the target.
bool IsUnder(const GameObject* g, const GameObject* top) {
    for (; g; g = g->parent())
        if (g == top) return true;
    return false;
}

// Edges count as inside on all four sides.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// Why a selectable does not take input, or empty when it does.
std::string NotInteractableReason(const Selectable* s) {
    // An object without a Selectable has nothing to switch off, so null gives the empty string,
    // which means no objection.
    if (!s) return {};
    if (!s->interactable()) return fmt::format("not interactable: {} (interactable is off)", s->gameObject()->Path());
    if (CanvasGroup* g = CanvasGroup::BlockingInteraction(s->gameObject()))
        return fmt::format("not interactable: {} (canvas group on {} is not interactable)", s->gameObject()->Path(),
                           g->gameObject()->Path());
    if (!s->IsActiveAndEnabled()) return fmt::format("not interactable: {} (the control is disabled)", s->gameObject()->Path());
    return {};
}
}  // namespace

// Roots may share a name: when one lacks the rest of the path, the search goes on to the next.
// "Canvas/Panel/Ok" looks for a root "Canvas", then asks it for "Panel/Ok"; a path without a slash
// names the root itself.
GameObject* UiTestDriver::FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : World::Get().Roots()) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* g = root->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

// Leaves out untouched on failure. Unlike Check, it accepts inactive, covered or off-screen
// objects.
bool UiTestDriver::CenterOf(std::string_view path, Vec2& out) {
    Canvas::ForceUpdateCanvases();
    GameObject* go = FindByPath(path);
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    if (!rt) return false;
    out = rt->WorldCenter();
    return true;
}

// The tests run from the general to the particular, and later ones build on earlier ones: the
// centre needs a rect transform, and the raycast needs a point on screen. centre is written before
// the last tests, so use it only when the result is ok.
UiDriveResult UiTestDriver::Check(std::string_view path, Vec2& centre) const {
    if (Engine::InFrame()) return UiDriveResult::Fail("the test driver was called from inside a frame");
    // Layout must be current before the centre is read, or the point could belong to an older
    // layout.
    Canvas::ForceUpdateCanvases();
    GameObject* go = FindByPath(path);
    if (!go) return UiDriveResult::Fail(fmt::format("not found: {}", path));
    if (!go->activeInHierarchy()) {
        const GameObject* off = go;
        // The walk does not stop at the first inactive object, so off ends as the topmost one.
        // With A and its child B both switched off, the message names A, the one to turn on first.
        for (const GameObject* g = go; g; g = g->parent())
            if (!g->activeSelf()) off = g;
        return UiDriveResult::Fail(fmt::format("inactive: {} ({} is inactive)", path, off->Path()));
    }
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt) return UiDriveResult::Fail(fmt::format("not a UI object (no rect transform): {}", path));
    Canvas* canvas = Canvas::Of(go);
    if (!canvas || !canvas->IsActiveAndEnabled()) return UiDriveResult::Fail(fmt::format("not under an enabled canvas: {}", path));
    centre = rt->WorldCenter();
    if (!UiRaycaster::OnScreen(go, centre))
        return UiDriveResult::Fail(fmt::format("off screen: {} (its centre ({:.1f}, {:.1f}) is outside the {} x {} screen area)",
                                               path, centre.x, centre.y, Screen::width(), Screen::height()));
    Rect clip;
    RectMask2D* mask = nullptr;
    // The combined clip decides; the walk upwards then names the nearest enabled mask whose own
    // rect leaves the point out. If no single mask does, the general message below is used.
    if (RectMask2D::ClipOf(go, clip, &mask) && !Inside(clip, centre)) {
        // Name the mask that actually cuts the point off.
        for (const GameObject* g = go; g; g = g->parent())
            for (RectMask2D* m : g->GetComponents<RectMask2D>())
                if (m->enabled() && !Inside(m->ClipRect(), centre))
                    return UiDriveResult::Fail(fmt::format("clipped: {} lies outside the mask of {}", path, g->Path()));
        return UiDriveResult::Fail(fmt::format("clipped: {} lies outside its masks", path));
    }
    GameObject* top = UiRaycaster::TopHit(centre);
    if (!top) {
        if (CanvasGroup* g = CanvasGroup::BlockingRaycasts(go))
            return UiDriveResult::Fail(
                fmt::format("no hit: {} (canvas group on {} does not block raycasts)", path, g->gameObject()->Path()));
        return UiDriveResult::Fail(fmt::format("no hit: nothing at the centre of {} takes pointer hits", path));
    }
    // The hit is an ancestor of the target, such as the panel behind it, so the target itself
    // takes no hits. This must come before the covered test, which would also match and give a
    // misleading reason.
    if (top != go && IsUnder(go, top))
        return UiDriveResult::Fail(fmt::format("no hit: nothing in {} takes pointer hits (a press there reaches {})", path,
                                               top->Path()));
    // From here on the hit is the target or something inside it, such as a button's label.
    if (!IsUnder(top, go)) return UiDriveResult::Fail(fmt::format("covered by {}: {} is under it", top->Path(), path));
    // The control that would take the click (or the object itself).
    if (std::string why = NotInteractableReason(go->GetComponent<Selectable>()); !why.empty())
        return UiDriveResult::Fail(why);
    // The click handler found from the hit can be another object than the target, so its
    // Selectable is tested as well.
    if (GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top))
        if (std::string why = NotInteractableReason(handler->GetComponent<Selectable>()); !why.empty())
            return UiDriveResult::Fail(why);
    if (!EventSystem::current()) return UiDriveResult::Fail("no enabled EventSystem in the scene");
    return UiDriveResult::Ok();
}

void UiTestDriver::Step() const { Engine::Step(dt_); }

void UiTestDriver::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

UiDriveResult UiTestDriver::CanClick(std::string_view path) const {
    Vec2 c;
    return Check(path, c);
}

UiDriveResult UiTestDriver::Press(std::string_view path) {
    Vec2 c;
    UiDriveResult r = Check(path, c);
    if (!r) return r;
    // A button still down from an earlier Press is let go, with a frame of its own, so that the
    // new press is a fresh change from up to down.
    if (held_) {
        Input::SetMouseButton(0, false);
        Step();
    }
    // Move first (one frame, so enter events arrive as they would), then press.
    Input::SetMousePosition(c);
    Step();
    Input::SetMouseButton(0, true);
    held_ = true;
    Step();
    return UiDriveResult::Ok();
}

UiDriveResult UiTestDriver::MoveBy(Vec2 delta, int steps) {
    if (Engine::InFrame()) return UiDriveResult::Fail("the test driver was called from inside a frame");
    steps = std::max(1, steps);
    Vec2 start = Input::MousePosition();
    for (int i = 1; i <= steps; ++i) {
        // Each position is worked out from the start, so rounding does not add up and the last
        // step lands on the full delta. A delta of (80, 0) in 8 steps gives 10, 20 and so on to
        // 80; steps below 1 count as 1.
        Input::SetMousePosition(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    return UiDriveResult::Ok();
}

UiDriveResult UiTestDriver::Release() {
    if (Engine::InFrame()) return UiDriveResult::Fail("the test driver was called from inside a frame");
    if (!held_) return UiDriveResult::Fail("release without a press");
    Input::SetMouseButton(0, false);
    held_ = false;
    Step();
    return UiDriveResult::Ok();
}

UiDriveResult UiTestDriver::Click(std::string_view path) {
    UiDriveResult r = Press(path);
    if (!r) return r;
    return Release();
}

UiDriveResult UiTestDriver::Wheel(std::string_view path, Vec2 notches) {
    Vec2 c;
    UiDriveResult r = Check(path, c);
    if (!r) return r;
    Input::SetMousePosition(c);
    // The pointer gets a frame to settle on the control before the wheel turns.
    Step();
    Input::AddMouseScroll(notches);
    Step();
    return UiDriveResult::Ok();
}

UiDriveResult UiTestDriver::Drag(std::string_view path, Vec2 delta, int steps) {
    UiDriveResult r = Press(path);
    if (!r) return r;
    // MoveBy refuses only inside a frame, which Press has already ruled out, so its result is not
    // looked at.
    MoveBy(delta, steps);
    return Release();
}

}  // namespace engine
