#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class TextGraphic;
class Toggle;
}  // namespace engine
class TrainLogic;

// The training dialog: with people waiting for training the player picks
// normal (gold) or advanced (diamonds) training and a batch, pays and starts
// the course, then watches it run and shortens it with a rewarded ad. It
// uses the staff page's training logic. The selected mode toggle, the
// currency picture and the price charged always agree, and the running
// course is captioned with the kind that runs. The ad button works only
// while a course runs: an ad or card is never spent on an ended course.
class TrainPlane : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override {}

    void UpdateUI();
    void UpdateAdSpeedUpUI();
    void UpdateAdButtonDisplay();
    ::TrainLogic* trainLogicComponent() const { return trainLogic.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ToggleValueChange(const std::string& toggleName, bool value) override;

private:
    void SetupComponents();
    void UpdateTrainingMode();
    void OnTrainingModeChanged(bool);
    void OnReduceStep();
    void OnAddStep();
    void OnConfirm();
    void OnClose();
    void OnAdButtonClick();
    // Whether a course runs that an ad could shorten.
    bool CourseToSpeedUp() const;
    void OnTrainingStarted();
    void OnTrainingCompleted();
    void ShowSection(bool running);
    void AddListeners();
    void RemoveListeners();

    engine::Ref<engine::GameObject> trainPeople;
    engine::Ref<engine::Button> confirmBtn, closeBtn, peopleReduceBtn, peopleAddBtn;
    engine::Ref<engine::Toggle> normalToggle, speedToggle;
    engine::Ref<engine::Image> normalTrainImg, highTrainImg;
    engine::Ref<engine::TextGraphic> TrainPeopleNum, trainLastTime;
    engine::Ref<engine::GameObject> adSpeedUp;
    engine::Ref<engine::Button> adBtn, closeBtn2;
    engine::Ref<engine::Slider> trainSpeedSlider;
    engine::Ref<engine::TextGraphic> CurrentTrainDescribe1, currentTrainDescribe2, adSpeedUpText, remainTime;
    engine::Ref<engine::GameObject> unavailableTrain;
    engine::Ref<engine::Button> closeBtn3;
    engine::Ref<engine::GameObject> adCard, adIcon;
    engine::Ref<engine::TextGraphic> confirmNumText;
    engine::Ref<engine::GameObject> goldImg, diamondImg;
    engine::Ref<::TrainLogic> trainLogic;

    bool listening_ = false;
    bool adPending_ = false;
};
