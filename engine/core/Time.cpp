/*
 * Holds the frame clock in one shared state. BeginFrame advances it and adds the scaled frame time
 * to an accumulator, which TakeFixedSteps then turns into whole fixed steps, carrying the
 * remainder into the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::Time {
namespace {
struct State {
    float dt = 0, udt = 0;
    double total = 0, utotal = 0;
    int64_t frame = 0;
    float scale = 1;
    float fixedStep = 0.02f;
    double fixedAccum = 0;
    int maxFixed = 20;
    bool inFixed = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float DeltaTime() { return S().dt; }
float UnscaledDeltaTime() { return S().udt; }
double TotalTime() { return S().total; }
double UnscaledTotalTime() { return S().utotal; }
int64_t FrameCount() { return S().frame; }
float TimeScale() { return S().scale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float FixedDeltaTime() { return S().fixedStep; }
// The lower bound makes each pass of the loop in TakeFixedSteps use up some time.
void SetFixedDeltaTime(float step) { S().fixedStep = std::max(0.0001f, step); }
int MaxFixedStepsPerFrame() { return S().maxFixed; }
void SetMaxFixedStepsPerFrame(int n) { S().maxFixed = std::max(1, n); }
bool InFixedStep() { return S().inFixed; }
void SetInFixedStep(bool v) { S().inFixed = v; }

void BeginFrame(float unscaledDt) {
    auto& s = S();
    unscaledDt = std::max(0.0f, unscaledDt);
    s.udt = unscaledDt;
    s.dt = unscaledDt * s.scale;
    s.total += s.dt;
    s.utotal += unscaledDt;
    s.fixedAccum += s.dt;
    ++s.frame;
}

int TakeFixedSteps() {
    auto& s = S();
    int n = 0;
    // The small tolerance counts a step that rounding left just short. A 0.05 s frame with a 0.02
    // s step gives 2 steps and leaves about 0.01.
    while (s.fixedAccum + 1e-9 >= s.fixedStep && n < s.maxFixed) {
        s.fixedAccum -= s.fixedStep;
        ++n;
    }
    // At the cap a backlog of a step or more is dropped, so one long frame does not burden the
    // next ones: 1 s gives 20 steps of 0.02 and the remaining 0.6 is discarded.
    if (n == s.maxFixed && s.fixedAccum >= s.fixedStep) s.fixedAccum = 0;
    return n;
}

void Reset() { S() = State{}; }

}  // namespace engine::Time
