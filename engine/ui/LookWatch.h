#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// What a control's look follows beyond its own state: the tree as the
// pointer sees it (GameObject::HitTreeVersion) and the groups above it
// (CanvasGroup::InteractionVersion). Hundreds of controls each comparing the
// two counters in the late update cost a cache miss each every frame after
// the frame's sleep, for nothing while neither moves. They stand in this
// list instead, in the order they were made, and are asked to look again
// once a frame after the late updates (and before the tweens), only in a
// frame where a counter moved or one of them was switched on or told that
// its look is out of date. Each is asked only when its look was worked out
// under other counters, so a control skipped while switched off catches up
// when it comes back.
class LookWatch {
public:
    class Watcher {
    public:
        // `self` is the component the watcher is; it is asked while it is
        // active, enabled and started.
        explicit Watcher(Component* self);
        virtual ~Watcher();
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;
        // Brings the look in line: it was worked out under other counters.
        virtual void LookAgain() = 0;

    protected:
        // The look was just worked out, under the counters as they are now.
        void Looked();
        // The look must be worked out again at the next pass.
        void LookOutOfDate();

    private:
        friend class LookWatch;
        size_t index_;
        uint64_t tree_ = 0, groups_ = 0;  // what the look was worked out under
    };

    // A look must be worked out again in the next pass.
    static void Stale();
    // Once a frame, after the late updates.
    static void Run();
    // Watchers asked since the program started, for checks.
    static uint64_t Visits();

private:
    // Drops the places of watchers gone, outside a pass.
    static void Compact();
};

}  // namespace engine
