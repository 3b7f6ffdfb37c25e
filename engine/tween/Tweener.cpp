/*
 * Turns the time within a loop into an eased fraction and passes it to the value object, which
 * writes the result through its setter.
 */
#include "engine/tween/Tweener.h"

#include "engine/tween/TweenValue.h"

namespace engine {

Tweener::Tweener(std::unique_ptr<TweenValue> value, float duration)
    : value_(std::move(value)), duration_(duration > 0 ? duration : 0) {}

Tweener::~Tweener() = default;

Tweener::Ptr Tweener::SetRelative(bool relative) {
    if (value_ && !started_) value_->SetRelative(relative);
    return Me();
}

void Tweener::Startup() {
    if (value_) value_->Startup();
}

void Tweener::Render(int loop, double local) {
    if (!value_ || !TargetAlive()) return;
    double d = duration_;
    double p = 1.0;
    if (d > 0) {
        // Odd Yoyo loops run backwards: with duration 2, half a second into loop 1 gives (2 - 0.5)
        // / 2 = 0.75.
        double directed = (loopType_ == LoopType::Yoyo && (loop & 1)) ? d - local : local;
        p = directed / d;
    }
    int increments = loopType_ == LoopType::Incremental ? loop : 0;
    value_->Apply(Eased(static_cast<float>(p)), increments);
}

}  // namespace engine
