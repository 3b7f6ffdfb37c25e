/*
 * Sorts a guide step's task text into its kind, ignoring case.
 */
#include "game/data/config/EconomyConfigs.h"

#include <cctype>

GuideTaskType GuideTaskConfig::GetTaskType() const {
    std::string lower = taskType;
    // Bytes above 127 may be negative as char, which tolower does not accept, hence the unsigned
    // cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "introduction") return GuideTaskType::Introduction;
    if (lower == "manualproduction") return GuideTaskType::ManualProduction;
    if (lower == "productionlevel") return GuideTaskType::ProductionLevel;
    if (lower == "money") return GuideTaskType::Money;
    if (lower == "specialpeople") return GuideTaskType::SpecialPeople;
    if (lower == "specialsell") return GuideTaskType::SpecialSell;
    // Empty or misspelt text ends here.
    return GuideTaskType::Introduction;
}
