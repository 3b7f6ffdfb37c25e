/*
 * Shows the outcome of a finished fashion design: a success or failure picture with one title and
 * two banners that slide in and then scroll without end. Awake saves where each of the six pieces
 * rests, and every later reset returns to those saved placements. ShowResult ends whatever the
 * previous result left running, then goes to the success or failure branch, and both end in
 * PlaySlideIn. When the slide-in sequence completes, it starts one BannerScroll routine per
 * banner. HideMe stops tweens and routines, puts the pieces back and destroys the garment model.
 */
#include "game/panels/fashion/FashionResult.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/FashionLogic.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/fashion/FashionCloth.h"
#include "game/panels/production/PanelRefLists.h"

namespace {

// The index here is the slot number used throughout: 0 and 3 are the titles, and the two slots
// after each title are its banners. PlaySlideIn counts on this order, because it takes a title
// slot and adds 1 and 2 to reach the banners.
constexpr const char* kPieceFields[] = {"designSuccessTile", "designSuccessBanner1", "designSuccessBanner2",
                                        "designFailedTile",  "designFailedBanner1",  "designFailedBanner2"};
// In the order of the values ContainerIndex returns, so slot 4 finds its container at index 2.
constexpr const char* kContainerFields[] = {"successBanner1Container", "successBanner2Container",
                                            "failedBanner1Container", "failedBanner2Container"};

// Banner slot → container index (titles have none).
int ContainerIndex(int slot) {
    switch (slot) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 5: return 3;
        default: return -1;
    }
}

// The world's right direction of a transform turned about z.
engine::Vec3 RightOf(const engine::Transform* t) {
    // Takes the local z angle in degrees: 0 gives (1, 0, 0) and 90 gives (0, 1, 0). A tilted
    // banner therefore slides and scrolls along its own slant.
    const float rad = t->localEulerAngles().z * 3.14159265f / 180.0f;
    return {std::cos(rad), std::sin(rad), 0};
}

}  // namespace

bool FashionResult::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    using panelfields::SetRefList;
    if (name == "successResult") return SetRef(successResult, v);
    if (name == "failResult") return SetRef(failResult, v);
    if (name == "successClothParent") return SetRef(successClothParent, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "fashionClothPrefabs") return fashioncloth::ReadNames(fashionClothPrefabs, v);
    if (name == "priceTmp") return SetRef(priceTmp, v);
    if (name == "failImgs") return SetRefList(failImgs, v);
    if (name == "FailTipDescribe") return SetRef(FailTipDescribe, v);
    for (int i = 0; i < kPieces; ++i)
        if (name == kPieceFields[i]) return SetRef(pieces[static_cast<size_t>(i)], v);
    for (int i = 0; i < 4; ++i)
        if (name == kContainerFields[i]) return SetRef(containers[static_cast<size_t>(i)], v);
    return BasePanel::SetField(name, v);
}

void FashionResult::Awake() {
    BasePanel::Awake();
    if (engine::Button* b = closeBtn.Get())
        b->onClick.AddListener(engine::Callback<>::FromFunction([] { UIMgr::Instance()->HidePanel<FashionResult>(); }, this));
    // Must run before anything moves the pieces, since these placements are what Restore returns
    // to. The position is kept in world space, the angles and scale in local space. A missing
    // piece is not marked as saved, and Restore and PlaySlideIn skip such a slot.
    for (int i = 0; i < kPieces; ++i) {
        engine::GameObject* piece = Piece(i);
        if (!piece) continue;
        Placement& p = placements[static_cast<size_t>(i)];
        p.position = piece->transform()->position();
        p.euler = piece->transform()->localEulerAngles();
        p.scale = piece->transform()->localScale();
        p.saved = true;
    }
}

engine::GameObject* FashionResult::ContainerOf(int slot) const {
    const int i = ContainerIndex(slot);
    return i < 0 ? nullptr : containers[static_cast<size_t>(i)].Get();
}

void FashionResult::Restore(int slot) {
    engine::GameObject* piece = Piece(slot);
    const Placement& p = placements[static_cast<size_t>(slot)];
    if (!piece || !p.saved) return;
    // A tween still running on the piece would overwrite the restored values on its next step, so
    // it is ended first.
    engine::Tweens::KillTarget(piece->transform());
    piece->transform()->SetPosition(p.position);
    piece->transform()->SetLocalEulerAngles(p.euler);
    piece->transform()->SetLocalScale(p.scale);
}

void FashionResult::RemoveCopies(engine::GameObject* container) {
    if (!container) return;
    // Walks a local copy of the child list, so destroying children cannot disturb the iteration.
    // Copies are recognised by the "_Clone" that BannerScroll puts in their names.
    const std::vector<engine::GameObject*> kids = container->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->name().find("_Clone") != std::string::npos) engine::Destroy(*it);
}

void FashionResult::StopScrolling() {
    // Routines stop before the copies go and the banners return; a scroll still running would move
    // the banners away again. This ends every routine started on this panel, not just the scrolls.
    engine::StopAllRoutines(this);
    for (auto& c : containers) RemoveCopies(c.Get());
    for (int slot : {1, 2, 4, 5}) Restore(slot);
}

// Leaves the banners at the origin of their parents with their saved angles and scale. They get
// their saved world position back from the Restore calls that follow in the success or failure
// branch.
void FashionResult::ResetPieces() {
    StopScrolling();
    for (int slot : {1, 2, 4, 5}) {
        engine::GameObject* banner = Piece(slot);
        const Placement& p = placements[static_cast<size_t>(slot)];
        if (!banner || !p.saved) continue;
        RemoveCopies(ContainerOf(slot));
        banner->transform()->SetPosition(p.position);
        banner->transform()->SetLocalPosition(engine::Vec3{});
        banner->transform()->SetLocalEulerAngles(p.euler);
        banner->transform()->SetLocalScale(p.scale);
    }
    // The titles have no container and no copies, so a plain Restore is enough for them.
    Restore(0);
    Restore(3);
}

void FashionResult::HideMe() {
    // Hiding ends the slide-in too: left running, its tweens would move the
    // banners of the next result and start their scrolls.
    if (sequence_) sequence_->Kill();
    if (popSequence_) popSequence_->Kill();
    sequence_.reset();
    popSequence_.reset();
    StopScrolling();
    // StopScrolling has already restored the four banners; these are the two titles.
    for (int slot : {0, 3}) Restore(slot);
    if (engine::GameObject* model = currentClothObject_.Get()) engine::Destroy(model);
    currentClothObject_.Reset();
}

void FashionResult::ShowResult(bool isSuccess, FashionDesignData* design, ::FashionLogic* logic) {
    fashionLogic = engine::Ref<::FashionLogic>(logic);
    // Both sequences are killed before the pieces are reset, because a slide-in left alive would
    // pull them off their places and start scrolls on completion.
    if (sequence_) sequence_->Kill();
    if (popSequence_) popSequence_->Kill();
    ResetPieces();
    if (engine::GameObject* go = successResult.Get()) go->SetActive(isSuccess);
    if (engine::GameObject* go = failResult.Get()) go->SetActive(!isSuccess);
    if (isSuccess && design) ShowSuccess(*design);
    else ShowFailure(design);
}

