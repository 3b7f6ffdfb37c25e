#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/framework/BasePanel.h"
#include "game/framework/E_UILayer.h"
#include "game/framework/PlayerNotice.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class TextGraphic;
}  // namespace engine

// The one short notice of the game: a title and a description that slide and
// fade in over everything else, stay two seconds and fade out by themselves.
//
// Timeline of a notice, from the moment it is filled: texts set, pieces off
// screen and alpha 0 at once; the next frame the fade-in (0.5 s) and the
// slide-in (1 s) start; 2 s after filling the fade-out (0.5 s) starts, at
// whose end the panel is hidden. A new notice discards the earlier one's
// pending steps, so it gets its full time.
//
// It is drawn as one opaque card of the shared pieces: the title (left out
// with its rule when a notice has none, the card then fitting the
// description alone), the description, and beside an amount of a currency
// that currency's icon.
//
// A notice shows on the layer its caller asks for: the panel moves there (to
// the top of that layer) when it already exists, so a notice asked for by a
// panel of a high layer is never hidden under that panel.
class TipsPanel : public BasePanel {
public:
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float SLIDE_DURATION = 1.0f;
    static constexpr float DISPLAY_DURATION = 2.0f;

    // Replaces the notice on screen (if one was shown through here) with a
    // new one on `layer`.
    static void ShowTips(const std::string& title, const std::string& description,
                         E_UILayer layer = E_UILayer::UpMostTop);
    // The game logic's notices, shown through ShowTips on the top layer.
    static IPlayerNotice& Notices();
    // (Re)starts a notice on this panel, for callers that show the panel
    // themselves (after MoveToLayer, when they want it on their layer).
    void Initialize(const std::string& title, const std::string& description);
    // Stops this notice at once and hides the panel (it stays cached).
    void ForceHide();
    // Puts the panel at the top of a layer of the panel manager.
    void MoveToLayer(E_UILayer layer);

    void ShowMe() override;
    void HideMe() override;

    // The notice shown through ShowTips, while it shows.
    static TipsPanel* CurrentInstance() { return currentInstance.Get(); }

    // "tipsTitle", "tipsDescrib" (text labels), "bkImg1" … "bkImg4" (rect
    // transforms), "amountIcons" (an object whose children, named after the
    // currency pictures, are the icons shown beside an amount); each a
    // reference within the template, each optional.
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

    engine::TextGraphic* TitleLabel() const { return tipsTitle.Get(); }
    engine::TextGraphic* DescriptionLabel() const { return tipsDescrib.Get(); }
    engine::CanvasGroup* Group() const { return panelCanvasGroup.Get(); }
    // The picture name of the currency whose amount a text tells ("获得 30
    // 钻石" → "Diamond", "获得重建卡2张" → "RebuildCard"), or "" for none.
    static std::string AmountIconFor(const std::string& text);
    // The picture names of every currency a text with an amount names, in
    // the text's order ("获得：钻石10个；广告卡2个" → "Diamond", "AdCard").
    static std::vector<std::string> AmountIconsFor(const std::string& text);
    // The icon shown beside the description's amount, or null.
    engine::GameObject* ShownAmountIcon() const;
    // The icons shown beside the description, one per currency, in the text's order.
    std::vector<engine::GameObject*> ShownAmountIcons() const;

protected:
    void Awake() override;

private:
    void PlayEnterAnimation();
    void PlayExitAnimation();
    engine::Routine EnterNextFrame();
    engine::Routine ExitAfterDisplay();
    void KillSequence();
    engine::RectTransform* Piece(int index) const;
    void LayOut(bool hasTitle, const std::string& description);

    engine::Ref<engine::GameObject> amountIcons;
    std::vector<std::string> shownPictures_;
    bool layoutRead_ = false;
    float restHeight_ = 0, restDescribY_ = 0;

    engine::Ref<engine::TextGraphic> tipsTitle;
    engine::Ref<engine::TextGraphic> tipsDescrib;
    engine::Ref<engine::RectTransform> bkImg1, bkImg2, bkImg3, bkImg4;
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::Vec2 bkImg1TargetPos{}, bkImg2TargetPos{}, bkImg3TargetPos{}, bkImg4TargetPos{};
    engine::SequencePtr animSequence;

    static inline engine::Ref<TipsPanel> currentInstance;
};
