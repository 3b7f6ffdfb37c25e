#pragma once
// Staff and wages: keeps the derived headcounts and the daily wage bill of
// the staff record current, moves employees between idle and the nine
// departments, and pays the wage bill on every game day. The staff page adds
// it to its own object; it works on any object.
//
// Department kinds are passed as text: "Product" with a production
// department 1 to 6, "Sell", "Transport" and "Design" (the number ignored).
// A production department outside 1 to 6 is filtered out here and never
// reaches the staff record's per-department accessors.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class PeopleLogic : public engine::Behaviour {
public:
    void InitializeData();
    // Recomputes Total_People, Work_People, Free_People and Total_PeopleCost;
    // no save, no event.
    void UpdatePeopleData();
    void UpdateTotalPeople();
    void UpdateWorkPeople();
    void UpdateFreePeople();
    void UpdateTotalPeopleCost();

    // Daily wage of a department: factor^(n−1) × cost × n × welfare; 0 for an
    // empty department and for a production department outside 1 to 6.
    // Always a finite figure, never below 0.
    double CalculateProductWage(int32_t productIndex);
    double CalculateSellWage();
    double CalculateTransportWage();
    double CalculateDesignWage();

    // Whether an idle employee exists (the kind is not looked at).
    bool CanAddPeople(const std::string& peopleType);
    void AddPeople(const std::string& peopleType, int32_t productIndex);
    void ReducePeople(const std::string& peopleType, int32_t productIndex);
    // The game clock's daily handler: pays the wage bill last recomputed.
    void DeductDailyWages();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static double Wage(int32_t n, double cost, double factor);
    // The count field of a department kind, or null for anything else.
    static int32_t* Department(class PeopleData& people, const std::string& peopleType, int32_t productIndex,
                               int32_t*& limit);
    bool listening_ = false;
};
