#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
class Transform;
}  // namespace engine
class FashionDesignData;
class FashionLogic;

// The popup that tells how a fashion design ended: the new garment on its
// stand with its price, or one of three failure pictures with the chance
// that the failures add to the next attempt; each form with a title and two
// banners that slide in and then scroll on endlessly. The close button
// hides it; hiding ends the slide-in and the scrolls, so a result shown
// afterwards always starts from the resting placement.
class FashionResult : public BasePanel {
public:
    static constexpr float titleSlideInTime = 1.2f;
    static constexpr float banner1SlideInTime = 1.0f, banner1SlideInDelay = 0.1f;
    static constexpr float banner2SlideInTime = 1.0f, banner2SlideInDelay = 0.2f;
    static constexpr float clothScaleDelay = 0.3f;
    static constexpr float bannerScrollSpeed = 100;

    void ShowMe() override {}
    void HideMe() override;

    // The only entry: the design logic calls it once the popup is there.
    void ShowResult(bool isSuccess, FashionDesignData* design, ::FashionLogic* logic);

    engine::GameObject* currentClothObject() const { return currentClothObject_.Get(); }
    bool IsAnimating() const { return sequence_ && sequence_->IsPlaying(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    // Titles and banners by slot: 0 success title, 1-2 success banners,
    // 3 failure title, 4-5 failure banners.
    static constexpr int kPieces = 6;
    struct Placement {
        engine::Vec3 position{}, euler{}, scale{1, 1, 1};
        bool saved = false;
    };
    engine::GameObject* Piece(int slot) const { return pieces[static_cast<size_t>(slot)].Get(); }
    engine::GameObject* ContainerOf(int slot) const;
    void Restore(int slot);
    void StopScrolling();
    void ResetPieces();
    void ShowSuccess(FashionDesignData& design);
    void ShowFailure(FashionDesignData* design);
    void PlaySlideIn(int titleSlot, bool withCloth);
    void PlayClothPop(engine::GameObject* model);
    void RemoveCopies(engine::GameObject* container);
    engine::Routine BannerScroll(int slot, bool toLeft);

    engine::Ref<engine::GameObject> successResult, failResult;
    engine::Ref<engine::Transform> successClothParent;
    engine::Ref<engine::Button> closeBtn;
    std::array<std::string, 12> fashionClothPrefabs;
    engine::Ref<engine::TextGraphic> priceTmp;
    std::array<engine::Ref<engine::GameObject>, 3> failImgs;
    engine::Ref<engine::TextGraphic> FailTipDescribe;
    std::array<engine::Ref<engine::GameObject>, kPieces> pieces;
    std::array<engine::Ref<engine::GameObject>, 4> containers;  // banners 1, 2, 4, 5
    std::array<Placement, kPieces> placements;
    engine::Ref<engine::GameObject> currentClothObject_;
    engine::Ref<::FashionLogic> fashionLogic;
    engine::SequencePtr sequence_, popSequence_;
};
