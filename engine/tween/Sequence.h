#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Build it before it
// starts (in the frame it is made): Append places a tween at the current end,
// Join alongside the tween placed last, Insert at a given time; intervals
// extend the timeline at its end or its start; callbacks run when the
// playhead passes their time.
//
// The sequence's own ease bends its whole timeline (the tweens inside keep
// their eases too). Tweens inside read their start values when the playhead
// first reaches them, so tweens one after the other on the same value each
// start from where the previous one ended. A sequence without a target of its
// own takes the target of the first tween with one that is put in it, so it
// dies with that target; killing by target also reaches sequences holding a
// tween of the target.
//
// A tween can be placed once, in one sequence, before it has started; endless
// loops inside a sequence play once.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence();
    ~Sequence() override;

    float LoopDuration() const override;
    bool TargetMatches(const Object* target) const override;

    Ptr Append(TweenPtr tween);
    Ptr Join(TweenPtr tween);
    Ptr Insert(float atSeconds, TweenPtr tween);
    Ptr AppendInterval(float seconds);
    Ptr PrependInterval(float seconds);
    Ptr AppendCallback(std::function<void()> fn);

    size_t Count() const { return items_.size(); }

protected:
    void Startup() override;
    void Render(int loop, double local) override;
    void ResetPlayback() override;
    void MarkKilled() override;
    void ReleaseCallbacks() override;

private:
    struct Item {
        double start = 0;
        TweenPtr tween;               // or a callback:
        std::function<void()> callback;
    };
    bool CanAdd(const TweenPtr& tween, const char* what) const;
    void Place(double at, TweenPtr tween);
    // Moves the playhead (sequence seconds, eased) to `to`.
    void MoveTo(double to);
    double TimeAt(int loop, double local) const;
    // The next loop of a restarting sequence: everything plays again.
    void RestartLoop();

    std::vector<Item> items_;
    double end_ = 0;        // where the next Append goes
    double lastStart_ = 0;  // where Join places
    bool locked_ = false;

    // Playhead.
    int cursorLoop_ = 0;
    double cursor_ = 0;
    bool fresh_ = true;  // before anything of the current loop has run
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