void FashionResult::ShowSuccess(FashionDesignData& design) {
    GameAudioMgr::Instance()->PlayDesignSuccess();
    StopScrolling();
    if (engine::GameObject* old = currentClothObject_.Get()) engine::Destroy(old);
    currentClothObject_.Reset();
    const int f = design.FashionId;
    engine::Transform* parent = successClothParent.Get();
    // Fashion ids count from 1 and the list from 0, so id 12 reads entry 11. With an id out of
    // range, no parent or no prefab name, the model is left out, while the price and the slide-in
    // still follow.
    if (f >= 1 && f <= static_cast<int>(fashionClothPrefabs.size()) && parent &&
        !fashionClothPrefabs[static_cast<size_t>(f - 1)].empty()) {
        const int k = fashionLogic ? fashionLogic->GetUnlockedDesignsCountByFashionId(f) : 0;
        engine::Ref<FashionResult> self(this);
        fashioncloth::MakeModel(fashionClothPrefabs[static_cast<size_t>(f - 1)], parent->gameObject(),
                                [self, k](engine::GameObject* model) {
                                    // The callback holds a Ref instead of a bare pointer, so it
                                    // does nothing if the panel is gone by the time the model is
                                    // made.
                                    FashionResult* me = self.Get();
                                    if (!me) return;
                                    fashioncloth::ShowOnly(model, k, 0, 9);
                                    // The small starting size from which PlayClothPop grows the
                                    // model.
                                    model->transform()->SetLocalScale(engine::Vec3{0.2f, 0.2f, 0.2f});
                                    me->currentClothObject_ = engine::Ref(model);
                                });
    }
    if (engine::TextGraphic* t = priceTmp.Get())
        t->SetText("价格：" + FormatNumData::Instance()->FormatNumber(design.clothPrice()));
    PlaySlideIn(0, true);
}

void FashionResult::ShowFailure(FashionDesignData* design) {
    GameAudioMgr::Instance()->PlayFail();
    StopScrolling();
    const int r = engine::Random::Range(0, 3);
    // Sets all three images, not just the chosen one, so that the picture of an earlier failure is
    // switched off.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* img = failImgs[static_cast<size_t>(i)].Get()) img->SetActive(i == r);
    if (engine::TextGraphic* t = FailTipDescribe.Get())
        t->SetText(design ? textformat::Fmt("预计下次成功率：+{0:F1}%", design->failChanceAdd *
                                                                            static_cast<float>(design->failureCount) * 100.0f)
                          : std::string());
    PlaySlideIn(3, false);
}

void FashionResult::PlaySlideIn(int titleSlot, bool withCloth) {
    // Besides ending old tweens, this brings back the saved angles, which RightOf reads below to
    // find the slide direction.
    for (int slot = titleSlot; slot < titleSlot + 3; ++slot) Restore(slot);
    const float width = static_cast<float>(engine::Screen::width());
    sequence_ = engine::Tweens::NewSequence();
    struct Leg {
        int slot;
        float side;  // −1 comes in from the left, +1 from the right
        float at, seconds;
    };
    const Leg legs[] = {{titleSlot, -1, 0, titleSlideInTime},
                        {titleSlot + 1, 1, banner1SlideInDelay, banner1SlideInTime},
                        {titleSlot + 2, -1, banner2SlideInDelay, banner2SlideInTime}};
    for (const Leg& leg : legs) {
        engine::GameObject* piece = Piece(leg.slot);
        const Placement& p = placements[static_cast<size_t>(leg.slot)];
        if (!piece || !p.saved) continue;
        const engine::Vec3 right = RightOf(piece->transform());
        // Starts the piece one screen width away along its own right direction. On a screen 1080
        // wide, an unrotated title with side -1 begins 1080 units to the left of its resting place
        // and is tweened back to it.
        piece->transform()->SetPosition(p.position + right * (leg.side * width));
        sequence_->Insert(leg.at, engine::TweenMove(piece->transform(), p.position, leg.seconds)
                                      ->SetEase(engine::Ease::OutQuad));
    }
    // The model must already be set by MakeModel's callback at this point for the pop to play.
    if (withCloth)
        if (engine::GameObject* model = currentClothObject_.Get()) PlayClothPop(model);
    engine::Ref<FashionResult> self(this);
    sequence_->SetTarget(this)->OnComplete([self, titleSlot] {
        FashionResult* me = self.Get();
        if (!me || !me->gameObject()->activeInHierarchy()) return;
        // Each banner goes on in the direction it slid in: the first came from the right and
        // scrolls left, the second came from the left and scrolls right.
        engine::StartRoutine(me, me->BannerScroll(titleSlot + 1, true));
        engine::StartRoutine(me, me->BannerScroll(titleSlot + 2, false));
    });
}

