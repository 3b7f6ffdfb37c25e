#pragma once
#include <string>
#include <vector>

#include "game/panels/production/EconomyPagesFixture.h"

class BattleFormationPanel;
class BattleResultPanel;
class EnemyBattlePanel;
class EnemyConfirmPanel;
class EnemyData;
class EnemyPanel;
class PkPanel;

namespace battletest {

// The battle screens on the real game: the main screen on the shipped
// tables with a new save, the battle mode reached from the home page's
// entry, the panels clicked by control name, time stepped in frames.
class BattleScreensTest : public economytest::EconomyPagesTest {
public:
    static constexpr const char* kContent = "EnemyPanel/ChapterScroll/Viewport/Content/";

protected:

    // Makes the first `lines` products unlocked and strong enough (levels)
    // and opens the game.
    void OpenWithLines(int lines, int level = 45);
    // The home page's battle entry, then the chapter list (waits for it).
    ::testing::AssertionResult OpenChapterList();
    // The current chapter's entry, then the confirmation (waits for it);
    // closes the battle help when it shows.
    ::testing::AssertionResult OpenChapter(int chapter);
    // Chooses `lines` in the picker opened from slot 1 and confirms.
    ::testing::AssertionResult ChooseLineUp(const std::vector<int>& lines);
    // Clicks the challenge button and steps until the battle loop runs.
    ::testing::AssertionResult StartChallenge();
    // Steps until the battle panel hands over to the result panel.
    ::testing::AssertionResult FinishBattle(float maxSeconds = 120);
    // Steps until `pred` holds (frames of 1/60 s), at most `seconds`.
    bool StepUntil(const std::function<bool()>& pred, float seconds);

    EnemyPanel* Chapters() const;
    EnemyConfirmPanel* Confirm() const;
    BattleFormationPanel* Picker() const;
    PkPanel* Versus() const;
    EnemyBattlePanel* Battle() const;
    BattleResultPanel* Result() const;
    EnemyData* Rival(int id) const;
    int Diamonds() const;
    // The save file's text as written.
    std::string Saved() const { return SavedText(); }
    // Marks rivals 1..lastId beaten (saved), as earlier victories would.
    void DefeatUpTo(int lastId);
    // The battle panel loaded and, with `prepare`, a battle of rival `id`
    // and `lines` prepared on it (not started), without the screens before it.
    EnemyBattlePanel* LoadBattlePanel(int id, const std::vector<int>& lines, bool prepare = true);
    // Normal click sounds that started in this instant.
    static int FreshNormalClicks();
    // The screen as PNG (kept under $CC_KEEP_SCREENSHOTS when set).
    void Look(const std::string& name);
};

}  // namespace battletest
