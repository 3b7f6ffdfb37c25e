#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

// Tweens of a transform's placement, bound to the transform (they die with
// it). A null transform gives an inert tween (already killed) and a warning.
// Positions are local unless the name says otherwise; angles in degrees.

TweenerPtr TweenLocalMove(Transform* t, Vec3 to, float duration);
TweenerPtr TweenLocalMoveX(Transform* t, float x, float duration);
TweenerPtr TweenLocalMoveY(Transform* t, float y, float duration);
// World position, through the parent chain.
TweenerPtr TweenMove(Transform* t, Vec3 worldTo, float duration);
TweenerPtr TweenMoveX(Transform* t, float worldX, float duration);
TweenerPtr TweenMoveY(Transform* t, float worldY, float duration);

// Local scale: uniform (all three axes) or per axis.
TweenerPtr TweenScale(Transform* t, float uniform, float duration);
TweenerPtr TweenScale(Transform* t, Vec3 to, float duration);
TweenerPtr TweenScaleX(Transform* t, float x, float duration);
TweenerPtr TweenScaleY(Transform* t, float y, float duration);

// Local rotation to the given angles, each axis the short way round.
TweenerPtr TweenLocalRotate(Transform* t, Vec3 euler, float duration);
// About z to an angle, the short way round (350° → 10° turns by +20°).
TweenerPtr TweenRotateZ(Transform* t, float z, float duration);
// About y by a change, beyond a full turn if asked (540° is one and a half turns).
TweenerPtr TweenRotateYBy(Transform* t, float deltaDegrees, float duration);

// Shakes of the local position (strength in units, in the x-y plane) and of
// the local rotation (strength in degrees about z); see Tweens::Shake for
// vibrato, randomness and fade-out. Both end exactly where they started.
TweenerPtr TweenShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
TweenerPtr TweenShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
TweenerPtr TweenShakeRotation(Transform* t, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
TweenerPtr TweenShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

// A tween that is already killed: what the helpers give for a missing target,
// so that a chain of settings on it is harmless.
TweenerPtr InertTween(const char* what);

}  // namespace engine
