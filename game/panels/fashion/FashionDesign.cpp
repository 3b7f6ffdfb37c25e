/*
 * Runs the design page: a carousel of garments, the figures of the selected design stage, and the
 * buttons that start, claim or speed up a design. The selection is the pair currentFashionId and
 * currentDesignIndex; arrows, swipes, the wheel and jumps change it, and UpdateUI redraws the page
 * from it. FashionLogic holds the rules and the stored data the numbers, so data events simply
 * lead back to UpdateUI. Garment models load on their own and are shown by UpdateClothVisibility
 * once they arrive. Setup that needs the carousel's width waits in DelayedInit, which runs after
 * each activation.
 */
#include "game/panels/fashion/FashionDesign.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/fashion/DesignAdBoost.h"
#include "game/panels/fashion/FashionCloth.h"
#include "game/panels/fashion/Fashion_Middle.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/production/PanelRefLists.h"

namespace {

// Each string is at once the object's name in the scene, the key in `buttons` and the value
// OnButtonClick compares with, so a rename has to be made in all three places.
const char* const kButtonNames[] = {"DesignLeftChoose", "DesignRightChoose", "DesignPeoplechange", "BeginDesignBtn",
                                    "FinishDesignBtn"};
const char* const kPlainTexts[] = {"DesignPeopleDescribe", "DesignDiamondDescribe", "DesignTimeResult",
                                   "DesignChanceResult", "DesigningCondition", "DesignPrice1Num", "DesignPrice2Num"};

std::string Gold(const std::string& inner) { return "<b><color=#FFFFAF>" + inner + "</color></b>"; }

// Takes either a plain sprite name or an object with "name" and an optional "size". On false,
// `out` is left as it was.
bool ReadSprite(engine::Sprite& out, const engine::FieldValue& v) {
    if (v.IsString()) {
        out = engine::Sprite(v.str);
        return true;
    }
    const engine::FieldValue* name = v.Find("name");
    if (!name || !name->IsString()) return false;
    const engine::FieldValue* size = v.Find("size");
    out = engine::Sprite(name->str, size ? size->AsVec2() : engine::Vec2{});
    return true;
}

}  // namespace

bool FashionDesign::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    using panelfields::SetRefList;
    if (name == "designObjects") return SetRefList(designObjects, v);
    if (name == "designImgsUnlock") return SetRefList(designImgsUnlock, v);
    if (name == "fashionClothPrefabs") return fashioncloth::ReadNames(fashionClothPrefabs, v);
    if (name == "clothIcons") return SetRefList(clothIcons, v);
    if (name == "designPlane") return SetRef(designPlane, v);
    if (name == "designingCondition") return SetRef(designingCondition, v);
    if (name == "designInfo") return SetRef(designInfo, v);
    if (name == "circleImages") return SetRefList(circleImages, v);
    if (name == "selectedCircleSprite") return ReadSprite(selectedCircleSprite, v);
    if (name == "unselectedCircleSprite") return ReadSprite(unselectedCircleSprite, v);
    if (name == "designDiamondSlider") return SetRef(designDiamondSlider, v);
    if (name == "TouchRect") return SetRef(TouchRect, v);
    if (name == "beginDesignBtn") return SetRef(beginDesignBtn, v);
    if (name == "finishDesignBtn") return SetRef(finishDesignBtn, v);
    // The current value serves as the fallback, so a value that is not a number changes nothing
    // and the field is reported as not set.
    if (name == "swipeThreshold") return swipeThreshold = v.AsFloat(swipeThreshold), v.IsNumber();
    if (name == "contentPaddingLeft") return contentPaddingLeft = v.AsFloat(contentPaddingLeft), v.IsNumber();
    return BasePanel::SetField(name, v);
}

// ---- creation ----------------------------------------------------------------

