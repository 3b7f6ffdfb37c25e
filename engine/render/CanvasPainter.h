#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"


namespace engine {

class Canvas;
class Component;
struct DecodedImage;
class DrawList;
class GameObject;
class Image;
class ParticleEmitter;
class RawImage;
class RenderTarget;
class TextGraphic;

// Draws the UI onto a render target. Layers go in sorting order (root
// canvases and canvases that sort themselves, ties in the order they were
// enabled), each one's tree in order, parents before children; graphics take
// their colour times the canvas-group alpha, are placed by their rect
// transform (scale, rotation, mirroring) and clipped to their canvas's area
// and by the masks above them. Particle emitters draw their live particles
// where they stand in the tree.
//
// Recording into a drawing list, the painter notes on each rect transform
// which commands its subtree gave; given the list of the frame recorded
// before, a subtree in which nothing changed since (no object in it was
// stamped: see GameObject::PaintChanged), handed the same fade and clip
// and standing at the same place on screen, is copied from that list
// instead of walked and drawn again. The list comes out the same as a
// fresh recording.
class CanvasPainter {
public:
    explicit CanvasPainter(RenderTarget& target) : target_(target) {}

    // Brings layout up to date and draws every layer. `previous`: the list
    // recorded in the frame before, when the target records into another
    // list now and nothing outside the tree (screen, fonts, pictures)
    // changed in between.
    static void PaintAll(RenderTarget& target, const DrawList* previous = nullptr);
    // The same recording drawn afresh and noting nothing: what a kept
    // recording is checked against.
    static void PaintAllAfresh(RenderTarget& target);
    // The path of the deepest object whose subtree gave command `index` of
    // `list` when it was recorded (empty when none noted it): for telling
    // where a kept recording went wrong.
    static std::string WhoDrew(const DrawList& list, size_t index);

    // The layers in drawing order.
    static std::vector<Canvas*> Layers();

    void PaintLayer(Canvas* layer);

    // How many times the painter has sorted a class of component into the
    // kind it paints as (each class once for the program's life): for checks.
    static uint64_t KindDecisions();
    // Forgets every class sorted so far, so checks can watch the sorting
    // from the start whatever was painted before them.
    static void ForgetKinds();
    // Pictures and text runs left out since the start because they lay far
    // outside the area they would be drawn in (a page parked off screen).
    static uint64_t FarOutsideSkips();
    // Subtrees not walked because the masks above them leave no area.
    static uint64_t ClippedAwaySubtrees();
    // Subtrees copied from the frame before instead of drawn again.
    static uint64_t KeptSubtrees();

private:
    // What the objects above pass down: the product of their groups' alphas
    // and the intersection of the canvas area and their masks.
    struct Scope {
        float alpha = 1;
        Rect clip{};
    };
    enum Kind { kNone, kImage, kRawImage, kText, kParticles, kGroup, kMask, kCanvas };
    static int KindOf(const Component* c);
    void PaintObject(const GameObject& go, const Canvas* layer, Scope scope);
    void PaintOwnAndChildren(const GameObject& go, const Canvas* layer, Scope scope);
    void ApplyClip(const Rect& clip);
    // Whether the box lies so far outside the clip in force that nothing
    // drawn within `pad` pixels of it can reach a pixel.
    bool FarOutside(float x0, float y0, float x1, float y1, float pad) const;
    bool FarOutside(const UiMesh& mesh, const Affine2& toScreen) const;
    void PaintImage(const Image& image, Color color);
    void PaintRawImage(const RawImage& image, Color color);
    void PaintText(const TextGraphic& text, float groupAlpha);
    void PaintParticles(const ParticleEmitter& emitter, float groupAlpha);
    void PaintMesh(const std::shared_ptr<DecodedImage>& picture, const UiMesh& mesh, const Affine2& toScreen,
                   Color color);

    RenderTarget& target_;
    std::vector<Vec2> points_, uvs_;
    bool clipped_ = false;
    Rect clip_{};
    uint64_t clipsApplied_ = 0;
    // While recording: the list recorded into, the one kept from the frame
    // before (null: nothing is copied) and the paint clock's reading.
    DrawList* now_ = nullptr;
    const DrawList* previous_ = nullptr;
    uint64_t clock_ = 0;
    uint64_t epoch_ = 0;
};

}  // namespace engine
