#pragma once
#include <cstdint>
#include <string>

// How a system key opens.
enum class UnlockType : int32_t {
    DefaultUnlocked = 0,
    GuideTask = 1,        // once the guide reaches a step
    ProductionLevel = 2,  // once a production line reaches a level
};

// One system's rule and the texts shown while it is locked.
class SystemUnlockInfo {
public:
    std::string systemName;
    std::string unlockTitle;
    std::string unlockDescription;
    UnlockType unlockType = UnlockType::DefaultUnlocked;
    int32_t requiredLevel = 0;
    int32_t productLineIndex = 0;  // 0-based index into the production lines
    int32_t requiredTaskId = 0;    // a guide step number
    bool isDefaultUnlocked = false;
};
