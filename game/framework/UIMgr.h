#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/BaseManager.h"
#include "game/framework/E_UILayer.h"

namespace engine {
class Canvas;
class EventSystem;
class Transform;
}  // namespace engine

// The panel manager. It builds the UI root once (camera, canvas with the
// seven layers, event system; all kept across scene loads), loads each panel
// from the "ui" archive on its first request (the template named after the
// panel class, whose root carries that class), places it on a layer, and
// keeps it by class name to show, hide, hand out or destroy.
//
// A panel's record goes: loading (first ShowPanel) → live (template arrived)
// → gone (HidePanel(true), or the template arrived after a hide). The live
// panel is in its record before its ShowMe and the waiting callbacks run, so
// they may show or hide it again. A template that cannot be loaded or made
// into the panel is logged and its record dropped: a later request tries again.
class UIMgr : public BaseManager<UIMgr> {
public:
    class BasePanelInfo {
    public:
        virtual ~BasePanelInfo() = default;
        virtual bool IsLoading() const = 0;
        uint64_t serial = 0;
    };
    template <class T>
    class PanelInfo : public BasePanelInfo {
    public:
        explicit PanelInfo(std::function<void(T*)> first) {
            if (first) callBack.push_back(std::move(first));
        }
        // The live panel; never set while the template is loading.
        engine::Ref<T> panel;
        // Waiting for the load, in request order.
        std::vector<std::function<void(T*)>> callBack;
        // A hide was asked for while loading: the template is discarded.
        bool isHide = false;

        bool IsLoading() const override { return panel.Raw() == nullptr; }
    };

    // The class name without namespace: the panel's key and template name.
    template <class T>
    static std::string PanelKey() {
        std::string name = engine::DemangledName(typeid(T));
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    // Shows the panel of class T: the first request loads it (always
    // asynchronously; `isSync` is not used) and creates it on `layer`, later
    // ones reactivate it where it is. ShowMe runs, then `callBack`.
    template <class T>
    void ShowPanel(E_UILayer layer = E_UILayer::Middle, std::function<void(T*)> callBack = {}, bool isSync = false);
    // Runs HideMe and deactivates the panel, or destroys it and forgets it.
    // A panel still loading is discarded when it arrives.
    template <class T>
    void HidePanel(bool isDestory = false);
    // Hands the panel (active or not) to `callBack`; while it loads the
    // callback waits with the others; a panel never asked for: nothing.
    template <class T>
    void GetPanel(std::function<void(T*)> callBack);

    // Reads the templates of these panels (by key) from the "ui" archive
    // while the player is not waiting for anything, so that their first
    // request only builds them: from the next frame on, one template per
    // frame at most, and only in frames in which no panel is loading. A
    // template already read, or one whose panel has been asked for, is
    // passed over. Nothing is built: ShowMe and the lifetime hooks run on the
    // first request as they always do. A later call replaces the waiting list.
    void PrepareTemplates(std::vector<std::string> keys);
    // For checks: templates still waiting to be read ahead.
    size_t PendingPreparations() const { return prepareQueue.size(); }

    // The layer's root; null for a value outside the seven layers.
    engine::Transform* GetLayerFather(E_UILayer layer) const;

    // Adds a handler of one pointer event to the control's object (through
    // its event trigger, added when it has none).
    static void AddCustomEventListener(engine::Component* control, engine::EventTriggerType type,
                                       std::function<void(engine::PointerEventData&)> callBack);

    engine::GameObject* UiCamera() const { return uiCamera.Get(); }
    engine::Canvas* UiCanvas() const { return uiCanvas.Get(); }
    engine::EventSystem* UiEventSystem() const { return uiEventSystem.Get(); }

    // For checks: whether a record exists, and whether it is still loading.
    bool HasRecord(const std::string& key) const { return panelDic.count(key) != 0; }
    bool IsLoading(const std::string& key) const;

private:
    friend class BaseManager<UIMgr>;
    UIMgr();

    template <class T>
    void OnTemplate(const std::string& key, uint64_t serial, E_UILayer layer,
                    const std::shared_ptr<engine::TemplateAsset>& asset);
    template <class T>
    PanelInfo<T>* Record(const std::string& key);
    engine::GameObject* LayerObject(E_UILayer layer) const;
    bool AnyLoading() const;
    static engine::Routine PrepareRoutine(uint64_t run);
    static void ReportWrongRecord(const std::string& key);

    engine::Ref<engine::GameObject> uiCamera;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::EventSystem> uiEventSystem;
    engine::Ref<engine::Transform> GroundLayer;
    engine::Ref<engine::Transform> bottomLayer;
    engine::Ref<engine::Transform> middleLayer;
    engine::Ref<engine::Transform> topLayer;
    engine::Ref<engine::Transform> upperTopLayer;
    engine::Ref<engine::Transform> UpMostTopLayer;
    engine::Ref<engine::Transform> systemLayer;

    std::map<std::string, std::unique_ptr<BasePanelInfo>> panelDic;
    uint64_t nextSerial = 1;

    std::vector<std::string> prepareQueue;
    uint64_t prepareRun = 0;  // bumped by PrepareTemplates: an older routine ends
};

template <class T>
UIMgr::PanelInfo<T>* UIMgr::Record(const std::string& key) {
    auto it = panelDic.find(key);
    if (it == panelDic.end()) return nullptr;
    auto* info = dynamic_cast<PanelInfo<T>*>(it->second.get());
    if (!info) ReportWrongRecord(key);
    return info;
}

template <class T>
void UIMgr::ShowPanel(E_UILayer layer, std::function<void(T*)> callBack, bool /*isSync*/) {
    const std::string key = PanelKey<T>();
    // The template names the class on its root.
    if (!engine::TypeRegistry::Has(key)) engine::TypeRegistry::Register<T>(key);

    if (panelDic.count(key)) {
        PanelInfo<T>* info = Record<T>(key);
        if (!info) return;
        if (info->IsLoading()) {
            info->isHide = false;
            if (callBack) info->callBack.push_back(std::move(callBack));
            return;
        }
        T* panel = info->panel.Get();
        if (!panel) {
            // Destroyed behind the manager's back: load it anew.
            panelDic.erase(key);
        } else {
            if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
            engine::Ref<T> alive(panel);
            panel->ShowMe();
            if (callBack && alive) callBack(alive.Get());
            return;
        }
    }

    auto made = std::make_unique<PanelInfo<T>>(std::move(callBack));
    const uint64_t serial = nextSerial++;
    made->serial = serial;
    panelDic[key] = std::move(made);
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", key, [key, serial, layer](std::shared_ptr<engine::TemplateAsset> asset) {
            UIMgr::Instance()->OnTemplate<T>(key, serial, layer, asset);
        });
}