void FashionDesign::Awake() {
    BasePanel::Awake();
    engine::GameObject* root = gameObject();
    for (int n = 1; n <= kFashionCount; ++n)
        for (const std::string& key : {textformat::Fmt("Design{0}NumTmp", n), textformat::Fmt("Design{0}TitleTmp", n)})
            if (auto* t = fashioncloth::FindDeep<engine::TextGraphic>(root, key)) textComponents[key] = engine::Ref(t);
    for (const char* key : kPlainTexts)
        if (auto* t = fashioncloth::FindDeep<engine::TextGraphic>(root, key)) textComponents[key] = engine::Ref(t);
    for (const char* key : kButtonNames) {
        auto* b = fashioncloth::FindDeep<engine::Button>(root, key);
        if (!b) continue;
        buttons[key] = engine::Ref(b);
        // Each listener captures its own copy of the key, which OnButtonClick later receives.
        const std::string name = key;
        b->onClick.AddListener(engine::Callback<>::FromFunction([this, name] { OnButtonClick(name); }, this));
    }
    if (auto it = buttons.find("FinishDesignBtn"); it != buttons.end() && it->second)
        it->second->gameObject()->SetActive(false);
    designChooseScroll_ = engine::Ref(fashioncloth::FindDeep<engine::ScrollRect>(root, "DesignChoose"));

    // The page's one logic; whichever of the two is made first attaches it to the page object.
    auto* page = root->GetComponentInParent<Fashion_Middle>();
    // The logic goes on the page object if there is one, else on this panel's parent, else on the
    // panel itself. Looking for an existing component first keeps a second logic, with its own
    // timer, from being added to that host.
    engine::GameObject* host = page ? page->gameObject() : (root->parent() ? root->parent() : root);
    auto* logic = host->GetComponent<::FashionLogic>();
    if (!logic) logic = host->AddComponent<::FashionLogic>();
    fashionLogic_ = engine::Ref(logic);

    bottomResource = engine::Ref(engine::FindObjectOfType<BottomResource>(true));
    if (auto it = buttons.find("DesignLeftChoose"); it != buttons.end() && it->second)
        ButtonUtils::UpdateButtonState(it->second.Get(), currentFashionId > 1);
    if (auto it = buttons.find("DesignRightChoose"); it != buttons.end() && it->second)
        ButtonUtils::UpdateButtonState(it->second.Get(), currentFashionId < kFashionCount);

    // Models are requested one per garment and may arrive in any order, or after the panel is
    // gone. The slot index i is captured with each request; slot i belongs to garment i + 1.
    for (int i = 0; i < kFashionCount; ++i) {
        engine::Transform* anchor = designObjects[static_cast<size_t>(i)].Get();
        const std::string& name = fashionClothPrefabs[static_cast<size_t>(i)];
        if (!anchor || name.empty()) continue;
        engine::Ref<FashionDesign> self(this);
        engine::Ref<engine::Transform> at(anchor);
        fashioncloth::MakeModel(name, anchor->gameObject(), [self, at, i](engine::GameObject* model) {
            FashionDesign* me = self.Get();
            // A model that arrives for a vanished panel or anchor has no owner left, so it is
            // destroyed here.
            if (!me || !at.Get()) {
                if (model) engine::Destroy(model);
                return;
            }
            // Hidden first; UpdateClothVisibility then shows it only if its garment is both
            // unlocked and selected.
            model->SetActive(false);
            me->fashionClothObjects[static_cast<size_t>(i)] = engine::Ref(model);
            me->UpdateClothVisibility();
        });
    }

    designAdBoostBtn = engine::Ref(fashioncloth::FindDeep<engine::Button>(root, "DesignAdBoostBtn"));
    if (engine::Button* b = designAdBoostBtn.Get()) {
        b->onClick.AddListener(engine::Callback<>::Make(this, &FashionDesign::OnAdBoostClick));
        // Stays hidden until RefreshBoostButton finds a running design for the selected garment.
        b->gameObject()->SetActive(false);
    }
    if (engine::Slider* s = designDiamondSlider.Get())
        s->onValueChanged.AddListener(engine::Callback<float>::Make(this, &FashionDesign::OnDiamondSliderValueChanged));
    if (!TouchRect) engine::Log::Warning("[FashionDesign] TouchRect未设置，拖拽功能可能无法正常工作");
    engine::Log::Info("[FashionDesign] 拖拽功能初始化完成");
}

void FashionDesign::OnEnable() {
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    // Each of these subscriptions has its counterpart in OnDisable. Keep the two lists the same,
    // or a disabled panel goes on receiving events.
    ec->AddEventListener(E::E_BaseResource_Updated, this, &FashionDesign::UpdateUI);
    ec->AddEventListener(E::E_FashionData_Updated, this, &FashionDesign::UpdateUI);
    ec->AddEventListener(E::E_PeopleData_Updated, this, &FashionDesign::UpdateUI);
    ec->AddEventListener(E::E_Production_Unlocked, this, &FashionDesign::UpdateUI);
    ec->AddEventListener(E::E_FashionDesign_IndexUpdated, this, &FashionDesign::OnDesignIndexUpdated);
    if (!designChooseScroll_)
        designChooseScroll_ = engine::Ref(fashioncloth::FindDeep<engine::ScrollRect>(gameObject(), "DesignChoose"));
    engine::StartRoutine(this, DelayedInit());
}

void FashionDesign::OnDisable() {
    if (auto* ec = EventCenter::Instance()) {
        using E = E_EventType;
        ec->RemoveEventListener(E::E_BaseResource_Updated, this, &FashionDesign::UpdateUI);
        ec->RemoveEventListener(E::E_FashionData_Updated, this, &FashionDesign::UpdateUI);
        ec->RemoveEventListener(E::E_PeopleData_Updated, this, &FashionDesign::UpdateUI);
        ec->RemoveEventListener(E::E_Production_Unlocked, this, &FashionDesign::UpdateUI);
        ec->RemoveEventListener(E::E_FashionDesign_IndexUpdated, this, &FashionDesign::OnDesignIndexUpdated);
    }
    // The effect and its flag are reset together. If the flag stayed true, RefreshBoostButton
    // would take the button to be shaking already and not start the effect again on return.
    ButtonUtils::RemoveShakeEffect(designAdBoostBtn.Get());
    boostShaking_ = false;
    // A drag cut off by closing the page must not be completed by a release after it reopens.
    isDragging = isTouchInValidArea = false;
}

