#pragma once
// The object mapper: turns records (declared with JsonRecord.h) into the
// game's compact JSON text and back. JsonMgr is its only user in the game;
// tests and the benchmark call it directly.
//
// Writing: compact; record keys in declaration order, properties first; lists
// as arrays; dictionaries as objects; enumerations and integers as plain
// decimal; doubles and floats in the general number format with the shortest
// round-trip digits (a double gets ".0" when its text has neither "." nor
// "E"); absent values as null; strings escaped to pure ASCII (JsonWriter.h).
//
// Reading: the document's root must be of the requested kind (an array for a
// list, an object for a record; a document that is just null is refused). A
// value fills a member of its own kind; in addition an integer that fits 32
// bits may fill any integer member (within its range), a float or a double;
// a 64-bit integer may fill an unsigned 32-bit member (within range); a
// double may fill a float (one beyond the float range is held at the largest
// finite float, with an error naming the member); a one-character string may fill a
// char; an integer fills an enumeration by value. Everything else is a fault
// that loses the whole document: a number with a fraction or exponent in an
// integer member, an integer beyond 32 bits in a 32-bit member or in a float
// or double member, a string in a number member, null in a number or boolean
// member. null gives an absent value to an optional or pointer member, and an
// empty string, list, dictionary or a default record to those members. A
// record or list read from the document replaces the one its owner's
// constructor made. Documents nested deeper than 128 levels are refused.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/json/JsonReader.h"
#include "game/framework/json/JsonRecord.h"
#include "game/framework/json/JsonWriter.h"

namespace jsonmap {

// ---- what a type is ---------------------------------------------------------
struct VisitProbe {
    template <class M>
    void operator()(std::string_view, M&) {}
    template <class M>
    void ReadOnly(std::string_view, const M&) {}
};

template <class T>
concept HasOwnFields = requires(T& t, VisitProbe& v) { T::JsonFields(t, v); };
template <class T>
concept HasOwnProperties = requires(T& t, VisitProbe& v) { T::JsonProperties(t, v); };
template <class T>
concept HasFreeFields = requires(T& t, VisitProbe& v) { JsonFields(t, v); };
template <class T>
concept HasFreeProperties = requires(T& t, VisitProbe& v) { JsonProperties(t, v); };
template <class T>
concept Record = HasOwnFields<T> || HasOwnProperties<T> || HasFreeFields<T> || HasFreeProperties<T>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class E>
struct IsUniquePtr<std::unique_ptr<E>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

template <class T>
concept MapLike = requires(T& m, const typename T::key_type& k) {
    typename T::key_type;
    typename T::mapped_type;
    m.try_emplace(k);
    m.begin()->first;
    m.begin()->second;
    m.clear();
};

template <class T>
constexpr bool kPlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                               !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                               !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class>
constexpr bool kUnsupported = false;

template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, char>) return "char";
    else if constexpr (kPlainInteger<T>) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1) return "int8";
            else if constexpr (sizeof(T) == 2) return "int16";
            else if constexpr (sizeof(T) == 4) return "int32";
            else return "int64";
        } else {
            if constexpr (sizeof(T) == 1) return "uint8";
            else if constexpr (sizeof(T) == 2) return "uint16";
            else if constexpr (sizeof(T) == 4) return "uint32";
            else return "uint64";
        }
    } else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_enum_v<T>) return "enum";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (IsVector<T>::value) return "list";
    else if constexpr (MapLike<T>) return "dictionary";
    else return "record";
}

template <class T, class V>
void VisitProperties(T& self, V& visit) {
    using U = std::remove_const_t<T>;
    if constexpr (HasOwnProperties<U>) U::JsonProperties(self, visit);
    else if constexpr (HasFreeProperties<U>) JsonProperties(self, visit);
}

template <class T, class V>
void VisitFields(T& self, V& visit) {
    using U = std::remove_const_t<T>;
    if constexpr (HasOwnFields<U>) U::JsonFields(self, visit);
    else if constexpr (HasFreeFields<U>) JsonFields(self, visit);
}

// ---- writing ------------------------------------------------------------------
template <class T>
void WriteValue(JsonWriter& w, const T& value, const WritePath* at);

struct MemberWriter {
    JsonWriter& w;
    const WritePath* parent;
    bool first = true;

    template <class M>
    void operator()(std::string_view name, const M& member) {
        Write(name, member);
    }
    template <class M>
    void ReadOnly(std::string_view name, const M& member) {
        Write(name, member);
    }
    template <class M>
    void Write(std::string_view name, const M& member) {
        if (!first) w.Put(',');
        first = false;
        w.Key(name);
        WritePath here{parent, name, 0, false};
        WriteValue(w, member, &here);
    }
};

template <class K>
void WriteKey(JsonWriter& w, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        w.String(key);
    } else if constexpr (kPlainInteger<K>) {
        w.Put('"');
        if constexpr (std::is_signed_v<K>)
            w.Int(key);
        else
            w.UInt(key);
        w.Put('"');
    } else {
        static_assert(kUnsupported<K>, "dictionary keys must be strings or integers");
    }
    w.Put(':');
}

