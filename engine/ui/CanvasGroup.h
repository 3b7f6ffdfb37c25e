#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades a whole subtree and switches its interaction and pointer hits
// together. Groups multiply down the tree unless one ignores its parents.
class CanvasGroup : public Behaviour {
public:
    bool ShapesHits() const override { return true; }  // may stop the hits of what is below
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    // Product of the alphas of the enabled groups at and above an object.
    static float AlphaOf(const GameObject* go);
    // False when an enabled group at or above the object is not interactable.
    static bool AllowsInteraction(const GameObject* go);
    // False when an enabled group at or above the object does not block raycasts.
    static bool AllowsRaycasts(const GameObject* go);
    // The first group at or above the object that stops interaction / hits (or null).
    static CanvasGroup* BlockingInteraction(const GameObject* go);
    static CanvasGroup* BlockingRaycasts(const GameObject* go);

    // Bumped by every change to what may be used: a group's interactable
    // switch (and the other switches it passes down), a control's own
    // interactable switch. Together with GameObject::TreeVersion (groups
    // added, removed, switched on or off, moved) it tells what polls
    // whether a control can be used that nothing it depends on changed.
    static uint64_t InteractionVersion();
    static void InteractionChanged();

    // "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    bool SetField(const std::string& name, const FieldValue& value) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
