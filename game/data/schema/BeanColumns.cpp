#include "game/data/schema/BeanColumns.h"

#include <cctype>

namespace cfg::detail {

std::string Label(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    bool upper = false;
    for (char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

}  // namespace cfg::detail
