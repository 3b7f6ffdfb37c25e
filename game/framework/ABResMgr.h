#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/framework/ABMgr.h"
#include "game/framework/BaseManager.h"

// The game's one entry to the asset archives: panels load their templates
// from "ui", audio its tracks from "music" and its clips from "sound".
class ABResMgr : public BaseManager<ABResMgr> {
public:
    // Forwards unchanged to ABMgr::LoadResAsync.
    template <class T>
    void LoadResAsync(const std::string& abName, const std::string& resName,
                      std::function<void(std::shared_ptr<T>)> callBack, bool isSync = false) {
        if (ABMgr* mgr = ABMgr::Instance()) mgr->LoadResAsync<T>(abName, resName, std::move(callBack), isSync);
    }

private:
    friend class BaseManager<ABResMgr>;
    ABResMgr() = default;
};
