/*
 * Drives the battle screens from the outside, tapping controls by path and stepping frames until
 * the next panel appears. The usual way is OpenWithLines, OpenChapterList, OpenChapter,
 * StartChallenge and FinishBattle, and each step needs the screen the one before it left open. A
 * step that fails returns the message of the tap or of the timeout, so the test says where it got
 * stuck. The accessors look up panels and rows anew on each call, and Rival hands out the store's
 * own data, so tests can change it before a battle is prepared. LoadBattlePanel skips all those
 * screens.
 */
#include "game/panels/battle/BattleScreensFixture.h"

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/company/ProductLogic.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleFormationPanel.h"
#include "game/panels/battle/BattleResultPanel.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/battle/PkPanel.h"

namespace battletest {

namespace {
// Null when no object has that name or it lacks the component, so tests can wait for a panel that
// is not loaded yet.
template <class T>
T* PanelNamed(const char* name) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void BattleScreensTest::OpenWithLines(int lines, int level) {
    SaveLoadDatas* store = Store();
    // Set before Open, so the game comes up with this guide task already current.
    store->GuideTaskData()->currentTaskId = 8;
    Open();
    // The lines grow the way a player grows them: upgrades bought on the
    // production page's logic with gold earned (given here at once).
    auto* logic = engine::FindObjectOfType<ProductLogic>(true);
    ASSERT_NE(logic, nullptr);
    auto& products = *store->ProductData();
    // The purchases below overwrite the gold, so the real amount is kept here and put back after
    // them.
    const double gold = store->BaseResource()->goldNum;
    for (int i = 0; i < lines && i < static_cast<int>(products.size()); ++i) {
        ProductData& p = products[static_cast<size_t>(i)];
        // A locked product starts at level 1 and needs its capacity worked out once by hand, as no
        // purchase has done it.
        if (!p.unLockState) {
            p.unLockState = true;
            p.upgradeLevel = 1;
            p.CalculateCapacity(store->PeopleData());
        }
        // Buys one upgrade at a time, for example 44 of them from level 1 to 45. A product already
        // at or above `level` is left as it is; the loop relies on each purchase raising the
        // level.
        while (p.upgradeLevel < level) {
            // The gold is set, not added to, just above the price of the next upgrade, which is
            // asked for again on each pass.
            store->BaseResource()->goldNum = p.upgradeCost() + 1;
            logic->UpgradeProduction(i);
        }
    }
    store->BaseResource()->goldNum = gold;
    // The gold was written straight into the store, so the screens have to be told to redraw it.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    ui.Frames(2);
}

// Checks before each step, so a condition that already holds costs no frame, and once more after
// the last step. A limit of 2 s gives 121 steps.
bool BattleScreensTest::StepUntil(const std::function<bool()>& pred, float seconds) {
    const int frames = static_cast<int>(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        engine::Engine::Step(1.0f / 60.0f);
    }
    return pred();
}

::testing::AssertionResult BattleScreensTest::OpenChapterList() {
    // A failed tap is returned as it is, so its own message reaches the ASSERT_TRUE in the test.
    if (auto r = Tap("BottomResource/BottomChoice3"); !r) return r;
    ui.Frames(3);
    if (auto r = Tap("Main_Middle/BattleBtn"); !r) return r;
    if (!StepUntil([] { return testsupport::UiTestDriver::IsShown("EnemyPanel"); }, 2))
        return ::testing::AssertionFailure() << "the chapter list did not open";
    ui.Frames(2);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BattleScreensTest::OpenChapter(int chapter) {
    const std::string entry = std::string(kContent) + "ChapterSlot" + std::to_string(chapter) + "/ChapterCurrent";
    if (auto r = Tap(entry); !r) return r;
    if (!StepUntil([] { return testsupport::UiTestDriver::IsShown("EnemyConfirmPanel"); }, 2))
        return ::testing::AssertionFailure() << "the confirmation did not open";
    ui.Frames(3);
    // The help does not have to appear, so it is only closed when it is there; left open it would
    // stand before the buttons the next step taps.
    if (testsupport::UiTestDriver::IsShown("HelpBattellePanel")) {
        if (auto r = Tap("HelpBattellePanel/Frame/Content/ConfirmBtn"); !r) return r;
        ui.Frames(2);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BattleScreensTest::ChooseLineUp(const std::vector<int>& lines) {
    if (auto r = Tap("EnemyConfirmPanel/LineUp/LineBtn1"); !r) return r;
    if (!StepUntil([] { return testsupport::UiTestDriver::IsShown("BattleFormationPanel"); }, 2))
        return ::testing::AssertionFailure() << "the picker did not open";
    ui.Wait(1.0f);  // the items' entrance
    // The first loop below goes over a copy of the picker's selection, because each tap changes
    // the selection itself. Positions holding -1 are empty and skipped.
    const std::string items = "BattleFormationPanel/Frame/Content/FormationScroll/Viewport/Content/";
    // Empties the positions first: the picker starts from the saved line-up.
    for (int line : std::vector<int>(Picker()->SelectedLines()))
        if (line >= 0)
            if (auto r = Tap(items + "FashionItem_" + std::to_string(line)); !r) return r;
    // A tap on a chosen item takes it out again, which the loop above depends on, so `lines`
    // should name each product once.
    for (int line : lines)
        if (auto r = Tap(items + "FashionItem_" + std::to_string(line)); !r) return r;
    if (auto r = Tap("BattleFormationPanel/Frame/Content/FormationConfirmBtn"); !r) return r;
    ui.Frames(2);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BattleScreensTest::StartChallenge() {
    if (auto r = Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"); !r) return r;
    // Battle() is null until the panel has loaded, so it is tested first. The 8 s leave room for
    // the versus screen in between.
    if (!StepUntil([this] { return Battle() && Battle()->IsBattleRunning(); }, 8))
        return ::testing::AssertionFailure() << "the battle did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BattleScreensTest::FinishBattle(float maxSeconds) {
    if (!StepUntil([] { return testsupport::UiTestDriver::IsShown("BattleResultPanel"); }, maxSeconds))
        return ::testing::AssertionFailure() << "no result within " << maxSeconds << " s";
    ui.Frames(2);
    return ::testing::AssertionSuccess();
}

EnemyPanel* BattleScreensTest::Chapters() const { return PanelNamed<EnemyPanel>("EnemyPanel"); }
EnemyConfirmPanel* BattleScreensTest::Confirm() const { return PanelNamed<EnemyConfirmPanel>("EnemyConfirmPanel"); }
BattleFormationPanel* BattleScreensTest::Picker() const { return PanelNamed<BattleFormationPanel>("BattleFormationPanel"); }
PkPanel* BattleScreensTest::Versus() const { return PanelNamed<PkPanel>("PkPanel"); }
// Searched by type with inactive objects included, so a test can still read the battle's counts
// after the panel has been hidden.
EnemyBattlePanel* BattleScreensTest::Battle() const {
    return engine::FindObjectOfType<EnemyBattlePanel>(true);
}
BattleResultPanel* BattleScreensTest::Result() const { return engine::FindObjectOfType<BattleResultPanel>(true); }

// Points into the store's table, so a write changes the game's data; null when no rival has that
// id.
EnemyData* BattleScreensTest::Rival(int id) const {
    for (EnemyData& e : *Store()->EnemyData())
        if (e.id == id) return &e;
    return nullptr;
}

int BattleScreensTest::Diamonds() const { return Store()->BaseResource()->diamondNum; }

void BattleScreensTest::DefeatUpTo(int lastId) {
    // Sets every row both ways: with 4, rivals 1 to 4 become beaten and any above lose the mark.
    for (EnemyData& e : *Store()->EnemyData()) e.IsDefeated = e.id <= lastId;
    Store()->SaveEnemyData();
}

EnemyBattlePanel* BattleScreensTest::LoadBattlePanel(int id, const std::vector<int>& lines, bool prepare) {
    EnemyData* rival = Rival(id);
    // The callback may run in a later frame, so it takes its own copy of the line-up. Rival `id`
    // must exist when `prepare` is set, as the pointer is followed then.
    UIMgr::Instance()->ShowPanel<EnemyBattlePanel>(E_UILayer::UpperTop, [rival, lines, prepare](EnemyBattlePanel* p) {
        if (p && prepare) p->PreInitialize(*rival, lines);
    });
    StepUntil([this] { return Battle() != nullptr; }, 2);
    ui.Frames(1);
    return Battle();
}

int BattleScreensTest::FreshNormalClicks() {
    int n = 0;
    for (engine::AudioSource* s : MusicMgr::Instance()->SoundList())
        if (s->clip() && s->clip()->name() == "NormalClick" && s->isPlaying() && s->time() == 0.0f) ++n;
    return n;
}

void BattleScreensTest::Look(const std::string& name) { Shot(name); }

}  // namespace battletest
