#pragma once
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class TweenValue;

// A tween of one value (a float, a 2-D or 3-D vector, a colour) from its
// start to an end value over a duration. Made by Tweens::To and the Tween*
// helpers; the start is read when the tween starts (after its delay, or when
// a sequence reaches it).
class Tweener final : public TweenOptions<Tweener> {
public:
    Tweener(std::unique_ptr<TweenValue> value, float duration);
    ~Tweener() override;

    float LoopDuration() const override { return duration_; }

    // The end value given is a change added to the start value. Set it before
    // the tween starts.
    Ptr SetRelative(bool relative = true);

protected:
    void Startup() override;
    void Render(int loop, double local) override;

private:
    std::unique_ptr<TweenValue> value_;
    float duration_;
};

using TweenerPtr = std::shared_ptr<Tweener>;

}  // namespace engine
