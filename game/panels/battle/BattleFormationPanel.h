#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class TemplateAsset;
class TextGraphic;
class Transform;
}  // namespace engine
class BattleDataHelper;
class EnemyData;
class UIWaveAnimation;

// The line-up picker: one item per unlocked production line, sorted by
// cloth type or by combat power, and the row of line-up positions the rival
// allows. A click on an item puts its line into the first empty position or
// takes it out again; confirming hands the line-up (−1 for an empty
// position) to the opener. Only the sort order is stored (a preference).
class BattleFormationPanel : public BasePanel {
public:
    enum class SortMode : int32_t { Type = 0, Power = 1 };
    using OnFormationConfirmedDelegate = std::function<void(const std::vector<int32_t>&)>;
    static constexpr const char* SORT_MODE_KEY = "BattleFormation_SortMode";

    void Initialize(EnemyData* enemy);
    void SetPreselectedLines(const std::vector<int32_t>& preselectedLines);
    void ShowMe() override;
    void HideMe() override;

    void OnItemClick(int32_t line);
    void OnConfirmClick();
    void OnCloseClick();
    void OnTypeSortClick();
    void OnPowerSortClick();

    const std::vector<int32_t>& SelectedLines() const { return selectedLines; }
    SortMode CurrentSortMode() const { return currentSortMode; }
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedItems() const { return spawnedItems; }

    // Where the line-up goes on confirm; the opener sets it after Initialize.
    // Closing the panel clears it, so no opener is called after it is gone.
    OnFormationConfirmedDelegate onFormationConfirmedCallback;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdatePositionStates(int32_t count);
    void UpdateSortMarkers();
    void BuildItems();
    void ClearItems();
    void ShowLineAt(int32_t line, int32_t position);
    void ClearPosition(int32_t position);
    // The position's "unlock" (free) or "lock" mark.
    engine::GameObject* PositionMark(int32_t position, bool unlock) const;
    void RefreshTotalPower();
    void SetItemSelected(int32_t line, bool on);
    bool IsValidLine(int32_t line) const;
    engine::GameObject* MakeGarment(int32_t line, engine::GameObject* parent);

    EnemyData* currentEnemy = nullptr;
    std::vector<int32_t> selectedLines;
    int32_t maxSelectableLines = 3;
    engine::Ref<engine::ScrollRect> formationScroll;
    engine::Ref<engine::Transform> contentTransform;
    engine::Ref<engine::TextGraphic> battleNumText;
    std::vector<std::string> fashionClothPrefabNames;
    std::vector<std::shared_ptr<engine::TemplateAsset>> fashionClothPrefabs;
    std::vector<engine::Ref<engine::GameObject>> battleLinePositions;
    engine::Ref<engine::Button> confirmBtn, closeBtn, typeBtn, powerBtn;
    engine::Ref<engine::GameObject> typeConfirmImg, powerConfirmImg;
    engine::Ref<UIWaveAnimation> waveAnimation;
    std::vector<engine::Ref<engine::GameObject>> spawnedItems;
    std::vector<engine::Ref<engine::GameObject>> battleLineItems;
    BattleDataHelper* dataHelper = nullptr;
    std::map<int32_t, int32_t> lineToPositionMap;
    std::vector<engine::Ref<engine::GameObject>> lockImages, unlockImages;
    SortMode currentSortMode = SortMode::Type;
};
