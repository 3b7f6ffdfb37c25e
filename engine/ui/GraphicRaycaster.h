#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks a canvas whose graphics take pointer hits. Every canvas takes hits in
// this engine, so the component only exists for templates and code written
// for canvases that carry one; it has no effect.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine
