#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LookWatch.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
}  // namespace engine

// Greys a button as a whole while it cannot be used: its background takes
// the muted `fill`, its labels the readable `ink`, and every other picture
// on it (the coin of a cost button, the gloss) is dimmed; usable again, each
// gets back the colour it had. The ui build puts one on every button, with
// the palette's colours. The button's own state tint is left at full while
// greyed, so the fill is drawn as chosen.
class GreyedLook : public engine::Behaviour, public engine::LookWatch::Watcher {
public:
    GreyedLook() : engine::LookWatch::Watcher(this) {}
    engine::Color fill{0.83f, 0.81f, 0.80f, 1};
    engine::Color ink{0.30f, 0.28f, 0.26f, 1};
    // Pictures keep this much of their colour and opacity.
    float iconDim = 0.45f;

    bool greyed() const { return greyed_; }
    // For a button that is shown rather than used (a chosen item, the one in
    // effect, a tab with a cover of its own): while `keep` holds it keeps its
    // own colours even when it cannot be clicked.
    static void KeepColours(engine::GameObject* button, bool keep = true);
    // Brings the look in line with the button now (a look again does it too).
    void Refresh();

    // "fill", "ink" (colours), "iconDim" (0..1).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The button's groups or the tree moved: the look follows.
    void LookAgain() override { Refresh(); }

private:
    struct Kept {
        engine::Ref<engine::Graphic> graphic;
        engine::Color color;
    };
    void Grey(engine::Button* button);
    void Restore();

    bool greyed_ = false;
    std::vector<Kept> kept_;
};