void FashionDesign::OnDestroy() {
    for (auto& model : fashionClothObjects)
        if (engine::GameObject* go = model.Get()) engine::Destroy(go);
}

engine::Routine FashionDesign::DelayedInit() {
    // The content's width is read two frames after activation, to leave the layout time to settle.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // TargetFor uses the item width and the step, and needs the garment chosen below, so these
    // three come before the scroll position is worked out.
    if (engine::ScrollRect* scroll = designChooseScroll_.Get())
        if (engine::RectTransform* content = scroll->content()) elementWidth = content->rect().width / kFashionCount;
    scrollStep = 1.0f / (kFashionCount - 1);
    SelectRunningOrCurrentStage();
    scrollPosition = TargetFor(currentFashionId);
    // Placed at once, without the glide of ScrollToFashion, so the page opens on the selected
    // garment.
    if (engine::ScrollRect* scroll = designChooseScroll_.Get()) scroll->SetHorizontalNormalizedPosition(scrollPosition);
    UpdateUI();
}

void FashionDesign::ShowMe() {
    SelectRunningOrCurrentStage();
    RefreshBoostButton();
}

// ---- selection ---------------------------------------------------------------

bool FashionDesign::IsUnlocked(int fashionId) const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const auto* products = store ? store->ProductData() : nullptr;
    // Garment ids count from 1 and product rows from 0: garment 3 reads row 2. Missing data, or an
    // id without a row, counts as locked.
    if (!products || fashionId < 1 || static_cast<int>(products->size()) <= fashionId - 1) return false;
    return (*products)[static_cast<size_t>(fashionId - 1)].unLockState;
}

FashionDesignData* FashionDesign::SelectedStage() {
    ::FashionLogic* logic = fashionLogic_.Get();
    if (!logic) return nullptr;
    std::vector<FashionDesignData*> stages = logic->GetFashionDesignsByFashionId(currentFashionId);
    // Tested on every call, because the index is kept apart from the list it points into. Callers
    // must be ready for null.
    if (currentDesignIndex < 0 || currentDesignIndex >= static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<size_t>(currentDesignIndex)];
}

void FashionDesign::UpdateCurrentDesignIndex() {
    ::FashionLogic* logic = fashionLogic_.Get();
    // The logic decides which stage of the garment comes next; without it the first stage is
    // taken.
    currentDesignIndex = logic ? logic->UpdateCurrentDesignIndex(currentFashionId) : 0;
    UpdateUI();
}

void FashionDesign::SelectRunningOrCurrentStage() {
    ::FashionLogic* logic = fashionLogic_.Get();
    if (logic && logic->IsDesigning()) {
        currentFashionId = logic->GetDesigningFashionId();
        const std::vector<FashionDesignData>* all = SaveLoadDatas::Instance()->FashionDesigns();
        // GetDesigningIndex counts through the whole store list, while currentDesignIndex counts
        // only within one garment's stages. The running design is therefore looked up again below
        // by id and garment to translate one into the other; with no match the old index stays.
        const FashionDesignData& running = (*all)[static_cast<size_t>(logic->GetDesigningIndex())];
        std::vector<FashionDesignData*> stages = logic->GetFashionDesignsByFashionId(currentFashionId);
        for (size_t i = 0; i < stages.size(); ++i)
            if (stages[i]->id == running.id && stages[i]->FashionId == running.FashionId)
                currentDesignIndex = static_cast<int>(i);
        UpdateUI();
    } else {
        UpdateCurrentDesignIndex();
    }
}

void FashionDesign::ChangeFashion(int delta) {
    const int next = currentFashionId + delta;
    // The carousel does not wrap round: a step past the first or last garment does nothing.
    if (next < 1 || next > kFashionCount) return;
    currentFashionId = next;
    // The stage index belongs to the garment left behind, so it is worked out anew before anything
    // else is drawn.
    UpdateCurrentDesignIndex();
    ScrollToFashion(currentFashionId);
    UpdateClothVisibility();
}

void FashionDesign::JumpToFashion(int fashionId) {
    if (fashionId < 1 || fashionId > kFashionCount) {
        engine::Log::Warning(textformat::Fmt("[FashionDesign] 无效的时装ID: {0}", fashionId));
        return;
    }
    currentFashionId = fashionId;
    UpdateCurrentDesignIndex();
    ScrollToFashion(fashionId);
    UpdateClothVisibility();
    UpdateUI();
    engine::Log::Info(textformat::Fmt("[FashionDesign] 跳转到时装ID: {0}", fashionId));
}

