#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/framework/util/InsertionOrderedMap.h"

class BattleEffectData;
class SkillEventData;

// One element of a list of tagged values: it carries its own type, and the
// hearer reads it by position as the type the event table gives.
using TaggedValue = std::variant<int32_t, float, bool, double>;
using TaggedValueList = std::vector<TaggedValue>;
// Named values in the order the raiser put them in.
using TaggedValueMap = InsertionOrderedMap<std::string, TaggedValue>;

// The one payload kind each event is used with.
enum class EventPayloadKind {
    None,
    TaggedList,    // TaggedValueList
    TaggedMap,     // TaggedValueMap
    IntIntPair,    // std::pair<int32_t, int32_t>
    IntFloatPair,  // std::pair<int32_t, float>
    Bool,
    Float,
    Double,
    IntList,       // std::vector<int32_t>
    FloatArray4,   // std::array<float, 4>
    FloatArray2,   // std::array<float, 2>
    BattleEffect,  // BattleEffectData
    SkillEvent,    // SkillEventData
};

const char* ToString(EventPayloadKind kind);

// The kind of a C++ payload type; a type that is no event's payload does not compile.
template <class T>
struct EventPayloadTraits;

template <> struct EventPayloadTraits<TaggedValueList> { static constexpr EventPayloadKind kind = EventPayloadKind::TaggedList; };
template <> struct EventPayloadTraits<TaggedValueMap> { static constexpr EventPayloadKind kind = EventPayloadKind::TaggedMap; };
template <> struct EventPayloadTraits<std::pair<int32_t, int32_t>> { static constexpr EventPayloadKind kind = EventPayloadKind::IntIntPair; };
template <> struct EventPayloadTraits<std::pair<int32_t, float>> { static constexpr EventPayloadKind kind = EventPayloadKind::IntFloatPair; };
template <> struct EventPayloadTraits<bool> { static constexpr EventPayloadKind kind = EventPayloadKind::Bool; };
template <> struct EventPayloadTraits<float> { static constexpr EventPayloadKind kind = EventPayloadKind::Float; };
template <> struct EventPayloadTraits<double> { static constexpr EventPayloadKind kind = EventPayloadKind::Double; };
template <> struct EventPayloadTraits<std::vector<int32_t>> { static constexpr EventPayloadKind kind = EventPayloadKind::IntList; };
template <> struct EventPayloadTraits<std::array<float, 4>> { static constexpr EventPayloadKind kind = EventPayloadKind::FloatArray4; };
template <> struct EventPayloadTraits<std::array<float, 2>> { static constexpr EventPayloadKind kind = EventPayloadKind::FloatArray2; };
template <> struct EventPayloadTraits<BattleEffectData> { static constexpr EventPayloadKind kind = EventPayloadKind::BattleEffect; };
template <> struct EventPayloadTraits<SkillEventData> { static constexpr EventPayloadKind kind = EventPayloadKind::SkillEvent; };

template <class T>
inline constexpr EventPayloadKind EventPayloadKindOf = EventPayloadTraits<T>::kind;
