#pragma once
#include <atomic>
#include <functional>

namespace engine {

// Where other parts of the engine plug into the frame:
// platform events → input → fixed steps → updates → routines → late updates → tweens → render
// → end-of-frame routines → scene loads → quit → destroys.
enum class FramePhase {
    Platform,  // window and device events are read (before input is published)
    Input,     // pointer handling (the UI's event system)
    Looks,     // after the late updates: the controls' looks catch up (LookWatch)
    Tweens,
    Render,
    // Not a frame phase: runs at the start of Engine::Shutdown(), while every
    // object is still alive, so services can drop work in flight.
    Shutdown,
};

// Where the real-time loop takes the time from and how it waits for the
// next frame: the steady clock when playing; tests give their own.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() = 0;  // seconds
    virtual void SleepUntil(double t) = 0;
};

class Engine {
public:
    // Runs one frame that lasted `dt` real seconds. Returns false once the
    // program has quit.
    static bool Step(float dt);
    // Runs frames on the real clock at about `fps` frames a second until quit
    // (or until `maxFrames` frames when it is positive). Returns the frame count.
    // The quitting frame ends the loop without a wait after it.
    static int64_t RunRealtime(float fps = 60.0f, int64_t maxFrames = 0);
    static int64_t RunRealtime(float fps, int64_t maxFrames, FrameClock& clock);
    // Runs frames of a fixed length as fast as possible (headless play).
    static int64_t RunFixed(float dt, int64_t maxFrames);

    static int AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(int id);

    static bool InFrame();
    // Set from a signal handler: the next frame starts an orderly quit.
    static void RequestQuitFromSignal();
    static bool HasQuit();

    // Destroys every object (hooks run), stops every routine, clears scene
    // state and time: a fresh start for the next test.
    static void Shutdown();
};

}  // namespace engine
