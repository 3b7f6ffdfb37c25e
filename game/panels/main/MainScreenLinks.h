#pragma once
#include <functional>
#include <string>
#include <utility>

class ResearchLogic;

// What the main screen asks of features that are not part of it: the
// system-unlock manager, the task panel's checks, the leaderboard client and
// the compliance flag. Each feature fills its
// slot when it is created (and empties it when it goes), so an empty slot
// means what the panels treat as "that feature does not exist": every system
// reads unlocked (with the tab bar's warning), no task reward waits, the
// leaderboard refuses.
struct MainScreenLinks {
    struct SystemUnlocks {
        std::function<bool(const std::string& key)> isSystemUnlocked;
        std::function<void(const std::string& key)> showSystemUnlockTips;
        explicit operator bool() const { return static_cast<bool>(isSystemUnlocked); }
    };
    struct Tasks {
        std::function<void()> checkAllTaskCompletion;
        std::function<bool()> hasClaimableRewards;
    };
    struct Leaderboard {
        std::function<bool()> isInitialized;
        std::function<void()> submitPlayerProgress;
        std::function<void()> openLeaderboard;
        explicit operator bool() const { return static_cast<bool>(submitPlayerProgress); }
    };

    SystemUnlocks systemUnlocks;
    Tasks tasks;
    Leaderboard leaderboard;
    // Whether the store platform's age check of this login has passed.
    std::function<bool()> hasCheckedCompliance;
    // The game manager's research logic (the research panels use that one).
    std::function<::ResearchLogic*()> researchLogic;

    static MainScreenLinks& Get();
    // Empties every slot (tests, and the features when they go).
    static void Reset();
};
