/*
 * Builds tweens for UI elements out of a getter and a setter on the element. The closures hold a
 * plain pointer, so each helper also passes the element as the tween's target: once it dies the
 * tween is dropped and the pointer is no longer used. An element that is already dead gets an
 * inert tween instead, so callers can still chain settings on the result.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenerPtr TweenAnchorPos(RectTransform* rt, Vec2 to, float duration) {
    if (!IsAlive(rt)) return InertTween("TweenAnchorPos");
    return Tweens::To([rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to,
                      duration, rt);
}

TweenerPtr TweenAnchorPosX(RectTransform* rt, float x, float duration) {
    if (!IsAlive(rt)) return InertTween("TweenAnchorPosX");
    // The setter reads y afresh on every write, so an x tween and a y tween can run on the same
    // element without undoing each other.
    return Tweens::To(
        [rt] { return rt->anchoredPosition().x; },
        [rt](float v) { rt->SetAnchoredPosition({v, rt->anchoredPosition().y}); }, x, duration, rt);
}

TweenerPtr TweenAnchorPosY(RectTransform* rt, float y, float duration) {
    if (!IsAlive(rt)) return InertTween("TweenAnchorPosY");
    return Tweens::To(
        [rt] { return rt->anchoredPosition().y; },
        [rt](float v) { rt->SetAnchoredPosition({rt->anchoredPosition().x, v}); }, y, duration, rt);
}

TweenerPtr TweenFade(CanvasGroup* group, float alpha, float duration) {
    if (!IsAlive(group)) return InertTween("TweenFade");
    return Tweens::To([group] { return group->alpha(); }, [group](float v) { group->SetAlpha(v); }, alpha, duration,
                      group);
}

TweenerPtr TweenFade(Graphic* graphic, float alpha, float duration) {
    if (!IsAlive(graphic)) return InertTween("TweenFade");
    return Tweens::To([graphic] { return graphic->alpha(); }, [graphic](float v) { graphic->SetAlpha(v); }, alpha,
                      duration, graphic);
}

TweenerPtr TweenColor(Graphic* graphic, Color to, float duration) {
    if (!IsAlive(graphic)) return InertTween("TweenColor");
    // Writes all four channels, so a fade running on the same graphic competes for alpha and the
    // later write in a frame wins.
    return Tweens::To([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, to,
                      duration, graphic);
}

}  // namespace engine
