/*
 * Fills three small beans from JSON and prints them, with one static column list per bean serving
 * both jobs: the constructor passes it to ReadColumns and ToString passes it to FormatColumns. The
 * beans have the same shape, a string and a number, yet stay separate types with their own ids.
 */
#include "game/data/schema/SmallBeans.h"

#include "game/data/schema/BeanColumns.h"

namespace cfg {

std::span<const detail::Column<Diamond>> Diamond::Columns() {
    // Static storage keeps the returned span valid after the call; a plain local array would leave
    // it dangling. The array is built once, on the first call.
    static const detail::Column<Diamond> columns[] = {
        {"name", &Diamond::Name},
        {"num", &Diamond::Num},
    };
    return columns;
}

Diamond::Diamond(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Diamond> Diamond::DeserializeDiamond(const JsonNode& node) { return std::make_shared<Diamond>(node); }

std::string Diamond::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Gold>> Gold::Columns() {
    static const detail::Column<Gold> columns[] = {
        {"name", &Gold::Name},
        {"num", &Gold::Num},
    };
    return columns;
}

Gold::Gold(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Gold> Gold::DeserializeGold(const JsonNode& node) { return std::make_shared<Gold>(node); }

std::string Gold::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Time>> Time::Columns() {
    static const detail::Column<Time> columns[] = {
        {"name", &Time::Name},
        {"num", &Time::Num},
    };
    return columns;
}

Time::Time(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Time> Time::DeserializeTime(const JsonNode& node) { return std::make_shared<Time>(node); }

std::string Time::ToString() const { return detail::FormatColumns(*this, Columns()); }

}  // namespace cfg
