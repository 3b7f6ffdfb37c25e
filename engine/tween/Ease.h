#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Easing curves of a tween: how the fraction of elapsed time (0..1) maps to
// the fraction of the change applied. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; Back and Elastic pass beyond 0..1 in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Overshoot of the Back curves when none is given.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Amplitude and period of the Elastic curves when none is given (the period
// is a fraction of the duration; InOutElastic stretches it by 1.5).
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The curve's value at `t` (clamped to 0..1). `overshootOrAmplitude` is the
// overshoot of the Back curves and the amplitude of the Elastic ones; `period`
// is read by the Elastic curves only. Other curves ignore both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period = kDefaultElasticPeriod);
// The same with each curve's own defaults.
float EaseValue(Ease ease, float t);

// "OutQuad" ↔ Ease::OutQuad, for template fields and logs.
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
