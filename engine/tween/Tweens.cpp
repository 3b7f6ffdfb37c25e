/*
 * Makes tweens, keeps the top-level ones in one list and plays them. The value factories wrap a
 * getter and setter in a value object and pass it to Make, which builds the tweener, registers it
 * with the manager and then binds the target. The manager's frame hook walks the list, drops
 * tweens whose target died, advances those that are due and sweeps out killed or nested ones.
 * Kill, complete and query calls filter the same list through Matching, which returns a copy. The
 * first use of the manager installs the hooks.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Holds the top-level tweens and advances them once a frame.
class TweenManager {
public:
    static TweenManager& Get() {
        static TweenManager m;
        return m;
    }
    TweenManager() {
        Engine::AddHook(FramePhase::Tweens, [] { TweenManager::Get().Update(); });
        Engine::AddHook(FramePhase::Shutdown, [] { TweenManager::Get().Reset(); });
    }

    // Stamps the frame and the current defaults before the caller gets the handle, so settings
    // chained afterwards override them.
    void Add(const TweenPtr& t) {
        t->createdFrame_ = Time::FrameCount();
        t->ease_ = defaultEase;
        t->autoKill_ = defaultAutoKill;
        tweens_.push_back(t);
    }

    void Update() {
        // A callback that leads back here must not start a second pass: its sweep would shift the
        // indices the outer loop is using.
        if (updating_) return;
        updating_ = true;
        int64_t frame = Time::FrameCount();
        // By index: tweens made by callbacks are appended and wait for the next frame.
        size_t n = tweens_.size();
        // The second bound matters when a callback calls Reset, which empties the list in the
        // middle of the loop.
        for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
            // The copied pointer keeps the tween alive even if its own callback clears the list or
            // makes it reallocate.
            TweenPtr t = tweens_[i];
            if (t->killed_ || t->parent_) continue;
            if (!t->TargetAlive()) {
                t->Drop();
                continue;
            }
            // A tween made in frame 10 is first advanced in frame 11. Completed tweens without
            // auto-kill stay listed but get no more time.
            if (t->completed_ || t->createdFrame_ >= frame) continue;
            double dt = t->unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
            try {
                t->Advance(dt);
            } catch (const std::exception& e) {
                // One throwing getter or setter costs only its own tween; the others still advance
                // this frame.
                Log::Errorf("[Tween] tween '{}' failed and was dropped: {}", t->id_.ToString(), e.what());
                t->Drop();
            }
        }
        Sweep();
        updating_ = false;
    }

    void Sweep() {
        // A tween put into a sequence leaves the list here, since the sequence advances it from
        // then on.
        std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_ || t->parent_; });
    }

    // The playing top-level tweens that match, as they are now.
    template <class Pred>
    std::vector<TweenPtr> Matching(Pred pred) const {
        // Callers run callbacks on the result, and those may add tweens to the list, so they
        // iterate over this snapshot instead.
        std::vector<TweenPtr> out;
        for (auto& t : tweens_)
            if (!t->killed_ && !t->parent_ && pred(*t)) out.push_back(t);
        return out;
    }

    void Reset() {
        for (auto& t : tweens_) t->Drop();
        tweens_.clear();
        // The defaults go back to the same values as the member initialisers below; keep the two
        // places in step.
        defaultEase = Ease::OutQuad;
        defaultAutoKill = true;
    }

    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

private:
    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
};

namespace {
template <class T>
TweenerPtr MakeValue(std::function<T()> g, std::function<void(T)> s, T end, float duration, const Object* target,
                     bool angles = false) {
    return Tweens::Make(std::make_unique<ValueTween<T>>(std::move(g), std::move(s), end, angles), duration, target);
}
}  // namespace

TweenerPtr Tweens::Make(std::unique_ptr<TweenValue> value, float duration, const Object* target) {
    auto t = std::make_shared<Tweener>(std::move(value), duration);
    TweenManager::Get().Add(t);
    if (target) t->SetTarget(target);
    return t;
}

TweenerPtr Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration,
                      const Object* target) {
    return MakeValue<float>(std::move(g), std::move(s), end, duration, target);
}
TweenerPtr Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration,
                      const Object* target) {
    return MakeValue<Vec2>(std::move(g), std::move(s), end, duration, target);
}
TweenerPtr Tweens::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration,
                      const Object* target) {
    return MakeValue<Vec3>(std::move(g), std::move(s), end, duration, target);
}
TweenerPtr Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration,
                      const Object* target) {
    return MakeValue<Color>(std::move(g), std::move(s), end, duration, target);
}
TweenerPtr Tweens::ToAngle(std::function<float()> g, std::function<void(float)> s, float end, float duration,
                           const Object* target) {
    return MakeValue<float>(std::move(g), std::move(s), end, duration, target, true);
}
TweenerPtr Tweens::ToAngles(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration,
                            const Object* target) {
    return MakeValue<Vec3>(std::move(g), std::move(s), end, duration, target, true);
}

TweenerPtr Tweens::Shake(std::function<Vec3()> g, std::function<void(Vec3)> s, float duration, Vec3 strength,
                         int vibrato, float randomness, bool fadeOut, const Object* target) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    // At 0 each swing goes exactly opposite to the last; at 180 it may go in any direction.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    int swings = static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    // Vibrato 10 over 0.5 seconds gives 5 swings. At least 2 are needed so that there is one
    // offset to swing out to, and the upper limit bounds the list's size.
    swings = std::clamp(swings, 2, 1000);
    std::vector<Vec3> offsets;
    // One offset fewer than swings, because the last swing returns to the origin: 5 swings need 4
    // offsets.
    offsets.reserve(static_cast<size_t>(swings - 1));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
        // Half a turn sends the swing back across the origin, and the random part bends it to
        // either side. The first swing keeps the random starting angle.
        if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
        // With 5 swings the factors are 4/5, 3/5, 2/5 and 1/5, so even the first offset stays
        // below full strength.
        float k = fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings) : 1.0f;
        float c = std::cos(angle * kDeg), sn = std::sin(angle * kDeg);
        offsets.push_back(Vec3{c * strength.x, sn * strength.y, c * strength.z} * k);
    }
    auto t = Make(std::make_unique<ShakeTween>(std::move(g), std::move(s), std::move(offsets)), duration, target);
    return t;
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    TweenManager::Get().Add(s);
    // Replaces the default ease that Add has just set, which would otherwise bend the timing of
    // everything inside the sequence.
    s->SetEase(Ease::Linear);
    return s;
}

int Tweens::Kill(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without this check an empty id would kill every tween that
    // was never given one.
    if (!id.IsSet()) return 0;
    auto found = TweenManager::Get().Matching([&](const Tween& t) { return t.id() == id; });
    for (auto& t : found) t->Kill(complete);
    // Counts the matches taken before the first kill, including any that an earlier one's callback
    // killed meanwhile.
    return static_cast<int>(found.size());
}

int Tweens::KillTarget(const Object* target, bool complete) {
    auto found = TweenManager::Get().Matching([&](const Tween& t) { return t.TargetMatches(target); });
    for (auto& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::KillAll(bool complete) {
    auto found = TweenManager::Get().Matching([](const Tween&) { return true; });
    for (auto& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::Complete(const TweenId& id) {
    if (!id.IsSet()) return 0;
    // Tweens that finished but were kept without auto-kill are left out here, while Kill does
    // reach them.
    auto found = TweenManager::Get().Matching([&](const Tween& t) { return t.id() == id && !t.IsComplete(); });
    for (auto& t : found) t->Complete();
    return static_cast<int>(found.size());
}

int Tweens::CompleteTarget(const Object* target) {
    auto found =
        TweenManager::Get().Matching([&](const Tween& t) { return t.TargetMatches(target) && !t.IsComplete(); });
    for (auto& t : found) t->Complete();
    return static_cast<int>(found.size());
}

bool Tweens::IsTweening(const TweenId& id) {
    if (!id.IsSet()) return false;
    return !TweenManager::Get().Matching([&](const Tween& t) { return t.id() == id && t.IsPlaying(); }).empty();
}

bool Tweens::IsTweeningTarget(const Object* target) {
    return !TweenManager::Get()
                .Matching([&](const Tween& t) { return t.TargetMatches(target) && t.IsPlaying(); })
                .empty();
}

size_t Tweens::ActiveCount() {
    // Tweens with a dead target stay listed until the next update drops them, so they are filtered
    // out here.
    return TweenManager::Get().Matching([](const Tween& t) { return t.TargetAlive(); }).size();
}

void Tweens::SetDefaultEase(Ease ease) { TweenManager::Get().defaultEase = ease; }
Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase; }
void Tweens::SetDefaultAutoKill(bool autoKill) { TweenManager::Get().defaultAutoKill = autoKill; }
bool Tweens::DefaultAutoKill() { return TweenManager::Get().defaultAutoKill; }
void Tweens::Reset() { TweenManager::Get().Reset(); }

}  // namespace engine
