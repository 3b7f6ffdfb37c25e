/*
 * Runs the training dialog, which shows one of three views: nobody to train, choosing a course, or
 * a course in progress. ShowMe picks the view from TrainData and the number of people waiting;
 * ShowSection switches between the last two and refreshes the one it shows. Mode and batch size
 * live in TrainData, not in the widgets, so a change is made there first and the labels are then
 * redrawn from it. While the panel is enabled, EventCenter events redraw it or close it. Ad
 * requests go to AdManager, which answers through callbacks, sometimes before the request returns.
 */
#include "game/panels/staff/TrainPlane.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/company/TrainLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/LongPressButton.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/production/PageNumbers.h"
#include "game/services/AdManager.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::Store;
using staffui::SetShown;
using staffui::SetLabel;

}  // namespace

// Binds a reference to the member of the same name. The strings must match the names used by
// whoever supplies the fields, odd capitals included (TrainPeopleNum, CurrentTrainDescribe1); an
// unknown name is passed on to BasePanel.
bool TrainPlane::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "trainPeople") return SetRef(trainPeople, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "peopleReduceBtn") return SetRef(peopleReduceBtn, v);
    if (name == "peopleAddBtn") return SetRef(peopleAddBtn, v);
    if (name == "normalToggle") return SetRef(normalToggle, v);
    if (name == "speedToggle") return SetRef(speedToggle, v);
    if (name == "normalTrainImg") return SetRef(normalTrainImg, v);
    if (name == "highTrainImg") return SetRef(highTrainImg, v);
    if (name == "TrainPeopleNum") return SetRef(TrainPeopleNum, v);
    if (name == "trainLastTime") return SetRef(trainLastTime, v);
    if (name == "adSpeedUp") return SetRef(adSpeedUp, v);
    if (name == "adBtn") return SetRef(adBtn, v);
    if (name == "closeBtn2") return SetRef(closeBtn2, v);
    if (name == "trainSpeedSlider") return SetRef(trainSpeedSlider, v);
    if (name == "CurrentTrainDescribe1") return SetRef(CurrentTrainDescribe1, v);
    if (name == "currentTrainDescribe2") return SetRef(currentTrainDescribe2, v);
    if (name == "adSpeedUpText") return SetRef(adSpeedUpText, v);
    if (name == "remainTime") return SetRef(remainTime, v);
    if (name == "unavailableTrain") return SetRef(unavailableTrain, v);
    if (name == "closeBtn3") return SetRef(closeBtn3, v);
    if (name == "adCard") return SetRef(adCard, v);
    if (name == "adIcon") return SetRef(adIcon, v);
    return BasePanel::SetField(name, v);
}

// ---- creation --------------------------------------------------------------

void TrainPlane::Awake() {
    BasePanel::Awake();
    ::TrainLogic* logic = engine::FindObjectOfType<::TrainLogic>();
    // An existing TrainLogic is shared. Only when there is none does the panel add one to its own
    // object, and that new one must be initialised here before its data is read.
    if (!logic) {
        logic = gameObject()->AddComponent<::TrainLogic>();
        logic->InitializeData();
    }
    // Must be set before SetupComponents, which ends up in UpdateTrainingMode and UpdateUI; both
    // read trainLogic.
    trainLogic = engine::Ref<::TrainLogic>(logic);
    SetupComponents();
}

