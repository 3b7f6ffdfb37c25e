/*
 * Builds tweens of a transform's position, scale and rotation from getter and setter lambdas. Each
 * helper with a full set of arguments checks the transform, then hands the lambdas, the goal and
 * the duration to a Tweens factory; simpler overloads forward to it. The lambdas hold a plain
 * pointer, so the transform is also passed as the tween's target, which ties the tween to its
 * life. Single-axis setters read the whole vector back before each write, so tweens of different
 * axes can run side by side.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Killed before any callback can be set, so no OnKill runs. A sequence refuses such a tween
// without a further warning.
TweenerPtr InertTween(const char* what) {
    Log::Warningf("[Tween] {}: no target", what);
    auto t = std::make_shared<Tweener>(nullptr, 0.0f);
    t->Kill();
    return t;
}

TweenerPtr TweenLocalMove(Transform* t, Vec3 to, float duration) {
    if (!IsAlive(t)) return InertTween("TweenLocalMove");
    return Tweens::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration, t);
}

TweenerPtr TweenLocalMoveX(Transform* t, float x, float duration) {
    if (!IsAlive(t)) return InertTween("TweenLocalMoveX");
    return Tweens::To(
        [t] { return t->localPosition().x; },
        [t](float v) {
            // Read again at each step: a start position kept in the lambda would undo a
            // TweenLocalMoveY running at the same time.
            Vec3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x, duration, t);
}

TweenerPtr TweenLocalMoveY(Transform* t, float y, float duration) {
    if (!IsAlive(t)) return InertTween("TweenLocalMoveY");
    return Tweens::To(
        [t] { return t->localPosition().y; },
        [t](float v) {
            // x and z go back as they are now, so whatever else moved them since the last step is
            // kept.
            Vec3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        y, duration, t);
}

TweenerPtr TweenMove(Transform* t, Vec3 worldTo, float duration) {
    if (!IsAlive(t)) return InertTween("TweenMove");
    return Tweens::To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, worldTo, duration, t);
}

// Holds the other two world axes as they are at each step. Under a rotated parent this can change
// more than the local x, so it may compete with a tween of another local axis.
TweenerPtr TweenMoveX(Transform* t, float worldX, float duration) {
    if (!IsAlive(t)) return InertTween("TweenMoveX");
    return Tweens::To(
        [t] { return t->position().x; },
        [t](float v) {
            Vec3 p = t->position();
            p.x = v;
            t->SetPosition(p);
        },
        worldX, duration, t);
}

TweenerPtr TweenMoveY(Transform* t, float worldY, float duration) {
    if (!IsAlive(t)) return InertTween("TweenMoveY");
    return Tweens::To(
        [t] { return t->position().y; },
        [t](float v) {
            // The world position is read at each step, so a parent moving meanwhile carries x and
            // z along while y follows the tween.
            Vec3 p = t->position();
            p.y = v;
            t->SetPosition(p);
        },
        worldY, duration, t);
}

// The Vec3 overload checks the transform, so a missing one is reported once, as "TweenScale".
TweenerPtr TweenScale(Transform* t, float uniform, float duration) {
    return TweenScale(t, Vec3{uniform, uniform, uniform}, duration);
}

// `to` is the scale to end at, not a factor: from 2 to 3 ends at 3, not 6.
TweenerPtr TweenScale(Transform* t, Vec3 to, float duration) {
    if (!IsAlive(t)) return InertTween("TweenScale");
    return Tweens::To([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration, t);
}

TweenerPtr TweenScaleX(Transform* t, float x, float duration) {
    if (!IsAlive(t)) return InertTween("TweenScaleX");
    return Tweens::To(
        [t] { return t->localScale().x; },
        [t](float v) {
            // Keeps the present y and z, so a TweenScaleY can run alongside.
            Vec3 s = t->localScale();
            s.x = v;
            t->SetLocalScale(s);
        },
        x, duration, t);
}

TweenerPtr TweenScaleY(Transform* t, float y, float duration) {
    if (!IsAlive(t)) return InertTween("TweenScaleY");
    return Tweens::To(
        [t] { return t->localScale().y; },
        [t](float v) {
            // Keeps the present x and z, the counterpart of TweenScaleX.
            Vec3 s = t->localScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        y, duration, t);
}

TweenerPtr TweenLocalRotate(Transform* t, Vec3 euler, float duration) {
    if (!IsAlive(t)) return InertTween("TweenLocalRotate");
    // ToAngles rather than To: plain numbers from 350 to 10 would turn back through 340 degrees
    // instead of on through 20.
    return Tweens::ToAngles([t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); },
                            euler, duration, t);
}

TweenerPtr TweenRotateZ(Transform* t, float z, float duration) {
    if (!IsAlive(t)) return InertTween("TweenRotateZ");
    // From 10 to 350 this turns by -20 degrees; To would turn by +340.
    return Tweens::ToAngle(
        [t] { return t->localEulerAngles().z; },
        [t](float v) {
            Vec3 e = t->localEulerAngles();
            e.z = v;
            t->SetLocalEulerAngles(e);
        },
        z, duration, t);
}

TweenerPtr TweenRotateYBy(Transform* t, float deltaDegrees, float duration) {
    if (!IsAlive(t)) return InertTween("TweenRotateYBy");
    // To rather than ToAngle, since the short way round would reduce 540 degrees to half a turn.
    // SetRelative makes the goal a change from the start: from 30, a delta of 540 ends at 570,
    // which faces the same way as 210.
    return Tweens::To(
               [t] { return t->localEulerAngles().y; },
               [t](float v) {
                   Vec3 e = t->localEulerAngles();
                   e.y = v;
                   t->SetLocalEulerAngles(e);
               },
               deltaDegrees, duration, t)
        ->SetRelative();
}

// z gets no strength, so the shake stays in the x-y plane. Unlike in the other helpers the
// duration comes first, and with a plain number for strength a swap still compiles: (t, 0.5f,
// 2.0f) shakes for half a second with strength 2.
TweenerPtr TweenShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return TweenShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenerPtr TweenShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    if (!IsAlive(t)) return InertTween("TweenShakePosition");
    return Tweens::Shake([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, duration,
                         strength, vibrato, randomness, fadeOut, t);
}

// Strength goes to z alone, a turn within the x-y plane; the Vec3 overload takes a strength for
// each axis.
TweenerPtr TweenShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return TweenShakeRotation(t, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

// Reads and writes Euler angles as plain numbers, with strength in degrees for each axis.
TweenerPtr TweenShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    if (!IsAlive(t)) return InertTween("TweenShakeRotation");
    return Tweens::Shake([t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); },
                         duration, strength, vibrato, randomness, fadeOut, t);
}

}  // namespace engine
