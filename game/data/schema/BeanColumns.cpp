/*
 * Builds the labels for a bean's text form and logs float columns that had to be held at the float
 * range.
 */
#include "game/data/schema/BeanColumns.h"

#include <cctype>

#include "engine/core/Log.h"
#include "game/framework/util/TextFormat.h"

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
        // The cast keeps a negative char from reaching toupper, where it would be undefined;
        // "a__b" gives "aB".
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

void ReportClampedFloat(const char* key, double value, float keptAs) {
    engine::Log::Errorf("[Tables] 列 {} 的float值 {} 超出范围，已读为 {}", key, textformat::DefaultText(value),
                        textformat::DefaultText(keptAs));
}

}  // namespace cfg::detail