void FashionDesign::OnDesignIndexUpdated(const std::pair<int32_t, int32_t>& update) {
    // The pair is (garment id, stage index). Updates for other garments can be dropped, because
    // ChangeFashion and JumpToFashion ask the logic for the index anyway.
    if (update.first != currentFashionId) return;
    currentDesignIndex = update.second;
    UpdateUI();
}

// ---- the carousel ------------------------------------------------------------

float FashionDesign::TargetFor(int fashionId) const {
    engine::ScrollRect* scroll = designChooseScroll_.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    engine::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    // Without the rectangles the garments are spread evenly over the scroll range. With 12
    // garments the step is 1/11, so garment 1 sits at 0 and garment 12 at 1.
    if (!content || !viewport) return scrollStep * static_cast<float>(fashionId - 1);
    const float V = viewport->rect().width, C = content->rect().width;
    const float E = elementWidth > 0 ? elementWidth : C / kFashionCount;
    // Content that fits in the view has nothing to scroll, and the division below would be by zero
    // or a negative width.
    if (C - V <= 0) return 0;
    // Centres the item, as a share of the scrollable width. With items 200 wide, a view of 600 and
    // content of 2400, garment 5 gives (800 - 200) / 1800 = 0.33. Garment 1 gives a negative value
    // and garment 12 gives 1.11; the clamp turns these into 0 and 1, so the end items sit off
    // centre.
    const float target = (E * static_cast<float>(fashionId - 1) + (E - V) * 0.5f) / (C - V);
    return std::clamp(target, 0.0f, 1.0f);
}

void FashionDesign::ScrollToFashion(int fashionId) {
    scrollPosition = TargetFor(fashionId);
    // A newer request takes over from the one still moving: two would fight.
    scrollRoutine_.Stop();
    // An inactive panel gets no glide; DelayedInit works out the position again when the panel is
    // next enabled.
    if (!gameObject()->activeInHierarchy()) return;
    scrollRoutine_ = engine::StartRoutine(this, SmoothScroll(scrollPosition, fashionId));
}

engine::Routine FashionDesign::SmoothScroll(float target, int fashionId) {
    engine::ScrollRect* scroll = designChooseScroll_.Get();
    if (!scroll) co_return;
    const float from = scroll->horizontalNormalizedPosition();
    float elapsed = 0;
    while (elapsed < kScrollSeconds) {
        elapsed += engine::Time::DeltaTime();
        // Capped at 1, so a long last frame cannot carry the carousel past its target.
        const float t = std::min(1.0f, elapsed / kScrollSeconds);
        if (engine::ScrollRect* s = designChooseScroll_.Get()) s->SetHorizontalNormalizedPosition(from + (target - from) * t);
        co_await engine::NextFrame();
    }
    // Fetched again after each wait, since the scroll view can be destroyed between frames.
    scroll = designChooseScroll_.Get();
    if (!scroll) co_return;
    scroll->SetHorizontalNormalizedPosition(target);
    co_await engine::NextFrame();
    scroll = designChooseScroll_.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    engine::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    if (!content || !viewport) co_return;
    const float E = elementWidth > 0 ? elementWidth : content->rect().width / kFashionCount;
    const float V = viewport->rect().width;
    // A second placement, in pixels, which also counts the left padding that TargetFor leaves out.
    // With the widths used there and a padding of 30, garment 5 gives -(30 + 800 - 200) = -630;
    // the sign is negative because the content moves left.
    const float wanted = -(contentPaddingLeft + E * static_cast<float>(fashionId - 1) + (E - V) * 0.5f);
    // The furthest left the content may go, -1800 in that example. Taking the minimum with 0 keeps
    // the clamp's lower bound from exceeding its upper one when the content is narrower than the
    // view.
    const float minX = std::min(0.0f, V - content->rect().width);
    const float x = std::clamp(wanted, minX, 0.0f);
    engine::Vec2 p = content->anchoredPosition();
    // A difference of up to one pixel is left alone, so that the carousel does not twitch at the
    // end of each glide.
    if (std::abs(p.x - x) > 1.0f) content->SetAnchoredPosition(engine::Vec2{x, p.y});
}

void FashionDesign::Update() {
    // Both gestures test the pointer against this rectangle, so without it only the buttons change
    // the garment.
    if (!TouchRect) return;
    DetectSwipe();
    DetectWheel();
}

