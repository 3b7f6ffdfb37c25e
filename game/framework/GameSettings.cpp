/*
 * Answers typed lookups of dotted keys from two JSON files of the same name, a shipped one and the
 * user's. Reload reads both into Data, turning any file it cannot use into an empty object. Each
 * getter passes Data::Find a converter that accepts or refuses a value; Find tries the user's
 * value, then the shipped one, and the getter returns the caller's fallback if neither is
 * accepted. Refused values are logged once per file and key until the next Reload.
 */
#include "game/framework/GameSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/JsonDepth.h"
#include "game/framework/json/JsonReader.h"

namespace {

using Json = nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `t` is a number as JSON writes it.
bool IsJsonNumber(std::string_view t) {
    // Accepts an optional minus, the whole part, an optional fraction and an optional exponent,
    // and then requires the end of the text. "-0.5e+3" passes; "1." fails for want of a digit
    // after the point.
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // A leading 0 stands alone, so for "01" the scan stops at the 1 and the final length test
    // refuses it.
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// Whether a JSON number lies beyond the largest double. Out of range can
// also mean too small, which reads as 0 and is harmless: the two are told
// apart by the power of ten of the first significant digit.
bool TooLargeForADouble(std::string_view t) {
    // Expects text that IsJsonNumber has accepted; the digit scan below relies on that form.
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc()) return std::isinf(d);
    if (ec != std::errc::result_out_of_range) return false;
    size_t i = t[0] == '-' ? 1 : 0;
    // Power of ten of the first non-zero digit, before the exponent is added. In "1234.5e400"
    // three digits follow the 1, giving 3 + 400 = 403, too large. In "0.001e-400" the 1 is the
    // third decimal, giving -3 - 400 = -403, too small.
    int64_t power = 0;
    bool significant = false;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
        if (significant) ++power;
        else if (t[i] != '0') significant = true;
    }
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IsDigit(t[i]); ++i) {
            if (significant) continue;
            --power;
            if (t[i] != '0') significant = true;
        }
    if (!significant) return false;
    int64_t exponent = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        // The cap keeps an exponent of any length from overflowing the integer.
        for (; i < t.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (t[i] - '0'), 1'000'000'000);
    }
    // The sign is enough, because only numbers far above or far below 1 are out of a double's
    // range.
    return power + (negative ? -exponent : exponent) > 0;
}

// The parser refuses a whole file for one number a double cannot hold
// (1e400). Such a number reads as null instead, so that only its key falls
// back, with the warning every unusable value gives.
std::string NullForUnholdableNumbers(const std::string& text) {
    // Copies the text in stretches around each replaced number; copied marks where the next
    // stretch begins. {"a":1e400,"b":2} becomes {"a":null,"b":2}.
    std::string out;
    size_t copied = 0;
    bool changed = false;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character too, so that \" does not end the string. Digits inside
            // strings are never taken for numbers.
            if (c == '\\') {
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            ++i;
            continue;
        }
        if (c != '-' && !IsDigit(c)) {
            ++i;
            continue;
        }
        // Takes the whole run of number characters as one token. A malformed run such as 1-2 fails
        // IsJsonNumber and stays as it is for the parser to refuse.
        size_t end = i;
        while (end < text.size() && (IsDigit(text[end]) || text[end] == '-' || text[end] == '+' ||
                                     text[end] == '.' || text[end] == 'e' || text[end] == 'E'))
            ++end;
        const std::string_view token(text.data() + i, end - i);
        if (IsJsonNumber(token) && TooLargeForADouble(token)) {
            out.append(text, copied, i - copied);
            out += "null";
            copied = end;
            changed = true;
        }
        i = end;
    }
    if (!changed) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

