#pragma once
#include <functional>

// The two popups the start-up opens: the opening story (shown by the main
// scene's entry, through the game manager) and the offline-earnings popup
// (shown by the game manager). Each slot is how the start-up reaches the
// panel; the defaults open the real panels through the panel manager, and
// a test may put its own in.
//
// Dismissal is read from the popup itself: once it has been on screen, a
// hidden or paid popup has been dismissed.
struct StartupPopups {
    // Shows the story panel on layer UpMostTop.
    std::function<void()> showStoryPanel;
    // Whether a story panel object exists and is active.
    std::function<bool()> isStoryPanelActive;
    // Shows the offline popup on layer Top and hands it its values once it
    // is there (SetOfflineRewardData). A second call replaces the values.
    std::function<void(double gold, float research, float seconds, bool cheatDetected)> showOfflineReward;
    // Whether the popup that was shown has since been dismissed (claimed,
    // doubled or closed); false while it was never on screen.
    std::function<bool()> isOfflineRewardDismissed;
    // The claim and double buttons may pay only once the network clock has
    // confirmed, corrected or withdrawn the offer (or every site failed):
    // false while the answer is awaited, true once it is in.
    std::function<void(bool claimable)> setOfflineRewardClaimable;

    // The slots in use (the defaults until something replaces them).
    static StartupPopups& Get();
    // Back to the defaults.
    static void Reset();
    static StartupPopups Defaults();
};
