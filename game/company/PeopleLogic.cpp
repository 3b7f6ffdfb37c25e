#include "game/company/PeopleLogic.h"

#include <cmath>
#include <limits>

#include "game/company/TimeManager.h"
#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"

namespace {

PeopleData* People() {
    SaveLoadDatas* store = CompanyStore();
    return store ? store->PeopleData() : nullptr;
}

bool ValidProductIndex(int32_t productIndex) { return productIndex >= 1 && productIndex <= 6; }

// A wage figure that cannot poison gold: NaN counts as nothing, anything
// above the largest double as the largest double, nothing below 0.
double SaneWage(double wage) {
    if (std::isnan(wage) || wage <= 0) return 0.0;
    if (wage > std::numeric_limits<double>::max()) return std::numeric_limits<double>::max();
    return wage;
}

}  // namespace

void PeopleLogic::Awake() { InitializeData(); }

void PeopleLogic::OnEnable() {
    if (listening_) return;
    listening_ = true;
    EventCenter::Instance()->AddEventListener(E_EventType::E_PeopleData_Updated, this, &PeopleLogic::UpdatePeopleData);
    TimeManager::OnDailyUpdate.Add(engine::Callback<>::Make(this, &PeopleLogic::DeductDailyWages));
}

void PeopleLogic::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_PeopleData_Updated, this,
                                                 &PeopleLogic::UpdatePeopleData);
    TimeManager::OnDailyUpdate.Remove(engine::Callback<>::Make(this, &PeopleLogic::DeductDailyWages));
}

void PeopleLogic::InitializeData() {
    UpdatePeopleData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
}

void PeopleLogic::UpdatePeopleData() {
    if (!People()) return;
    UpdateTotalPeople();
    UpdateWorkPeople();
    UpdateFreePeople();
    UpdateTotalPeopleCost();
}

void PeopleLogic::UpdateTotalPeople() {
    if (PeopleData* p = People()) p->Total_People = p->Total_PeopleLimit - p->Train_People;
}

void PeopleLogic::UpdateWorkPeople() {
    PeopleData* p = People();
    if (!p) return;
    const int64_t sum = static_cast<int64_t>(p->Product_1_People) + p->Product_2_People + p->Product_3_People +
                        p->Product_4_People + p->Product_5_People + p->Product_6_People + p->Sell_People +
                        p->Transport_People + p->Design_People;
    p->Work_People = static_cast<int32_t>(sum);
}

void PeopleLogic::UpdateFreePeople() {
    if (PeopleData* p = People()) p->Free_People = p->Total_People - p->Work_People;
}

void PeopleLogic::UpdateTotalPeopleCost() {
    PeopleData* p = People();
    if (!p) return;
    double total = 0;
    for (int32_t d = 1; d <= 6; ++d) total += CalculateProductWage(d);
    total += CalculateSellWage() + CalculateTransportWage() + CalculateDesignWage();
    total += SaneWage(p->Free_PeopleCost * p->Free_People);
    p->Total_PeopleCost = SaneWage(total);
}

double PeopleLogic::Wage(int32_t n, double cost, double factor) {
    const PeopleData* p = People();
    if (!p || n <= 0) return 0.0;
    const float welfare = p->IsWelfarePlanActive ? 1.0f + p->CurrentWelfareValue : 1.0f;
    return SaneWage(std::pow(factor, n - 1) * cost * n * static_cast<double>(welfare));
}

double PeopleLogic::CalculateProductWage(int32_t productIndex) {
    const PeopleData* p = People();
    if (!p || !ValidProductIndex(productIndex)) return 0.0;
    return Wage(p->GetProductPeople(productIndex), p->Product_PeopleCost, p->Product_WageFactor);
}

double PeopleLogic::CalculateSellWage() {
    const PeopleData* p = People();
    return p ? Wage(p->Sell_People, p->Sell_PeopleCost, p->Sell_WageFactor) : 0.0;
}

double PeopleLogic::CalculateTransportWage() {
    const PeopleData* p = People();
    return p ? Wage(p->Transport_People, p->Transport_PeopleCost, p->Transport_WageFactor) : 0.0;
}

double PeopleLogic::CalculateDesignWage() {
    const PeopleData* p = People();
    return p ? Wage(p->Design_People, p->Design_PeopleCost, p->Design_WageFactor) : 0.0;
}

bool PeopleLogic::CanAddPeople(const std::string&) {
    const PeopleData* p = People();
    return p && p->Work_People < p->Total_People;
}

int32_t* PeopleLogic::Department(PeopleData& people, const std::string& peopleType, int32_t productIndex,
                                 int32_t*& limit) {
    if (peopleType == "Product") {
        if (!ValidProductIndex(productIndex)) return nullptr;
        limit = &people.Product_PeopleLimit;
        int32_t* fields[] = {&people.Product_1_People, &people.Product_2_People, &people.Product_3_People,
                             &people.Product_4_People, &people.Product_5_People, &people.Product_6_People};
        return fields[productIndex - 1];
    }
    if (peopleType == "Sell") return limit = &people.Sell_PeopleLimit, &people.Sell_People;
    if (peopleType == "Transport") return limit = &people.Transport_PeopleLimit, &people.Transport_People;
    if (peopleType == "Design") return limit = &people.Design_PeopleLimit, &people.Design_People;
    return nullptr;
}

void PeopleLogic::AddPeople(const std::string& peopleType, int32_t productIndex) {
    PeopleData* p = People();
    if (!p || !CanAddPeople(peopleType)) return;
    int32_t* limit = nullptr;
    if (int32_t* count = Department(*p, peopleType, productIndex, limit); count && *count < *limit) *count += 1;
    UpdatePeopleData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
}

void PeopleLogic::ReducePeople(const std::string& peopleType, int32_t productIndex) {
    PeopleData* p = People();
    if (!p) return;
    int32_t* limit = nullptr;
    if (int32_t* count = Department(*p, peopleType, productIndex, limit); count && *count > 0) *count -= 1;
    UpdatePeopleData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
}

void PeopleLogic::DeductDailyWages() {
    SaveLoadDatas* store = CompanyStore();
    PeopleData* p = store ? store->PeopleData() : nullptr;
    BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!p || !money) return;
    const double bill = SaneWage(p->Total_PeopleCost);
    const double after = money->goldNum - bill;
    // Gold that is already infinite minus an infinite bill would be NaN:
    // such a day takes the gold to nothing instead.
    money->goldNum = std::isnan(after) ? 0.0 : after;
    store->SaveBaseResource();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
}