// Always returns an object, empty on any failure, so lookups need no separate error path.
Json ReadObject(const std::filesystem::path& path, bool warnWhenMissing) {
    const engine::ReadResult read = engine::FileStorage::ReadAll(path);
    if (read.status == engine::ReadStatus::Missing) {
        if (warnWhenMissing) engine::Log::Warningf("[GameSettings] settings file missing: {}", path.string());
        return Json::object();
    }
    if (!read.Ok()) {
        engine::Log::Warningf("[GameSettings] settings file cannot be read, ignored: {}", read.error);
        return Json::object();
    }
    // Measured on the raw text, so a file that nests too deep is never built into a tree.
    if (engine::JsonNestsDeeperThan(read.data, jsonmap::JsonReader::kMaxDepth)) {
        engine::Log::Warningf("[GameSettings] settings file nests deeper than {} levels, ignored: {}",
                              jsonmap::JsonReader::kMaxDepth, path.string());
        return Json::object();
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    Json parsed = Json::parse(NullForUnholdableNumbers(read.data), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warningf("[GameSettings] settings file is not a JSON object, ignored: {}", path.string());
        return Json::object();
    }
    return parsed;
}

// Follows the key one dot-separated part at a time: "a.b" finds member a of the root, then b
// inside it. It returns null when a part is missing or when the path runs through something that
// is not an object. The result points into root, so it is valid only until that tree is replaced.
// A member name that itself contains a dot cannot be reached.
const Json* Lookup(const Json& root, std::string_view key) {
    const Json* node = &root;
    while (true) {
        if (!node->is_object()) return nullptr;
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

}  // namespace

struct GameSettings::Data {
    Json shipped = Json::object();
    Json user = Json::object();
    mutable std::set<std::string> warned;  // "<file>:<key>" already reported

    // The value of `key` as the files give it: from the user's file when it
    // has the key itself, else from the shipped one, so that a group the
    // user names keeps the shipped values of the keys it leaves out. A value
    // that `convert` refuses is reported and the shipped value tried instead.
    template <class T>
    std::optional<T> Find(std::string_view key, const char* wanted,
                          const std::function<std::optional<T>(const Json&)>& convert) const {
        // With shipped {"g":{"a":1,"b":2}} and user {"g":{"a":5}}, "g.a" gives 5 and "g.b" gives
        // 2.
        if (const Json* v = Lookup(user, key)) {
            if (auto value = convert(*v)) return value;
            Refused("user", key, wanted);
        }
        const Json* v = Lookup(shipped, key);
        if (!v) return std::nullopt;
        if (auto value = convert(*v)) return value;
        Refused("shipped", key, wanted);
        return std::nullopt;
    }

    void Refused(const char* file, std::string_view key, const char* wanted) const {
        const std::string id = std::string(file) + ":" + std::string(key);
        // The insert fails for a pair already reported, so a getter called every frame does not
        // flood the log.
        if (!warned.insert(id).second) return;
        engine::Log::Warningf("[GameSettings] the {} setting \"{}\" is not {}; {} is used", file, key, wanted,
                              std::string_view(file) == "user" ? "the shipped default" : "the built-in default");
    }
};

GameSettings::GameSettings() : data_(std::make_unique<Data>()) { Reload(); }

// Defined where Data is a complete type, which unique_ptr needs in order to delete it.
GameSettings::~GameSettings() = default;

// Only the shipped file is expected to exist, so a missing user file passes without a warning.
// Clearing warned lets values that are still unusable be reported again.
void GameSettings::Reload() {
    data_->shipped = ReadObject(engine::Application::StreamingAssetsPath() / kFileName, true);
    data_->user = ReadObject(engine::Application::PersistentDataPath() / kFileName, false);
    data_->warned.clear();
}

// Tests presence only: a null or a value of the wrong type counts, so a getter may still return
// its fallback for a key found here.
bool GameSettings::Has(std::string_view key) const {
    return Lookup(data_->user, key) != nullptr || Lookup(data_->shipped, key) != nullptr;
}

std::string GameSettings::GetString(std::string_view key, const std::string& fallback) const {
    auto v = data_->Find<std::string>(key, "a string", [](const Json& j) -> std::optional<std::string> {
        if (!j.is_string()) return std::nullopt;
        return j.get<std::string>();
    });
    return v ? *v : fallback;
}

// An empty user string is refused like a wrong type, so the shipped text is used in its place.
std::string GameSettings::GetNonEmptyString(std::string_view key, const std::string& fallback) const {
    auto v = data_->Find<std::string>(key, "a text that is not empty", [](const Json& j) -> std::optional<std::string> {
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) return std::nullopt;
        return j.get<std::string>();
    });
    return v ? *v : fallback;
}

std::vector<std::string> GameSettings::GetStringList(std::string_view key) const {
    using List = std::vector<std::string>;
    auto v = data_->Find<List>(key, "a list", [](const Json& j) -> std::optional<List> {
        if (!j.is_array()) return std::nullopt;
        List out;
        // Elements that are not strings are dropped without a warning: ["a",3,"b"] gives a and b.
        // The user's list replaces the shipped one as a whole, even when it is empty.
        for (const auto& e : j)
            if (e.is_string()) out.push_back(e.get<std::string>());
        return out;
    });
    return v ? *v : List{};
}

double GameSettings::GetNumber(std::string_view key, double fallback) const {
    auto v = data_->Find<double>(key, "a finite number", [](const Json& j) -> std::optional<double> {
        if (!j.is_number()) return std::nullopt;
        const double d = j.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    });
    return v ? *v : fallback;
}

// Both bounds are allowed. A value outside them is refused, not clamped: for 0 to 1, a user value
// of 1.5 gives way to a shipped 0.8. The fallback itself is not checked against the range.
double GameSettings::GetNumber(std::string_view key, double fallback, double min, double max) const {
    const std::string wanted = fmt::format("a number from {} to {}", min, max);
    auto v = data_->Find<double>(key, wanted.c_str(), [&](const Json& j) -> std::optional<double> {
        if (!j.is_number()) return std::nullopt;
        const double d = j.get<double>();
        if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
        return d;
    });
    return v ? *v : fallback;
}

int32_t GameSettings::GetInt(std::string_view key, int32_t fallback, int32_t min, int32_t max) const {
    const std::string wanted = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    auto v = data_->Find<int32_t>(key, wanted.c_str(), [&](const Json& j) -> std::optional<int32_t> {
        if (!j.is_number()) return std::nullopt;
        // Compared as a double first: converting a number outside int's range is undefined.
        const double d = j.get<double>();
        // A number written as 3.0 is accepted as 3, while 3.5 is refused, not rounded.
        if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) return std::nullopt;
        return static_cast<int32_t>(d);
    });
    return v ? *v : fallback;
}

bool GameSettings::GetBool(std::string_view key, bool fallback) const {
    auto v = data_->Find<bool>(key, "true or false", [](const Json& j) -> std::optional<bool> {
        // Only JSON true and false count; 0, 1 and "true" are refused.
        if (!j.is_boolean()) return std::nullopt;
        return j.get<bool>();
    });
    return v ? *v : fallback;
}
