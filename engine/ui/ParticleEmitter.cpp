/*
 * Throws a burst of particles and carries it through its life. Play empties the list and has Emit
 * fill it once; Update then feeds frame time to Simulate, which ages, moves, resizes and recolours
 * the particles and drops the expired ones. The methods share the particle list, the clock and the
 * playing flag, and report visible changes through Graphic::LookChangedAt.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Equal ends take nothing from Random, so a fixed setting does not advance its sequence.
float Draw(const ParticleEmitter::Range& r) { return r.min == r.max ? r.min : Random::Range(r.min, r.max); }

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A number (both ends) or [min, max] (in either order).
bool ReadRange(const FieldValue& v, ParticleEmitter::Range& out) {
    if (v.IsNumber()) {
        out = {v.AsFloat(), v.AsFloat()};
        return true;
    }
    if (v.kind == FieldValue::Kind::Array && v.items.size() == 2 && v.items[0].IsNumber() && v.items[1].IsNumber()) {
        float a = v.items[0].AsFloat(), b = v.items[1].AsFloat();
        // Sorted because Draw passes min first and maxStartLifetime reads max as the longest.
        out = {std::min(a, b), std::max(a, b)};
        return true;
    }
    return false;
}

bool Finite(float v) { return std::isfinite(v); }
}  // namespace

void RegisterParticleComponents() { TypeRegistry::Register<ParticleEmitter>("ParticleEmitter"); }

void ParticleEmitter::Awake() { EnsureRectTransform(gameObject()); }

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() { Stop(true); }

void ParticleEmitter::Update() {
    // Either condition is enough: after Stop(false) the live particles still have to finish, and a
    // play without particles still has to run out its duration.
    if (playing_ || !particles_.empty()) Simulate(Time::DeltaTime());
}

void ParticleEmitter::Play() {
    particles_.clear();
    Graphic::LookChangedAt(gameObject());
    playing_ = true;
    time_ = 0;
    Emit();
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear && !particles_.empty()) {
        particles_.clear();
        Graphic::LookChangedAt(gameObject());
    }
}

void ParticleEmitter::Clear() {
    particles_.clear();
    Graphic::LookChangedAt(gameObject());
}

void ParticleEmitter::Emit() {
    // burstCount is a public field, so it can be set without passing the clamp in SetField.
    int n = std::clamp(burstCount, 0, kMaxParticles);
    particles_.reserve(static_cast<size_t>(n));
    Graphic::LookChangedAt(gameObject());
    // The factor at birth is applied here so that a particle has its right size before the first
    // Simulate.
    float sizeFactor = sizeOverLifetime.x;
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.lifetime = std::max(Draw(startLifetime), 0.0f);
        float speed = Draw(startSpeed);
        // Half the spread lies on each side: direction 90 with spread 90 draws from 45 to 135
        // degrees.
        float angle = direction + (spread != 0 ? Random::Range(-spread / 2, spread / 2) : 0.0f);
        p.velocity = {std::cos(angle * kDeg) * speed, std::sin(angle * kDeg) * speed};
        p.startSize = std::max(Draw(startSize), 0.0f);
        p.size = p.startSize * sizeFactor;
        p.color = startColor;
        if (p.lifetime > 0) particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    // Live particles move (and the last one leaving is a change too).
    if (!particles_.empty()) Graphic::LookChangedAt(gameObject());
    time_ += dt;
    if (playing_ && time_ >= duration && particles_.empty()) playing_ = false;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step: velocity y
        // 100, gravity y -50 and dt 0.1 give 95 and a move of 9.5.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        // Share of the life spent, held at 1 when the step overshoots the lifetime. With startSize
        // 20, sizeOverLifetime {1, 0} and t 0.25 the size becomes 15.
        float t = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        // Their hue and size over life: the same curve for every particle.
        p.size = p.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
        p.color = Lerp(startColor, endColor, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Both must have run out: with duration 1 and a particle living 1.5 seconds, the flag stays
    // set until the step that removes the particle.
    if (playing_ && time_ >= duration && particles_.empty()) playing_ = false;
}

bool ParticleEmitter::isPlaying() const { return !particles_.empty() || (playing_ && time_ < duration); }

// A range may lie below zero; Emit raises such lifetimes to 0 too, so the two agree.
float ParticleEmitter::maxStartLifetime() const { return std::max(startLifetime.max, 0.0f); }

bool ParticleEmitter::SetField(const std::string& name, const FieldValue& value) {
    auto number = [&](float& out) {
        if (!value.IsNumber() || !Finite(value.AsFloat())) return false;
        out = value.AsFloat();
        return true;
    };
    if (name == "duration") {
        if (!number(duration)) return false;
        duration = std::max(duration, 0.0f);
        return true;
    }
    if (name == "burstCount") {
        if (!value.IsNumber()) return false;
        burstCount = std::clamp(value.AsInt(), 0, kMaxParticles);
        return true;
    }
    if (name == "startLifetime") return ReadRange(value, startLifetime);
    if (name == "startSpeed") return ReadRange(value, startSpeed);
    if (name == "startSize") return ReadRange(value, startSize);
    if (name == "sizeOverLifetime") {
        if (value.kind != FieldValue::Kind::Array || value.items.size() != 2) return false;
        sizeOverLifetime = value.AsVec2(sizeOverLifetime);
        return true;
    }
    if (name == "direction") return number(direction);
    if (name == "spread") return number(spread);
    if (name == "gravity") {
        if (value.kind != FieldValue::Kind::Array && value.kind != FieldValue::Kind::Object) return false;
        gravity = value.AsVec2(gravity);
        return true;
    }
    // A colour value of another kind matches neither test below and ends up in
    // Behaviour::SetField, whose answer is returned.
    bool colour = value.kind == FieldValue::Kind::Array || value.IsString();
    if (name == "startColor" && colour) {
        startColor = value.AsColor(startColor);
        return true;
    }
    if (name == "endColor" && colour) {
        endColor = value.AsColor(endColor);
        return true;
    }
    if (name == "sprite") return ReadSprite(value, sprite);
    if (name == "playOnAwake") {
        playOnAwake = value.AsBool(playOnAwake);
        return true;
    }
    return Behaviour::SetField(name, value);
}

}  // namespace engine
