#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenValue;

// The tween front: making tweens and sequences, finding them again by id or
// target, and the defaults new tweens take.
//
//   auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//                ->SetEase(Ease::OutBack, 1.8f)->SetDelay(0.2f)->OnComplete([] { ... });
//   auto s = Tweens::NewSequence();
//   s->Append(TweenLocalMoveY(tr, 30, 0.3f))->AppendInterval(0.1f)->AppendCallback([] { ... });
//   Tweens::Kill("ButtonBreath42");
//
// Every tween is advanced in the engine's tween phase (after late updates,
// before rendering) of the frames after the one it was made in. Engine
// shutdown drops every tween without callbacks and restores the defaults.
class Tweens {
public:
    // Any value through a getter and a setter. With a target the tween dies
    // with it (and the setter is never called once the target is dead).
    static TweenerPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                         float duration, const Object* target = nullptr);
    static TweenerPtr To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                         float duration, const Object* target = nullptr);
    static TweenerPtr To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                         float duration, const Object* target = nullptr);
    static TweenerPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                         float duration, const Object* target = nullptr);
    // Angles in degrees, turning the short way round (per axis).
    static TweenerPtr ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                              float duration, const Object* target = nullptr);
    static TweenerPtr ToAngles(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endDegrees,
                               float duration, const Object* target = nullptr);
    // A shake around the value at its start, ending back on it. `strength` is
    // the largest offset per axis; `vibrato` the swings per second (at least
    // two in all); `randomness` (0..180 degrees) how far each swing's
    // direction strays from straight back; with `fadeOut` the swings shrink
    // to nothing. Directions lie in the x-y plane; z swings with x.
    static TweenerPtr Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                            Vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true,
                            const Object* target = nullptr);
    // A tweener over a value made elsewhere (the Tween* helpers use the above).
    static TweenerPtr Make(std::unique_ptr<TweenValue> value, float duration, const Object* target);

    static SequencePtr NewSequence();

    // Kill or complete every playing tween (top level) with this id or target
    // (see Tween::TargetMatches). Each returns how many it reached.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& id);
    static int CompleteTarget(const Object* target);
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const Object* target);
    // Active top-level tweens.
    static size_t ActiveCount();

    // The ease of new tweeners that set none (sequences start Linear).
    // OutQuad until changed.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Whether new tweens are killed when they complete; true until changed.
    static void SetDefaultAutoKill(bool autoKill);
    static bool DefaultAutoKill();

    // Drops every tween without callbacks and restores the defaults.
    static void Reset();
};

}  // namespace engine
