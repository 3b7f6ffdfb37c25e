/*
 * Fills the strip from the saved records and the game clock. Awake looks up the controls, notes
 * the resting position, subscribes to three events and draws everything once. From then on the
 * resource event redraws all the labels, while Update redraws only the calendar on a timer. Hiding
 * moves the strip instead of deactivating it, so its listeners stay in place to bring it back.
 */
#include "game/panels/main/TopResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/TimeManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/menus/ShopPanel.h"

namespace {
// (years, days) of the game calendar; asking the clock starts it when it
// does not run yet.
std::pair<int, int> Calendar() {
    // Without a clock the calendar reads year 0, day 0.
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return {0, 0};
    const auto [years, days] = clock->GetFormattedTimeComponents();
    return {static_cast<int>(years), static_cast<int>(days)};
}
}  // namespace

bool TopResource::SetField(const std::string& name, const engine::FieldValue& v) {
    // The current interval is passed as the fallback, and the comma expression assigns first and
    // then returns whether the value was a number.
    if (name == "updateInterval") return updateInterval = v.AsFloat(updateInterval), v.IsNumber();
    return BasePanel::SetField(name, v);
}

void TopResource::Awake() {
    BasePanel::Awake();
    rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    // Noted before the hide listener is added, so ShowBar has the template's position to return to
    // and not the hidden one.
    if (auto* rt = rectTransform.Get()) originalPosition = engine::Vec3{rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
    timeText1 = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("TimeText1"));
    timeText2 = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("TimeText2"));
    moneyText = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("MoneyText"));
    diamondText = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("DiamondText"));
    peopleText = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("PeopleText"));
    moneyAddBtn = engine::Ref<engine::Button>(GetControl<engine::Button>("MoneyAddBtn"));
    diamondAddBtn = engine::Ref<engine::Button>(GetControl<engine::Button>("DiamondAddBtn"));
    auto* ec = EventCenter::Instance();
    ec->AddEventListener(E_EventType::E_HideTopResource, this, &TopResource::HideBar);
    ec->AddEventListener(E_EventType::E_ShowTopResource, this, &TopResource::ShowBar);
    ec->AddEventListener(E_EventType::E_BaseResource_Updated, this, &TopResource::RefreshAll);
    // Tells OnDestroy that there are listeners to remove; if Awake never ran, it does nothing.
    listening_ = true;
    RefreshAll();
}

void TopResource::OnDestroy() {
    if (!listening_) return;
    auto* ec = EventCenter::Instance();
    ec->RemoveEventListener(E_EventType::E_HideTopResource, this, &TopResource::HideBar);
    ec->RemoveEventListener(E_EventType::E_ShowTopResource, this, &TopResource::ShowBar);
    ec->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &TopResource::RefreshAll);
    listening_ = false;
}

void TopResource::RefreshCalendar() {
    // Both labels are needed: if either is missing, neither is written.
    if (!timeText1 || !timeText2) return;
    const auto [years, days] = Calendar();
    timeText1->SetText(textformat::Fmt("{0}年", years));
    timeText2->SetText(textformat::Fmt("{0}天", days));
}

void TopResource::RefreshAll() {
    RefreshCalendar();
    auto* store = SaveLoadDatas::Instance();
    ::BaseResource* res = store ? store->BaseResource() : nullptr;
    auto* fmt = FormatNumData::Instance();
    if (res && moneyText) moneyText->SetText(fmt->FormatNumber(res->goldNum));
    if (res && diamondText) diamondText->SetText(fmt->FormatNumber(static_cast<int32_t>(res->diamondNum)));
    // Shown as staff against limit, so 12 of 30 reads "12/30".
    if (::PeopleData* people = store ? store->PeopleData() : nullptr; people && peopleText)
        peopleText->SetText(textformat::Fmt("{0}/{1}", people->Total_People, people->Total_PeopleLimit));
}

void TopResource::Update() {
    // The timer restarts from zero and drops any overshoot. At an interval of 0.5 with frames of
    // 0.2 seconds, the calendar is redrawn at 0.6 and then 0.6 later.
    timeSinceLastUpdate += engine::Time::DeltaTime();
    if (timeSinceLastUpdate >= updateInterval) {
        RefreshCalendar();
        timeSinceLastUpdate = 0;
    }
}

void TopResource::ClickBtn(const std::string& btnName) {
    // Both buttons open the same shop panel. The strings must match the names of the button
    // controls.
    if (btnName == "MoneyAddBtn" || btnName == "DiamondAddBtn") UIMgr::Instance()->ShowPanel<ShopPanel>(E_UILayer::UpperTop);
}

void TopResource::HideBar() {
    // An absolute anchored position, not an offset, so hiding twice has the same result as hiding
    // once and ShowBar needs only the noted position.
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(engine::Vec2{0, 1000});
}

void TopResource::ShowBar() {
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(engine::Vec2{originalPosition.x, originalPosition.y});
}
