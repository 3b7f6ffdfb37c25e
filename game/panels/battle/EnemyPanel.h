#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class TemplateAsset;
class Transform;
class Slider;
class TextGraphic;
}  // namespace engine
class EnemyInfoLogic;

// The chapter list, the entry screen of the battle mode: one entry per
// chapter of rivals, passed, current or locked. Only the current chapter's
// entry reacts to a click, which opens the challenge confirmation for its
// rivals. The battle music plays while the list is shown; the list scrolls
// to the current chapter each time it opens.
class EnemyPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

    void UpdateAllChapters();
    void UpdateChapterState(int32_t chapterId);
    void OnChapterClick(int32_t chapterId);

    EnemyInfoLogic* EnemyLogic() const { return enemyLogic.Get(); }
    // The entries of the last build, one per chapter with a slot.
    const std::vector<engine::Ref<engine::GameObject>>& InstantiatedChapters() const { return instantiatedChapters; }
    // The scroll position the last scroll to the current chapter set (for checks).
    float LastScrollPosition() const { return lastScrollPosition; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void InitializeUI();
    void ClearInstantiatedChapters();
    engine::Routine ScrollToCurrentChapter();

    engine::Ref<EnemyInfoLogic> enemyLogic;
    std::string chapterCurrentName, chapterPassedName, chapterUnlockName;
    std::shared_ptr<engine::TemplateAsset> chapterCurrentPrefab, chapterPassedPrefab, chapterUnlockPrefab;
    std::vector<engine::Sprite> chapterImages;
    engine::Ref<engine::Transform> chaptersContainer;
    std::vector<engine::Ref<engine::GameObject>> chapterObjects;
    std::vector<engine::Ref<engine::GameObject>> instantiatedChapters;
    std::vector<engine::Ref<engine::Slider>> chapterSliders;
    std::vector<engine::Ref<engine::TextGraphic>> progressTexts, chapterNumTexts, chapterNameTexts;
    bool listeningToEnemyData = false;
    float lastScrollPosition = -1;
};
