#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BaseManager.h"

// The settings the game leaves to its builders (network-clock sites, service
// identifiers, links, fonts, ...). They come from the shipped file
// "settings.json" in the package asset folder; a file of the same name in the
// private data folder overrides it key by key: a group of the user's file
// ("ads": { "appId": ... }) replaces only the keys it names, and the others
// keep their shipped values (a list is one value and is replaced whole).
// Both are JSON objects; a key may name a nested value with dots
// ("sdk.clientId").
//
// Both files follow the reading rules of every other JSON file of the game:
// only a regular file is read, nesting is limited, and a file that breaks a
// rule counts as empty (with a warning). A value that is there but unusable
// (the wrong kind, a number outside the range the caller asks for, a number
// too large for a double such as 1e400) gives the shipped value of that key,
// or else the caller's default, with a warning.
class GameSettings : public BaseManager<GameSettings> {
public:
    static constexpr const char* kFileName = "settings.json";

    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    // A string that is not empty.
    std::string GetNonEmptyString(std::string_view key, const std::string& fallback) const;
    // A list of strings; non-string elements are skipped; empty when absent.
    std::vector<std::string> GetStringList(std::string_view key) const;
    // A finite number.
    double GetNumber(std::string_view key, double fallback = 0) const;
    // A finite number from `min` to `max`.
    double GetNumber(std::string_view key, double fallback, double min, double max) const;
    // A whole number from `min` to `max`.
    int32_t GetInt(std::string_view key, int32_t fallback, int32_t min, int32_t max) const;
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
