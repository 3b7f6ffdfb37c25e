/*
 * Adds the markup switch to the shared text layout; flipping it marks the layout changed, because
 * the same string then measures differently.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text() : TextGraphic(Color{0.196f, 0.196f, 0.196f, 1}, VerticalOverflow::Truncate) {}

void Text::SetRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    LayoutChanged();
}

bool Text::SetField(const std::string& name, const FieldValue& v) {
    if (name == "richText") {
        if (!IsBoolField(v)) return false;
        SetRichText(v.AsBool());
        return true;
    }
    return TextGraphic::SetField(name, v);
}

}  // namespace engine