void FashionDesign::DetectWheel() {
    const engine::Vec2 turn = engine::Input::MouseScrollDelta();
    if (turn.x == 0 && turn.y == 0) return;
    if (!engine::Input::HasPointer() ||
        !engine::RectTransformUtility::RectangleContainsScreenPoint(TouchRect.Get(), engine::Input::MousePosition())) {
        // A part turn gathered over the carousel is dropped once the wheel is turned elsewhere, so
        // it cannot add to a later one.
        wheelTurn_ = 0;
        return;
    }
    // Only the stronger axis counts, and a tie goes to the vertical one. The vertical sign is
    // reversed, so a y of -1 moves on to the next garment.
    wheelTurn_ += std::abs(turn.x) > std::abs(turn.y) ? turn.x : -turn.y;
    // Small turns add up until they make a whole step: three of 0.4 reach 1.2, which moves one
    // garment and keeps 0.2. A large turn moves several garments in one frame.
    while (std::abs(wheelTurn_) >= 1) {
        const int step = wheelTurn_ > 0 ? 1 : -1;
        wheelTurn_ -= static_cast<float>(step);
        GameAudioMgr::Instance()->PlayNormalClick();
        ChangeFashion(step);
    }
}

void FashionDesign::DetectSwipe() {
    using engine::Input::GetMouseButton;
    using engine::Input::GetMouseButtonDown;
    using engine::Input::GetMouseButtonUp;
    const engine::Vec2 pos = engine::Input::MousePosition();
    if (GetMouseButtonDown(0)) {
        // Where the press begins decides the whole gesture: one that starts outside the area is
        // ignored even if it is released inside.
        isTouchInValidArea = engine::Input::HasPointer() &&
                             engine::RectTransformUtility::RectangleContainsScreenPoint(TouchRect.Get(), pos);
        if (isTouchInValidArea) {
            touchStartPos = pos;
            dragStartTime = static_cast<float>(engine::Time::TotalTime());
            isDragging = false;
        }
    } else if (GetMouseButtonUp(0)) {
        const engine::Vec2 delta = pos - touchStartPos;
        const float elapsed = static_cast<float>(engine::Time::TotalTime()) - dragStartTime;
        const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // A swipe needs a press inside the area, a duration within both limits, and a pointer that
        // passed the threshold while held and is still beyond it on release. Dragging out and back
        // again therefore cancels it.
        if (isTouchInValidArea && elapsed >= MIN_DRAG_TIME && elapsed <= MAX_DRAG_TIME && isDragging &&
            distance > swipeThreshold)
            OnSwipe(delta);
        isDragging = false;
        isTouchInValidArea = false;
    } else if (GetMouseButton(0)) {
        const engine::Vec2 delta = pos - touchStartPos;
        // Once set, the mark stays until release, even if the pointer comes back under the
        // threshold.
        if (isTouchInValidArea && std::sqrt(delta.x * delta.x + delta.y * delta.y) > swipeThreshold)
            isDragging = true;
    }
}

void FashionDesign::OnSwipe(engine::Vec2 delta) {
    // Mainly vertical movement is no swipe, and an exact diagonal counts as vertical.
    if (std::abs(delta.x) <= std::abs(delta.y)) return;
    GameAudioMgr::Instance()->PlayNormalClick();
    // The content follows the finger: dragging to the right brings in the previous garment, to the
    // left the next.
    ChangeFashion(delta.x > 0 ? -1 : 1);
}

void FashionDesign::ShowStagePicture(engine::GameObject* model, int stages) const {
    // The picture number is the count of unlocked designs, so a garment with none shows
    // ClothImage0 and one with three shows ClothImage3.
    fashioncloth::ShowOnly(model, stages, 0, 9);
}

void FashionDesign::UpdateClothVisibility() {
    ::FashionLogic* logic = fashionLogic_.Get();
    for (int n = 1; n <= kFashionCount; ++n) {
        const bool unlocked = IsUnlocked(n);
        if (engine::GameObject* lock = designImgsUnlock[static_cast<size_t>(n - 1)].Get()) lock->SetActive(!unlocked);
        engine::GameObject* model = fashionClothObjects[static_cast<size_t>(n - 1)].Get();
        // The model may still be loading; its arrival calls this method again.
        if (!model) continue;
        // At most one model is visible: that of the selected garment, and only if it is unlocked.
        const bool shown = unlocked && n == currentFashionId;
        model->SetActive(shown);
        if (shown && logic) ShowStagePicture(model, logic->GetUnlockedDesignsCountByFashionId(n));
    }
}

// ---- the refresh -------------------------------------------------------------

void FashionDesign::SetText(const std::string& name, const std::string& value) {
    auto it = textComponents.find(name);
    if (it == textComponents.end()) return;
    if (engine::TextGraphic* t = it->second.Get()) t->SetText(value);
}

std::string FashionDesign::CountdownText(double seconds) {
    // Part seconds are cut off and negative time counts as zero: 3725.9 becomes 01:02:05.
    const int64_t total = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
    return textformat::Fmt("{0:D2}:{1:D2}:{2:D2}", total / 3600, (total % 3600) / 60, total % 60);
}

