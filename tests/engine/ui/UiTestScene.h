#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"
#include "support/TestSupport.h"

inline engine::RectTransform* Rt(engine::GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }
// Places a rect centred on its anchor point (the parent's centre by default).
inline engine::GameObject* Place(engine::GameObject* go, engine::Vec2 pos, engine::Vec2 size) {
    Rt(go)->SetAnchoredPosition(pos);
    Rt(go)->SetSizeDelta(size);
    return go;
}

// A fresh engine with a 540 x 960 screen (half the reference resolution), a
// root canvas named "Canvas" and an event system.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        engine::TextInput::Reset();
        engine::TextMeasurer::Install(nullptr);
        canvas_ = engine::UiFactory::CreateCanvas("Canvas");
        engine::UiFactory::CreateEventSystem();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
        engine::TextInput::Reset();
    }

    // A press and release at a screen point fed straight to engine::Input,
    // with no checks: what a player's tap there would do.
    void RawTap(engine::Vec2 p) {
        engine::Input::SetMousePosition(p);
        Frames(1);
        engine::Input::SetMouseButton(0, true);
        Frames(1);
        engine::Input::SetMouseButton(0, false);
        Frames(1);
    }

    engine::GameObject* canvas_ = nullptr;
};
