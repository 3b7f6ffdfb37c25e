#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

struct SDL_Texture;

namespace engine {

class Canvas;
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
class CanvasPainter {
public:
    explicit CanvasPainter(RenderTarget& target) : target_(target) {}

    // Brings layout up to date and draws every layer.
    static void PaintAll(RenderTarget& target);

    // The layers in drawing order.
    static std::vector<Canvas*> Layers();

    void PaintLayer(Canvas* layer);

private:
    void PaintObject(const GameObject& go, const Canvas* layer);
    void ApplyClip(const GameObject& go);
    void PaintImage(const Image& image, Color color);
    void PaintRawImage(const RawImage& image, Color color);
    void PaintText(const TextGraphic& text, float groupAlpha);
    void PaintParticles(const ParticleEmitter& emitter, float groupAlpha);
    void PaintMesh(SDL_Texture* texture, const UiMesh& mesh, const Affine2& toScreen, Color color);

    RenderTarget& target_;
    UiMesh mesh_;
    std::vector<Vec2> points_, uvs_;
    Rect layerClip_{};
    bool clipped_ = false;
    Rect clip_{};
};

}  // namespace engine
