/*
 * Shows a panel whose button presses are counted and written into its caption, and opens it
 * through a routine once the asset archives are ready.
 */
#include "game/startup/DemoPanel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "game/framework/ABMgr.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/UIMgr.h"
#include "engine/ui/Text.h"
#include "game/framework/util/TextFormat.h"

void DemoPanel::ShowMe() {
    if (auto* caption = GetControl<engine::Text>("Caption")) caption->SetText("欢迎来到服装公司");
}

void DemoPanel::ClickBtn(const std::string& btnName) {
    if (btnName != "ChangeBtn") return;
    ++clickCount;
    if (auto* caption = GetControl<engine::Text>("Caption"))
        caption->SetText(textformat::Fmt("已点击 {0} 次", clickCount));
}

namespace {
engine::Routine OpenArchivesThenShow() {
    // Awaited first, so the panel is requested only after Initialize has finished.
    co_await ABMgr::Instance()->Initialize();
    UIMgr::Instance()->ShowPanel<DemoPanel>(E_UILayer::Middle);
}
}  // namespace

void StartDemo() { engine::StartRoutine(MonoMgr::Instance(), OpenArchivesThenShow()); }

void RegisterStartupComponents() {
    // The test lets this be called again without registering the name twice.
    if (!engine::TypeRegistry::Has("DemoPanel")) engine::TypeRegistry::Register<DemoPanel>("DemoPanel");
}
