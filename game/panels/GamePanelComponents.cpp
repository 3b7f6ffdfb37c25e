/*
 * Fills the engine's type registry with panel classes and the components they use, each under the
 * name by which a template asks for it, and connects player notices to the tips panel.
 * RegisterGamePanelComponents does both in one pass and then calls the menu, staff and battle
 * registration functions for their own classes. It has to run before a template naming one of
 * these types is loaded. A new class outside those three groups needs its include and its Add line
 * here.
 */
#include "game/panels/GamePanelComponents.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/panels/battle/BattlePanelComponents.h"
#include "game/panels/common/CarShakeEffect.h"
#include "game/panels/common/GreyedLook.h"
#include "game/panels/common/LongPressButton.h"
#include "game/panels/common/ScrollLimiter.h"
#include "game/panels/common/ScrollViewAdapter.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/common/TouchEffectManager.h"
#include "game/panels/common/UIWaveAnimation.h"
#include "game/panels/fashion/DesignAdBoost.h"
#include "game/panels/fashion/FashionBook.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionResult.h"
#include "game/panels/fashion/Fashion_Middle.h"
#include "game/panels/fashion/ZoomBookPlane.h"
#include "game/panels/main/BkGroundImg.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/Main_Middle.h"
#include "game/panels/main/TopResource.h"
#include "game/panels/menus/MenuPanelComponents.h"
#include "game/panels/production/MaterialGearChoosePanel.h"
#include "game/panels/production/ProductAdBoost.h"
#include "game/panels/production/Product_Middle.h"
#include "game/panels/research/ResearchAdBoost.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/panels/research/ResearchedList.h"
#include "game/panels/sales/HelpSellPanel.h"
#include "game/panels/sales/SaleSetting.h"
#include "game/panels/sales/Sell_Middle.h"
#include "game/panels/sales/StockUpgradePanel.h"
#include "game/panels/staff/StaffPanelComponents.h"

namespace {
template <class T>
void Add(const char* name) {
    // The check keeps the first registration of a name, so a type that something else registered
    // earlier is left in place.
    if (!engine::TypeRegistry::Has(name)) engine::TypeRegistry::Register<T>(name);
}
}  // namespace

void RegisterGamePanelComponents() {
    // Hands over the address of the object that Notices() refers to, so that object must live as
    // long as notices can be sent. Unlike the Add lines, this one is repeated on each call.
    PlayerNotice::Set(&TipsPanel::Notices());
    // Nothing ties the text to the class: it is the key that templates use, so after a rename the
    // two must be changed together.
    Add<TipsPanel>("TipsPanel");
    Add<BkGroundImg>("BkGroundImg");
    Add<TopResource>("TopResource");
    Add<BottomResource>("BottomResource");
    Add<Main_Middle>("Main_Middle");
    Add<Product_Middle>("Product_Middle");
    Add<Sell_Middle>("Sell_Middle");
    Add<MaterialGearChoosePanel>("MaterialGearChoosePanel");
    Add<ProductAdBoost>("ProductAdBoost");
    Add<StockUpgradePanel>("StockUpgradePanel");
    Add<SaleSetting>("SaleSetting");
    Add<HelpSellPanel>("HelpSellPanel");
    Add<ResearchPanel>("ResearchPanel");
    Add<ResearchChoose>("ResearchChoose");
    Add<ResearchCard>("ResearchCard");
    Add<ResearchedList>("ResearchedList");
    Add<ResearchAdBoost>("ResearchAdBoost");
    Add<Fashion_Middle>("Fashion_Middle");
    Add<FashionDesign>("FashionDesign");
    Add<FashionBook>("FashionBook");
    Add<FashionResult>("FashionResult");
    Add<DesignAdBoost>("DesignAdBoost");
    Add<ZoomBookPlane>("ZoomBookPlane");
    Add<UIWaveAnimation>("UIWaveAnimation");
    Add<ScrollViewAdapter>("ScrollViewAdapter");
    Add<ScrollLimiter>("ScrollLimiter");
    Add<LongPressButton>("LongPressButton");
    Add<GreyedLook>("GreyedLook");
    Add<CarShakeEffect>("CarShakeEffect");
    Add<TouchEffectManager>("TouchEffectManager");
    RegisterMenuPanelComponents();
    RegisterStaffPanelComponents();
    RegisterBattlePanelComponents();
}
