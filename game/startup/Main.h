#pragma once
// The main scene's entry: it lets the opening story run first when the
// player has never seen it, waits until the game manager has finished its
// start-up, marks finished tasks, opens the three base panels of the main
// screen and attaches the touch effect to the game manager's object.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Main : public engine::Behaviour {
public:
    // The entry never waits longer than this for the game manager; after it,
    // it logs an error and opens the main screen on what there is.
    static constexpr float GAME_MANAGER_WAIT_LIMIT = 20.0f;

    // True without a data store or settings record, else while the story
    // has not been shown.
    bool CheckIfNeedStory() const;

    engine::Routine InitializeMainScene();
    engine::Routine WaitForStoryToEnd();
    engine::Routine WaitForGameManagerReady();
    engine::Routine InitializeGameUI();

    // The entry has opened the main screen.
    bool IsMainScreenOpen() const { return mainScreenOpen_; }

protected:
    void Start() override;

private:
    bool mainScreenOpen_ = false;
};
