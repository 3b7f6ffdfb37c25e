/*
 * Spawns four icons from a template on the UpperTop layer and sends each, by its own tween
 * sequence, to a target that SingletonAwake found or made. An icon scatters, pauses and flies;
 * then a second sequence fades and shrinks it and finally destroys it. A burst is skipped when the
 * layer, target or template is missing.
 */
#include "game/panels/common/RewardFlyAnimation.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/UIMgr.h"

void RewardFlyAnimation::SingletonAwake() {
    if (engine::Transform* layer = UIMgr::Instance()->GetLayerFather(E_UILayer::UpperTop))
        upperTopLayer = engine::Ref<engine::Transform>(layer);
    diamondPrefab = engine::Resources::Load<engine::TemplateAsset>("Prefabs/DiamondPrefab");
    // The top bar's diamond counter (our panels keep their template's name).
    engine::GameObject* target = engine::GameObject::Find("TopResource/Diamond");
    // Without a counter in the scene, an empty object 100 left of and 50 below the layer's top
    // right corner serves as the target. Only this one is kept in createdTarget, so OnDestroy
    // leaves a found counter alone.
    if (!target && upperTopLayer) {
        target = engine::GameObject::Create("DiamondTarget");
        auto* rt = target->ReplaceTransform<engine::RectTransform>();
        target->SetParent(upperTopLayer->gameObject(), false);
        rt->SetAnchorMin(engine::Vec2{1, 1});
        rt->SetAnchorMax(engine::Vec2{1, 1});
        rt->SetAnchoredPosition(engine::Vec2{-100, -50});
        createdTarget = engine::Ref<engine::GameObject>(target);
    }
    if (target) diamondTarget = engine::Ref<engine::Transform>(target->transform());
}

void RewardFlyAnimation::PlayRewardAnimation(engine::Vec3 start, int /*count*/) {
    engine::Transform* layer = upperTopLayer.Get();
    engine::Transform* target = diamondTarget.Get();
    if (!layer || !target || !diamondPrefab) return;
    // Read once per burst: a counter that moves afterwards does not bend the flights.
    const engine::Vec3 end = target->position();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* icon = diamondPrefab->Instantiate(layer->gameObject());
        if (!icon) return;
        engine::Transform* t = icon->transform();
        t->SetPosition(start);
        t->SetLocalScale(engine::Vec3{1, 1, 1});
        if (auto* img = icon->GetComponent<engine::Image>()) img->SetColor(engine::Color(1, 1, 1, 1));
        // Converted to radians for cos and sin: 90° and a distance of 20 put the scatter point 20
        // above the start.
        const float angle = engine::Random::Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
        const float distance = engine::Random::Range(10.0f, 30.0f);
        const engine::Vec3 scatter{start.x + std::cos(angle) * distance, start.y + std::sin(angle) * distance, start.z};
        // The callbacks run later, when the icon may already be destroyed, so they ask this Ref
        // first.
        engine::Ref<engine::GameObject> alive(icon);
        auto seq = engine::Tweens::NewSequence();
        // Delays of 0, 0.05, 0.1 and 0.15 s string the icons out. Each then takes 0.3 + 0.1 + 0.6
        // = 1 s to land and 0.2 s to fade, so the last is gone about 1.35 s after the call.
        seq->SetDelay(static_cast<float>(i) * 0.05f)
            ->Append(engine::TweenMove(t, scatter, 0.3f)->SetEase(engine::Ease::OutQuad))
            ->AppendInterval(0.1f)
            ->Append(engine::TweenMove(t, end, 0.6f)->SetEase(engine::Ease::InQuad))
            ->SetTarget(icon)
            ->OnComplete([alive] {
                engine::GameObject* go = alive.Get();
                if (!go) return;
                auto* group = go->GetComponent<engine::CanvasGroup>();
                if (!group) group = go->AddComponent<engine::CanvasGroup>();
                auto fade = engine::Tweens::NewSequence();
                fade->Append(engine::TweenFade(group, 0, 0.2f))
                    ->Join(engine::TweenScale(go->transform(), 0.6f, 0.2f))
                    ->SetTarget(go)
                    ->OnComplete([alive] {
                        if (engine::GameObject* g = alive.Get()) engine::Destroy(g);
                    });
            });
    }
}

void RewardFlyAnimation::OnDestroy() {
    if (engine::GameObject* made = createdTarget.Get()) engine::Destroy(made);
}
