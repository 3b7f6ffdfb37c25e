#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

// Waits a routine can co_await. Each has a user-declared constructor: g++ 12
// miscompiles aggregate awaitables that hold non-trivial members.
struct NextFrame {
    NextFrame() {}
};
struct EndOfFrame {
    EndOfFrame() {}
};
// Scaled seconds: resumes on the first frame at which the time has passed.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
// Real seconds, unaffected by the time scale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Routine;
struct RoutineState;

// Names a started routine; stopping through it stops the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool IsValid() const { return !state_.expired(); }
    void Stop() const;
    bool operator==(const RoutineHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaiter that parks a routine until the scheduler resumes it.
struct RoutineAwaiter {
    explicit RoutineAwaiter(bool ready) : ready_(ready) {}
    bool await_ready() const noexcept { return ready_; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
    bool ready_;
};

// A resumable routine. Write a function returning Routine and use co_await
// with the waits above, another Routine (runs nested; resumes when it ends),
// a RoutineHandle (waits for that routine) or an AsyncOperationPtr.
// Nothing runs until it is started; the first segment runs inside the start call.
// Waits for other work do not wait for a frame of their own: work that is
// already over (an operation done, a nested routine that ended inside its
// first segment) is not waited for at all, and work that ends during a frame
// (an operation completed, a nested routine ended) lets its waiters go on in
// that frame's routine pass, in the order the routines were started.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();

        RoutineAwaiter await_transform(NextFrame);
        RoutineAwaiter await_transform(EndOfFrame);
        RoutineAwaiter await_transform(WaitSeconds);
        RoutineAwaiter await_transform(WaitSecondsRealtime);
        RoutineAwaiter await_transform(WaitUntil);
        RoutineAwaiter await_transform(WaitWhile);
        RoutineAwaiter await_transform(Routine child);
        RoutineAwaiter await_transform(RoutineHandle other);
        RoutineAwaiter await_transform(AsyncOperationPtr op);
        template <class Op>
            requires std::is_base_of_v<AsyncOperation, Op>
        RoutineAwaiter await_transform(std::shared_ptr<Op> op) {
            return await_transform(AsyncOperationPtr(std::move(op)));
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    std::coroutine_handle<promise_type> Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, While, Child, Async };

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Component> host;
    bool hasHost = false;
    WaitKind wait = WaitKind::None;
    int64_t frame = 0;
    uint64_t endPass = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> other;
    AsyncOperationPtr op;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

// Runs every started routine; the engine calls its passes each frame.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    // Starts on a host component (null: a routine that only its handle stops).
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const RoutineHandle& h);
    void StopAll(Component* host);
    void StopAll();
    size_t RunningCount() const;

    void RunFramePass();
    void RunEndOfFramePass();

    // Internal.
    std::shared_ptr<RoutineState> StartChild(RoutineState* parent, Routine routine);
    uint64_t EndPassCount() const { return endPasses_; }

private:
    RoutineScheduler();
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void Sweep();
    bool Ready(RoutineState& s) const;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t endPasses_ = 0;
    bool inEndPass_ = false;
};

// Convenience on components: routines that stop with their host.
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(const RoutineHandle& h);
void StopAllRoutines(Component* host);

}  // namespace engine
