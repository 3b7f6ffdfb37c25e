#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A live particle. Position and velocity are in the emitter's local space
// (map with the emitter's transform()->TransformPoint to draw).
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color color;
};

// A small CPU particle emitter for burst effects: when played it throws
// `burstCount` particles from its object's position, each with a lifetime,
// speed, direction (within a spread around a main direction) and size drawn
// at random; gravity bends their paths while size and colour change over
// their lives. It is simulated in (scaled) frame time and reads as playing
// for its duration and until its last particle is gone; the longest a play
// can last is duration plus the longest start lifetime. The renderer draws
// every live particle as the emitter's sprite (a plain square without one),
// `size` units wide, tinted with its colour.
class ParticleEmitter : public Behaviour {
public:
    struct Range {
        float min = 0, max = 0;
    };

    // Settings (template fields in quotes).
    float duration = 1;                  // "duration", seconds
    int burstCount = 10;                 // "burstCount", at most kMaxParticles
    Range startLifetime{0.5f, 1.0f};     // "startLifetime": seconds, a number or [min, max]
    Range startSpeed{100, 200};          // "startSpeed": units per second
    Range startSize{10, 20};             // "startSize": units
    float direction = 90;                // "direction": degrees, 0 = +x, 90 = up
    float spread = 360;                  // "spread": degrees, the whole cone around direction
    Vec2 gravity{0, 0};                  // "gravity": [x, y] units per second²
    Vec2 sizeOverLifetime{1, 1};         // "sizeOverLifetime": [factor at birth, factor at death]
    Color startColor = Color::White();   // "startColor"
    Color endColor = Color::White();     // "endColor"
    Sprite sprite;                       // "sprite"
    bool playOnAwake = true;             // "playOnAwake": plays whenever the object becomes active

    static constexpr int kMaxParticles = 1000;

    // Starts again: clears live particles and throws a new burst.
    void Play();
    // Ends the play; without `clear` the live particles finish their lives.
    void Stop(bool clear = true);
    void Clear();
    // Advances the particles by `dt` seconds (Update does it each frame).
    void Simulate(float dt);

    // Within its duration or with particles alive.
    bool isPlaying() const;
    float time() const { return time_; }
    // The longest start lifetime, and duration plus it: how long after Play
    // the emitter may still show something.
    float maxStartLifetime() const;
    float totalDuration() const { return duration + maxStartLifetime(); }

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Emit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
};

// Registers ParticleEmitter in the type registry for templates.
void RegisterParticleComponents();

}  // namespace engine
