/*
 * Fills, lays out and animates the notice panel, and keeps track of the one shown through
 * ShowTips. ShowTips hides the current notice and asks the panel manager for the panel; its
 * callback records the panel, moves it to the layer and calls Initialize. Initialize sets the
 * texts, has LayOut fit the card and the icons, puts the pieces off screen and starts two
 * routines, one for the entrance and one for the exit. Both animations share animSequence, so each
 * kills what is there before it builds its own.
 */
#include "game/panels/common/TipsPanel.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/PanelFields.h"

namespace {
// Compares the squared length, so anything shorter than about 0.00001 counts as zero. Initialize
// and PlayEnterAnimation read a zero target as "none stored".
bool IsZero(engine::Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Null both for a missing component and for one whose transform is not a rect, so callers need a
// single check.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
engine::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// The currencies a notice may pay out, by the word that names them.
struct Currency {
    const char* word;
    const char* picture;
};
// Two words may share a picture, as the two for "ResearchPoint" do; AmountIconsFor then yields
// that picture once.
constexpr Currency kCurrencies[] = {
    {"钻石", "Diamond"},   {"金币", "Coin"},         {"研发点", "ResearchPoint"}, {"研究点", "ResearchPoint"},
    {"广告卡", "AdCard"},  {"库存卡", "StockCard"},  {"重建卡", "RebuildCard"},
};
}  // namespace

// Looks up each currency word's first place in the text, then sorts by place. For "金币5，钻石3" the
// table finds "Diamond" first, but "Coin" stands at 0 in the text, so the result is "Coin",
// "Diamond". A text without an ASCII digit yields nothing, even if it names a currency.
std::vector<std::string> TipsPanel::AmountIconsFor(const std::string& text) {
    // An amount is there when the text holds a digit; each currency the text
    // names gets its icon, in the order the text names them.
    std::vector<std::pair<size_t, std::string>> named;
    if (text.find_first_of("0123456789") == std::string::npos) return {};
    for (const Currency& c : kCurrencies) {
        const size_t at = text.find(c.word);
        if (at == std::string::npos) continue;
        // When two words lead to the same picture, the entry keeps the earlier of their places, so
        // the order still follows the text.
        auto same = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.second == c.picture; });
        if (same == named.end())
            named.emplace_back(at, c.picture);
        else
            same->first = std::min(same->first, at);
    }
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> pictures;
    for (auto& n : named) pictures.push_back(std::move(n.second));
    return pictures;
}

std::string TipsPanel::AmountIconFor(const std::string& text) {
    std::vector<std::string> pictures = AmountIconsFor(text);
    return pictures.empty() ? "" : pictures.front();
}

std::vector<engine::GameObject*> TipsPanel::ShownAmountIcons() const {
    std::vector<engine::GameObject*> shown;
    engine::GameObject* icons = amountIcons.Get();
    if (!icons) return shown;
    // The outer loop runs over the pictures LayOut stored, which gives the text's order rather
    // than the order of the children. A picture without a matching active child is left out.
    for (const std::string& picture : shownPictures_)
        for (engine::GameObject* c : icons->children())
            if (c->activeSelf() && c->name() == picture) shown.push_back(c);
    return shown;
}

engine::GameObject* TipsPanel::ShownAmountIcon() const {
    std::vector<engine::GameObject*> shown = ShownAmountIcons();
    return shown.empty() ? nullptr : shown.front();
}