// Shows the two largest units that apply: 45 gives 45秒, 150 gives 2分30秒, and 3900 gives 1小时5分.
// From an hour upwards the seconds are dropped.
std::string FashionDesign::DurationText(double s) {
    if (s < 60) return textformat::Fmt("{0:F0}秒", s);
    if (s < 3600)
        return textformat::Fmt("{0}分{1}秒", static_cast<int64_t>(std::floor(s / 60)),
                               static_cast<int64_t>(std::floor(std::fmod(s, 60.0))));
    return textformat::Fmt("{0}小时{1}分", static_cast<int64_t>(std::floor(s / 3600)),
                           static_cast<int64_t>(std::floor(std::fmod(s, 3600.0) / 60)));
}

void FashionDesign::UpdateUI() {
    ::FashionLogic* logic = fashionLogic_.Get();
    // The refresh methods called below use the logic without testing it again, so this check
    // guards them too. A garment with no designs leaves the page as it was.
    if (!logic || logic->GetTotalDesignsCountByFashionId(currentFashionId) == 0) return;
    const bool isAnyDesigning = logic->IsDesigning();
    const bool isCurrentFashionDesigning = isAnyDesigning && logic->GetDesigningFashionId() == currentFashionId;

    const bool unlocked = IsUnlocked(currentFashionId);
    for (int n = 1; n <= kFashionCount; ++n) {
        const bool open = IsUnlocked(n);
        if (engine::GameObject* lock = designImgsUnlock[static_cast<size_t>(n - 1)].Get()) lock->SetActive(!open);
        if (engine::GameObject* icon = clothIcons[static_cast<size_t>(n - 1)].Get()) icon->SetActive(open);
    }
    // The detail panes and the notice exclude each other. The notice stands in for a locked
    // garment, or for a stage index past the last one that can be designed.
    const bool details = unlocked && currentDesignIndex < kDesignableStages;
    if (engine::GameObject* go = designingCondition.Get()) go->SetActive(!details);
    if (engine::GameObject* go = designPlane.Get()) go->SetActive(details);
    if (engine::GameObject* go = designInfo.Get()) go->SetActive(details);
    if (!unlocked) SetText("DesigningCondition", "需要解锁新的生产线");
    else if (!details) SetText("DesigningCondition", "没有新的时装了");

    // The diamonds are fixed once any design runs, whichever garment it belongs to.
    if (engine::Slider* s = designDiamondSlider.Get()) s->SetInteractable(!isAnyDesigning);
    RefreshBeginAndClaim(isAnyDesigning, isCurrentFashionDesigning);
    if (FashionDesignData* stage = SelectedStage()) RefreshDetails(*stage, isCurrentFashionDesigning);
    RefreshPrices();
    RefreshCarouselTitles();
    RefreshDots();
    if (auto it = buttons.find("DesignLeftChoose"); it != buttons.end())
        ButtonUtils::UpdateButtonState(it->second.Get(), currentFashionId > 1);
    if (auto it = buttons.find("DesignRightChoose"); it != buttons.end())
        ButtonUtils::UpdateButtonState(it->second.Get(), currentFashionId < kFashionCount);
    RefreshBoostButton();
    UpdateClothVisibility();
}

void FashionDesign::RefreshBeginAndClaim(bool isAnyDesigning, bool isCurrentFashionDesigning) {
    engine::Button* begin = beginDesignBtn.Get();
    engine::Button* claim = finishDesignBtn.Get();
    ::FashionLogic* logic = fashionLogic_.Get();
    FashionDesignData* stage = SelectedStage();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const std::vector<FashionDesignData>* all = store->FashionDesigns();
    const FashionDesignData* running = nullptr;
    // The index is valid only while a design runs, hence the test before the list is read.
    if (isAnyDesigning && all) running = &(*all)[static_cast<size_t>(logic->GetDesigningIndex())];

    // Claiming is offered only on the garment whose design is running, not on the others.
    const bool claimable = isCurrentFashionDesigning && running && running->CanClaimResult();
    if (claim) {
        claim->gameObject()->SetActive(claimable);
        // The breathing starts when the button comes into view and then runs
        // on: starting it again on every refresh would snap its scale back.
        if (claimable && !claimBreathing_) ButtonUtils::AddBreathEffect(claim, 1.0f, 1.15f, 0.8f, engine::Ease::InOutQuad);
        else if (!claimable && claimBreathing_) ButtonUtils::RemoveBreathEffect(claim);
        claimBreathing_ = claimable;
    }
    // Begin and claim take the same role in turn: whenever one is shown the other is hidden.
    if (begin) begin->gameObject()->SetActive(!claimable);
    if (claimable || !begin) return;
    engine::GameObject* beginObject = begin->gameObject();
    auto setLabel = [beginObject](const std::string& text) {
        if (auto* label = beginObject->GetComponentInChildren<engine::TextGraphic>(true)) label->SetText(text);
    };
    // The order of the cases matters: a running design of this garment is also "any design", and
    // would otherwise show the notice about another garment instead of its countdown.
    if (isCurrentFashionDesigning && running) {
        setLabel(CountdownText(running->designRemainTime));
        ButtonUtils::UpdateButtonState(begin, false);
    } else if (isAnyDesigning) {
        setLabel("其他时装设计中");
        ButtonUtils::UpdateButtonState(begin, false);
    } else if (stage) {
        // Missing data counts as no people and no diamonds, so the stage itself judges whether a
        // start is possible and supplies the reason shown.
        const int32_t people = store->PeopleData() ? store->PeopleData()->Total_People : 0;
        const int32_t diamonds = store->BaseResource() ? store->BaseResource()->diamondNum : 0;
        const bool can = stage->CanStartDesign(people, diamonds);
        setLabel(can ? std::string("开始设计") : stage->GetStartDesignFailReason(people, diamonds));
        ButtonUtils::UpdateButtonState(begin, can);
    }
}

