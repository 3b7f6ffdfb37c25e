#pragma once
#include <cstdint>

namespace engine {

class RectTransform;

// Runs the layout controllers (layout groups, size fitters): outermost
// first, all widths before all heights, so that wrapped text knows its width
// before it is asked for its height. A controller writes a value only when
// its result changed (or when forced), so values animated on laid-out
// children stay until the layout itself changes.
class LayoutRebuilder {
public:
    // Every enabled controller (the event system and drawing call it through
    // Canvas::ForceUpdateCanvases each frame).
    static void UpdateAll();
    // The controllers at and below `rt`, writing every value again.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Runs UpdateAll only when some rect, text or layout setting changed
    // since the last run.
    static void UpdateIfChanged();
    // Asks for the next UpdateIfChanged to run.
    static void MarkLayoutForRebuild(RectTransform* rt);
};

}  // namespace engine
