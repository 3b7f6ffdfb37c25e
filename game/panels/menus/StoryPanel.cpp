/*
 * Plays the story as one routine that goes page by page: set the picture, start a slow drift of
 * the container, type the text, wait for a tap, fade, move on. ShowMe has to run first, because it
 * records the rest position that the drift starts from and returns to. Both endings, the last page
 * and the back key, record that the story was shown and go through HideMe, which stops routines
 * and tweens and resets the page state.
 */
#include "game/panels/menus/StoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Utf8.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/common/PanelFields.h"

namespace {
// HideMe takes an exact (0, 0) to mean that there is no recorded position to restore.
bool IsOrigin(engine::Vec2 v) { return v.x == 0 && v.y == 0; }
}  // namespace

bool StoryPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "storyImage") return SetRef(storyImage, v);
    if (name == "storyText") return SetRef(storyText, v);
    if (name == "nextArrow") return SetRef(nextArrow, v);
    if (name == "canvasGroup") return SetRef(canvasGroup, v);
    if (name == "storyContainer") return SetRef(storyContainer, v);
    if (name == "storySprites") {
        if (v.kind != engine::FieldValue::Kind::Array) return false;
        storySprites.clear();
        // An entry that is not a string is kept as an empty name instead of being dropped, so
        // later pictures keep the index the pages refer to.
        for (const auto& item : v.items) storySprites.push_back(item.IsString() ? item.AsString() : std::string());
        return true;
    }
    struct Tuning {
        const char* key;
        float* slot;
    };
    // Maps each tuning key to its member. A value that is not a number is refused and leaves the
    // default in place.
    const Tuning tunings[] = {{"fadeTime", &fadeTime},         {"startAlpha", &startAlpha},
                              {"endAlpha", &endAlpha},         {"typeSpeed", &typeSpeed},
                              {"moveRange", &moveRange},       {"moveDuration", &moveDuration},
                              {"moveDelay", &moveDelay}};
    for (const Tuning& t : tunings)
        if (name == t.key) {
            if (!v.IsNumber()) return false;
            *t.slot = v.AsFloat();
            return true;
        }
    return BasePanel::SetField(name, v);
}

void StoryPanel::Awake() {
    BasePanel::Awake();
    // The first number picks an entry of storySprites; it is not the page number, although the two
    // agree here.
    storyDatas = {
        StoryData(0, "一个早已去世的家族前辈给你留下了遗产："),
        StoryData(1, "致我的继承人：\n如今这座服装工作坊，一切财富和责任都交到你的手里。"),
        StoryData(2, "难道这就是那家工作坊？？？"),
        StoryData(3, "看来想重建这座工作坊往日的荣耀，需要我从头再来！"),
    };
    if (nextArrow) nextArrow->gameObject()->SetActive(false);
    // Fully transparent until ShowMe applies startAlpha.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (storyImage) storyImage->SetEnabled(true);
}

void StoryPanel::ShowMe() {
    // Read before PlayStory starts the drift, since this is the point the container has to come
    // back to.
    if (storyContainer) originalPosition = storyContainer->anchoredPosition();
    if (canvasGroup) canvasGroup->SetAlpha(startAlpha);
    // A run still in progress is stopped first; two of them would advance the same
    // currentStoryIndex.
    engine::StopAllRoutines(this);
    engine::StartRoutine(this, PlayStory());
}

// Puts the panel back to its first page, so a later ShowMe starts over. FinishStory calls this
// from within PlayStory, which therefore does nothing after that call.
void StoryPanel::HideMe() {
    engine::StopAllRoutines(this);
    currentStoryIndex = 0;
    isTyping = false;
    canNext = false;
    if (storyText) storyText->SetText("");
    if (nextArrow) nextArrow->gameObject()->SetActive(false);
    if (storyContainer) {
        // The drift repeats without end, so it is killed before the position is restored;
        // otherwise it would move the container away again.
        engine::Tweens::KillTarget(storyContainer.Get());
        if (!IsOrigin(originalPosition)) storyContainer->SetAnchoredPosition(originalPosition);
    }
    gameObject()->SetActive(false);
}

void StoryPanel::Update() {
    // The back key skips the story from any page.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // HideMe stops PlayStory before it can reach FinishStory, so a skipped story has to be
        // recorded here.
        MarkStoryShown();
        HideMe();
    }
}