void TipsPanel::LayOut(bool hasTitle, const std::string& description) {
    engine::RectTransform* root = RectOf(this);
    engine::RectTransform* describ = RectOf(tipsDescrib.Get());
    // The template's height and description position are read once, before anything changes them.
    // A later read could take the shrunken card of a notice without a title for the normal one.
    if (root && describ && !layoutRead_) {
        restHeight_ = root->sizeDelta().y;
        restDescribY_ = describ->anchoredPosition().y;
        layoutRead_ = true;
    }
    if (auto* label = tipsTitle.Get()) label->gameObject()->SetActive(hasTitle);
    if (root && describ && layoutRead_) {
        // Without a title the card keeps the margin below the description
        // above it too, and the description sits in its middle.
        const float describHeight = describ->sizeDelta().y;
        // With a rest height of 300, the description at -40 and 100 high, the margin is 150 - 40 -
        // 50 = 60, and a card without a title becomes 100 + 120 = 220 high.
        const float margin = restHeight_ * 0.5f + restDescribY_ - describHeight * 0.5f;
        // A template that has no title label at all keeps its rest height, as there is no title
        // space to give up.
        const bool fit = !hasTitle && tipsTitle;
        root->SetSizeDelta({root->sizeDelta().x, fit ? describHeight + 2 * margin : restHeight_});
        describ->SetAnchoredPosition({describ->anchoredPosition().x, fit ? 0.0f : restDescribY_});
    }
    engine::GameObject* icons = amountIcons.Get();
    if (!icons) return;
    shownPictures_ = AmountIconsFor(description);
    const size_t n = shownPictures_.size();
    const float iconWidth = RectOf(icons->transform()) ? RectOf(icons->transform())->sizeDelta().x : 0.0f;
    for (engine::GameObject* c : icons->children()) {
        auto it = std::find(shownPictures_.begin(), shownPictures_.end(), c->name());
        c->SetActive(it != shownPictures_.end());
        // Several amounts: their icons stand in a row in the text's order,
        // the last one nearest the text.
        if (it == shownPictures_.end()) continue;
        // With three icons 40 wide the offsets are -96, -48 and 0: each step is the width of the
        // holder plus a gap of 8.
        const size_t k = static_cast<size_t>(it - shownPictures_.begin());
        if (engine::RectTransform* one = RectOf(c->transform()))
            one->SetAnchoredPosition({-static_cast<float>(n - 1 - k) * (iconWidth + 8), one->anchoredPosition().y});
    }
    // Just left of the text, at the description's height.
    if (engine::RectTransform* rt = RectOf(icons->transform()); rt && describ) {
        // The measured width is capped at the label's own width, so a long text can't push the
        // icons further out than the label's edge. With the description at 0, a text 200 wide and
        // a holder 40 wide, x becomes 0 - 100 - 20 - 14 = -134.
        const float textWidth = std::min(tipsDescrib->preferredWidth(), describ->sizeDelta().x);
        rt->SetAnchoredPosition({describ->anchoredPosition().x - textWidth * 0.5f - rt->sizeDelta().x * 0.5f - 14,
                                 describ->anchoredPosition().y});
    }
}

bool TipsPanel::SetField(const std::string& name, const engine::FieldValue& value) {
    if (name == "tipsTitle") return panelfields::SetRef(tipsTitle, value);
    if (name == "tipsDescrib") return panelfields::SetRef(tipsDescrib, value);
    if (name == "bkImg1") return panelfields::SetRef(bkImg1, value);
    if (name == "bkImg2") return panelfields::SetRef(bkImg2, value);
    if (name == "bkImg3") return panelfields::SetRef(bkImg3, value);
    if (name == "bkImg4") return panelfields::SetRef(bkImg4, value);
    if (name == "amountIcons") return panelfields::SetRef(amountIcons, value);
    return BasePanel::SetField(name, value);
}

