/*
 * Recolours a button's graphics when it stops being interactable and puts the old colours back
 * when it is usable again. Refresh compares the wanted look with greyed_ and acts only on a
 * change: Grey saves each colour in kept_, Restore writes them back and empties it. Disabling the
 * component restores too, which is how KeepColours works.
 */
#include "game/panels/common/GreyedLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace {
// Whether `g` belongs to `owner` and not to another control inside it.
bool OwnedBy(const engine::Graphic* g, const engine::GameObject* owner) {
    // A Selectable met on the way up, below the owner, claims the graphic, so a nested control
    // keeps its own look.
    for (const engine::GameObject* o = g->gameObject(); o && o != owner; o = o->parent())
        if (o->GetComponent<engine::Selectable>()) return false;
    return true;
}
}  // namespace

void GreyedLook::Start() {
    // The state tint would darken the grey fill (and the text with it).
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
        auto colors = button->colors();
        colors.disabledColor = colors.normalColor;
        button->SetColors(colors);
    }
    Refresh();
}

void GreyedLook::OnEnable() { engine::LookWatch::Stale(); }

void GreyedLook::Refresh() {
    Looked();
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    const bool want = button && button->IsActiveAndEnabled() && !button->IsInteractable();
    // Without this check a second Grey would save the grey colours as the ones to restore.
    if (want == greyed_) return;
    if (want)
        Grey(button);
    else
        Restore();
}

void GreyedLook::Grey(engine::Button* button) {
    kept_.clear();
    engine::Graphic* background = button->targetGraphic();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        if (!OwnedBy(g, gameObject())) continue;
        const engine::Color was = g->color();
        kept_.push_back({engine::Ref<engine::Graphic>(g), was});
        // Alpha is multiplied, so a translucent graphic stays translucent. Other pictures are
        // mixed towards fill: with iconDim 0.45 and fill.r 0.83, a red of 1 becomes 0.45 + 0.55 ×
        // 0.83 ≈ 0.91, and opacity is scaled by the floor of 0.6.
        if (g == background)
            g->SetColor({fill.r, fill.g, fill.b, fill.a * was.a});
        else if (dynamic_cast<engine::TextGraphic*>(g))
            g->SetColor({ink.r, ink.g, ink.b, ink.a * was.a});
        else
            g->SetColor({was.r * iconDim + (1 - iconDim) * fill.r, was.g * iconDim + (1 - iconDim) * fill.g,
                         was.b * iconDim + (1 - iconDim) * fill.b, was.a * std::max(iconDim, 0.6f)});
    }
    greyed_ = true;
}

void GreyedLook::Restore() {
    // Graphics destroyed while greyed are skipped; a colour set on one meanwhile is overwritten.
    for (const Kept& k : kept_)
        if (engine::Graphic* g = k.graphic.Get()) g->SetColor(k.color);
    kept_.clear();
    greyed_ = false;
}

void GreyedLook::KeepColours(engine::GameObject* button, bool keep) {
    if (GreyedLook* look = button ? button->GetComponent<GreyedLook>() : nullptr) look->SetEnabled(!keep);
}

void GreyedLook::OnDisable() {
    if (greyed_) Restore();
}

bool GreyedLook::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "fill") return fill = v.AsColor(fill), v.IsString();
    if (name == "ink") return ink = v.AsColor(ink), v.IsString();
    if (name == "iconDim") return iconDim = std::clamp(v.AsFloat(iconDim), 0.0f, 1.0f), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}
