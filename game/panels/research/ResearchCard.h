#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class BuffData;

namespace PanelScripts {

// One research card: a bonus's name, text and picture. With a select
// callback it is a card of the draw (it can be picked, drops in, shakes and
// flips when its slot is re-rolled); without one it is a card of the
// researched list and shows how often the bonus was drawn.
class ResearchCard : public engine::Behaviour {
public:
    void Initialize(const BuffData& buff, std::function<void()> callback);
    void PlayDropAnimation(float delay);
    void PlayShakeAnimation();
    void PlayFlipAnimation(std::function<void()> onComplete);
    void OnSelectClicked();

    bool IsSelectable() const { return isSelectable; }
    bool HasSelect() const { return static_cast<bool>(onSelect); }
    int32_t BuffId() const { return buffId_; }
    engine::Button* SelectButton() const;
    // The atlas and sprite the picture came from ("" when it kept its own).
    const std::string& PictureSource() const { return pictureSource_; }
    // Which of the four atlases holds a picture id (1..120), "" for none.
    std::string AtlasFor(int32_t pictureId) const;

    // Tuning the card template may override.
    float dropDuration = 0.5f;
    float dropHeight = 300.0f;
    float shakeAmount = 10.0f;
    float shakeDuration = 0.3f;
    float flipDuration = 0.5f;
    engine::Vec3 targetPosition{};

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetFaceShown(bool shown);
    void SetCountShown(bool shown);
    void KillTweens();

    engine::Ref<engine::TextGraphic> CardTitleTmp, CardDescribeTmp, CardTimes;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Image> buffImg, BkNumImg;
    engine::Ref<engine::GameObject> cardBack;  // the back, seen while the card is turned
    std::string buffAtlas1, buffAtlas2, buffAtlas3, buffAtlas4;
    std::function<void()> onSelect;
    bool isSelectable = false;
    int32_t buffId_ = 0;
    std::string pictureSource_;
    engine::TweenPtr dropTween_, shakeTween_, flipTween_;
    bool listening_ = false;
};

}  // namespace PanelScripts

using PanelScripts::ResearchCard;
