#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BaseManager.h"

// The settings the game leaves to its builders (network-clock sites, service
// identifiers, links, ...). They come from the shipped file
// "settings.json" in the package asset folder; a file of the same name in the
// private data folder overrides it key by key (top-level keys replace the
// shipped ones). Both are JSON objects; a key may name a nested value with
// dots ("sdk.clientId"). A missing or unreadable file counts as empty.
class GameSettings : public BaseManager<GameSettings> {
public:
    static constexpr const char* kFileName = "settings.json";

    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    // A list of strings; non-string elements are skipped; empty when absent.
    std::vector<std::string> GetStringList(std::string_view key) const;
    double GetNumber(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    bool Has(std::string_view key) const;

    // Reads both files again.
    void Reload();

    ~GameSettings() override;

private:
    friend class BaseManager<GameSettings>;
    GameSettings();

    struct Data;
    std::unique_ptr<Data> data_;
};
