#pragma once
// How a bean lists its columns, reads them strictly and writes its text form.
// Included by the bean sources only.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/BuffEnums.h"
#include "game/data/schema/JsonNode.h"
#include "game/framework/util/TextFormat.h"

namespace cfg::detail {

template <class B>
struct Column {
    using Member = std::variant<int32_t B::*, int64_t B::*, float B::*, double B::*, std::string B::*, bool B::*,
                                std::vector<int32_t> B::*, BuffType B::*, BuffEffect B::*>;
    const char* key;
    Member member;
};

// A column value beyond the float range, held at its end: an error naming the column.
void ReportClampedFloat(const char* key, double value, float keptAs);

// The column's text label: the key with each underscore dropped and the
// letter after it in upper case ("effect1_target" gives "effect1Target").
std::string Label(std::string_view key);

template <class T>
void ReadValue(T& out, const JsonNode& v, const char* key) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.IsString()) throw SerializationError(key);
        out = v.AsString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.IsBool()) throw SerializationError(key);
        out = v.AsBool();
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        if (!v.IsArray()) throw SerializationError(key);
        std::vector<int32_t> list;
        list.reserve(v.Count());
        for (const auto& e : v.Children()) {
            if (!e.IsNumber()) throw SerializationError(key);
            list.push_back(e.AsInt());
        }
        out = std::move(list);
    } else {
        if (!v.IsNumber()) throw SerializationError(key);
        if constexpr (std::is_same_v<T, int32_t>) out = v.AsInt();
        else if constexpr (std::is_same_v<T, int64_t>) out = v.AsLong();
        else if constexpr (std::is_same_v<T, float>) {
            out = v.AsFloat();
            if (std::fabs(v.AsDouble()) > static_cast<double>(std::numeric_limits<float>::max()))
                ReportClampedFloat(key, v.AsDouble(), out);
        }
        else if constexpr (std::is_same_v<T, double>) out = v.AsDouble();
        else out = static_cast<T>(v.AsInt());  // enumerations take any value
    }
}

// Reads every column in key order; the first failed check throws.
template <class B>
void ReadColumns(B& bean, const JsonNode& node, std::span<const Column<B>> columns) {
    for (const auto& c : columns) {
        const JsonNode v = node[c.key];
        std::visit([&](auto member) { ReadValue(bean.*member, v, c.key); }, c.member);
    }
}

template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_same_v<T, bool>) return textformat::DefaultText(v);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return textformat::DefaultText(v);
    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) return std::to_string(v);
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ",";
            s += std::to_string(v[i]);
        }
        return s + "]";
    } else return ToString(v);
}

// "{ " + label:value pairs separated by "," + ",}".
template <class B>
std::string FormatColumns(const B& bean, std::span<const Column<B>> columns) {
    std::string s = "{ ";
    bool first = true;
    for (const auto& c : columns) {
        if (!first) s += ",";
        first = false;
        s += Label(c.key);
        s += ":";
        std::visit([&](auto member) { s += ValueText(bean.*member); }, c.member);
    }
    return s + ",}";
}

}  // namespace cfg::detail
