#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/buff/ResearchType.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class TemplateAsset;
class Transform;
}  // namespace engine
class BuffData;
class ResearchLogic;

namespace PanelScripts {

class ResearchCard;

// The card draw after a paid research draw: three cards of the drawn tier
// land one after the other; each slot may be re-rolled once (more often with
// the refresh-chance bonus), each re-roll paying the refresh bonus's
// diamonds; the picked card flies to the middle and is acquired for good.
//
// A paid draw is never lost: the research logic remembers it until the save
// of its pick is on disk (a draw cut short is given back with what its
// re-rolls paid), and a draw none of whose cards can be shown (every card
// template missing, no root canvas) is given back and closed at once. The
// draw has no close button otherwise: it ends with a pick.
class ResearchChoose : public BasePanel {
public:
    static constexpr size_t kSlots = 3;

    void ShowMe() override;
    void HideMe() override;
    void Initialize(ResearchType type);
    void RefreshBuff(int index);

    ResearchType CurrentType() const { return currentType; }
    const std::vector<BuffData*>& CurrentBuffs() const { return currentBuffs; }
    bool RefreshUsed(size_t i) const { return i < refreshUsed.size() && refreshUsed[i]; }
    ResearchCard* CardIn(size_t slot) const;
    // Whether the pick's flight is under way (no other input counts then).
    bool IsPicking() const { return picking_; }

    float cardEnlargeTime = 0.5f;
    float cardViewTime = 0.3f;
    float cardShrinkTime = 0.4f;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    void CreateBuffCard(size_t slot, BuffData* buff);
    std::function<void()> SelectCallback(size_t slot, int32_t buffId);
    void OnCardPicked(size_t slot, int32_t buffId);
    void FinishPick(int32_t buffId);
    void ApplyRefreshDiamondBonus();
    void ClearSlot(size_t slot);
    void ResetSlots();
    void GiveBack(const std::string& why);
    ::ResearchLogic* Logic() const;
    std::shared_ptr<engine::TemplateAsset> CardTemplate(int buffType) const;
    engine::Routine AtEndOfFrame(std::function<void()> fn);

    ResearchType currentType = ResearchType::Silver;
    std::vector<BuffData*> currentBuffs;  // by slot; null where a slot stays empty
    std::vector<bool> refreshUsed;
    std::array<engine::Ref<engine::Transform>, kSlots> cardParents;
    std::array<engine::Ref<engine::Button>, kSlots> refreshButtons;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string researchCard1Prefab, researchCard2Prefab, researchCard3Prefab;
    std::array<std::shared_ptr<engine::TemplateAsset>, 3> cardTemplates_;
    bool picking_ = false;
    uint64_t deal_ = 0;  // which deal a late callback belongs to
    engine::TweenPtr pickTween_;
    bool listenersReady_ = false;
};

}  // namespace PanelScripts

using PanelScripts::ResearchChoose;
