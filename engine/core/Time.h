#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. The engine advances it once per frame with
// the frame's real (unscaled) length; scaled values follow the time scale.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
double TotalTime();          // scaled seconds since start
double UnscaledTotalTime();  // real seconds since start (frame clock)
int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
float FixedDeltaTime();
void SetFixedDeltaTime(float step);
// The largest number of fixed steps one frame may run (the rest is dropped).
int MaxFixedStepsPerFrame();
void SetMaxFixedStepsPerFrame(int n);
bool InFixedStep();

// Engine side.
void BeginFrame(float unscaledDt);
// Number of fixed steps the current frame owes; call once per frame.
int TakeFixedSteps();
void SetInFixedStep(bool v);
void Reset();
}  // namespace Time

}  // namespace engine
