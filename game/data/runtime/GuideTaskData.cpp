/*
 * Classifies a guide step by comparing its lower-cased type text with a fixed list, whose entries
 * must therefore be lower case. Spaces are not trimmed, so "money " counts as an introduction.
 */
#include "game/data/runtime/GuideTaskData.h"

#include <array>
#include <cctype>

GuideTaskType GuideTaskData::GetTaskType() const {
    struct Kind {
        const char* text;
        GuideTaskType type;
    };
    static constexpr std::array<Kind, 6> kKinds = {{
        {"introduction", GuideTaskType::Introduction},
        {"manualproduction", GuideTaskType::ManualProduction},
        {"productionlevel", GuideTaskType::ProductionLevel},
        {"money", GuideTaskType::Money},
        {"specialpeople", GuideTaskType::SpecialPeople},
        {"specialsell", GuideTaskType::SpecialSell},
    }};
    std::string lower = taskType;
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Kind& k : kKinds)
        if (lower == k.text) return k.type;
    return GuideTaskType::Introduction;
}