template <class T>
void UIMgr::OnTemplate(const std::string& key, uint64_t serial, E_UILayer layer,
                       const std::shared_ptr<engine::TemplateAsset>& asset) {
    PanelInfo<T>* info = Record<T>(key);
    if (!info || info->serial != serial || !info->IsLoading()) return;
    if (info->isHide) {
        panelDic.erase(key);
        return;
    }
    engine::GameObject* parent = LayerObject(layer);
    if (!parent) parent = LayerObject(E_UILayer::Middle);
    engine::GameObject* go = asset ? asset->Instantiate(parent) : nullptr;
    T* panel = go ? go->GetComponent<T>() : nullptr;
    if (!panel) {
        if (!asset)
            engine::Log::Errorf("[UIMgr] 面板模板加载失败: ui/{}", key);
        else
            engine::Log::Errorf("[UIMgr] 面板模板 ui/{} 的根物体上没有 {} 组件", key, key);
        if (go) engine::Destroy(go);
        panelDic.erase(key);
        return;
    }
    // In the record first: ShowMe and the callbacks may show or hide it again.
    info->panel = engine::Ref<T>(panel);
    std::vector<std::function<void(T*)>> waiting = std::move(info->callBack);
    info->callBack.clear();
    engine::Ref<T> alive(panel);
    panel->ShowMe();
    for (auto& cb : waiting) {
        if (!alive) break;
        if (cb) cb(alive.Get());
    }
}

template <class T>
void UIMgr::HidePanel(bool isDestory) {
    const std::string key = PanelKey<T>();
    PanelInfo<T>* info = Record<T>(key);
    if (!info) return;
    if (info->IsLoading()) {
        info->callBack.clear();
        info->isHide = true;
        return;
    }
    T* panel = info->panel.Get();
    if (!panel) {
        panelDic.erase(key);
        return;
    }
    const uint64_t serial = info->serial;
    engine::Ref<T> alive(panel);
    panel->HideMe();
    if (!alive) return;
    if (!isDestory) {
        panel->gameObject()->SetActive(false);
        return;
    }
    engine::Destroy(panel->gameObject());
    // HideMe may have replaced the record; drop only the one of this panel.
    auto it = panelDic.find(key);
    if (it != panelDic.end() && it->second->serial == serial) panelDic.erase(it);
}

template <class T>
void UIMgr::GetPanel(std::function<void(T*)> callBack) {
    PanelInfo<T>* info = Record<T>(PanelKey<T>());
    if (!info || !callBack) return;
    if (info->IsLoading()) {
        info->callBack.push_back(std::move(callBack));
        return;
    }
    if (T* panel = info->panel.Get()) callBack(panel);
}
