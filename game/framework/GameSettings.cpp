#include "game/framework/GameSettings.h"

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
    if (engine::JsonNestsDeeperThan(read.data, jsonmap::JsonReader::kMaxDepth)) {
        engine::Log::Warningf("[GameSettings] settings file nests deeper than {} levels, ignored: {}",
                              jsonmap::JsonReader::kMaxDepth, path.string());
        return Json::object();
    }
    Json parsed = Json::parse(read.data, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warningf("[GameSettings] settings file is not a JSON object, ignored: {}", path.string());
        return Json::object();
    }
    return parsed;
}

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

std::string TopLevel(std::string_view key) { return std::string(key.substr(0, key.find('.'))); }

}  // namespace

struct GameSettings::Data {
    Json shipped = Json::object();
    Json user = Json::object();
    mutable std::set<std::string> warned;  // "<file>:<key>" already reported

    // The value of `key` as the files give it: from the user's file when it
    // has the key's top-level part, else from the shipped one. A value that
    // `convert` refuses is reported and the shipped value tried instead.
    template <class T>
    std::optional<T> Find(std::string_view key, const char* wanted,
                          const std::function<std::optional<T>(const Json&)>& convert) const {
        const bool fromUser = user.contains(TopLevel(key));
        if (fromUser) {
            if (const Json* v = Lookup(user, key)) {
                if (auto value = convert(*v)) return value;
                Refused("user", key, wanted);
            } else {
                return std::nullopt;  // the user's top-level value replaces the shipped one whole
            }
        }
        const Json* v = Lookup(shipped, key);
        if (!v) return std::nullopt;
        if (auto value = convert(*v)) return value;
        Refused("shipped", key, wanted);
        return std::nullopt;
    }

    void Refused(const char* file, std::string_view key, const char* wanted) const {
        const std::string id = std::string(file) + ":" + std::string(key);
        if (!warned.insert(id).second) return;
        engine::Log::Warningf("[GameSettings] the {} setting \"{}\" is not {}; {} is used", file, key, wanted,
                              std::string_view(file) == "user" ? "the shipped default" : "the built-in default");
    }
};

GameSettings::GameSettings() : data_(std::make_unique<Data>()) { Reload(); }

GameSettings::~GameSettings() = default;

void GameSettings::Reload() {
    data_->shipped = ReadObject(engine::Application::StreamingAssetsPath() / kFileName, true);
    data_->user = ReadObject(engine::Application::PersistentDataPath() / kFileName, false);
    data_->warned.clear();
}

bool GameSettings::Has(std::string_view key) const {
    const Json& root = data_->user.contains(TopLevel(key)) ? data_->user : data_->shipped;
    return Lookup(root, key) != nullptr;
}

std::string GameSettings::GetString(std::string_view key, const std::string& fallback) const {
    auto v = data_->Find<std::string>(key, "a string", [](const Json& j) -> std::optional<std::string> {
        if (!j.is_string()) return std::nullopt;
        return j.get<std::string>();
    });
    return v ? *v : fallback;
}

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
        if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) return std::nullopt;
        return static_cast<int32_t>(d);
    });
    return v ? *v : fallback;
}

bool GameSettings::GetBool(std::string_view key, bool fallback) const {
    auto v = data_->Find<bool>(key, "true or false", [](const Json& j) -> std::optional<bool> {
        if (!j.is_boolean()) return std::nullopt;
        return j.get<bool>();
    });
    return v ? *v : fallback;
}
