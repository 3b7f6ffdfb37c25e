#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A plain red one-line message for a given time (game seconds), for refusals
// that need no common tip ("钻石不足", "库存卡不足"). The label lives under the
// scene's object named "Canvas", above every layer; without such an object
// no message is ever shown. It sits on an opaque rounded card ("TipsBk",
// the card colour of the palette) sized to the message, so whatever lies
// behind never runs through the text.
class TextTips {
public:
    class TipsManager : public engine::Behaviour {
    public:
        void Show(const std::string& message, float duration);
        engine::Text* Label() const { return tipsText.Get(); }
        engine::Image* Backing() const { return backing.Get(); }

    protected:
        void Awake() override;

    private:
        engine::Routine HideAfter(float seconds);
        engine::Ref<engine::Text> tipsText;
        engine::Ref<engine::Image> backing;
        engine::Ref<engine::RectTransform> rectTransform;
        engine::RoutineHandle running;
    };

    static void ShowTips(const std::string& message, float duration);
    static TipsManager* Manager() { return instance.Get(); }

private:
    static inline engine::Ref<TipsManager> instance;
};
