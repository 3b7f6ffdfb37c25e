// The home page's developer shortcuts: keys and buttons that change the
// live records directly, save the whole state and raise the same events as
// the real features. They work only with "developer.cheats" on in the
// settings file, so a player's stray key press can never clear or double
// the gold or defeat every rival.
#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/main/Main_Middle.h"

namespace {
SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }
}  // namespace

// Hides the three buttons when the shortcuts are off and wires them when they are on; a button the
// template lacks is skipped. The captions take the amounts as they stand now, while the handlers
// read the fields on each click, so changing an amount afterwards leaves its caption behind.
void Main_Middle::SetupCheatButtons() {
    struct Entry {
        const char* name;
        const char* caption;
        int amount;
        void (Main_Middle::*handler)();
    };
    const Entry buttons[] = {
        {"CheatGold", "金币+{0}", cheatGoldNum, &Main_Middle::OnCheatGoldClick},
        {"CheatDiamond", "钻石+{0}", cheatDiamondNum, &Main_Middle::OnCheatDiamondClick},
        {"CheatResearchPoint", "研究点+{0}", cheatResearchPoint, &Main_Middle::OnCheatResearchPointClick},
    };
    const bool on = CheatsEnabled();
    for (const Entry& e : buttons) {
        auto* b = GetControl<engine::Button>(e.name);
        if (!b) continue;
        if (!on) {
            b->gameObject()->SetActive(false);
            continue;
        }
        auto labels = b->gameObject()->GetComponentsInChildren<engine::TextGraphic>(true);
        // The amount replaces {0} in the first label under the button: 5000 gives "金币+5000".
        if (!labels.empty()) labels.front()->SetText(textformat::Fmt(e.caption, e.amount));
        b->onClick.AddListener(engine::Callback<>::Make(this, e.handler));
    }
}

// Polls once per frame and has no end of its own, so it runs until its routine is stopped.
engine::Routine Main_Middle::CheatKeys() {
    for (;;) {
        PollCheatKeys();
        co_await engine::NextFrame();
    }
}

void Main_Middle::PollCheatKeys() {
    using Handler = void (Main_Middle::*)();
    // Each key maps to one handler and is tested in this order. With 'a' and 'q' pressed in the
    // same frame, the gold is added first and then cleared, so it ends at 0.
    static const std::array<std::pair<int, Handler>, 12> keys = {{
        {'a', &Main_Middle::OnCheatGoldClick},
        {'s', &Main_Middle::OnCheatDiamondClick},
        {'d', &Main_Middle::OnCheatResearchPointClick},
        {'q', &Main_Middle::OnClearGold},
        {'w', &Main_Middle::OnCheatGoldDoubleClick},
        {'e', &Main_Middle::OnCheatCohesionClick},
        {'k', &Main_Middle::OnCheatStockCardClick},
        {'l', &Main_Middle::OnCheatBuildCardClick},
        {'j', &Main_Middle::OnCheatRebuildCardClick},
        {'z', &Main_Middle::OnCheatAdCardClick},
        {'n', &Main_Middle::OnCheatToggleAllEnemiesClick},
        {'m', &Main_Middle::OnCheatToggleAllResearchBuffsClick},
    }};
    // A handler raises events, and a listener may destroy this page. The reference is tested
    // before each key so that no handler is called on a page that is gone.
    engine::Ref<Main_Middle> alive(this);
    for (const auto& [key, handler] : keys) {
        if (!alive) return;
        if (engine::Input::GetKeyDown(key)) (this->*handler)();
    }
}

// The other handlers follow the same order: check the setting and the record, change the value,
// save, then raise the event. Saving after the change stores the new value, and raising last lets
// listeners read it. The setting is checked here too because the handlers are public and can be
// reached without the keys or buttons.
void Main_Middle::OnCheatGoldClick() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->goldNum += cheatGoldNum;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatDiamondClick() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->diamondNum += cheatDiamondNum;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatResearchPointClick() {
    if (!CheatsEnabled() || !ResearchData()) return;
    // Added directly, with no comparison against the research limit.
    ResearchData()->researchPoint += static_cast<float>(cheatResearchPoint);
    Store()->SaveResearchData();
    Raise(E_EventType::E_ResearchData_Updated);
}

