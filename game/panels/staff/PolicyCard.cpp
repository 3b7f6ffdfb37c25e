/*
 * Binds one policy record to a card's title, picture and marks. SetField fills the references,
 * Initialize stores the record and draws it, and UpdateOwnedState can later redraw the mark from
 * the same record. The card holds a plain pointer, so the record must outlive its use here.
 */
#include "game/panels/staff/PolicyCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/runtime/PolicyData.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/staff/StaffUi.h"

bool PolicyCard::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "policyTitleText") return SetRef(policyTitleText, v);
    if (name == "selectedObj") return SetRef(selectedObj, v);
    if (name == "ownedObj") return SetRef(ownedObj, v);
    if (name == "policyImage") return SetRef(policyImage, v);
    // Entries that are not strings become empty names instead of being dropped, so later pictures
    // keep their positions.
    if (name == "policySprites") return staffui::SetNames(policySprites, v);
    return engine::Behaviour::SetField(name, v);
}

void PolicyCard::Initialize(PolicyData* data) {
    data_ = data;
    if (!data) return;
    if (engine::TextGraphic* t = policyTitleText.Get()) t->SetText(data->policyTitle);
    SetPolicySprite(data->id);
    UpdateOwnedState();
}

// Ids count from 1 and the list from 0: with three names, id 3 takes entry 2, while id 4 leaves
// the picture as it was.
void PolicyCard::SetPolicySprite(int id) {
    engine::Image* image = policyImage.Get();
    if (!image || id < 1 || id > static_cast<int>(policySprites.size())) return;
    const std::string& name = policySprites[static_cast<size_t>(id - 1)];
    if (!name.empty()) image->SetSprite(engine::Sprite(name));
}

void PolicyCard::UpdateOwnedState() {
    if (engine::GameObject* go = ownedObj.Get()) go->SetActive(data_ && data_->ownState);
}

void PolicyCard::SetSelected(bool selected) {
    if (engine::GameObject* go = selectedObj.Get()) go->SetActive(selected);
}
