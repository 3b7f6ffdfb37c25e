#include "game/startup/StartupPopups.h"

#include "game/framework/SingletonRegistry.h"
#include "game/panels/main/PanelsToCome.h"

namespace {
StartupPopups& Slots() {
    static StartupPopups popups = StartupPopups::Defaults();
    return popups;
}
bool g_registered = false;
}  // namespace

StartupPopups StartupPopups::Defaults() {
    StartupPopups p;
    p.showStoryPanel = [] { PanelNotBuiltYet("GameManager", "StoryPanel"); };
    p.isStoryPanelActive = [] { return false; };
    p.showOfflineReward = [](double, float, float, bool) { PanelNotBuiltYet("GameManager", "OfflineReward"); };
    p.isOfflineRewardDismissed = [] { return false; };
    p.setOfflineRewardClaimable = [](bool) {};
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
