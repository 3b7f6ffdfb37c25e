#pragma once
// Small helpers the battle screens share: labels and objects that may be
// missing from a layout, picture lists and sub-templates named in a layout.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class TemplateAsset;
class TextGraphic;
class Button;
class Image;
}  // namespace engine

namespace battleui {

void SetText(engine::TextGraphic* label, const std::string& text);
void SetText(const engine::Ref<engine::TextGraphic>& label, const std::string& text);
void Show(engine::GameObject* go, bool on);
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (T* p = c.Get()) Show(p->gameObject(), on);
}
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) { Show(go.Get(), on); }

// The first text label at or below `go` (inactive ones included).
engine::TextGraphic* FirstLabel(engine::GameObject* go);
// The child (a path) of `go` as a T, or null.
template <class T>
T* ChildComponent(engine::GameObject* go, const std::string& path) {
    engine::GameObject* child = go ? go->FindChild(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}
void SetChildText(engine::GameObject* go, const std::string& path, const std::string& text);
void ShowChild(engine::GameObject* go, const std::string& path, bool on);

// A list of strings.
bool ReadNames(std::vector<std::string>& out, const engine::FieldValue& v);
// A list of object references.
template <class T>
bool ReadRefs(std::vector<engine::Ref<T>>& out, const engine::FieldValue& v);

// A sub-template of the "ui" archive, loaded at once (the archive is open
// once a panel of it exists); null when there is none.
std::shared_ptr<engine::TemplateAsset> LoadTemplate(const std::string& name);
// A copy of `tmpl` under `parent`; null without a template.
engine::GameObject* Spawn(const std::shared_ptr<engine::TemplateAsset>& tmpl, engine::GameObject* parent);

// A garment item shown as a picture in a slot: not a control, so it neither
// takes clicks (the control under it gets them) nor wears the greyed look of
// a button that cannot be used.
void ShowAsPicture(engine::GameObject* item);

// Destroys every child of `go` whose name contains `part` (every child for "").
void DestroyChildren(engine::GameObject* go, const std::string& part = "");

// Hides "ClothImage0".."ClothImage9" of a garment display and shows the
// design child `design` (or "ClothImage0" when it has none or there is no design).
void ShowDesign(engine::GameObject* item, int design);

}  // namespace battleui

#include "game/panels/common/PanelFields.h"

template <class T>
bool battleui::ReadRefs(std::vector<engine::Ref<T>>& out, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    out.clear();
    for (const engine::FieldValue& item : v.items) {
        engine::Ref<T> slot;
        if (!item.IsNull() && !panelfields::SetRef(slot, item)) return false;
        out.push_back(slot);
    }
    return true;
}
