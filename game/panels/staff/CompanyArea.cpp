/*
 * Draws one company area from a CompanyPeopleLimit record that it points to but does not own.
 * Initialize sets the record and the first look; later the page switches the selection mark and
 * asks for the owned mark again after a purchase, which is read from the record at that moment.
 */
#include "game/panels/staff/CompanyArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/runtime/CompanyPeopleLimit.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/staff/StaffUi.h"

bool CompanyArea::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "ownedObj") return SetRef(ownedObj, v);
    if (name == "selectedObj") return SetRef(selectedObj, v);
    if (name == "companyImage") return SetRef(companyImage, v);
    if (name == "companySprites_Quality0") return staffui::SetNames(companySprites_Quality0, v);
    if (name == "companySprites_Quality1") return staffui::SetNames(companySprites_Quality1, v);
    if (name == "companySprites_Quality2") return staffui::SetNames(companySprites_Quality2, v);
    return engine::Behaviour::SetField(name, v);
}

void CompanyArea::Initialize(CompanyPeopleLimit* data) {
    // Set first, because UpdateOwnedState reads it. A null record is allowed: the owned mark is
    // hidden and the picture stays as it is.
    data_ = data;
    UpdateOwnedState();
    SetSelected(false);
    if (data) SetCompanySprite(data->qualityType, data->pictureId);
}

void CompanyArea::SetCompanySprite(int qualityType, int pictureId) {
    engine::Image* image = companyImage.Get();
    // Picture ids count from 1, so id 3 uses entry 2 of the list. An id outside 1 to 15, an
    // unknown quality type, a list that is too short or an empty name leaves the present picture.
    if (!image || pictureId < 1 || pictureId > 15) return;
    const std::vector<std::string>* sprites = nullptr;
    if (qualityType == 0) sprites = &companySprites_Quality0;
    if (qualityType == 1) sprites = &companySprites_Quality1;
    if (qualityType == 2) sprites = &companySprites_Quality2;
    if (!sprites || pictureId - 1 >= static_cast<int>(sprites->size())) return;
    const std::string& name = (*sprites)[static_cast<size_t>(pictureId - 1)];
    if (!name.empty()) image->SetSprite(engine::Sprite(name));
}

void CompanyArea::SetSelected(bool selected) {
    if (engine::GameObject* go = selectedObj.Get()) go->SetActive(selected);
}

void CompanyArea::UpdateOwnedState() {
    if (engine::GameObject* go = ownedObj.Get()) go->SetActive(data_ && data_->ownState);
}
