#include "game/framework/GameSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

struct GameSettings::Data {
    nlohmann::json root = nlohmann::json::object();
};

namespace {

nlohmann::json ReadObject(const std::filesystem::path& path, bool warnWhenMissing) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (warnWhenMissing) engine::Log::Warningf("[GameSettings] settings file missing: {}", path.string());
        return nlohmann::json::object();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warningf("[GameSettings] settings file is not a JSON object, ignored: {}", path.string());
        return nlohmann::json::object();
    }
    return parsed;
}

const nlohmann::json* Lookup(const nlohmann::json& root, std::string_view key) {
    const nlohmann::json* node = &root;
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

GameSettings::GameSettings() : data_(std::make_unique<Data>()) { Reload(); }

GameSettings::~GameSettings() = default;

void GameSettings::Reload() {
    nlohmann::json merged = ReadObject(engine::Application::StreamingAssetsPath() / kFileName, true);
    nlohmann::json user = ReadObject(engine::Application::PersistentDataPath() / kFileName, false);
    for (auto it = user.begin(); it != user.end(); ++it) merged[it.key()] = it.value();
    data_->root = std::move(merged);
}

bool GameSettings::Has(std::string_view key) const { return Lookup(data_->root, key) != nullptr; }

std::string GameSettings::GetString(std::string_view key, const std::string& fallback) const {
    const nlohmann::json* v = Lookup(data_->root, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

std::vector<std::string> GameSettings::GetStringList(std::string_view key) const {
    std::vector<std::string> out;
    const nlohmann::json* v = Lookup(data_->root, key);
    if (!v || !v->is_array()) return out;
    for (const auto& e : *v)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

double GameSettings::GetNumber(std::string_view key, double fallback) const {
    const nlohmann::json* v = Lookup(data_->root, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool GameSettings::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Lookup(data_->root, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
