/*
 * Lets tests name a control by its panel and drives it through the engine's own UI driver. An
 * action on a path first turns the short path into a full one, hands it on, and passes the result
 * through one place that remembers a failure's message. The queries look the object up afresh on
 * each call, so no object is held across frames.
 */
#include "game/support/UiTestDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/framework/E_UILayer.h"
#include "game/framework/UIMgr.h"

namespace testsupport {

// Tries the path as given, then below each layer in enum order; the first hit wins. With
// "BottomResource" under "Canvas/Bottom", the result is "Canvas/Bottom/BottomResource".
std::string UiTestDriver::FullPath(std::string_view path) {
    if (engine::UiTestDriver::FindByPath(path)) return std::string(path);
    for (int i = 0; i < E_UILayer_Count; ++i) {
        engine::Transform* layer = UIMgr::Instance()->GetLayerFather(static_cast<E_UILayer>(i));
        if (!layer) continue;
        const std::string full = layer->gameObject()->Path() + "/" + std::string(path);
        if (engine::UiTestDriver::FindByPath(full)) return full;
    }
    return {};
}

engine::GameObject* UiTestDriver::Find(std::string_view path) {
    const std::string full = FullPath(path);
    return full.empty() ? nullptr : engine::UiTestDriver::FindByPath(full);
}

// A later success leaves last_ as it was, so the text belongs to a failure that may be several
// actions old.
engine::UiDriveResult UiTestDriver::Note(engine::UiDriveResult r) {
    if (!r) last_ = r.message();
    return r;
}

engine::UiDriveResult UiTestDriver::CanClick(std::string_view path) {
    const std::string full = FullPath(path);
    // An empty path is stopped here, so the message names the path the test wrote.
    if (full.empty()) return Note(engine::UiDriveResult::Fail("not found: " + std::string(path)));
    return Note(driver_.CanClick(full));
}

engine::UiDriveResult UiTestDriver::Click(std::string_view path) {
    const std::string full = FullPath(path);
    if (full.empty()) return Note(engine::UiDriveResult::Fail("not found: " + std::string(path)));
    return Note(driver_.Click(full));
}

engine::UiDriveResult UiTestDriver::Press(std::string_view path) {
    const std::string full = FullPath(path);
    if (full.empty()) return Note(engine::UiDriveResult::Fail("not found: " + std::string(path)));
    return Note(driver_.Press(full));
}

engine::UiDriveResult UiTestDriver::Wheel(std::string_view path, engine::Vec2 notches) {
    const std::string full = FullPath(path);
    if (full.empty()) return Note(engine::UiDriveResult::Fail("not found: " + std::string(path)));
    return Note(driver_.Wheel(full, notches));
}

engine::UiDriveResult UiTestDriver::Release() { return Note(driver_.Release()); }

engine::UiDriveResult UiTestDriver::MoveBy(engine::Vec2 delta, int steps) { return Note(driver_.MoveBy(delta, steps)); }

std::string UiTestDriver::Text(std::string_view path) {
    engine::GameObject* go = Find(path);
    if (!go) return "<missing>";
    auto labels = go->GetComponentsInChildren<engine::TextGraphic>(true);
    return labels.empty() ? "<missing>" : labels.front()->text();
}

bool UiTestDriver::IsOn(std::string_view path) {
    engine::GameObject* go = Find(path);
    auto* t = go ? go->GetComponent<engine::Toggle>() : nullptr;
    return t && t->isOn();
}

bool UiTestDriver::IsShown(std::string_view path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

void UiTestDriver::PressKeys(std::initializer_list<int> keys) {
    for (int k : keys) engine::Input::SetKey(k, true);
    // The first step shows the game the keys held, the second shows them released; without a step
    // between, the press would be gone before a frame saw it.
    engine::Engine::Step(frameSeconds_);
    for (int k : keys) engine::Input::SetKey(k, false);
    engine::Engine::Step(frameSeconds_);
}

void UiTestDriver::Wait(float seconds) {
    // The small allowance keeps a rounded sum that lands just under the target from costing an
    // extra frame. A negative or zero `seconds` steps nothing.
    const double until = engine::Time::TotalTime() + seconds - 1e-6;
    while (engine::Time::TotalTime() < until) engine::Engine::Step(frameSeconds_);
}

void UiTestDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(frameSeconds_);
}

bool UiTestDriver::Screenshot(const std::filesystem::path& file) { return engine::Renderer::SaveScreenshot(file); }

}  // namespace testsupport
