#include "game/startup/StartupPopups.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/framework/SingletonRegistry.h"
#include "game/framework/UIMgr.h"
#include "game/panels/menus/OfflineReward.h"
#include "game/panels/menus/StoryPanel.h"

namespace {
StartupPopups& Slots() {
    static StartupPopups popups = StartupPopups::Defaults();
    return popups;
}
bool g_registered = false;
}  // namespace

StartupPopups StartupPopups::Defaults() {
    StartupPopups p;
    p.showStoryPanel = [] { UIMgr::Instance()->ShowPanel<StoryPanel>(E_UILayer::UpMostTop); };
    p.isStoryPanelActive = [] { return engine::FindObjectOfType<StoryPanel>() != nullptr; };
    // The popup may still be loading when the buttons are told to wait: it
    // learns the current state when it arrives.
    auto waiting = std::make_shared<bool>(false);
    p.showOfflineReward = [waiting](double gold, float research, float seconds, bool cheat) {
        UIMgr::Instance()->ShowPanel<OfflineReward>(E_UILayer::Top, [=](OfflineReward* popup) {
            popup->SetOfflineRewardData(gold, research, seconds, cheat);
            popup->SetWaitingForNetworkCheck(*waiting);
        });
    };
    p.isOfflineRewardDismissed = [] {
        // Shown once it exists; dismissed once it is hidden again or paid.
        OfflineReward* popup = engine::FindObjectOfType<OfflineReward>(true);
        return popup && (popup->IsRewardPaid() || !popup->gameObject()->activeSelf());
    };
    p.setOfflineRewardClaimable = [waiting](bool claimable) {
        *waiting = !claimable;
        UIMgr::Instance()->GetPanel<OfflineReward>(
            [claimable](OfflineReward* popup) { popup->SetWaitingForNetworkCheck(!claimable); });
    };
    return p;
}

StartupPopups& StartupPopups::Get() {
    // The registry forgets its resets once it has run them: register again.
    if (!g_registered) {
        g_registered = true;
        SingletonRegistry::Add([] {
            g_registered = false;
            Slots() = Defaults();
        });
    }
    return Slots();
}

void StartupPopups::Reset() { Slots() = Defaults(); }