template <class T>
void WriteValue(JsonWriter& w, const T& value, const WritePath* at) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_same_v<T, char>) {
        w.String(std::string_view(&value, 1));
    } else if constexpr (kPlainInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            w.Int(value);
        else
            w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value, at);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value, at);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>)
            w.Int(static_cast<std::int64_t>(value));
        else
            w.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "use a list of int32_t instead of std::vector<bool>");
        if (!w.Enter(at)) return;
        w.Put('[');
        std::size_t i = 0;
        for (const auto& element : value) {
            if (i) w.Put(',');
            WritePath here{at, {}, i, true};
            WriteValue(w, element, &here);
            ++i;
        }
        w.Put(']');
        w.Leave();
    } else if constexpr (MapLike<T>) {
        if (!w.Enter(at)) return;
        w.Put('{');
        bool first = true;
        for (const auto& [key, mapped] : value) {
            if (!first) w.Put(',');
            first = false;
            WriteKey(w, key);
            WritePath here{at, {}, 0, true};
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>) {
                here.name = key;
                here.isIndex = false;
            } else {
                here.index = static_cast<std::size_t>(key);
            }
            WriteValue(w, mapped, &here);
        }
        w.Put('}');
        w.Leave();
    } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value || IsSharedPtr<T>::value) {
        if (value)
            WriteValue(w, *value, at);
        else
            w.Null();
    } else if constexpr (Record<T>) {
        if (!w.Enter(at)) return;
        w.Put('{');
        MemberWriter members{w, at};
        VisitProperties(value, members);
        VisitFields(value, members);
        w.Put('}');
        w.Leave();
    } else {
        static_assert(kUnsupported<T>, "this type cannot be written by the object mapper: declare its members with CC_JSON_FIELDS");
    }
}

// ---- reading ------------------------------------------------------------------
template <class T>
bool Accept(void* target, const Value& value, JsonReader& reader);

template <class T>
Slot SlotFor(T& member) {
    return Slot{&member, &Accept<T>};
}

struct MemberFinder {
    std::string_view key;
    Slot* out;
    bool found = false;

    template <class M>
    void operator()(std::string_view name, M& member) {
        if (!found && name == key) {
            *out = SlotFor(member);
            found = true;
        }
    }
    // Read-only values are written but never read back: the key is skipped.
    template <class M>
    void ReadOnly(std::string_view name, const M&) {
        if (!found && name == key) {
            *out = Slot{};
            found = true;
        }
    }
};

template <class T>
void FindMember(void* record, std::string_view key, Slot& out) {
    T& self = *static_cast<T*>(record);
    MemberFinder finder{key, &out};
    VisitProperties(self, finder);
    if (!finder.found) VisitFields(self, finder);
    if (!finder.found) out = Slot{};
}

template <class L>
Slot AppendElement(void* list) {
    auto& v = *static_cast<L*>(list);
    v.emplace_back();
    return SlotFor(v.back());
}

template <class K>
bool ParseKey(std::string_view text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key.assign(text);
        return true;
    } else {
        static_assert(kPlainInteger<K>, "dictionary keys must be strings or integers");
        if (text.empty()) return false;
        bool negative = text[0] == '-';
        std::size_t i = negative ? 1 : 0;
        if (i == text.size()) return false;
        using Wide = std::conditional_t<std::is_signed_v<K>, std::int64_t, std::uint64_t>;
        std::uint64_t magnitude = 0;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return false;
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(c - '0')) / 10) return false;
            magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        }
        if constexpr (std::is_signed_v<K>) {
            constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (magnitude > limit + (negative ? 1 : 0)) return false;
            Wide v = negative ? static_cast<Wide>(0 - magnitude) : static_cast<Wide>(magnitude);
            if (!std::in_range<K>(v)) return false;
            key = static_cast<K>(v);
        } else {
            if (negative && magnitude != 0) return false;
            if (!std::in_range<K>(magnitude)) return false;
            key = static_cast<K>(magnitude);
        }
        return true;
    }
}

template <class M>
bool MapEntry(void* map, std::string_view keyText, Slot& out, JsonReader& reader) {
    auto& m = *static_cast<M*>(map);
    typename M::key_type key{};
    if (!ParseKey(keyText, key))
        return reader.Fail("the dictionary key \"" + std::string(keyText) + "\" is not a " +
                           std::string(TypeName<typename M::key_type>()));
    auto& mapped = m.try_emplace(key).first->second;
    mapped = typename M::mapped_type{};
    out = SlotFor(mapped);
    return true;
}

template <class T>
bool AcceptInteger(T& member, const Value& value, JsonReader& reader) {
    constexpr bool takesInt64 =
        (std::is_signed_v<T> && sizeof(T) == 8) || (std::is_unsigned_v<T> && sizeof(T) == 4);
    if (value.kind == ValueKind::Int32 || (takesInt64 && value.kind == ValueKind::Int64)) {
        if (!std::in_range<T>(value.integer)) return reader.OutOfRange(value, TypeName<T>());
        member = static_cast<T>(value.integer);
        return true;
    }
    return reader.Mismatch(value, TypeName<T>());
}

