/*
 * Starts a label white, with vertical overflow let through.
 */
#include "engine/ui/RichText.h"

namespace engine {

RichText::RichText() : TextGraphic(Color::White(), VerticalOverflow::Overflow) {}

}  // namespace engine
