#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The top of a UI tree. A root canvas lays its tree out in a fixed portrait
// reference resolution (1080 × 1920 by default) and scales it uniformly to
// fit the screen whole, centred, with bars on the two other sides: world
// space under it is screen pixels. A canvas nested in another one draws as a
// part of its parent, unless it overrides sorting: then it draws (and takes
// pointer hits) as its own layer, ordered by its sorting order.
class Canvas : public Behaviour {
public:
    bool ShapesHits() const override { return true; }  // a layer, and its area clips hits
    bool GathersHits() const override { return true; }
    static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per reference unit: min(screen w / ref w, screen h / ref h).
    float scaleFactor() const;
    // Where the root canvas lies on the screen, in screen pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Fits a root canvas to the current screen size.
    void FitToScreen();

    // Fits every root canvas to the screen and brings the layout of what
    // changed up to date. The event system calls it before each pointer pass
    // and the draw list before drawing; code that reads sizes right after
    // changing content calls it too. A second call with nothing changed in
    // between costs nothing.
    static void ForceUpdateCanvases();
    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    // The nearest enabled canvas at or above an object.
    static Canvas* Of(const GameObject* go);

    // "referenceResolution" [w, h], "sortingOrder", "overrideSorting".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 referenceResolution_ = kDefaultReferenceResolution;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