template <class T>
bool Accept(void* target, const Value& value, JsonReader& reader) {
    T& member = *static_cast<T*>(target);
    if constexpr (std::is_same_v<T, bool>) {
        if (value.kind != ValueKind::Bool) return reader.Mismatch(value, "bool");
        member = value.boolean;
        return true;
    } else if constexpr (std::is_same_v<T, char>) {
        if (value.kind != ValueKind::String || value.text->size() != 1) return reader.Mismatch(value, "char");
        member = (*value.text)[0];
        return true;
    } else if constexpr (kPlainInteger<T>) {
        return AcceptInteger(member, value, reader);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (value.kind == ValueKind::Int32) {
            member = static_cast<T>(value.integer);
            return true;
        }
        if (value.kind != ValueKind::Double) return reader.Mismatch(value, TypeName<T>());
        if constexpr (std::is_same_v<T, float>) {
            // Halfway between the largest float and the next power of two:
            // anything from there on would round to infinity. Such a value
            // (written by hand, or by a build with wider members) is held at
            // the largest finite float, as the writer does for infinity,
            // rather than costing the whole document.
            constexpr double kRoundsToInfinity = 0x1.ffffffp127;
            if (value.number >= kRoundsToInfinity || value.number <= -kRoundsToInfinity) {
                const bool positive = value.number > 0;
                member = positive ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
                reader.Clamped(value, "float", positive ? "3.4028235E+38" : "-3.4028235E+38");
                return true;
            }
        }
        member = static_cast<T>(value.number);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (value.kind != ValueKind::Int32 && value.kind != ValueKind::Int64) return reader.Mismatch(value, "enum");
        if (!std::in_range<U>(value.integer)) return reader.OutOfRange(value, "enum");
        member = static_cast<T>(static_cast<U>(value.integer));
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.kind == ValueKind::Null) {
            member.clear();
            return true;
        }
        if (value.kind != ValueKind::String) return reader.Mismatch(value, "string");
        member = std::move(*value.text);
        return true;
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "use a list of int32_t instead of std::vector<bool>");
        if (value.kind == ValueKind::Null) {
            member.clear();
            return true;
        }
        if (value.kind != ValueKind::Array) return reader.Mismatch(value, "list");
        member.clear();
        reader.OpenList(&member, &AppendElement<T>);
        return true;
    } else if constexpr (MapLike<T>) {
        if (value.kind == ValueKind::Null) {
            member.clear();
            return true;
        }
        if (value.kind != ValueKind::Object) return reader.Mismatch(value, "dictionary");
        member.clear();
        reader.OpenMap(&member, &MapEntry<T>);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.kind == ValueKind::Null) {
            member.reset();
            return true;
        }
        member.emplace();
        return Accept<typename T::value_type>(&*member, value, reader);
    } else if constexpr (IsUniquePtr<T>::value || IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (value.kind == ValueKind::Null) {
            member.reset();
            return true;
        }
        if constexpr (IsUniquePtr<T>::value)
            member = std::make_unique<E>();
        else
            member = std::make_shared<E>();
        return Accept<E>(member.get(), value, reader);
    } else if constexpr (Record<T>) {
        static_assert(std::is_default_constructible_v<T>, "a record read from JSON needs a parameterless constructor");
        if (value.kind == ValueKind::Null) {
            member = T{};
            return true;
        }
        if (value.kind == ValueKind::Array) return reader.Fail("an array stands where a record is expected");
        if (value.kind != ValueKind::Object) return reader.Mismatch(value, "record");
        member = T{};
        reader.OpenRecord(&member, &FindMember<T>);
        return true;
    } else {
        static_assert(kUnsupported<T>, "this type cannot be read by the object mapper: declare its members with CC_JSON_FIELDS");
        return false;
    }
}

}  // namespace jsonmap

class JsonMapper {
public:
    // The compact text of `value`. `context` names the document in log lines.
    template <class T>
    static std::string ToJson(const T& value, std::string_view context = {}) {
        std::string text;
        ToJson(value, text, context);
        return text;
    }

    // Appends the text of `value` to `out`; false (with `error` set) when the
    // graph nests deeper than the reader would accept.
    template <class T>
    static bool ToJson(const T& value, std::string& out, std::string_view context, std::string* error = nullptr) {
        jsonmap::JsonWriter writer(out, context);
        jsonmap::WriteValue(writer, value, nullptr);
        if (writer.Failed() && error) *error = writer.Error();
        return !writer.Failed();
    }

    // Reads a whole document into `out`. On any fault `out` is left as it was
    // and `error` (when given) says why and where.
    template <class T>
    static bool FromJson(std::string_view text, T& out, jsonmap::ReadError* error = nullptr) {
        static_assert(std::is_default_constructible_v<T>, "a type read from JSON needs a parameterless constructor");
        T fresh{};
        if (!jsonmap::JsonReader::Read(text, jsonmap::SlotFor(fresh), error)) return false;
        out = std::move(fresh);
        return true;
    }
};
