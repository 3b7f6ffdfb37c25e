/*
 * Runs the life of a tween: delay, loops, completion and killing. Advance adds time and calls
 * GotoPosition, which splits the position into a loop and a local time for the subclass's Render;
 * at the end Finish runs OnComplete and may kill. A parent sequence calls GotoPosition directly
 * and does its own completing. Callbacks can call back into the tween, so Complete and Kill put
 * off work asked for during a move, and the code checks killed_ again after steps that may run
 * user code.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

std::string TweenId::ToString() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
}

// NaN stands for "not set", as any ordinary number, 0 included, could be a chosen value. Eased()
// tests for it.
Tween::Tween()
    : easeParam_(std::numeric_limits<float>::quiet_NaN()), easePeriod_(std::numeric_limits<float>::quiet_NaN()) {}

Tween::~Tween() = default;

float Tween::Duration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return LoopDuration() * static_cast<float>(loops_);
}

// Unlike Duration() this includes the delay: a delay of 1 and three loops of 2 seconds give 7 here
// and 6 there.
double Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(LoopDuration()) * loops_;
}

int Tween::CompletedLoops() const {
    double d = LoopDuration();
    double t = position_ - delay_;
    if (t <= 0) return 0;
    if (d <= 0) return started_ ? std::max(loops_, 1) : 0;
    // The small addend counts a loop as done when rounding leaves t / d just under a whole number,
    // such as 2.9999999999 for 3.
    int n = static_cast<int>(std::floor(t / d + 1e-9));
    return loops_ >= 0 ? std::min(n, loops_) : n;
}

void Tween::SetEaseImpl(Ease e, float param, float period) {
    ease_ = e;
    easeParam_ = param;
    easePeriod_ = period;
}

// Any negative count is stored as -1 (endless), and 0 plays once.
void Tween::SetLoopsImpl(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void Tween::SetTargetImpl(const Object* target) {
    if (!target) {
        targetLife_.reset();
        target_ = targetObject_ = nullptr;
        return;
    }
    targetLife_ = target->Life();
    target_ = target;
    targetObject_ = nullptr;
    // Remembers the component's game object too, so that killing by game object also finds tweens
    // bound to its components.
    if (target->IsAlive())
        if (auto* c = dynamic_cast<const Component*>(target)) targetObject_ = c->gameObject();
}

// Compares addresses without following target_, which may point to an object that is already gone.
bool Tween::TargetMatches(const Object* target) const {
    if (!target) return false;
    const void* t = target;
    return target_ == t || (targetObject_ && targetObject_ == t);
}

float Tween::Eased(float t) const {
    if (std::isnan(easeParam_)) {
        if (std::isnan(easePeriod_)) return EaseValue(ease_, t);
        return EaseValue(ease_, t, kDefaultElasticAmplitude, easePeriod_);
    }
    return EaseValue(ease_, t, easeParam_, std::isnan(easePeriod_) ? kDefaultElasticPeriod : easePeriod_);
}

// Does nothing once the target is dead. Exceptions are logged and go no further, so a failing
// callback doesn't stop the caller from finishing or killing the tween.
void Tween::Invoke(const std::function<void()>& fn, const char* what) {
    if (!fn || !TargetAlive()) return;
    // A copy: the callback may replace itself (or drop the last handle).
    auto keep = shared_from_this();
    std::function<void()> call = fn;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Errorf("[Tween] {} of tween '{}' failed: {}", what, id_.ToString(), e.what());
    } catch (...) {
        Log::Errorf("[Tween] {} of tween '{}' failed", what, id_.ToString());
    }
}

void Tween::GotoPosition(double position) {
    // Marks the move as running for Complete and Kill; the destructor takes the mark off on each
    // way out, the early returns included.
    struct Busy {
        int& n;
        explicit Busy(int& c) : n(c) { ++n; }
        ~Busy() { --n; }
    } busy(busy_);
    position_ = position;
    if (position < delay_) {
        // Waiting, or rewound into the delay by a parent sequence.
        if (started_) Render(0, 0.0);
        return;
    }
    if (!started_) {
        // Set ahead of Startup and after the delay has passed, so the startup work is done once,
        // when the tween really begins.
        started_ = true;
        if (TargetAlive()) Startup();
        if (killed_) return;
    }
    double t = position - delay_;
    double d = LoopDuration();
    if (d <= 0) {
        Render(0, 0.0);
        return;
    }
    int loop;
    double local;
    // The very end belongs to the last loop: three loops of 2 at t = 6 give loop 2 with local time
    // 2, not loop 3 at 0.
    if (loops_ >= 0 && t >= d * loops_) {
        loop = loops_ - 1;
        local = d;
    } else {
        double n = std::floor(t / d);
        // Limited while still a double, because converting a value beyond int's range is
        // undefined.
        loop = n > static_cast<double>(std::numeric_limits<int>::max() - 2) ? std::numeric_limits<int>::max() - 2
                                                                            : static_cast<int>(n);
        local = t - static_cast<double>(loop) * d;
        if (local < 0) local = 0;
    }
    Render(loop, local);
}

void Tween::Advance(double dt) {
    if (killed_ || completed_) return;
    double full = FullDuration();
    double pos = position_ + dt;
    bool done = std::isfinite(full) && pos >= full;
    if (done) pos = full;
    // Nothing more to play for a zero-length tween with endless loops.
    if (!std::isfinite(full) && LoopDuration() <= 0) done = true, loops_ = 1;
    GotoPosition(pos);
    if (killed_) return;
    // Carries out what callbacks asked for during the move, now that busy_ has dropped. A kill
    // wins over a complete, as Kill(true) completes first anyway.
    if (pendingComplete_ || pendingKill_) {
        bool kill = pendingKill_;
        pendingComplete_ = pendingKill_ = false;
        if (kill) Kill(true);
        else Complete();
        return;
    }
    if (done) Finish();
}

void Tween::Finish() {
    // Set before the callback, so a Complete() from inside OnComplete returns at once.
    completed_ = true;
    auto keep = shared_from_this();
    Invoke(onComplete_, "OnComplete");
    if (killed_) return;
    if (autoKill_) Kill();
}

// Has no effect on a tween inside a sequence or on an endless one, which has no end to go to.
void Tween::Complete() {
    if (killed_ || completed_ || parent_) return;
    double full = FullDuration();
    if (!std::isfinite(full)) return;
    if (busy_) {
        // Asked from a callback while the tween moves: finish that move first.
        pendingComplete_ = true;
        return;
    }
    auto keep = shared_from_this();
    GotoPosition(full);
    if (killed_) return;
    Finish();
}

void Tween::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete && !completed_ && std::isfinite(FullDuration())) {
        if (busy_) {
            pendingKill_ = true;
            return;
        }
        Complete();
        // Complete() may already have killed the tween through autoKill_; going on would run
        // OnKill a second time.
        if (killed_) return;
    }
    auto keep = shared_from_this();
    // Flagged before OnKill, so a Kill() from inside it returns at once. The callbacks are
    // released last because OnKill is one of them.
    MarkKilled();
    Invoke(onKill_, "OnKill");
    ReleaseCallbacks();
}

// Ends the tween without running OnKill, and unlike Kill() also works on one that has a parent.
void Tween::Drop() {
    if (killed_) return;
    MarkKilled();
    ReleaseCallbacks();
}

void Tween::ReleaseCallbacks() {
    // A callback holding a handle to its own tween would otherwise keep it alive forever.
    onComplete_ = nullptr;
    onKill_ = nullptr;
}

void Tween::MarkKilled() { killed_ = true; }

// started_ stays as it is, so a replay doesn't call Startup again.
void Tween::ResetPlayback() {
    position_ = 0;
    completed_ = false;
}

}  // namespace engine
