/*
 * Plays a list of timed tweens and callbacks as one tween. The building methods fill the list and
 * move its end until Startup locks and sorts it. From then on Render turns a loop and a local time
 * into an eased playhead time, and MoveTo brings the items between the old and the new time up to
 * date, driving child tweens through GotoPosition. A child's parent_ makes its own Kill and
 * Complete do nothing, so the sequence passes resets, kills and callback release down itself.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { ease_ = Ease::Linear; }

Sequence::~Sequence() = default;

// Asks the children afresh on each call, as their timing can still change after they are placed.
// end_ is the lower bound, so a trailing interval counts: with end_ at 5 and the last child done
// at 3, the result is 5.
float Sequence::LoopDuration() const {
    double d = end_;
    for (auto& it : items_)
        if (it.tween) d = std::max(d, it.start + it.tween->FullDuration());
    return static_cast<float>(d);
}

bool Sequence::TargetMatches(const Object* target) const {
    if (Tween::TargetMatches(target)) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->TargetMatches(target)) return true;
    return false;
}

// A refusal leaves the timeline as it was, and the building methods still return the sequence so
// that a chain can go on.
bool Sequence::CanAdd(const TweenPtr& tween, const char* what) const {
    if (locked_ || killed_) {
        Log::Warningf("[Tween] {}: the sequence has already started", what);
        return false;
    }
    if (!tween) return false;
    if (tween.get() == this || tween->parent_) {
        Log::Warningf("[Tween] {}: the tween already belongs to a sequence", what);
        return false;
    }
    if (tween->killed_) return false;  // an inert tween (no target, say)
    if (tween->started_ || tween->position_ > 0) {
        Log::Warningf("[Tween] {}: the tween has already started", what);
        return false;
    }
    return true;
}

void Sequence::Place(double at, TweenPtr tween) {
    // An endless child has an infinite FullDuration, which would push end_ to infinity and leave
    // no place for the next Append.
    if (tween->loops_ < 0) {
        Log::Warning("[Tween] a tween with endless loops inside a sequence plays once");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    if (!HasTarget() && tween->HasTarget() && tween->TargetAlive()) {
        targetLife_ = tween->targetLife_;
        target_ = tween->target_;
        targetObject_ = tween->targetObject_;
    }
    lastStart_ = at;
    // A tween placed early may finish before the current end: at 1 with length 2, an end of 5
    // stays 5.
    end_ = std::max(end_, at + tween->FullDuration());
    items_.push_back({at, std::move(tween), {}});
}

Sequence::Ptr Sequence::Append(TweenPtr tween) {
    if (CanAdd(tween, "Append")) Place(end_, std::move(tween));
    return Me();
}

Sequence::Ptr Sequence::Join(TweenPtr tween) {
    if (CanAdd(tween, "Join")) {
        double at = lastStart_;
        Place(at, std::move(tween));
    }
    return Me();
}

// A negative or NaN time is placed at 0.
Sequence::Ptr Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (CanAdd(tween, "Insert")) Place(atSeconds > 0 ? atSeconds : 0.0, std::move(tween));
    return Me();
}

// lastStart_ stays put, so a Join after the interval still goes alongside the last tween, not
// after the gap.
Sequence::Ptr Sequence::AppendInterval(float seconds) {
    if (locked_ || killed_) return Me();
    if (seconds > 0) end_ += seconds;
    return Me();
}

Sequence::Ptr Sequence::PrependInterval(float seconds) {
    if (locked_ || killed_ || !(seconds > 0)) return Me();
    for (auto& it : items_) it.start += seconds;
    end_ += seconds;
    lastStart_ += seconds;
    return Me();
}

// Takes no time on the timeline: a tween appended next gets the same start and runs after the
// callback, in the order added.
Sequence::Ptr Sequence::AppendCallback(std::function<void()> fn) {
    if (locked_ || killed_) return Me();
    if (fn) items_.push_back({end_, nullptr, std::move(fn)});
    return Me();
}

void Sequence::Startup() {
    locked_ = true;
    // The end may have moved if a tween's timing changed after it was placed.
    end_ = LoopDuration();
    // MoveTo stops at the first item that starts too late, so the list must be in time order. The
    // sort is stable to keep items with equal starts in the order they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

// Odd yoyo loops run mirrored: with a length of 4, local time 1 of loop 1 is time 3 before easing.
// Back and Elastic eases can give a time outside 0..end_.
double Sequence::TimeAt(int loop, double local) const {
    double d = end_;
    if (d <= 0) return 0;
    double directed = (loopType_ == LoopType::Yoyo && (loop & 1)) ? d - local : local;
    return d * Eased(static_cast<float>(directed / d));
}

void Sequence::Render(int loop, double local) {
    // With no length there is nothing to divide by, but items at time 0 still have to run.
    if (end_ <= 0) {
        MoveTo(0);
        return;
    }
    if (loop < cursorLoop_) cursorLoop_ = loop;  // rewound by a parent: move there directly
    while (cursorLoop_ < loop) {
        // Each loop left behind is first played to its end, so that items late in it are not lost
        // when a frame crosses the boundary.
        MoveTo(TimeAt(cursorLoop_, end_));
        if (killed_) return;
        ++cursorLoop_;
        if (loopType_ != LoopType::Yoyo) RestartLoop();
        // A long frame over many short loops: play only the last ones (an
        // even jump keeps the direction of yoyo loops).
        int behind = loop - cursorLoop_;
        // Leaves one or two loops to play: 9 behind skips 8, 4 behind skips 2.
        if (behind > 2) cursorLoop_ += (behind - 1) & ~1;
    }
    MoveTo(TimeAt(loop, local));
}

// Going forward, callbacks in (from, to] run; going back, those in [to, from). A playhead that
// stops exactly on a callback therefore doesn't run it again when it moves on in the same
// direction. On a fresh loop `from` is minus infinity, otherwise a callback at time 0 would be
// missed.
void Sequence::MoveTo(double to) {
    bool forward = fresh_ || to >= cursor_;
    double from = fresh_ ? -std::numeric_limits<double>::infinity() : cursor_;
    fresh_ = false;
    cursor_ = to;
    auto keep = shared_from_this();
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.start > to) break;
            if (!it.tween) {
                if (it.start > from) {
                    // Copied, because a callback that kills the sequence makes ReleaseCallbacks
                    // clear this item while it runs.
                    auto fn = it.callback;
                    Invoke(fn, "callback");
                }
            } else {
                TweenPtr child = it.tween;
                double full = child->FullDuration();
                if (it.start + full < from) continue;
                double t = std::min(to - it.start, full);
                child->GotoPosition(t);
                // GotoPosition doesn't finish a tween, so completion is recorded here. The flag
                // stops a second OnComplete when a child that ended exactly at `from` is visited
                // again.
                if (t >= full && !child->completed_) {
                    child->completed_ = true;
                    child->Invoke(child->onComplete_, "OnComplete");
                }
            }
            if (killed_) return;
        }
    } else {
        // Last to first, so that of several tweens on one value the earliest writes last and its
        // value stands.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            if (it.start > from) continue;
            if (!it.tween) {
                if (it.start >= to && it.start < from) {
                    auto fn = it.callback;
                    Invoke(fn, "callback");
                }
            } else {
                TweenPtr child = it.tween;
                double full = child->FullDuration();
                if (it.start + full < to) continue;
                double t = std::clamp(to - it.start, 0.0, full);
                child->GotoPosition(t);
                // Lets OnComplete run again when the playhead next passes the child's end.
                if (t < full) child->completed_ = false;
            }
            if (killed_) return;
        }
    }
}

// Resets the children without rendering them; they write their values when the playhead next
// reaches them.
void Sequence::RestartLoop() {
    fresh_ = true;
    cursor_ = 0;
    for (auto& it : items_)
        if (it.tween) it.tween->ResetPlayback();
}

void Sequence::ResetPlayback() {
    Tween::ResetPlayback();
    RestartLoop();
    cursorLoop_ = 0;
}

// Kill() does nothing on a tween with a parent, so the flag is handed to the children directly.
void Sequence::MarkKilled() {
    Tween::MarkKilled();
    for (auto& it : items_)
        if (it.tween) it.tween->MarkKilled();
}

void Sequence::ReleaseCallbacks() {
    Tween::ReleaseCallbacks();
    for (auto& it : items_) {
        it.callback = nullptr;
        if (it.tween) it.tween->ReleaseCallbacks();
    }
}

}  // namespace engine
