/*
 * Builds the UI root that panels hang from and holds the parts of the panel manager that need no
 * panel class. The constructor instantiates the camera, canvas and event system and keeps the
 * layer transforms, which LayerObject hands to OnTemplate as parents. PrepareTemplates fills
 * prepareQueue and starts PrepareRoutine, which empties it one key at a time and gives way while a
 * record in panelDic is loading.
 */
#include "game/framework/UIMgr.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/ResMgr.h"

namespace {
// Null, after a log line, when the asset is missing or cannot be instantiated; the constructor
// then carries on with that part left null.
engine::GameObject* Make(const char* path) {
    auto asset = ResMgr::Instance()->Load<engine::TemplateAsset>(path);
    engine::GameObject* go = asset ? asset->Instantiate() : nullptr;
    if (!go) {
        engine::Log::Errorf("[UIMgr] 找不到内置资源: {}", path);
        return nullptr;
    }
    engine::DontDestroyOnLoad(go);
    return go;
}
}  // namespace

UIMgr::UIMgr() {
    // Both registrations precede the first Make, because the templates instantiated below carry
    // these component classes.
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();

    // The canvas draws in screen space: the camera object stands for the
    // phone game's UI camera and renders nothing itself.
    uiCamera = engine::Ref<engine::GameObject>(Make("UI/UICamera"));

    // Without a canvas the layer refs stay null, so LayerObject gives null for every layer, Middle
    // included.
    if (engine::GameObject* canvas = Make("UI/Canvas")) {
        uiCanvas = engine::Ref<engine::Canvas>(canvas->GetComponent<engine::Canvas>());
        auto layer = [&](E_UILayer l) {
            // The child is found by the enumerator's text, so the canvas template must name its
            // children exactly as ToString does. A missing layer stays null, and OnTemplate puts
            // its panels on Middle instead.
            engine::GameObject* child = canvas->FindChild(ToString(l));
            if (!child) engine::Log::Errorf("[UIMgr] 画布缺少层: {}", ToString(l));
            return engine::Ref<engine::Transform>(child ? child->transform() : nullptr);
        };
        GroundLayer = layer(E_UILayer::Ground);
        bottomLayer = layer(E_UILayer::Bottom);
        middleLayer = layer(E_UILayer::Middle);
        topLayer = layer(E_UILayer::Top);
        upperTopLayer = layer(E_UILayer::UpperTop);
        UpMostTopLayer = layer(E_UILayer::UpMostTop);
        systemLayer = layer(E_UILayer::System);
    }

    if (engine::EventSystem* existing = engine::FindObjectOfType<engine::EventSystem>()) {
        engine::Log::Info("[UIMgr] 发现现有EventSystem，复用现有的");
        uiEventSystem = engine::Ref<engine::EventSystem>(existing);
        engine::DontDestroyOnLoad(existing->gameObject());
    } else {
        engine::Log::Info("[UIMgr] 场景中无EventSystem，创建新的");
        if (engine::GameObject* es = Make("UI/EventSystem"))
            uiEventSystem = engine::Ref<engine::EventSystem>(es->GetComponent<engine::EventSystem>());
    }
}

engine::Transform* UIMgr::GetLayerFather(E_UILayer layer) const {
    switch (layer) {
        case E_UILayer::Ground: return GroundLayer.Get();
        case E_UILayer::Bottom: return bottomLayer.Get();
        case E_UILayer::Middle: return middleLayer.Get();
        case E_UILayer::Top: return topLayer.Get();
        case E_UILayer::UpperTop: return upperTopLayer.Get();
        case E_UILayer::UpMostTop: return UpMostTopLayer.Get();
        case E_UILayer::System: return systemLayer.Get();
    }
    return nullptr;
}

engine::GameObject* UIMgr::LayerObject(E_UILayer layer) const {
    engine::Transform* t = GetLayerFather(layer);
    return t ? t->gameObject() : nullptr;
}

bool UIMgr::IsLoading(const std::string& key) const {
    auto it = panelDic.find(key);
    return it != panelDic.end() && it->second->IsLoading();
}

// A panel hidden during its load still counts, since HidePanel keeps the record until the template
// arrives.
bool UIMgr::AnyLoading() const {
    for (const auto& [key, info] : panelDic)
        if (info->IsLoading()) return true;
    return false;
}

void UIMgr::PrepareTemplates(std::vector<std::string> keys) {
    prepareQueue = std::move(keys);
    // The new number makes an older routine quit at its next check, though a read it has begun
    // still finishes. An empty list therefore just cancels what was waiting.
    const uint64_t run = ++prepareRun;
    if (!prepareQueue.empty()) engine::StartRoutine(MonoMgr::Instance(), PrepareRoutine(run));
}

// Runs on the update hub and finds the manager anew at every step, as the
// template callbacks do.
engine::Routine UIMgr::PrepareRoutine(uint64_t run) {
    for (;;) {
        // Every `continue` returns here, so a skipped key costs a frame too: with keys A (cached)
        // and B, the first frame drops A and the second starts B.
        co_await engine::NextFrame();
        UIMgr* ui = UIMgr::Instance();
        // The run is compared before the queue is touched, because after a newer call the queue
        // belongs to another routine.
        if (!ui || ui->prepareRun != run || ui->prepareQueue.empty()) co_return;
        // A panel the player asked for reads its template first.
        if (ui->AnyLoading()) continue;
        // Copied before the erase destroys the element. The key leaves the queue before its read,
        // so a key that is passed over or fails to load is not tried again.
        const std::string key = ui->prepareQueue.front();
        ui->prepareQueue.erase(ui->prepareQueue.begin());
        ABMgr* loader = ABMgr::Instance();
        if (!loader || ui->HasRecord(key) || loader->IsCached("ui", key)) continue;
        // Kept by the loader's cache, where the first request finds it.
        auto arrived = std::make_shared<bool>(false);
        // The flag is shared because the callback may outlive this coroutine's frame. The asset is
        // ignored, so a null one ends the wait as well.
        std::function<void(std::shared_ptr<engine::TemplateAsset>)> done =
            [arrived](const std::shared_ptr<engine::TemplateAsset>&) { *arrived = true; };
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>("ui", key, std::move(done));
        while (!*arrived) co_await engine::NextFrame();
    }
}

void UIMgr::AddCustomEventListener(engine::Component* control, engine::EventTriggerType type,
                                   std::function<void(engine::PointerEventData&)> callBack) {
    if (!engine::IsAlive(control) || !control->gameObject()) return;
    engine::GameObject* go = control->gameObject();
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    // Later calls for the same object find this trigger and add their handlers to it.
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    trigger->AddListener(type, std::move(callBack));
}

// Keys drop the namespace, so a::Shop and b::Shop both use "Shop"; whichever comes second fails
// the cast in Record and is reported here.
void UIMgr::ReportWrongRecord(const std::string& key) {
    engine::Log::Errorf("[UIMgr] 面板 {} 的记录属于另一个类", key);
}
