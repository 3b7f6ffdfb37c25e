#pragma once
#include "engine/ui/TextGraphic.h"

namespace engine {

// A text label whose markup always takes effect (colours, bold, sizes; see
// RichTextParser). Text from outside the game goes through
// RichTextParser::Escape before it is put in one. Lines that do not fit the
// rect's height still show.
class RichText : public TextGraphic {
public:
    RichText();
    bool richText() const override { return true; }
};

}  // namespace engine
