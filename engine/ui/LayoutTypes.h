#pragma once

namespace engine {

// Sizes an element asks of a layout along one axis; -1 means no opinion.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

// A component that tells layout groups and size fitters how big it wants to
// be (text, images, layout groups, layout elements). Of several on one
// object, the highest priority with an opinion wins, per value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // axis 0 = width, 1 = height.
    virtual LayoutSizes LayoutInput(int axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

// A component that sets the size or placement of rects (layout groups, size
// fitters). The layout pass runs them outermost first, width before height.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis, bool force) = 0;
};

}  // namespace engine
