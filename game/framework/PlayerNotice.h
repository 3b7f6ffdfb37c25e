#pragma once
#include <string>

// How game logic tells the player something (a refused purchase, a reward,
// an unlocked system): a title and a line, shown at once. The logic only
// knows this seam; the tip panel serves it in the game and tests put their
// own in its place.
class IPlayerNotice {
public:
    virtual ~IPlayerNotice() = default;
    virtual void ShowNotice(const std::string& title, const std::string& description) = 0;
};

class PlayerNotice {
public:
    // The one that shows notices from now on (null: notices only go to the log).
    // The caller keeps it alive while it is set.
    static void Set(IPlayerNotice* notice);
    static IPlayerNotice* Current();
    static void Show(const std::string& title, const std::string& description);
};