void TrainPlane::SetupComponents() {
    // The price label and the two currency pictures are not bound through SetField. They are
    // looked up by child name under the confirm button, so renaming those children leaves the
    // references empty.
    if (engine::Button* b = confirmBtn.Get()) {
        engine::GameObject* go = b->gameObject();
        if (engine::GameObject* num = go->FindChild("ConfirmNum"))
            confirmNumText = engine::Ref<engine::TextGraphic>(num->GetComponent<engine::TextGraphic>());
        goldImg = engine::Ref<engine::GameObject>(go->FindChild("GoldImg"));
        diamondImg = engine::Ref<engine::GameObject>(go->FindChild("DiamondImg"));
    }
    // The starting state is set silently and before the listeners are attached, so that setting up
    // the toggles does not write a training mode into TrainData.
    if (engine::Toggle* t = normalToggle.Get()) t->SetIsOnWithoutNotify(true);
    if (engine::Toggle* t = speedToggle.Get()) t->SetIsOnWithoutNotify(false);
    UpdateTrainingMode();

    for (engine::Toggle* t : {normalToggle.Get(), speedToggle.Get()})
        if (t) t->onValueChanged.AddListener(engine::Callback<bool>::Make(this, &TrainPlane::OnTrainingModeChanged));
    // Makes a tap and a long press call the same step method. The button's own onClick is emptied
    // and the step is registered on LongPressButton instead, so one tap is not counted by both
    // components. Emptying the LongPressButton lists as well keeps a component that was already
    // there from stepping twice.
    auto hold = [this](engine::Button* button, void (TrainPlane::*step)()) {
        if (!button) return;
        LongPressButton* press = button->gameObject()->GetComponent<LongPressButton>();
        if (!press) press = button->gameObject()->AddComponent<LongPressButton>();
        button->onClick.RemoveAllListeners();
        press->onClick.RemoveAllListeners();
        press->onLongPress.RemoveAllListeners();
        press->onClick.AddListener(engine::Callback<>::Make(this, step));
        press->onLongPress.AddListener(engine::Callback<>::Make(this, step));
    };
    hold(peopleReduceBtn.Get(), &TrainPlane::OnReduceStep);
    hold(peopleAddBtn.Get(), &TrainPlane::OnAddStep);
    // These keep the framework's routing, which only plays the click: the
    // action runs once, from this listener.
    if (engine::Button* b = confirmBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &TrainPlane::OnConfirm));
    // The three views each have a close button, and all of them lead to the same OnClose.
    for (engine::Button* b : {closeBtn.Get(), closeBtn2.Get(), closeBtn3.Get()})
        if (b) b->onClick.AddListener(engine::Callback<>::Make(this, &TrainPlane::OnClose));
    if (engine::Button* b = adBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &TrainPlane::OnAdButtonClick));
    UpdateUI();
}

void TrainPlane::OnEnable() { AddListeners(); }
void TrainPlane::OnDisable() { RemoveListeners(); }

void TrainPlane::AddListeners() {
    // Guards against a second registration, which could make one event run each handler twice. The
    // flag pairs this method with RemoveListeners.
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    ec->AddEventListener(E::E_Training_Started, this, &TrainPlane::OnTrainingStarted);
    ec->AddEventListener(E::E_Training_Progress, this, &TrainPlane::UpdateAdSpeedUpUI);
    ec->AddEventListener(E::E_Training_Completed, this, &TrainPlane::OnTrainingCompleted);
    ec->AddEventListener(E::E_AdData_Updated, this, &TrainPlane::UpdateAdButtonDisplay);
    // A change in resources can make the chosen course affordable or not, so the confirm button is
    // worked out again.
    ec->AddEventListener(E::E_BaseResource_Updated, this, &TrainPlane::UpdateUI);
}

void TrainPlane::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    auto* ec = EventCenter::Instance();
    // The event centre may already be gone when the panel is disabled. The flag is cleared before
    // this test, so a later AddListeners still registers.
    if (!ec) return;
    using E = E_EventType;
    ec->RemoveEventListener(E::E_Training_Started, this, &TrainPlane::OnTrainingStarted);
    ec->RemoveEventListener(E::E_Training_Progress, this, &TrainPlane::UpdateAdSpeedUpUI);
    ec->RemoveEventListener(E::E_Training_Completed, this, &TrainPlane::OnTrainingCompleted);
    ec->RemoveEventListener(E::E_AdData_Updated, this, &TrainPlane::UpdateAdButtonDisplay);
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &TrainPlane::UpdateUI);
}

// ---- showing ---------------------------------------------------------------

void TrainPlane::ShowMe() {
    ::TrainLogic* logic = trainLogic.Get();
    TrainData* t = logic ? logic->GetTrainData() : nullptr;
    SaveLoadDatas* store = Store();
    const PeopleData* people = store ? store->PeopleData() : nullptr;
    if (!t || !people) return;
    // Each showing starts from a batch of one. This is the batch being picked; the size of a
    // running course is kept apart in TrainingPeopleNum and is not touched.
    t->TrainPeopleNum = 1;
    // A completed course still counts as running here, so the dialog shows its progress view and
    // not the picker.
    const bool running = t->IsTraining || t->IsTrainingCompleted;
    // An empty waiting list blocks only a new course. If the last waiting people are already in
    // training, Train_People may be 0 while the course runs, and its progress must still be shown.
    if (people->Train_People <= 0 && !running) {
        SetShown(unavailableTrain, true);
        SetShown(trainPeople, false);
        SetShown(adSpeedUp, false);
        return;
    }
    SetShown(unavailableTrain, false);
    // Any mode but normal is advanced: exactly one toggle is on and it is
    // the one whose currency the price is charged in.
    const bool normal = t->TrainType == 1;
    // Set without notifying, since OnTrainingModeChanged would otherwise run halfway through,
    // before TrainType has been brought in line below.
    if (engine::Toggle* n = normalToggle.Get()) n->SetIsOnWithoutNotify(normal);
    if (engine::Toggle* s = speedToggle.Get()) s->SetIsOnWithoutNotify(!normal);
    // Writes the tidied mode back so that the price and the toggles agree. A stored 0, for
    // example, gives normal = false: the speed toggle goes on and TrainType becomes 2.
    t->TrainType = normal ? 1 : 2;
    ShowSection(running);
    UpdateAdButtonDisplay();
}

