/*
 * Plays a particle burst where the player taps, reusing a small set of burst objects. Awake
 * settles which instance is the live one, Start creates the root and loads the template, and
 * Update ignores taps until that load has filled the pool. A tap goes through PlayAt, which takes
 * a burst, places and plays it and schedules its return. A burst moves from effectPool to
 * activeEffects and back, and its ticket tells whether a scheduled return still applies to it.
 */
#include "game/panels/common/TouchEffectManager.h"

#include <algorithm>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/UIMgr.h"

namespace {
float Now() { return static_cast<float>(engine::Time::TotalTime()); }

// The callback is taken by value, so the routine owns it for the whole wait.
engine::Routine ReturnAfter(TouchEffectManager* /*host*/, float seconds, std::function<void()> done) {
    co_await engine::WaitSeconds(seconds);
    done();
}
}  // namespace

void TouchEffectManager::Awake() {
    if (TouchEffectManager* live = instance.Get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<TouchEffectManager>(this);
    // Lets a tap at time 0 through, since a full interval then seems to have passed.
    lastClickTime = -MIN_CLICK_INTERVAL;
    effectPool.clear();
    activeEffects.clear();
}

void TouchEffectManager::Start() {
    // Keeps a duplicate that Awake has marked for destruction from building a second root and
    // pool.
    if (!instance.SameAs(this)) return;
    engine::Transform* layer = UIMgr::Instance()->GetLayerFather(E_UILayer::UpMostTop);
    auto* root = engine::GameObject::Create("EffectRoot");
    root->ReplaceTransform<engine::RectTransform>();
    if (layer) root->SetParent(layer->gameObject(), false);
    root->transform()->SetLocalPosition(engine::Vec3{0, 0, 0});
    root->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
    effectRoot = engine::Ref<engine::Transform>(root->transform());
    engine::Ref<TouchEffectManager> self(this);
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", "UIEffect1", [self](std::shared_ptr<engine::TemplateAsset> prefab) {
            TouchEffectManager* me = self.Get();
            // The load may finish after this object or its root is gone, hence the reference
            // rather than a bare pointer.
            if (!me || !prefab || !me->effectRoot) return;
            me->effectPrefab = std::move(prefab);
            for (int i = 0; i < POOL_SIZE; ++i)
                if (engine::GameObject* burst = me->MakeBurst()) me->effectPool.emplace_back(burst);
            me->isInitialized = true;
        });
}

engine::GameObject* TouchEffectManager::MakeBurst() {
    if (!effectPrefab || !effectRoot) return nullptr;
    engine::GameObject* burst = effectPrefab->Instantiate(effectRoot->gameObject());
    if (burst) burst->SetActive(false);
    return burst;
}

// Tries the pool first, skipping bursts destroyed meanwhile, then the oldest active burst, and
// makes a new one only when neither has any left.
engine::GameObject* TouchEffectManager::TakeBurst() {
    while (!effectPool.empty()) {
        engine::GameObject* b = effectPool.front().Get();
        effectPool.pop_front();
        if (b) return b;
    }
    // Dead entries go first, so the front one is both the oldest and certain to exist.
    std::erase_if(activeEffects, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (!activeEffects.empty()) {
        engine::GameObject* oldest = activeEffects.front().Get();
        activeEffects.erase(activeEffects.begin());
        oldest->SetActive(false);
        return oldest;
    }
    return MakeBurst();
}

void TouchEffectManager::Update() {
    if (!isInitialized) return;
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const float now = Now();
    if (now - lastClickTime < MIN_CLICK_INTERVAL) return;
    // Set only when a tap is accepted, so ignored taps don't extend the wait: of taps at 0, 0.06
    // and 0.12 s, the first and third make bursts.
    lastClickTime = now;
    PlayAt(engine::Input::MousePosition());
}

void TouchEffectManager::PlayAt(engine::Vec2 p) {
    engine::GameObject* burst = TakeBurst();
    if (!burst) return;
    engine::Canvas* canvas = UIMgr::Instance()->UiCanvas();
    const float f = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Turns screen pixels into canvas units measured from the centre. On a 1080 × 1920 screen with
    // scale 0.5, a tap at (810, 960) lands at (540, 0).
    burst->transform()->SetLocalPosition(engine::Vec3{(p.x - w / 2) / f, (p.y - h / 2) / f, 0});
    burst->SetActive(true);
    auto* particles = burst->GetComponent<engine::ParticleEmitter>();
    if (!particles) return;  // stays active, never scheduled
    particles->Play();
    const uint64_t ticket = nextTicket++;
    // Leaves at most one ticket per burst and drops those of destroyed bursts.
    std::erase_if(returnTickets, [burst](const auto& t) { return !t.first || t.first.Get() == burst; });
    returnTickets.emplace_back(engine::Ref<engine::GameObject>(burst), ticket);
    activeEffects.emplace_back(burst);
    engine::Ref<TouchEffectManager> self(this);
    engine::Ref<engine::GameObject> which(burst);
    std::function<void()> done = [self, which, ticket] {
        TouchEffectManager* me = self.Get();
        engine::GameObject* b = which.Get();
        if (!me || !b) return;
        // A burst taken over since has a newer return: this one is stale.
        auto it = std::find_if(me->returnTickets.begin(), me->returnTickets.end(),
                               [b](const auto& t) { return t.first.Get() == b; });
        // If a burst played with ticket 3 is taken over with ticket 8, the first wait ends, finds
        // 8 and leaves the burst playing.
        if (it == me->returnTickets.end() || it->second != ticket) return;
        me->returnTickets.erase(it);
        me->ReturnBurst(b);
    };
    engine::StartRoutine(this, ReturnAfter(this, particles->totalDuration(), std::move(done)));
}

void TouchEffectManager::ReturnBurst(engine::GameObject* burst) {
    burst->SetActive(false);
    std::erase_if(activeEffects, [burst](const engine::Ref<engine::GameObject>& r) { return r.Get() == burst; });
    effectPool.emplace_back(burst);
}

void TouchEffectManager::OnDestroy() {
    for (auto& r : effectPool)
        if (r) engine::Destroy(r.Get());
    for (auto& r : activeEffects)
        if (r) engine::Destroy(r.Get());
    effectPool.clear();
    activeEffects.clear();
    returnTickets.clear();
    if (effectRoot) engine::Destroy(effectRoot->gameObject());
    engine::Tweens::KillTarget(this);
    // A duplicate being destroyed must not clear the live instance's record.
    if (instance.SameAs(this)) instance.Reset();
}