void FashionDesign::RefreshDetails(FashionDesignData& stage, bool isCurrentFashionDesigning) {
    ::FashionLogic* logic = fashionLogic_.Get();
    // Runs before the texts are written, since they read the stage's figures after it.
    logic->CalculateDesignParameters(stage);
    if (!IsUnlocked(currentFashionId)) return;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const int32_t designers = store->PeopleData() ? store->PeopleData()->Design_People : 0;
    SetText("DesignPeopleDescribe", "设计人员：<b><color=#D73A3A>" + std::to_string(designers) + "</color></b>人");
    // Set without notice, or this refresh would come back through OnDiamondSliderValueChanged as
    // if the player had moved the handle. While that handler is at work the slider is left alone
    // altogether.
    if (engine::Slider* s = designDiamondSlider.Get(); s && !isSliderValueChanging)
        s->SetValueWithoutNotify(static_cast<float>(stage.designDiamondNum));
    SetText("DesignDiamondDescribe", "<b><color=#D73A3A>" + std::to_string(stage.designDiamondNum) + "</color></b>");
    const bool thisStageRuns = isCurrentFashionDesigning && stage.isDesigning;
    if (thisStageRuns) {
        // With no time left the display is put at 100 outright. Otherwise the progress is a
        // fraction: 0.425 reads as 42.5%.
        const double progress = stage.designRemainTime <= 0 ? 100.0 : static_cast<double>(stage.GetProgress()) * 100.0;
        SetText("DesignTimeResult", textformat::Fmt("设计进度：<b><color=#FFFFAF>{0:F1}%</color></b>", progress));
    } else {
        SetText("DesignTimeResult", "预计用时：" + Gold(DurationText(stage.designTime)));
    }
    SetText("DesignChanceResult",
            textformat::Fmt("成功率：<b><color=#FFFFAF>{0:F1}%</color></b>", stage.designChance * 100.0f));
}

void FashionDesign::RefreshPrices() {
    ::FashionLogic* logic = fashionLogic_.Get();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const std::vector<FashionDesignData*> stages = logic->GetFashionDesignsByFashionId(currentFashionId);
    const auto* lines = store->SellLineData();
    const std::string none = Gold("--");
    // The size test covers the row read below, which is currentFashionId - 1.
    if (!IsUnlocked(currentFashionId) || stages.empty() || !lines ||
        static_cast<int>(lines->size()) < currentFashionId) {
        SetText("DesignPrice1Num", none);
        SetText("DesignPrice2Num", none);
        return;
    }
    // With k designs unlocked, the present price is that of stage k - 1 and the next that of stage
    // k. With 3 of 10 unlocked these are entries 2 and 3. With none, the present price is the sell
    // line's initial one; with all 10 there is no next, and 暂无 is shown. This relies on the stages
    // being listed in the order they are unlocked.
    const int k = logic->GetUnlockedDesignsCountByFashionId(currentFashionId);
    const int count = static_cast<int>(stages.size());
    const float now = (k <= 0 || k > count) ? (*lines)[static_cast<size_t>(currentFashionId - 1)].BuffedInitialFashionPrice()
                                            : stages[static_cast<size_t>(k - 1)]->clothPrice();
    SetText("DesignPrice1Num", now > 0 ? Gold(FormatNumData::Instance()->FormatNumber(now)) : none);
    const float after = k >= 0 && k < count ? stages[static_cast<size_t>(k)]->clothPrice() : 0.0f;
    SetText("DesignPrice2Num", after > 0 ? Gold(FormatNumData::Instance()->FormatNumber(after)) : Gold("暂无"));
}

void FashionDesign::RefreshCarouselTitles() {
    ::FashionLogic* logic = fashionLogic_.Get();
    for (int n = 1; n <= kFashionCount; ++n) {
        const std::vector<FashionDesignData*> stages = logic->GetFashionDesignsByFashionId(n);
        // The stage list is tested for being empty because the title is taken from its first
        // entry.
        const bool shown = IsUnlocked(n) && !stages.empty();
        SetText(textformat::Fmt("Design{0}NumTmp", n),
                shown ? textformat::Fmt("{0}/{1}", logic->GetUnlockedDesignsCountByFashionId(n),
                                        static_cast<int>(stages.size()))
                      : std::string("0/0"));
        SetText(textformat::Fmt("Design{0}TitleTmp", n), shown ? stages.front()->clothName + "设计" : "未知服装设计");
    }
}