void FashionResult::PlayClothPop(engine::GameObject* model) {
    engine::Transform* t = model->transform();
    popSequence_ = engine::Tweens::NewSequence();
    // The scale swings around 1 in shrinking steps (1.4, 0.8, 1.2, 0.9, 1.1, 1.0), taking 1.12
    // seconds after the delay. It ends at exactly 1, where the endless swing to 1.05 and back
    // begins.
    popSequence_->AppendInterval(clothScaleDelay)
        ->Append(engine::TweenScale(t, 1.4f, 0.4f)->SetEase(engine::Ease::OutBack))
        ->Append(engine::TweenScale(t, 0.8f, 0.15f)->SetEase(engine::Ease::InQuad))
        ->Append(engine::TweenScale(t, 1.2f, 0.2f)->SetEase(engine::Ease::OutQuad))
        ->Append(engine::TweenScale(t, 0.9f, 0.12f)->SetEase(engine::Ease::InQuad))
        ->Append(engine::TweenScale(t, 1.1f, 0.15f)->SetEase(engine::Ease::OutQuad))
        ->Append(engine::TweenScale(t, 1.0f, 0.1f)->SetEase(engine::Ease::InOutQuad));
    engine::Ref<engine::Transform> target(t);
    popSequence_->SetTarget(t)->OnComplete([target] {
        // The breathing ends with the model.
        if (engine::Transform* live = target.Get())
            engine::TweenScale(live, 1.05f, 2.0f)->SetEase(engine::Ease::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// Makes a seamless loop from two pieces, the banner and one copy placed a banner width behind it
// in the direction of travel. Without a container or a RectTransform to give the width, it ends at
// once.
engine::Routine FashionResult::BannerScroll(int slot, bool toLeft) {
    engine::GameObject* banner = Piece(slot);
    engine::Ref<engine::GameObject> container(ContainerOf(slot));
    auto* rt = banner ? dynamic_cast<engine::RectTransform*>(banner->transform()) : nullptr;
    if (!container || !rt) co_return;
    RemoveCopies(container.Get());
    engine::GameObject* copy = fashioncloth::CopyFromTemplate(banner, banner->name(), container.Get());
    // RemoveCopies finds the copy by this suffix; under another name it would stay in the
    // container after a reset.
    if (copy) copy->SetName(banner->name() + "_Clone");
    const float w = rt->rect().width;
    const engine::Vec3 r = RightOf(rt);
    if (copy) copy->transform()->SetLocalPosition(rt->localPosition() + r * (toLeft ? w : -w));
    const engine::Vec3 d = r * (toLeft ? -1.0f : 1.0f);
    // Checked anew after each wait, since the container may be destroyed or the panel hidden
    // between frames. Width and direction were read before the loop, so the banner pointer is not
    // used again.
    while (container.Get() && gameObject()->activeInHierarchy()) {
        for (engine::GameObject* piece : container->children()) {
            engine::Transform* t = piece->transform();
            engine::Vec3 p = t->localPosition() + d * (bannerScrollSpeed * engine::Time::DeltaTime());
            // The distance along the banner's direction, which makes the wrap test work for tilted
            // banners too.
            const float s = p.x * r.x + p.y * r.y + p.z * r.z;
            // Jumps by two widths instead of resetting to a fixed place, so the overshoot is kept
            // and no gap opens. With a width of 1000, a piece at -1003 goes to 997 while its
            // partner is at about -3.
            if (toLeft && s <= -w) p = p + r * (2 * w);
            else if (!toLeft && s >= w) p = p - r * (2 * w);
            t->SetLocalPosition(p);
        }
        co_await engine::NextFrame();
    }
}
