#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class CompanyPeopleLimit;

// One tile of the company-area tab: the area's picture of its quality
// type, the owned mark and the selection mark.
class CompanyArea : public engine::Behaviour {
public:
    void Initialize(CompanyPeopleLimit* data);
    void SetCompanySprite(int qualityType, int pictureId);
    void SetSelected(bool selected);
    void UpdateOwnedState();

    CompanyPeopleLimit* Data() const { return data_; }
    void SetData(CompanyPeopleLimit* data) { data_ = data; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

private:
    engine::Ref<engine::GameObject> ownedObj, selectedObj;
    engine::Ref<engine::Image> companyImage;
    std::vector<std::string> companySprites_Quality0, companySprites_Quality1, companySprites_Quality2;
    CompanyPeopleLimit* data_ = nullptr;
};
