#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;

// Tweens of UI elements, bound to the element they animate (they die with
// it). A null element gives an inert tween (already killed) and a warning.

// The anchored position of a rect transform, both axes or one.
TweenerPtr TweenAnchorPos(RectTransform* rt, Vec2 to, float duration);
TweenerPtr TweenAnchorPosX(RectTransform* rt, float x, float duration);
TweenerPtr TweenAnchorPosY(RectTransform* rt, float y, float duration);

// The alpha of a canvas group, or of a graphic's own colour (images, text).
TweenerPtr TweenFade(CanvasGroup* group, float alpha, float duration);
TweenerPtr TweenFade(Graphic* graphic, float alpha, float duration);
// A graphic's whole colour, alpha included.
TweenerPtr TweenColor(Graphic* graphic, Color to, float duration);

}  // namespace engine
