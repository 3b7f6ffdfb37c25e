#include "game/startup/StartupScenes.h"

#include "engine/assets/AssetArchive.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "game/framework/UIMgr.h"
#include "game/startup/GameManager.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/Main.h"

namespace {

// The boot screen is drawn before the archive loader starts, so it opens
// the "ui" archive itself (the loader later finds it open).
void BuildBootScene() {
    UIMgr::Instance();  // the event system (kept for the whole game)
    engine::GameObject* screen = nullptr;
    const auto path = engine::Application::StreamingAssetsPath() / "ui";
    if (auto archive = engine::AssetArchive::LoadFromFile(path)) {
        if (auto tmpl = archive->LoadAsset<engine::TemplateAsset>(startup::BOOT_SCREEN)) screen = tmpl->Instantiate();
    }
    if (screen && screen->GetComponent<LoadingManager>()) return;
    engine::Log::Error("[LoadingManager] 启动界面无法加载: " + path.string());
    if (screen) engine::Destroy(screen);
    // Without its screen the gate still runs (and says what is missing).
    engine::GameObject::Create(startup::BOOT_SCREEN)->AddComponent<LoadingManager>();
}

void BuildMainScene() { engine::GameObject::Create("Main")->AddComponent<Main>(); }

}  // namespace

void RegisterStartupComponents() {
    if (!engine::TypeRegistry::Has("LoadingManager")) engine::TypeRegistry::Register<LoadingManager>("LoadingManager");
    if (!engine::TypeRegistry::Has("Main")) engine::TypeRegistry::Register<Main>("Main");
}

void RegisterStartupScenes() {
    RegisterStartupComponents();
    engine::SceneManager::RegisterScene(startup::BOOT_SCENE, BuildBootScene);
    engine::SceneManager::RegisterScene(startup::MAIN_SCENE, BuildMainScene);
}

void StartGame() {
    RegisterStartupScenes();
    engine::SceneManager::LoadScene(startup::BOOT_SCENE);
}
