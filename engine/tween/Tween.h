#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween with several loops runs each loop after the first:
// Restart from the start values, Yoyo back and forth (every second loop runs
// backwards), Incremental from where the previous loop ended (the change is
// added again each loop). A sequence treats Incremental as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

// The id a tween is given for killing or completing it later: a string or an
// integer. Ids of different kinds never match ("5" is not 5).
class TweenId {
public:
    TweenId() = default;
    TweenId(std::string s) : v_(std::move(s)) {}
    TweenId(const char* s) : v_(std::string(s ? s : "")) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    TweenId(I v) : v_(static_cast<int64_t>(v)) {}

    bool IsSet() const { return v_.index() != 0; }
    bool operator==(const TweenId& o) const = default;
    std::string ToString() const;

private:
    std::variant<std::monostate, int64_t, std::string> v_;
};

class Sequence;
class TweenManager;

// What every tween has: timing (delay, one loop's duration, loops), easing,
// an optional id and target, completion and kill callbacks.
//
// A tween is made through Tweens (or the Tween* helpers for transforms and UI
// elements) and starts playing at once: it is advanced in the tween phase of
// every frame after the one it was made in, by the scaled frame time (or the
// unscaled one after SetUpdate(true)). Its start values are read when its
// delay is over. At its end it runs OnComplete and, with auto-kill (the
// default), is killed, which runs OnKill. Killing runs OnKill once, however
// often and from wherever it is asked for (its own callbacks included).
//
// A tween bound to a target (an engine object) dies with it: once the target
// is dead the tween is dropped without running any callback and never
// touches the target again.
//
// A tween placed in a sequence belongs to the sequence: its own Kill and
// Complete do nothing and only the sequence is advanced.
//
// Handles are shared pointers; a handle to a killed tween stays valid and
// reads IsActive() false, so game code can keep "the running tween or none".
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Not killed yet (a finished tween without auto-kill stays active).
    bool IsActive() const { return !killed_; }
    // Reached its end (only tweens with a finite number of loops do).
    bool IsComplete() const { return completed_; }
    // Active and not yet at its end.
    bool IsPlaying() const { return !killed_ && !completed_; }
    bool IsNested() const { return parent_ != nullptr; }

    // One loop's length in seconds, the delay excluded.
    virtual float LoopDuration() const = 0;
    // All loops (infinity for endless loops), the delay excluded.
    float Duration() const;
    float Delay() const { return static_cast<float>(delay_); }
    // Seconds played since it started, its delay included.
    float Elapsed() const { return static_cast<float>(position_); }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool IsUnscaled() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }
    const TweenId& id() const { return id_; }
    // Loops played to their end so far.
    int CompletedLoops() const;
    // Whether the target (when it has one) is still alive.
    bool TargetAlive() const { return !targetLife_ || targetLife_->alive; }
    bool HasTarget() const { return targetLife_ != nullptr; }
    // True when `target` is this tween's target, the object its target
    // component sits on, or (for a sequence) the target of a tween inside it.
    virtual bool TargetMatches(const Object* target) const;

    // Stops the tween where it is (or first jumps to its end with
    // `complete`, running OnComplete) and runs OnKill.
    void Kill(bool complete = false);
    // Jumps to the end, setting the end values and running OnComplete (then
    // auto-kill). Tweens with endless loops have no end: nothing happens.
    void Complete();

protected:
    Tween();

    void SetEaseImpl(Ease e, float param, float period);
    void SetLoopsImpl(int loops, LoopType type);
    void SetTargetImpl(const Object* target);
    // The curve's value for the tween's ease settings.
    float Eased(float t) const;

    // Reads the start values (once, when the delay is over).
    virtual void Startup() = 0;
    // Shows loop `loop` at `local` seconds into it.
    virtual void Render(int loop, double local) = 0;
    // A parent sequence restarts: play again from the start, keeping the
    // start values read the first time.
    virtual void ResetPlayback();
    virtual void MarkKilled();
    // Forgets the callbacks once dead.
    virtual void ReleaseCallbacks();

    // Moves to `position` seconds after the start (delay included).
    void GotoPosition(double position);
    // Delay plus all loops; infinity for endless loops.
    double FullDuration() const;
    // Runs a callback unless the target died; an exception is logged.
    void Invoke(const std::function<void()>& fn, const char* what);

    // Kills without any callback (a dead target, engine shutdown).
    void Drop();

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    // Top level: one frame's worth of time.
    void Advance(double dt);
    void Finish();

protected:
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    float easeParam_;   // NaN: the curve's default
    float easePeriod_;  // NaN: the curve's default
    bool unscaled_ = false;
    bool autoKill_ = true;
    TweenId id_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;

    std::shared_ptr<LifeToken> targetLife_;
    const void* target_ = nullptr;        // identity only, never dereferenced
    const void* targetObject_ = nullptr;  // the game object of a component target

    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    Sequence* parent_ = nullptr;
    int64_t createdFrame_ = 0;
    int busy_ = 0;                 // inside GotoPosition
    bool pendingComplete_ = false;  // Complete asked for from one of its own callbacks
    bool pendingKill_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// The chainable settings, returning the tween's own kind so that a chain
// ends in a handle of the right type:
//   auto t = TweenAnchorPosY(rt, y + 15, 0.8f)->SetEase(Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
template <class Self>
class TweenOptions : public Tween {
public:
    using Ptr = std::shared_ptr<Self>;

    Ptr SetEase(Ease e) { return SetEaseImpl(e, kUnset, kUnset), Me(); }
    // Back curves: overshoot; Elastic curves: amplitude.
    Ptr SetEase(Ease e, float overshootOrAmplitude) { return SetEaseImpl(e, overshootOrAmplitude, kUnset), Me(); }
    Ptr SetEase(Ease e, float amplitude, float period) { return SetEaseImpl(e, amplitude, period), Me(); }
    // `loops` −1 loops forever; 0 counts as 1.
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart) { return SetLoopsImpl(loops, type), Me(); }
    // Seconds to wait before the first loop (once, not per loop).
    Ptr SetDelay(float seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return Me();
    }
    // true: advanced by unscaled time, so it plays on while the time scale is 0.
    Ptr SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return Me();
    }
    Ptr SetId(TweenId id) {
        id_ = std::move(id);
        return Me();
    }
    // Binds the tween's life to an engine object (the helpers bind to the
    // transform or element they animate).
    Ptr SetTarget(const Object* target) { return SetTargetImpl(target), Me(); }
    Ptr SetAutoKill(bool autoKill) {
        autoKill_ = autoKill;
        return Me();
    }
    Ptr OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return Me();
    }
    Ptr OnKill(std::function<void()> fn) {
        onKill_ = std::move(fn);
        return Me();
    }

protected:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    Ptr Me() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

}  // namespace engine
