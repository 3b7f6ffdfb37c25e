/*
 * Moves guide boxes in and out of the screen and runs the press-to-leave cycle of their complete
 * button. Movement goes through the box's rect transform, with distances scaled by the canvas
 * width, so the travel fits the screen. An offered introduction ties the parts together: filling
 * the texts arms the button, a press disarms it and starts the slide-out, and the end of the slide
 * destroys the box and tells the caller. Missing boxes, buttons or transforms are tolerated
 * throughout.
 */
#include "game/panels/production/GuideBoxMotion.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/production/PageLabels.h"

namespace guidebox {
namespace {
// The two shifts count screen widths, while the nudge is in canvas units.
constexpr float kInShift = 1.2f, kInSeconds = 0.4f, kInOvershoot = 1.2f;
constexpr float kNudge = 30, kNudgeSeconds = 0.05f;
constexpr float kOutShift = 1.3f, kOutSeconds = 0.2f, kOutOvershoot = 1.8f;

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
}  // namespace

engine::GameObject* Child(engine::GameObject* box, std::string_view name) {
    return box ? box->FindChild(name) : nullptr;
}

// Tries three sources in turn: the canvas's laid-out width, the screen's pixels divided by the
// canvas scale (1080 pixels at scale 1.5 give 720 units), and the default reference width when
// there is no usable canvas.
float ScreenWidth() {
    if (engine::Canvas* canvas = UIMgr::Instance()->UiCanvas()) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(canvas->transform()); rt && rt->rect().width > 0)
            return rt->rect().width;
        if (canvas->scaleFactor() > 0) return static_cast<float>(engine::Screen::width()) / canvas->scaleFactor();
    }
    return engine::Canvas::kDefaultReferenceResolution.x;
}

void SlideIn(engine::GameObject* box) {
    engine::RectTransform* rt = RectOf(box);
    if (!rt) return;
    // The box must stand at its resting place when this is called, since its current position
    // becomes the target. At a width of 1000 and a rest x of 50 it starts from -1150.
    const engine::Vec2 rest = rt->anchoredPosition();
    rt->SetAnchoredPosition(engine::Vec2{rest.x - kInShift * ScreenWidth(), rest.y});
    engine::TweenAnchorPos(rt, rest, kInSeconds)->SetEase(engine::Ease::OutBack, kInOvershoot);
}

void SlideOut(engine::GameObject* box, std::function<void()> onComplete) {
    engine::RectTransform* rt = RectOf(box);
    if (!rt) {
        if (onComplete) onComplete();
        return;
    }
    GameAudioMgr::Instance()->PlayPK();
    // A box still sliding in leaves from where it is.
    engine::Tweens::KillTarget(rt);
    const engine::Vec2 from = rt->anchoredPosition();
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto seq = engine::Tweens::NewSequence();
    // Both targets are measured from the starting point, not from each other: from x 0 at a width
    // of 1000 the box goes to 30, then to 1300.
    seq->Append(engine::TweenAnchorPos(rt, engine::Vec2{from.x + kNudge, from.y}, kNudgeSeconds)
                    ->SetEase(engine::Ease::InQuad))
        ->Append(engine::TweenAnchorPos(rt, engine::Vec2{from.x + kOutShift * ScreenWidth(), from.y}, kOutSeconds)
                     ->SetEase(engine::Ease::InBack, kOutOvershoot))
        ->SetTarget(rt)
        ->OnComplete([done] {
            if (*done) (*done)();
        });
}

void StartBreathing(engine::GameObject* button) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
        ButtonUtils::AddBreathEffect(b, 1.0f, 1.2f, 0.8f, engine::Ease::InOutSine);
}

void StopBreathing(engine::GameObject* button) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) ButtonUtils::RemoveBreathEffect(b);
}

void DisarmButton(engine::GameObject* box) {
    engine::GameObject* btnObject = Child(box, "GuideBtn");
    // The sound below plays even when the box has no button to disarm.
    if (auto* btn = btnObject ? btnObject->GetComponent<engine::Button>() : nullptr) {
        btn->onClick.RemoveAllListeners();
        btn->SetInteractable(false);
    }
    GameAudioMgr::Instance()->PlayUpgradeClick();
    StopBreathing(btnObject);
}

void OfferIntroduction(engine::GameObject* box, const std::string& title, const std::string& description,
                       const std::string& reward, std::function<void()> onGone) {
    if (!box) return;
    // The task line heads the box as its title; an introduction has no progress.
    pagelabels::SetChildText(box, "GuideTaskTmp", title);
    pagelabels::ShowChild(box, "GuideTaskTmp", !title.empty());
    pagelabels::SetChildText(box, "GuideDescribeTmp", description);
    pagelabels::SetChildText(box, "GuideRewardTmp", reward);
    for (const char* hidden : {"GuideTaskSlider", "GuideProgressTmp"}) pagelabels::ShowChild(box, hidden, false);
    engine::GameObject* btnObject = Child(box, "GuideBtn");
    auto* btn = btnObject ? btnObject->GetComponent<engine::Button>() : nullptr;
    // A box without the button keeps the texts just set, but nothing is armed and `onGone` is not
    // called.
    if (!btn) return;
    btnObject->SetActive(true);
    StartBreathing(btnObject);
    // Drops what an earlier offer attached, so one press runs one ending.
    btn->onClick.RemoveAllListeners();
    auto done = std::make_shared<std::function<void()>>(std::move(onGone));
    engine::Ref<engine::GameObject> ref(box);
    btn->onClick.AddListener(engine::Callback<>::FromFunction(
        [ref, done] {
            engine::GameObject* pressed = ref.Get();
            if (!pressed) return;
            // Disarmed at once: a second tap cannot start a second slide-out
            // whose end would destroy a box already gone.
            DisarmButton(pressed);
            SlideOut(pressed, [ref, done] {
                // The box may have been destroyed by others during the slide; `onGone` runs in
                // either case.
                if (engine::GameObject* gone = ref.Get()) engine::Destroy(gone);
                if (*done) (*done)();
            });
        },
        box));
}

}  // namespace guidebox