// Shows either the picker or the progress view and refreshes only that one. It sets visibility and
// labels and nothing else, so being called from both OnConfirm and OnTrainingStarted for the same
// course does no harm.
void TrainPlane::ShowSection(bool running) {
    SetShown(trainPeople, !running);
    SetShown(adSpeedUp, running);
    if (running) {
        UpdateAdSpeedUpUI();
    } else {
        UpdateTrainingMode();
        UpdateUI();
    }
}

// Shows the picture for the selected mode. Without training data normal is false, so the advanced
// picture is shown.
void TrainPlane::UpdateTrainingMode() {
    ::TrainLogic* logic = trainLogic.Get();
    const TrainData* t = logic ? logic->GetTrainData() : nullptr;
    const bool normal = t && t->TrainType == 1;
    SetShown(normalTrainImg, normal);
    SetShown(highTrainImg, !normal);
}

void TrainPlane::OnTrainingModeChanged(bool on) {
    // A switch turns one toggle on and the other off: act once, on the "on".
    if (!on) return;
    ::TrainLogic* logic = trainLogic.Get();
    TrainData* t = logic ? logic->GetTrainData() : nullptr;
    if (!t) return;
    engine::Toggle* n = normalToggle.Get();
    // The mode is read from the normal toggle alone, whichever toggle sent the event. TrainType
    // has to be written before the two refreshes below, which read it.
    t->TrainType = n && n->isOn() ? 1 : 2;
    UpdateTrainingMode();
    UpdateUI();
}

void TrainPlane::ToggleValueChange(const std::string& /*toggleName*/, bool value) {
    // One tap switches two toggles of the group; the click sounds once.
    if (!value) MarkSoundPlayed();
}

// Redraws the picker from TrainData and TrainLogic: batch, duration, price, currency and the state
// of three buttons. It changes no data, so it can be called after any change. Without training or
// people data the old labels stay.
void TrainPlane::UpdateUI() {
    ::TrainLogic* logic = trainLogic.Get();
    TrainData* t = logic ? logic->GetTrainData() : nullptr;
    SaveLoadDatas* store = Store();
    const PeopleData* people = store ? store->PeopleData() : nullptr;
    if (!t || !people) return;
    const bool normal = t->TrainType == 1;
    SetLabel(TrainPeopleNum, Fmt("{0}", t->TrainPeopleNum));
    const int32_t days = normal ? t->GetNormalTrainTime() : t->GetHighTrainTime();
    // The duration appears in two units: whole days for the selected mode, and minutes from
    // TrainLogic with two decimals, so 1.5 reads as 1.50.
    SetLabel(trainLastTime, Fmt("预计培训时间：{0}天（约{1:F2}min）", days, logic->GetCurrentTrainTimeInMinutes()));
    const int64_t cost = logic->GetCurrentCost();
    // Gold prices go through the shared count formatting, while diamond prices are written as
    // plain digits.
    SetLabel(confirmNumText, normal ? pagenumbers::Count(cost) : Fmt("{0}", cost));
    SetShown(goldImg, normal);
    SetShown(diamondImg, !normal);
    ButtonUtils::UpdateButtonState(peopleReduceBtn.Get(), t->TrainPeopleNum > 1);
    // The batch may grow up to the smaller of the per-course limit and the people waiting. With a
    // limit of 5 and 3 waiting, the add button works at 1 and 2 and goes off at 3.
    ButtonUtils::UpdateButtonState(peopleAddBtn.Get(),
                                   t->TrainPeopleNum < std::min(t->TrainOnceLimit, people->Train_People));
    // Both conditions are needed: the course must be allowed to start and its price must be
    // covered. TryStartTraining still has the last word when the button is pressed.
    ButtonUtils::UpdateButtonState(confirmBtn.Get(), logic->CanStartTraining() && logic->CheckResource());
}

// The logic decides whether the step is allowed; a refused step returns false and leaves the
// display alone. A long press comes through here too, so it obeys the same limits as a tap.
void TrainPlane::OnReduceStep() {
    if (::TrainLogic* logic = trainLogic.Get(); logic && logic->ReduceTrainPeople()) UpdateUI();
}

void TrainPlane::OnAddStep() {
    if (::TrainLogic* logic = trainLogic.Get(); logic && logic->AddTrainPeople()) UpdateUI();
}

