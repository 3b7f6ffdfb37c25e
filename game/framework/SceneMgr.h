#pragma once
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"

// Loads scenes by name; the asynchronous load reports its progress with
// E_SceneLoadChange (0 to 1, ending with exactly one 1).
class SceneMgr : public BaseManager<SceneMgr> {
public:
    void LoadScene(const std::string& name, std::function<void()> callBack = {});
    void LoadSceneAsyn(const std::string& name, std::function<void()> callBack = {});

private:
    friend class BaseManager<SceneMgr>;
    SceneMgr() = default;

    static engine::Routine LoadRoutine(std::string name, std::function<void()> callBack);
};