void Main_Middle::OnClearGold() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->goldNum = 0;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatGoldDoubleClick() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->goldNum *= 2;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatCohesionClick() {
    ::PeopleData* p = PeopleData();
    if (!CheatsEnabled() || !p) return;
    // Capped at the limit: with a limit of 100, 95 + 10 gives 100. A value already above the limit
    // is pulled down to it.
    p->CohesionNum = std::min(p->CohesionNum + static_cast<float>(cheatCohesionNum), static_cast<float>(p->CohesionNumLimit));
    Store()->SavePeopleData();
    // This event carries four floats, and listeners depend on their order: welfare, cohesion
    // speed, cohesion, cohesion limit.
    EventCenter::Instance()->EventTrigger(
        E_EventType::E_Welfare_Updated,
        std::array<float, 4>{p->CurrentWelfareValue, p->CohesionSpeed(), p->CohesionNum,
                             static_cast<float>(p->CohesionNumLimit)});
}

void Main_Middle::OnCheatStockCardClick() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->stockCardNum += 10;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatBuildCardClick() {
    if (!CheatsEnabled() || !BaseResource()) return;
    BaseResource()->buildCardNum += 10;
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

void Main_Middle::OnCheatRebuildCardClick() {
    // A null store gives a null record here, so the check below covers both and the later Store()
    // calls are reached only with a store.
    auto* rebuild = Store() ? Store()->RebuildData() : nullptr;
    if (!CheatsEnabled() || !rebuild) return;
    rebuild->rebuildCardNum += 10;
    Store()->SaveRebuildData();
    Raise(E_EventType::E_RebuildData_Updated);
}

void Main_Middle::OnCheatAdCardClick() {
    auto* ad = Store() ? Store()->AdData() : nullptr;
    if (!CheatsEnabled() || !ad) return;
    ad->adCardNum += 5;
    Store()->SaveAdData();
    Raise(E_EventType::E_AdData_Updated);
}

void Main_Middle::OnCheatToggleAllEnemiesClick() {
    auto* enemies = EnemyDatas();
    if (!CheatsEnabled() || !enemies || enemies->empty()) return;
    // A mixed list counts as not all defeated. With 3 of 5 rivals defeated, the first press
    // defeats all 5 and the next one clears all 5.
    const bool all = std::all_of(enemies->begin(), enemies->end(), [](const ::EnemyData& e) { return e.IsDefeated; });
    for (auto& e : *enemies) e.IsDefeated = !all;
    Store()->SaveEnemyData();
    Raise(E_EventType::E_EnemyData_Updated);
}

// Fills every buff to its limit, or empties all of them if every one is already full. Emptying
// resets the counts only: buffs unlocked by an earlier press stay unlocked.
void Main_Middle::OnCheatToggleAllResearchBuffsClick() {
    auto* buffs = Store() ? Store()->BuffData() : nullptr;
    if (!CheatsEnabled() || !buffs) return;
    // A count above its limit also passes as full. One buff short of its limit is enough to make
    // this press fill them all.
    const bool full = std::all_of(buffs->begin(), buffs->end(),
                                  [](const ::BuffData& b) { return b.buffGetTimes >= b.buffGetTimesLimit; });
    for (auto& b : *buffs) {
        if (full) {
            b.buffGetTimes = 0;
        } else {
            b.buffUnlockState = true;
            b.buffGetTimes = b.buffGetTimesLimit;
        }
    }
    // The modifiers derive from the counts just changed, so they are recalculated before the
    // events; otherwise listeners would redraw with the old modifiers.
    if (auto* registry = BuffSystem::Instance()) registry->RecalculateAllModifiers();
    Store()->SaveBuffData();
    Raise(E_EventType::E_BuffData_Updated);
    // Raised as well as the buff event, so that pages listening only for research changes refresh
    // too.
    Raise(E_EventType::E_ResearchData_Updated);
    engine::Log::Info(std::string("[作弊] 研究buff状态已切换: ") + (full ? "清空所有buff" : "获得所有buff至上限"));
}