void TrainPlane::OnConfirm() {
    ::TrainLogic* logic = trainLogic.Get();
    // Paying and starting are one step: a course that cannot start costs nothing.
    if (!logic || !logic->TryStartTraining()) {
        // A refusal means the picker may be out of date, so price and buttons are redrawn and the
        // dialog stays on this view.
        UpdateUI();
        return;
    }
    ShowSection(true);
}

void TrainPlane::OnClose() { UIMgr::Instance()->HidePanel<TrainPlane>(); }

// Redraws the progress view. It runs on each E_Training_Progress event, when the view opens, and
// after an ad has shortened the course.
void TrainPlane::UpdateAdSpeedUpUI() {
    ::TrainLogic* logic = trainLogic.Get();
    const TrainData* t = logic ? logic->GetTrainData() : nullptr;
    if (!t) return;
    // The caption asks for the type of the running course, not TrainData::TrainType, which holds
    // the toggle selection and can differ from what was started.
    SetLabel(CurrentTrainDescribe1,
             std::string("当前培训模式：") + (logic->RunningTrainType() == 2 ? "高级培训" : "普通培训"));
    SetLabel(currentTrainDescribe2, Fmt("人数：{0}", t->TrainingPeopleNum));
    // Each part is padded to two digits, so 0 hours, 5 minutes and 9 seconds read 00:05:09.
    const auto [h, m, s] = logic->GetRemainingTime();
    SetLabel(remainTime, Fmt("剩余时间：{0:00}:{1:00}:{2:00}", h, m, s));
    if (engine::Slider* slider = trainSpeedSlider.Get()) slider->SetValue(logic->GetTrainingProgress());
    UpdateAdButtonDisplay();
}

// Shows the card picture when the player holds an ad card, otherwise the video icon. This matches
// AdManager, which spends a card before it considers a video. Without ad data the video icon is
// shown.
void TrainPlane::UpdateAdButtonDisplay() {
    SaveLoadDatas* store = Store();
    const AdData* ad = store ? store->AdData() : nullptr;
    const bool cards = ad && ad->adCardNum > 0;
    SetShown(adCard, cards);
    SetShown(adIcon, !cards);
    // Only a running course can be shortened.
    ButtonUtils::UpdateButtonState(adBtn.Get(), CourseToSpeedUp());
}

// One test shared by the button state, the tap and the check AdManager makes before rewarding, so
// the three cannot disagree about whether there is a course to shorten.
bool TrainPlane::CourseToSpeedUp() const {
    ::TrainLogic* logic = trainLogic.Get();
    return logic && logic->IsTraining() && !logic->IsTrainingCompleted();
}

void TrainPlane::OnAdButtonClick() {
    AdManager* ads = AdManager::Instance();
    // One request at a time: further taps are ignored until either the success or the failure
    // callback clears adPending_.
    if (!ads || adPending_) return;
    // A tap that comes as the course ends (the dialog not yet refreshed)
    // has nothing to shorten: no card or video is spent on it.
    if (!CourseToSpeedUp()) {
        UpdateAdButtonDisplay();
        return;
    }
    // Must be set before the call below. With a card, or when the request is refused at once, a
    // callback runs inside PlayAdWithCheck and clears the flag; setting it afterwards would leave
    // the button dead.
    adPending_ = true;
    // The callbacks hold a reference that can be tested, not a bare this, because the panel may be
    // destroyed while the video plays. Each callback checks it before touching the panel.
    engine::Ref<TrainPlane> self(this);
    // The daily limit check is not skipped here, so a video for training counts towards the day's
    // views.
    ads->PlayAdWithCheck(
        [self] {
            TrainPlane* me = self.Get();
            if (!me) return;
            me->adPending_ = false;
            if (::TrainLogic* logic = me->trainLogic.Get()) {
                logic->ReduceTrainingTime();
                // Everything showing the course (the staff page's timer too)
                // takes the shortened time now, not at the timer's next tick.
                if (logic->IsTraining())
                    EventCenter::Instance()->EventTrigger(E_EventType::E_Training_Progress);
            }
            // The course is shortened even if the dialog has been hidden in the meantime; only the
            // redraw is left out then.
            if (me->gameObject()->activeInHierarchy()) me->UpdateAdSpeedUpUI();
        },
        [self] {
            if (TrainPlane* me = self.Get()) me->adPending_ = false;
        },
        false,
        // Asked again when the video's reward arrives: a course that ended
        // while it played is not shortened, so the view is not counted.
        [self] {
            const TrainPlane* me = self.Get();
            return me && me->CourseToSpeedUp();
        });
}

void TrainPlane::OnTrainingStarted() { ShowSection(true); }

// The course can end while the dialog is open, and there is then no progress left to show, so the
// dialog closes itself.
void TrainPlane::OnTrainingCompleted() { UIMgr::Instance()->HidePanel<TrainPlane>(); }
