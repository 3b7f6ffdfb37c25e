/*
 * Builds a service's screen from a template on a new canvas and keeps references to the canvas and
 * the template's root, through which Find and Close work. Open stores both only at the end, so a
 * failed attempt leaves the overlay closed.
 */
#include "sdk/common/Overlay.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"

namespace sdk {

bool Overlay::Open(std::string_view resourcePath, const std::string& canvasName) {
    // Runs before the template is loaded, so a failed Open also removes the previous overlay.
    Close();
    engine::RegisterEngineComponents();
    auto asset = engine::Resources::Load<engine::TemplateAsset>(resourcePath);
    if (!asset) {
        engine::Log::Errorf("[SDK] overlay template missing: Resources/{}", resourcePath);
        return false;
    }
    engine::GameObject* canvas = engine::UiFactory::CreateCanvas(canvasName);
    auto* c = canvas->GetComponent<engine::Canvas>();
    c->SetSortingOrder(kSortingOrder);
    engine::DontDestroyOnLoad(canvas);
    engine::GameObject* root = asset->Instantiate(canvas);
    if (!root) {
        engine::Destroy(canvas);
        return false;
    }
    // Parented to the canvas, so Close destroys this event system along with it.
    if (!engine::EventSystem::current()) engine::UiFactory::CreateEventSystem("EventSystem")->SetParent(canvas);
    canvas_ = engine::Ref<engine::GameObject>(canvas);
    root_ = engine::Ref<engine::GameObject>(root);
    return true;
}

void Overlay::Close() {
    // The canvas may already have been destroyed elsewhere; the reference then gives null and only
    // the resets remain.
    if (engine::GameObject* canvas = canvas_.Get()) engine::Destroy(canvas);
    canvas_.Reset();
    root_.Reset();
}

engine::GameObject* Overlay::Find(std::string_view path) const {
    engine::GameObject* root = root_.Get();
    return root ? root->FindChild(path) : nullptr;
}

}  // namespace sdk
