#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TemplateAsset;
class Transform;
}  // namespace engine

// A small particle burst at every tap, drawn above every panel (layer
// UpMostTop, under the object "EffectRoot"). Bursts come from a pool of five
// made from the "ui" archive's template "UIEffect1"; taps closer than 0.1 s
// of game time make one burst. A burst goes back to the pool once its
// particles are over; when every burst is busy the oldest is taken over.
class TouchEffectManager : public engine::Behaviour {
public:
    static constexpr float MIN_CLICK_INTERVAL = 0.1f;
    static constexpr int POOL_SIZE = 5;

    static TouchEffectManager* Instance() { return instance.Get(); }
    bool IsInitialized() const { return isInitialized; }
    size_t PoolCount() const { return effectPool.size(); }
    size_t ActiveCount() const { return activeEffects.size(); }
    engine::Transform* EffectRoot() const { return effectRoot.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* MakeBurst();
    engine::GameObject* TakeBurst();
    void PlayAt(engine::Vec2 screen);
    void ReturnBurst(engine::GameObject* burst);

    static inline engine::Ref<TouchEffectManager> instance;
    float lastClickTime = -MIN_CLICK_INTERVAL;
    std::shared_ptr<engine::TemplateAsset> effectPrefab;
    engine::Ref<engine::Transform> effectRoot;
    bool isInitialized = false;
    std::deque<engine::Ref<engine::GameObject>> effectPool;
    std::vector<engine::Ref<engine::GameObject>> activeEffects;
    // Each burst's current return: a burst taken over gets a new one, and
    // the old one's end finds it no longer matching.
    std::vector<std::pair<engine::Ref<engine::GameObject>, uint64_t>> returnTickets;
    uint64_t nextTicket = 1;
};
