/*
 * Sets up the store and the two page objects that the company tests play on, steps them frame by
 * frame, and records raised events by name. OpenProductionAndSales fills the pointers the tests
 * then drive. Run steps frames alone, while Play also moves the device clock.
 */
#include "game/company/CompanyTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/company/FakeSellDisplay.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/framework/EventCenter.h"

namespace companytest {

EventLog::~EventLog() = default;

void EventLog::Listen(std::initializer_list<E_EventType> events) {
    for (E_EventType event : events) {
        // The callback holds a bare pointer to this log, so the log must be alive whenever one of
        // these events is raised.
        EventCenter::Instance()->AddEventListener(
            event, engine::Callback<>::FromFunction([this, event] { names_.push_back(ToString(event)); }));
    }
}

size_t EventLog::Count(E_EventType event) const {
    return static_cast<size_t>(std::count(names_.begin(), names_.end(), std::string(ToString(event))));
}

std::vector<std::string> EventLog::Only(std::initializer_list<E_EventType> events) const {
    std::vector<std::string> out;
    // Looping over the recorded names first keeps the order of raising; an event listed twice
    // would yield its name twice.
    for (const std::string& name : names_)
        for (E_EventType e : events)
            if (name == ToString(e)) out.push_back(name);
    return out;
}

SaveLoadDatas* CompanyTest::NewGame() {
    UseShippedTables();
    store_ = Load();
    return store_;
}

void CompanyTest::OpenProductionAndSales() {
    production_ = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    engine::GameObject* salesPage = engine::GameObject::Create("Sell_Middle");
    display_ = salesPage->AddComponent<FakeSellDisplay>();
    sales_ = salesPage->AddComponent<SellLogic>();
    sales_->InitTransportUI(display_);
    sales_->RestorePromotionStates();
}

void CompanyTest::Run(double seconds, float dt) {
    // Rounded because 1/60 as a float is slightly too large: 1 s divides to about 59.999997, which
    // truncation would turn into 59 frames.
    const int frames = static_cast<int>(std::llround(seconds / dt));
    Frames(frames, dt);
}

void CompanyTest::Play(double seconds) {
    const int frames = static_cast<int>(std::llround(seconds * 10));
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame, so code running in that frame already reads the new
        // time. Play(2.1) gives 21 such steps.
        device_.AdvanceMillis(100);
        Frames(1, 0.1f);
    }
}

nlohmann::json CompanyTest::SavedJson() const { return nlohmann::json::parse(SavedText()); }

}  // namespace companytest
