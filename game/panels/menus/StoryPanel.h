#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class TextGraphic;
}  // namespace engine

// One page of the opening story: a picture (index into the panel's pictures)
// and the line typed out beneath it.
class StoryData {
public:
    StoryData(int32_t imageIndex, std::string text) : imageIndex(imageIndex), text(std::move(text)) {}
    int32_t imageIndex = 0;
    std::string text;
};

// The opening story, played once before the player's first game: four pages,
// each a picture and a line typed out character by character, advanced by a
// tap once the line is complete; the back key skips the rest. When the story
// ends or is skipped the save's copy of the settings records that it was
// shown, and the panel deactivates its own object, which is what the
// main-scene entry sequence waits for.
class StoryPanel : public BasePanel {
public:
    static constexpr int32_t kPageCount = 4;

    // Tuning (the template may override them).
    float fadeTime = 0.2f;
    float startAlpha = 1;
    float endAlpha = 0.3f;
    float typeSpeed = 0.05f;  // seconds per character
    float moveRange = 10;     // anchored-position units
    float moveDuration = 5;
    float moveDelay = 0.2f;

    void ShowMe() override;
    void HideMe() override;

    const std::vector<StoryData>& StoryDatas() const { return storyDatas; }
    int32_t CurrentStoryIndex() const { return currentStoryIndex; }
    bool IsTyping() const { return isTyping; }
    bool CanNext() const { return canNext; }

    // "storyImage", "storyText", "nextArrow", "canvasGroup", "storyContainer"
    // (references within the template), "storySprites" (a list of picture
    // names, empty for none) and the tuning values above.
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine PlayStory();
    engine::Routine TypeText(std::string text);
    void StartContainerMovement();
    void StopContainer();
    void MarkStoryShown();
    void FinishStory();

    engine::Ref<engine::Image> storyImage;
    engine::Ref<engine::TextGraphic> storyText;
    engine::Ref<engine::Image> nextArrow;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> storyContainer;
    std::vector<std::string> storySprites;

    std::vector<StoryData> storyDatas;
    int32_t currentStoryIndex = 0;
    bool isTyping = false;
    bool canNext = false;
    engine::Vec2 originalPosition{};
};
