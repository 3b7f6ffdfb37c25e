#pragma once
// Support for the company simulation tests: the real data store on the
// shipped tables with a new save in the test's data folder, a recorder of
// the events in the order they are raised, frames stepped on the manual
// clock, and the save file read back as JSON.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DeviceClock.h"
#include "game/data/store/StoreTest.h"
#include "game/framework/E_EventType.h"
#include "game/framework/EventCenter.h"

class ProductLogic;
class SellLogic;

namespace companytest {

class FakeSellDisplay;

// Records the names of the events it hears, in order; payload events can
// also hand their payload to a probe.
class EventLog {
public:
    ~EventLog();
    // Hears events without payload.
    void Listen(std::initializer_list<E_EventType> events);
    template <class T>
    void ListenWith(E_EventType event, std::function<void(const T&)> probe = {});

    const std::vector<std::string>& Names() const { return names_; }
    size_t Count(E_EventType event) const;
    // The recorded names restricted to the given events, in order.
    std::vector<std::string> Only(std::initializer_list<E_EventType> events) const;
    void Clear() { names_.clear(); }

private:
    std::vector<std::string> names_;
};

class CompanyTest : public storetest::StoreTest {
protected:
    // The data store loaded from the shipped tables and no save: a new game.
    SaveLoadDatas* NewGame();
    // Steps frames of dt seconds until `seconds` of game time have passed.
    void Run(double seconds, float dt = 1.0f / 60.0f);
    // Frames of 0.1 s with the device clock moving along (the wall-clock timers follow it).
    void Play(double seconds);
    nlohmann::json SavedJson() const;
    // What the main screen's start does for the production and sales pages:
    // their logic on plain objects, the sales page showing on a stand-in
    // display, and the promotions restored from the save.
    void OpenProductionAndSales();
    SaveLoadDatas* store_ = nullptr;
    engine::ManualDeviceClock device_;
    ProductLogic* production_ = nullptr;
    SellLogic* sales_ = nullptr;
    FakeSellDisplay* display_ = nullptr;
};

template <class T>
void EventLog::ListenWith(E_EventType event, std::function<void(const T&)> probe) {
    EventCenter::Instance()->AddEventListener<T>(
        event, engine::Callback<const T&>::FromFunction([this, event, probe](const T& value) {
            names_.push_back(ToString(event));
            if (probe) probe(value);
        }));
}

}  // namespace companytest
