#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class TemplateAsset;
class TextGraphic;
}  // namespace engine
class BattleDataHelper;
class EnemyData;
class EnemyInfoLogic;

// The challenge confirmation: the rivals of one chapter, the selected
// rival's figures, garments and skills, the player's line-up slots with
// their lines and figures, the conditions and the diamond fee of a
// challenge. A challenge saves the line-up, opens the versus intro and hands
// over to it; its fee is paid as the battle starts. The panel also shows
// the battle help the first time it is ever shown, and (with the setting
// "developer.cheats" on) a jump to any rival by text.
class EnemyConfirmPanel : public BasePanel {
public:
    void Initialize(const std::vector<EnemyData*>& enemyList, int32_t chapterId);
    void ShowMe() override;
    void HideMe() override;

    static std::vector<int32_t> GetLastGlobalFormation();
    void OnFormationSelected(const std::vector<int32_t>& selectedLines);
    void OnEnemyDefeated();

    void OnEnemyClick(int32_t position);
    void OnLineClick(int32_t slot);
    void OnChallengeClick();
    void OnCheatConfirm();
    void OnCheatDisable();

    EnemyData* CurrentEnemy() const { return currentEnemy; }
    const std::vector<int32_t>& SelectedProductLines() const { return selectedProductLines; }
    int32_t CurrentChapterId() const { return currentChapterId; }
    bool IsCheatModeActive() const { return isCheatModeActive; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:
    struct EnemySlot {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image, label;
        engine::Ref<engine::TextGraphic> name;
    };
    struct LineSlot {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> lineImage;
        engine::Ref<engine::Image> clothImage;
        engine::Ref<engine::TextGraphic> dps;
        engine::Ref<engine::GameObject> lockImg, unlockImg;
    };

    void SetCurrentEnemy(EnemyData* enemy, bool forceReloadFormation);
    void RefreshAll();
    void LoadLastFormation();
    void SaveLastFormation();
    void UpdateEnemyDisplay();
    void UpdateLineDisplay();
    void UpdateChallengeButton();
    void UpdateCheatControls();
    void ShowBattleHelpOnce();
    void ShowFormationPicker(bool preselect);
    void SetCheatStatus(const std::string& text, bool success);
    engine::Routine ClearCheatStatusLater();
    bool IsFirstUndefeated(const EnemyData* enemy) const;
    int32_t LineCount() const;
    std::string AvatarSpriteFor(int32_t position) const;
    EnemyInfoLogic* Logic() const;

    engine::Ref<EnemyInfoLogic> enemyLogic;
    BattleDataHelper* dataHelper = nullptr;
    std::vector<EnemyData*> enemies;
    int32_t currentChapterId = 0;
    EnemyData* currentEnemy = nullptr;
    std::vector<int32_t> selectedProductLines;
    bool isCheatModeActive = false;

    std::vector<std::string> fashionClothPrefabNames;
    std::vector<std::shared_ptr<engine::TemplateAsset>> fashionClothPrefabs;
    std::map<std::string, engine::Sprite> enemyAvatarAtlas;
    std::vector<engine::Sprite> enemyLabelSprites;
    std::vector<engine::Sprite> clothTypeSprites;
    std::vector<EnemySlot> enemyObjects;
    std::vector<LineSlot> lines;
    engine::Ref<engine::Button> challengeBtn, cheatConfirmBtn, cheatDisableBtn;
    engine::Ref<engine::TextGraphic> challengeDescribeText, ChallengeTipTmp, currentEnemyName, callengeGoldNumTmp,
        enemyTotalPowerTmp, playerTotalPowerTmp, EnemyHpDescribe, EnemySpeeedDescribe, playerHpText, PlayerSpeedText,
        battleTimeText, chapterProgressText, cheatStatusText;
    engine::Ref<engine::TextGraphic> EnemyClothPower[3], EnemySkill[3];
    engine::Ref<engine::Image> EnemyClothImage[3];
    engine::Ref<engine::InputField> cheatInputField;
    engine::Ref<engine::GameObject> cheatGroup;
    engine::RoutineHandle cheatStatusRoutine;
    bool listening = false;
};
