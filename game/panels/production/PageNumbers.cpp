#include "game/panels/production/PageNumbers.h"

#include <cstdint>

#include "game/framework/util/FormatNumData.h"

namespace pagenumbers {

// The number display already shows a value that is not finite as 0.
std::string Amount(double value) { return FormatNumData::Instance()->FormatNumber(value); }

std::string Stock(double value) { return Amount(value < 0 ? 0 : value); }

std::string Count(long long value) { return FormatNumData::Instance()->FormatNumber(static_cast<int64_t>(value)); }

}  // namespace pagenumbers