void TipsPanel::Awake() {
    BasePanel::Awake();
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // The template need not carry a group; one is added so that the fades have something to work
    // on.
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    panelCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

void TipsPanel::ShowMe() { gameObject()->SetActive(true); }

void TipsPanel::HideMe() {
    gameObject()->SetActive(false);
    KillSequence();
    // Cleared only when it points at this panel, so hiding some other instance leaves the current
    // notice's record alone.
    if (currentInstance.SameAs(this)) currentInstance.Reset();
}

// Lets code that knows only IPlayerNotice raise notices. The adapter holds no state, and one
// static object made on the first call serves every caller.
IPlayerNotice& TipsPanel::Notices() {
    struct Tips final : IPlayerNotice {
        void ShowNotice(const std::string& title, const std::string& description) override {
            TipsPanel::ShowTips(title, description);
        }
    };
    static Tips tips;
    return tips;
}

void TipsPanel::ShowTips(const std::string& title, const std::string& description, E_UILayer layer) {
    if (TipsPanel* current = currentInstance.Get()) current->ForceHide();
    currentInstance.Reset();
    // The texts and the layer are captured by value, so they stay valid even if the callback runs
    // after this call has returned. Until it runs, CurrentInstance gives null.
    UIMgr::Instance()->ShowPanel<TipsPanel>(layer, [title, description, layer](TipsPanel* panel) {
        currentInstance = engine::Ref<TipsPanel>(panel);
        panel->MoveToLayer(layer);
        panel->Initialize(title, description);
    });
}

void TipsPanel::MoveToLayer(E_UILayer layer) {
    engine::Transform* root = UIMgr::Instance()->GetLayerFather(layer);
    // Without a root for the layer the panel stays where it is, order included.
    if (!root || !root->gameObject()) return;
    if (gameObject()->parent() != root->gameObject()) gameObject()->SetParent(root->gameObject(), false);
    // Done even when the parent is already right, since other panels may have been put above this
    // one in the same layer.
    gameObject()->SetAsLastSibling();
}

void TipsPanel::ForceHide() {
    // Stops the pending entrance and exit waits; a leftover exit wait would otherwise hide the
    // next notice early.
    engine::StopAllRoutines(this);
    KillSequence();
    UIMgr::Instance()->HidePanel<TipsPanel>();
}

void TipsPanel::KillSequence() {
    // Killing runs no completion: a discarded exit never hides a newer notice.
    if (animSequence) animSequence->Kill();
    animSequence.reset();
}

engine::RectTransform* TipsPanel::Piece(int index) const {
    switch (index) {
        case 0: return bkImg1.Get();
        case 1: return bkImg2.Get();
        case 2: return bkImg3.Get();
        case 3: return bkImg4.Get();
    }
    return nullptr;
}

// Safe to call while a notice is running: routines and sequence of the old one are stopped before
// the texts change. LayOut comes after the texts are set, because it measures the description's
// preferred width.
void TipsPanel::Initialize(const std::string& title, const std::string& description) {
    engine::StopAllRoutines(this);
    KillSequence();

    if (auto* label = tipsTitle.Get()) label->SetText(title);
    if (auto* label = tipsDescrib.Get()) label->SetText(description);
    LayOut(!title.empty(), description);

    // A rest position is stored only while its target is still zero. Once stored, a notice that
    // starts in the middle of a slide can't replace it with a passing position.
    engine::Vec2* targets[4] = {&bkImg1TargetPos, &bkImg2TargetPos, &bkImg3TargetPos, &bkImg4TargetPos};
    for (int i = 0; i < 4; ++i)
        if (engine::RectTransform* piece = Piece(i); piece && IsZero(*targets[i]))
            *targets[i] = piece->anchoredPosition();

    if (auto* group = panelCanvasGroup.Get()) group->SetAlpha(0);
    // Pieces 1 and 2 come in from the right, 3 and 4 from the left.
    const float width = static_cast<float>(engine::Screen::width());
    for (int i = 0; i < 4; ++i)
        if (engine::RectTransform* piece = Piece(i)) {
            // On a screen 1080 wide, a piece with target x 100 starts at 1180 if it is one of the
            // first two, and at -980 otherwise.
            engine::Vec2 target = *targets[i];
            piece->SetAnchoredPosition({target.x + (i < 2 ? width : -width), target.y});
        }

    engine::StartRoutine(this, EnterNextFrame());
    // Runs independently of the entrance, so the notice still leaves on time when the entrance is
    // skipped or fails. The slide's time counts toward the display time.
    engine::StartRoutine(this, ExitAfterDisplay());
}

engine::Routine TipsPanel::EnterNextFrame() {
    co_await engine::NextFrame();
    PlayEnterAnimation();
}

engine::Routine TipsPanel::ExitAfterDisplay() {
    co_await engine::WaitSeconds(DISPLAY_DURATION);
    PlayExitAnimation();
}

void TipsPanel::PlayEnterAnimation() {
    KillSequence();
    engine::CanvasGroup* group = panelCanvasGroup.Get();
    bool anyPiece = false;
    for (int i = 0; i < 4; ++i) anyPiece = anyPiece || Piece(i) != nullptr;
    if (!group || !anyPiece) {
        engine::Log::Warning("[TipsPanel] 动画组件缺失，跳过动画播放");
        return;
    }
    try {
        engine::SequencePtr seq = engine::Tweens::NewSequence();
        // Every tween is inserted at time 0, so the fade and the slides run side by side and the
        // text is fully opaque while the pieces are still moving.
        seq->Insert(0, engine::TweenFade(group, 1, FADE_DURATION)->SetEase(engine::Ease::OutQuad));
        const engine::Vec2 targets[4] = {bkImg1TargetPos, bkImg2TargetPos, bkImg3TargetPos, bkImg4TargetPos};
        for (int i = 0; i < 4; ++i) {
            engine::RectTransform* piece = Piece(i);
            // A piece resting at (0, 0) has no target and stays where it was put.
            if (!piece || IsZero(targets[i])) continue;
            seq->Insert(0, engine::TweenAnchorPos(piece, targets[i], SLIDE_DURATION)->SetEase(engine::Ease::OutBack));
        }
        animSequence = seq;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[TipsPanel] 动画播放失败: ") + e.what());
        // Initialize left the alpha at 0, so without this a failed animation would leave the
        // notice invisible until its exit.
        group->SetAlpha(1);
    }
}

void TipsPanel::PlayExitAnimation() {
    // The entrance sequence is dropped first, so that two fades never pull at the same alpha.
    KillSequence();
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    if (auto* group = panelCanvasGroup.Get()) seq->Append(engine::TweenFade(group, 0, FADE_DURATION));
    seq->OnComplete([] { UIMgr::Instance()->HidePanel<TipsPanel>(); });
    animSequence = seq;
}
