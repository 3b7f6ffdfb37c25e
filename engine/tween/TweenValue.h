#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a tweener animates: reads its start when the tween starts and writes
// the value for an eased fraction. Made by Tweens and the Tween* helpers.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void Startup() = 0;
    // `eased`: the eased fraction of the loop (may pass beyond 0..1);
    // `increments`: completed loops of an Incremental tween.
    virtual void Apply(float eased, int increments) = 0;
    virtual void SetRelative(bool relative) { (void)relative; }
};

namespace tweenmath {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float k) { return a * k; }
inline Vec2 Mul(Vec2 a, float k) { return a * k; }
inline Vec3 Mul(Vec3 a, float k) { return a * k; }
inline Color Mul(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// The angle equal to `from` (mod 360) that lies within 180° of `to`, so that
// turning from it to `to` takes the short way round.
inline float ShortestStart(float from, float to) {
    float d = std::remainder(to - from, 360.0f);
    return to - d;
}
inline Vec3 ShortestStart(Vec3 from, Vec3 to) {
    return {ShortestStart(from.x, to.x), ShortestStart(from.y, to.y), ShortestStart(from.z, to.z)};
}
inline Vec2 ShortestStart(Vec2 from, Vec2 to) { return {ShortestStart(from.x, to.x), ShortestStart(from.y, to.y)}; }
inline Color ShortestStart(Color from, Color) { return from; }
}  // namespace tweenmath

// A value read and written through a getter and a setter, from its start
// (read at startup) to an end value (or by a change, when relative).
template <class T>
class ValueTween final : public TweenValue {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, bool angles = false)
        : get_(std::move(get)), set_(std::move(set)), given_(end), angles_(angles) {}

    void Startup() override {
        start_ = get_ ? get_() : T{};
        end_ = relative_ ? tweenmath::Add(start_, given_) : given_;
        if (angles_ && !relative_) start_ = tweenmath::ShortestStart(start_, end_);
        change_ = tweenmath::Sub(end_, start_);
    }
    void Apply(float eased, int increments) override {
        if (!set_) return;
        T base = increments ? tweenmath::Add(start_, tweenmath::Mul(change_, static_cast<float>(increments))) : start_;
        // Exact end points: a finished tween sits exactly on its end value.
        if (eased == 1.0f) set_(tweenmath::Add(base, change_));
        else if (eased == 0.0f) set_(base);
        else set_(tweenmath::Add(base, tweenmath::Mul(change_, eased)));
    }
    void SetRelative(bool relative) override { relative_ = relative; }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_{};
    T start_{}, end_{}, change_{};
    bool relative_ = false;
    bool angles_ = false;
};

// A shake: a path through random offsets around the start value that ends
// back on it. The offsets are drawn when the tween is made.
class ShakeTween final : public TweenValue {
public:
    ShakeTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> offsets)
        : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {}

    void Startup() override { origin_ = get_ ? get_() : Vec3{}; }
    void Apply(float eased, int) override {
        if (!set_) return;
        // Points: the origin, each offset, the origin again.
        size_t segments = offsets_.size() + 1;
        float t = eased < 0 ? 0.0f : (eased > 1 ? 1.0f : eased);
        if (t >= 1.0f || offsets_.empty()) {
            set_(origin_);
            return;
        }
        float f = t * static_cast<float>(segments);
        size_t i = static_cast<size_t>(f);
        if (i >= segments) i = segments - 1;
        float u = f - static_cast<float>(i);
        Vec3 a = i == 0 ? Vec3{} : offsets_[i - 1];
        Vec3 b = i + 1 < segments ? offsets_[i] : Vec3{};
        set_(origin_ + a + (b - a) * u);
    }

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    std::vector<Vec3> offsets_;
    Vec3 origin_{};
};

}  // namespace engine
