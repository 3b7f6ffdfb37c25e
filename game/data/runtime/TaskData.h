#pragma once
#include <cstdint>
#include <string>

// One task of the task list: a "tbtask" row and its claim state.
class TaskData {
public:
    int32_t id = 0;
    int32_t taskType = 0;   // 1 reach a game time, 2 defeat a rival
    std::string taskNum;    // the target, parsed by the task list
    int32_t rewardNum = 0;  // diamonds before buffs
    int32_t getState = 0;   // saved: 1 open, 2 reward waiting, 3 reward taken

    // The reward with the task-reward modifier added, the fraction dropped.
    int32_t ActualRewardNum() const;
};
