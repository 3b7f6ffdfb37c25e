/*
 * Null-tolerant helpers for reading layout fields, changing labels and spawning sub-templates.
 * Child lookups funnel into SetText and Show, which do nothing for a missing object and write only
 * on a difference, so callers can run them every frame without checks. ShowAsPicture and
 * ShowDesign build on these to dress a garment item that is for display only.
 */
#include "game/panels/battle/BattleWidgets.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/ABResMgr.h"
#include "game/panels/common/GreyedLook.h"

namespace battleui {

void SetText(engine::TextGraphic* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

void SetText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) { SetText(label.Get(), text); }

void Show(engine::GameObject* go, bool on) {
    // Compares the object's own flag, not whether its parents are active, so a child of a hidden
    // parent is still switched correctly for when that parent returns.
    if (go && go->activeSelf() != on) go->SetActive(on);
}

engine::TextGraphic* FirstLabel(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<engine::TextGraphic>(true) : nullptr;
}

void SetChildText(engine::GameObject* go, const std::string& path, const std::string& text) {
    engine::GameObject* child = go ? go->FindChild(path) : nullptr;
    if (child) SetText(FirstLabel(child), text);
}

void ShowChild(engine::GameObject* go, const std::string& path, bool on) {
    Show(go ? go->FindChild(path) : nullptr, on);
}

bool ReadNames(std::vector<std::string>& out, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    out.clear();
    // A non-string entry becomes an empty name rather than being dropped, so indexes and the count
    // survive: "a", null, "b" gives three names.
    for (const engine::FieldValue& item : v.items) out.push_back(item.IsString() ? item.str : std::string());
    return true;
}

std::shared_ptr<engine::TemplateAsset> LoadTemplate(const std::string& name) {
    std::shared_ptr<engine::TemplateAsset> found;
    if (name.empty()) return found;
    // The callback writes through a reference to a local that is returned right below, so this
    // relies on the load finishing inside the call.
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", name, [&found](std::shared_ptr<engine::TemplateAsset> t) { found = std::move(t); }, true);
    return found;
}

engine::GameObject* Spawn(const std::shared_ptr<engine::TemplateAsset>& tmpl, engine::GameObject* parent) {
    return tmpl ? tmpl->Instantiate(parent) : nullptr;
}

namespace {
// A display copy that takes no clicks: the control under it gets them.
void IgnoreClicks(engine::GameObject* go) {
    if (!go) return;
    for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
}
}  // namespace

void ShowAsPicture(engine::GameObject* item) {
    if (!item) return;
    if (auto* b = item->GetComponent<engine::Button>()) b->SetInteractable(false);
    GreyedLook::KeepColours(item);
    IgnoreClicks(item);
}

void DestroyChildren(engine::GameObject* go, const std::string& part) {
    if (!go) return;
    for (engine::GameObject* child : go->children())
        if (part.empty() || child->name().find(part) != std::string::npos) engine::Destroy(child);
}

void ShowDesign(engine::GameObject* item, int design) {
    if (!item) return;
    // Hiding comes first, so the chosen design ends up as the one visible among the ten. Design 3
    // shows ClothImage3; -1, or a number without a child, falls back to ClothImage0.
    for (int i = 0; i < 10; ++i) ShowChild(item, "ClothImage" + std::to_string(i), false);
    engine::GameObject* chosen = design >= 0 ? item->FindChild("ClothImage" + std::to_string(design)) : nullptr;
    if (!chosen) chosen = item->FindChild("ClothImage0");
    Show(chosen, true);
}

}  // namespace battleui
