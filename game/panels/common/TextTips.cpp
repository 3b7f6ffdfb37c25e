/*
 * Shows a passing message through one manager object that is made on first use and kept across
 * scene loads. ShowTips makes sure the manager exists and hands the message to Show. Awake builds
 * the hidden card and label once, and Show fills them, makes them visible and starts the routine
 * that hides them again. Both are held through references that are looked up anew at each use.
 */
#include "game/panels/common/TextTips.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

void TextTips::ShowTips(const std::string& message, float duration) {
    if (!instance) {
        auto* go = engine::GameObject::Create("TextTipsManager");
        engine::DontDestroyOnLoad(go);
        instance = engine::Ref<TipsManager>(go->AddComponent<TipsManager>());
    }
    if (TipsManager* m = instance.Get()) m->Show(message, duration);
}

void TextTips::TipsManager::Awake() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) return;
    // The card first, so that it is drawn under the label.
    engine::GameObject* card = engine::UiFactory::CreateImage(canvas, "TipsBk", engine::Vec2{800, 100});
    auto* bk = card->GetComponent<engine::Image>();
    bk->SetSprite(engine::Sprite("RoundRect", {96, 96}, {32, 32, 32, 32}));
    bk->SetType(engine::Image::Type::Sliced);
    bk->SetRaycastTarget(false);
    dynamic_cast<engine::RectTransform*>(card->transform())->SetAnchoredPosition(engine::Vec2{0, 100});
    card->SetActive(false);
    backing = engine::Ref<engine::Image>(bk);
    engine::GameObject* label = engine::UiFactory::CreateText(canvas, "TipsText", "", engine::Vec2{800, 100});
    auto* rt = dynamic_cast<engine::RectTransform*>(label->transform());
    rt->SetAnchoredPosition(engine::Vec2{0, 100});
    rt->SetSizeDelta(engine::Vec2{800, 100});
    auto* text = label->GetComponent<engine::Text>();
    text->SetFontSize(36);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color(1, 0, 0, 1));
    text->SetRaycastTarget(false);
    label->SetActive(false);
    tipsText = engine::Ref<engine::Text>(text);
    rectTransform = engine::Ref<engine::RectTransform>(rt);
}

void TextTips::TipsManager::Show(const std::string& message, float duration) {
    engine::Text* text = tipsText.Get();
    // The label is missing when Awake found no canvas; nothing is shown then and no routine
    // starts.
    if (!text) return;
    // The earlier message's timer has to go first, or it would run out during this message and
    // hide it too soon.
    running.Stop();
    text->SetText(message);
    text->gameObject()->SetActive(true);
    if (engine::Image* bk = backing.Get()) {
        // As wide as the message with a margin, never wider than the label.
        const float width = std::min(800.0f, text->preferredWidth() + 96);
        // A message 300 wide gets a card 396 wide; from 704 on the card stays at 800.
        dynamic_cast<engine::RectTransform*>(bk->transform())->SetSizeDelta({width, 96});
        bk->gameObject()->SetActive(true);
    }
    running = engine::StartRoutine(this, HideAfter(duration));
}

engine::Routine TextTips::TipsManager::HideAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Label and card are looked up after the wait, because either may be gone by then.
    if (engine::Text* text = tipsText.Get()) text->gameObject()->SetActive(false);
    if (engine::Image* bk = backing.Get()) bk->gameObject()->SetActive(false);
}
