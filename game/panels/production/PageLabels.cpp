/*
 * Finds labels and parts under a composed control and sets their text or visibility; a missing
 * object, child or label is skipped silently, so callers need no checks of their own.
 */
#include "game/panels/production/PageLabels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "game/panels/production/GuideBoxMotion.h"

namespace pagelabels {

void SetFirstLabel(engine::GameObject* go, const std::string& text) {
    if (!go) return;
    auto labels = go->GetComponentsInChildren<engine::TextGraphic>(true);
    // With several labels below the object, only the first one found changes.
    if (!labels.empty()) labels.front()->SetText(text);
}

void SetChildText(engine::GameObject* parent, std::string_view child, const std::string& text) {
    if (engine::GameObject* go = guidebox::Child(parent, child))
        if (auto* t = go->GetComponent<engine::TextGraphic>()) t->SetText(text);
}

void ShowChild(engine::GameObject* parent, std::string_view child, bool shown) {
    if (engine::GameObject* go = guidebox::Child(parent, child)) go->SetActive(shown);
}

}  // namespace pagelabels
