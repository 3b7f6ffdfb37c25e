#include "game/panels/production/PageNumbers.h"

#include <cmath>
#include <cstdint>

#include "game/panels/common/FormatNumData.h"

namespace pagenumbers {

std::string Amount(double value) {
    if (!std::isfinite(value)) value = 0;
    return FormatNumData::Instance()->FormatNumber(value);
}

std::string Stock(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    return FormatNumData::Instance()->FormatNumber(value);
}

std::string Count(long long value) { return FormatNumData::Instance()->FormatNumber(static_cast<int64_t>(value)); }

}  // namespace pagenumbers
