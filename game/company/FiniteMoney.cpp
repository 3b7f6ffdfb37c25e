/*
 * Both entry points go through one template that takes its limits from the target type, so the
 * float version already cuts at about 3.4e38 while the double version changes just infinities and
 * NaN.
 */
#include "game/company/FiniteMoney.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/framework/SingletonRegistry.h"

namespace {

std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

void LogOnce(const char* what, double value) {
    std::set<std::string>& logged = Logged();
    // Tests start every case without history.
    if (logged.empty()) SingletonRegistry::Add([] { Logged().clear(); });
    if (!logged.insert(what).second) return;
    engine::Log::Warning(std::string(what) + " 超出数值范围 (" + std::to_string(value) + ")，已限制为最大有限值");
}

template <class T>
T Clamp(double value, const char* what) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<T>::max());
    // This test comes first because every comparison with NaN is false: a NaN would pass both
    // limits below and come out unchanged.
    if (std::isnan(value)) {
        LogOnce(what, value);
        return T(0);
    }
    if (value > kMax) {
        LogOnce(what, value);
        return std::numeric_limits<T>::max();
    }
    if (value < -kMax) {
        LogOnce(what, value);
        return std::numeric_limits<T>::lowest();
    }
    // Here the value lies within the range of T, so narrowing to float can lose digits but cannot
    // overflow.
    return static_cast<T>(value);
}

}  // namespace

double KeepFinite(double value, const char* what) { return Clamp<double>(value, what); }

float KeepFiniteFloat(double value, const char* what) { return Clamp<float>(value, what); }
