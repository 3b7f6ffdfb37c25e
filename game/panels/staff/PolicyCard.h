#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class PolicyData;

// One card of the policy tab: the policy's title and picture, the mark of
// the policy in force and the selection mark.
class PolicyCard : public engine::Behaviour {
public:
    void Initialize(PolicyData* data);
    void SetPolicySprite(int id);
    void UpdateOwnedState();
    void SetSelected(bool selected);

    PolicyData* Data() const { return data_; }
    void SetData(PolicyData* data) { data_ = data; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

private:
    engine::Ref<engine::TextGraphic> policyTitleText;
    engine::Ref<engine::GameObject> selectedObj, ownedObj;
    engine::Ref<engine::Image> policyImage;
    std::vector<std::string> policySprites;
    PolicyData* data_ = nullptr;
};
