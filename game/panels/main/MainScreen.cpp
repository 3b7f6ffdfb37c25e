#include "game/panels/main/MainScreen.h"

#include "engine/core/GameObject.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/TouchEffectManager.h"
#include "game/panels/main/BkGroundImg.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/TopResource.h"

void OpenMainScreen(engine::GameObject* effectsHost) {
    auto* ui = UIMgr::Instance();
    ui->ShowPanel<BkGroundImg>(E_UILayer::Ground);
    ui->ShowPanel<TopResource>(E_UILayer::UpperTop);
    ui->ShowPanel<BottomResource>(E_UILayer::Bottom);
    if (effectsHost && !effectsHost->GetComponent<TouchEffectManager>()) effectsHost->AddComponent<TouchEffectManager>();
}
