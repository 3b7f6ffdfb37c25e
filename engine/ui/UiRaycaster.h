#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* layer = nullptr;
};

// Finds the graphics under a screen point, topmost first, in the order they
// are drawn: layers (root canvases and canvases that sort themselves) by
// sorting order, ties in the order they were enabled; within a layer, tree
// order with parents below their children. A graphic takes a hit when it is
// a raycast target, active and enabled, the point lies inside its rect, on
// the screen, on its canvas, inside every mask above it, and no canvas group
// above it stops raycasts.
//
// The raycast targets are kept in a list in drawing order, made again only
// when the tree changed in a way that may change it (GameObject::
// HitTreeVersion); a raycast only tests the listed targets' rects.
class UiRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // The topmost hit's object, or null.
    static GameObject* TopHit(Vec2 screenPoint);
    // The layers in drawing order.
    static std::vector<Canvas*> Layers();
    // Whether a point lies on the screen and on the area of the object's root canvas.
    static bool OnScreen(const GameObject* go, Vec2 screenPoint);

    // For checks: how many graphics are listed as targets, how many times
    // the list has been made, and how many raycasts ran.
    static size_t TargetCount();
    static uint64_t TargetListBuilds();
    static uint64_t RaycastCount();
};

}  // namespace engine
