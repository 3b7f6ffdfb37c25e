#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/SingletonAutoMono.h"

namespace engine {
class TemplateAsset;
class Transform;
}  // namespace engine

// A burst of four diamonds that scatter from a point and fly to the top
// bar's diamond counter (or, without a top bar, to a point near the top
// right corner), each fading out where it lands.
class RewardFlyAnimation : public SingletonAutoMono<RewardFlyAnimation> {
public:
    // `count` is not used: always four icons.
    void PlayRewardAnimation(engine::Vec3 startPosition, int count);

protected:
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> upperTopLayer;
    engine::Ref<engine::Transform> diamondTarget;
    std::shared_ptr<engine::TemplateAsset> diamondPrefab;
    engine::Ref<engine::GameObject> createdTarget;
};
