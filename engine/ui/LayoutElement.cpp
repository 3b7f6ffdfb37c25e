/*
 * Stores size requests per axis, with a priority and an ignore flag, and hands them to layouts
 * through LayoutInput. Each setter stores its value and then calls MarkLayoutOf, so the layout
 * learns of the change; SetField writes the same members from template values. Index 0 is the
 * width and index 1 the height throughout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::Awake() { EnsureRectTransform(gameObject()); }

void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    MarkLayoutOf(this);
}
void LayoutElement::SetMinWidth(float v) { min_[0] = v, MarkLayoutOf(this); }
void LayoutElement::SetMinHeight(float v) { min_[1] = v, MarkLayoutOf(this); }
void LayoutElement::SetPreferredWidth(float v) { preferred_[0] = v, MarkLayoutOf(this); }
void LayoutElement::SetPreferredHeight(float v) { preferred_[1] = v, MarkLayoutOf(this); }
void LayoutElement::SetFlexibleWidth(float v) { flexible_[0] = v, MarkLayoutOf(this); }
void LayoutElement::SetFlexibleHeight(float v) { flexible_[1] = v, MarkLayoutOf(this); }
void LayoutElement::SetLayoutPriority(int p) { priority_ = p, MarkLayoutOf(this); }

LayoutSizes LayoutElement::LayoutInput(int axis) const {
    // Values go out as stored, so an untouched one stays -1 and makes no request. An axis other
    // than 0 reads the height entries.
    int a = axis == 0 ? 0 : 1;
    return {min_[a], preferred_[a], flexible_[a]};
}

bool LayoutElement::SetField(const std::string& name, const FieldValue& v) {
    if (name == "ignoreLayout") {
        if (!IsBoolField(v)) return false;
        ignoreLayout_ = v.AsBool();
        return true;
    }
    if (name == "layoutPriority") {
        if (!IsNumberField(v)) return false;
        priority_ = v.AsInt();
        return true;
    }
    // Maps the six size names to their array entries, so one number check serves them all; a name
    // that matches none goes to Behaviour.
    float* slot = name == "minWidth"          ? &min_[0]
                  : name == "minHeight"       ? &min_[1]
                  : name == "preferredWidth"  ? &preferred_[0]
                  : name == "preferredHeight" ? &preferred_[1]
                  : name == "flexibleWidth"   ? &flexible_[0]
                  : name == "flexibleHeight"  ? &flexible_[1]
                                              : nullptr;
    if (slot) {
        if (!IsNumberField(v)) return false;
        *slot = v.AsFloat();
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