void FashionDesign::RefreshDots() {
    for (int n = 1; n <= kFashionCount; ++n) {
        engine::Image* dot = circleImages[static_cast<size_t>(n - 1)].Get();
        if (!dot) continue;
        dot->SetSprite(n == currentFashionId ? selectedCircleSprite : unselectedCircleSprite);
        // The two sprites can differ in size, so the dot is resized after each swap.
        dot->SetNativeSize();
    }
}

void FashionDesign::RefreshBoostButton() {
    engine::Button* boost = designAdBoostBtn.Get();
    ::FashionLogic* logic = fashionLogic_.Get();
    if (!boost || !logic) return;
    const bool running = logic->IsDesigning() && logic->GetDesigningFashionId() == currentFashionId;
    // There is time to buy only while this garment's design runs and has not finished; one waiting
    // to be claimed gets no offer.
    const bool shown = running && !logic->HasDesignFinished();
    boost->gameObject()->SetActive(shown);
    // UpdateUI comes here on every data event, so the flag lets the shake start and stop only when
    // the visibility changes.
    if (shown && !boostShaking_) ButtonUtils::AddShakeEffect(boost, 15, 0.2f, 3);
    else if (!shown && boostShaking_) ButtonUtils::RemoveShakeEffect(boost);
    boostShaking_ = shown;
}

// ---- the player's actions ----------------------------------------------------

void FashionDesign::OnDiamondSliderValueChanged(float value) {
    // The flag shuts out a nested call and also tells RefreshDetails, reached through UpdateUI
    // below, to leave the handle where it is.
    if (isSliderValueChanging || !fashionLogic_) return;
    isSliderValueChanging = true;
    // The stake moves in tens, with halves going to the even ten: 47 gives 50, 45 gives 40 and 55
    // gives 60.
    const int32_t stake = static_cast<int32_t>(textformat::RoundHalfEven(value / 10.0f)) * 10;
    if (engine::Slider* s = designDiamondSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(stake));
    if (FashionDesignData* stage = SelectedStage(); stage && stage->designDiamondNum != stake) {
        // The logic takes the change, not the new amount: going from 30 to 50 passes 20. An
        // unchanged stake is not sent at all, which spares a refresh for each small movement of
        // the handle.
        fashionLogic_->AdjustDesignDiamond(currentFashionId, currentDesignIndex, stake - stage->designDiamondNum);
        UpdateUI();
    }
    isSliderValueChanging = false;
}

void FashionDesign::OnButtonClick(const std::string& buttonKey) {
    ::FashionLogic* logic = fashionLogic_.Get();
    if (!logic) return;
    if (buttonKey == "DesignLeftChoose") {
        ChangeFashion(-1);
    } else if (buttonKey == "DesignRightChoose") {
        ChangeFashion(1);
    } else if (buttonKey == "DesignPeoplechange") {
        // Staff are managed on another page, so this only switches on its tab in the bottom bar.
        if (BottomResource* tabs = bottomResource.Get())
            if (engine::Toggle* staff = tabs->Tab(4)) staff->SetIsOn(true);
    } else if (buttonKey == "BeginDesignBtn") {
        if (!logic->IsDesigning()) {
            FashionDesignData* stage = SelectedStage();
            // BeginDesign wants the position in the whole store list, not the one within the
            // garment. Without a selected stage, or one the logic does not find, the index is -1
            // and nothing starts.
            const int32_t index = stage ? logic->GetGlobalIndex(*stage) : -1;
            if (index != -1) logic->BeginDesign(currentFashionId, index);
        } else if (logic->HasDesignFinished()) {
            logic->ClaimDesignResult();
            UpdateClothVisibility();
        }
    } else if (buttonKey == "FinishDesignBtn") {
        logic->ClaimDesignResult();
        UpdateUI();
        UpdateClothVisibility();
    }
    // Each action ends in a refresh, so a branch need not redraw what it changed.
    if (fashionLogic_) UpdateUI();
}

void FashionDesign::OnAdBoostClick() {
    engine::Ref<FashionDesign> self(this);
    UIMgr::Instance()->ShowPanel<DesignAdBoost>(E_UILayer::Top, [self](DesignAdBoost*) {
        // The dialog may be ready only later, so the page has to be still there and active before
        // a routine is started on it.
        if (FashionDesign* me = self.Get(); me && me->gameObject()->activeInHierarchy())
            engine::StartRoutine(me, me->RecheckBoostNextFrame());
    });
}

engine::Routine FashionDesign::RecheckBoostNextFrame() {
    // Waits one frame after the dialog is shown, then sets the button by the state of the design
    // at that moment.
    co_await engine::NextFrame();
    RefreshBoostButton();
}
