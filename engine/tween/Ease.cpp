/*
 * Turns the elapsed fraction of a tween into the eased fraction, and curves into names and back.
 * The public functions settle the two ends and missing settings, then one switch computes the rest
 * in double. Bounce and Elastic curves are flipped and halved forms of two helpers, so a change to
 * a helper reaches its In, Out and InOut curves. Both name lookups read one table, so a new curve
 * needs a case in the switch and a row there.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness, each shifted to its middle and lifted so that neighbours
// meet. Since n = d * d, the first reaches 1 at t = 1/d, and the second starts there at 0.25 +
// 0.75 = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// A decaying sine; `u` runs from 0 (the wave's loud end) upwards.
double ElasticWave(double u, double amplitude, double period) {
    double a = amplitude, s;
    // asin(1 / a) needs a >= 1, so a smaller amplitude is raised to 1; a quarter period is what
    // the other branch gives for 1. Either way the wave is -1 at u = 0, which OutElastic lifts to
    // 0.
    if (a < 1) {
        a = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / a);
    }
    return a * std::pow(2.0, -10 * u) * std::sin((u - s) * (2 * kPi) / period);
}

double Evaluate(Ease ease, double t, double k, double period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        // Negative while t < k / (k + 1), about 0.63 for the default overshoot; at t = 1 it is (k
        // + 1) - k = 1.
        case Ease::InBack: return (k + 1) * t * t * t - k * t * t;
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (k + 1) * u * u * u + k * u * u;
        }
        case Ease::InOutBack: {
            double c = k * 1.525;
            if (t < 0.5) return (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2;
            return (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic: return -ElasticWave(1 - t, k, period);
        case Ease::OutElastic: return ElasticWave(t, k, period) + 1;
        case Ease::InOutElastic: {
            // Both halves give 0.5 at t = 0.5, where the wave is at its loud end.
            double p = period * 1.5;
            if (t < 0.5) return -ElasticWave(1 - 2 * t, k, p) / 2;
            return ElasticWave(2 * t - 1, k, p) / 2 + 1;
        }
    }
    return t;
}

struct Named {
    Ease ease;
    const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
};
}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are exact whatever the curve, so a finished tween lands on its
    // end value and a restarted one on its start value.
    if (!(t > 0)) return 0.0f;
    if (t >= 1) return 1.0f;
    // The wave divides by the period; written this way the test catches NaN as well as zero and
    // negatives.
    if (!(period > 0)) period = kDefaultElasticPeriod;
    return static_cast<float>(Evaluate(ease, t, overshootOrAmplitude, period));
}

float EaseValue(Ease ease, float t) {
    bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return EaseValue(ease, t, elastic ? kDefaultElasticAmplitude : kDefaultBackOvershoot, kDefaultElasticPeriod);
}

const char* EaseName(Ease ease) {
    for (auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

// The match is exact, case included: "outQuad" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (auto& n : kNames)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

}  // namespace engine