engine::Routine StoryPanel::PlayStory() {
    while (currentStoryIndex < static_cast<int32_t>(storyDatas.size())) {
        const StoryData& page = storyDatas[static_cast<size_t>(currentStoryIndex)];
        if (storyImage) {
            const int32_t i = page.imageIndex;
            // An index outside the list or an empty name turns the image off, and the page still
            // plays its text.
            const bool has = i >= 0 && i < static_cast<int32_t>(storySprites.size()) &&
                             !storySprites[static_cast<size_t>(i)].empty();
            if (has) storyImage->SetSprite(engine::Sprite(storySprites[static_cast<size_t>(i)]));
            storyImage->SetEnabled(has);
        }
        if (storyText) storyText->SetText("");
        if (nextArrow) nextArrow->gameObject()->SetActive(false);
        canNext = false;
        if (canvasGroup) {
            // The last page's fade may still have a frame to go.
            engine::Tweens::KillTarget(canvasGroup.Get());
            canvasGroup->SetAlpha(startAlpha);
        }

        StartContainerMovement();
        // Awaited, so the arrow and the wait for a tap come only after the whole text is on
        // screen.
        co_await TypeText(page.text);

        if (nextArrow) nextArrow->gameObject()->SetActive(true);
        canNext = true;
        // Only taps from now on advance: those made while typing are not seen.
        co_await engine::WaitUntil([] { return engine::Input::GetMouseButtonDown(0); });
        canNext = false;

        if (canvasGroup) {
            engine::Tweens::KillTarget(canvasGroup.Get());
            engine::TweenFade(canvasGroup.Get(), endAlpha, fadeTime);
        }
        // The fade is started but not awaited, so the routine waits for the same length of time
        // before the next page resets the alpha.
        co_await engine::WaitSeconds(fadeTime);
        ++currentStoryIndex;
    }
    FinishStory();
}

// The text is taken by value, so the routine owns its copy across every suspension.
engine::Routine StoryPanel::TypeText(std::string text) {
    isTyping = true;
    std::string shown;
    if (storyText) storyText->SetText(shown);
    size_t i = 0;
    while (i < text.size()) {
        // Adds one whole character at a time and moves i past its bytes. The Chinese characters
        // here take several bytes each, and a split one would be invalid text. At 0.05 seconds
        // each, about 20 appear per second.
        engine::utf8::Append(shown, engine::utf8::Next(text, i));
        if (storyText) storyText->SetText(shown);
        co_await engine::WaitSeconds(typeSpeed);
    }
    isTyping = false;
}

void StoryPanel::StartContainerMovement() {
    // Ends the last page's drift and returns to the rest point, so offsets do not add up from page
    // to page.
    StopContainer();
    engine::RectTransform* rt = storyContainer.Get();
    if (!rt) return;
    const engine::Vec2 origin = originalPosition;
    // Each axis gets its own random offset: from (100, 50) with a range of 10, the target lies
    // within 90 to 110 and 40 to 60.
    const engine::Vec2 to{origin.x + engine::Random::Range(-moveRange, moveRange),
                          origin.y + engine::Random::Range(-moveRange, moveRange)};
    auto drift = engine::Tweens::NewSequence();
    drift->Append(engine::TweenAnchorPos(rt, to, moveDuration)->SetEase(engine::Ease::InOutSine));
    drift->Append(engine::TweenAnchorPos(rt, origin, moveDuration)->SetEase(engine::Ease::InOutSine));
    // A loop count of -1 repeats forever, so the drift lasts until StopContainer or HideMe kills
    // it.
    drift->SetDelay(moveDelay)->SetLoops(-1, engine::LoopType::Yoyo)->SetUpdate(true);
}

void StoryPanel::StopContainer() {
    if (engine::RectTransform* rt = storyContainer.Get()) {
        engine::Tweens::KillTarget(rt);
        rt->SetAnchoredPosition(originalPosition);
    }
}

void StoryPanel::MarkStoryShown() {
    auto* store = SaveLoadDatas::Instance();
    // Without a store nothing is recorded, but the callers still go on to close the panel.
    if (!store || !store->SettingData()) return;
    store->SettingData()->hasShownStory = true;
    store->SaveSettingData();
}

void StoryPanel::FinishStory() {
    StopContainer();
    MarkStoryShown();
    HideMe();
}
