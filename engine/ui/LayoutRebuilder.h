#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
class RectTransform;

// Runs the layout controllers (layout groups, size fitters): outermost
// first, all widths before all heights, so that wrapped text knows its width
// before it is asked for its height. A controller writes a value only when
// its result changed (or when forced), so values animated on laid-out
// children stay until the layout itself changes.
//
// A pass runs only what was marked since the last one. A rect is marked when
// its size or anchors change, when its text, picture or layout settings
// change, when its children come, go, move or are switched on or off, and
// when its components do. A marked rect's layout root is the rect itself, or
// the outermost of the consecutive parents above it that lay their children
// out (their sizes depend on it); the pass runs every controller at or below
// each root. The result is the one a full pass over every controller gives.
class LayoutRebuilder {
public:
    // Every enabled controller, whatever was marked.
    static void UpdateAll();
    // The controllers of what was marked since the last pass: what
    // Canvas::ForceUpdateCanvases runs, so asking twice in one frame costs
    // nothing the second time unless something changed in between.
    static void Update();
    // The same as Update (kept for the scroll view, which asks before it
    // reads its content's size).
    static void UpdateIfChanged();
    // The controllers at and below `rt`, writing every value again.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Asks for the next pass to lay out `rt`'s layout root.
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Asks for the next pass to run every controller.
    static void MarkAll();

    // For checks and the benchmark: rects marked and waiting for a pass, and
    // how many controllers the last pass ran.
    static size_t MarkedCount();
    static size_t LastPassControllers();
};

// Marks the layout of the component's object for the next pass (a layout
// setting of the component, or a size it asks for, changed).
void MarkLayoutOf(const Component* c);

// While one is alive, rect changes mark nothing. A group placing its
// children uses it: what hangs below them is laid out later in the same
// pass, and the group does not read back what it wrote.
class QuietLayoutWrites {
public:
    QuietLayoutWrites();
    ~QuietLayoutWrites();
    QuietLayoutWrites(const QuietLayoutWrites&) = delete;
    QuietLayoutWrites& operator=(const QuietLayoutWrites&) = delete;
};

}  // namespace engine
