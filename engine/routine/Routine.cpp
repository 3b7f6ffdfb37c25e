/*
 * Runs coroutines in segments: each co_await goes through the promise's await_transform, which
 * stores in the routine's RoutineState what it waits for, and one of the scheduler's two passes
 * resumes it once that wait is over. The scheduler's list holds the states, and a state owns its
 * coroutine frame from Release until Finish destroys it, while handles keep only weak references.
 * Ending takes two steps: Finish marks a routine done and frees its frame, and Sweep later drops
 * the entry from the list. No lock guards this state, so starts, stops and passes belong on one
 * thread.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// A frame still held here was never started, since starting takes it out through Release. Emptying
// the source keeps two objects from destroying the same frame.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Suspending at the end keeps the finished frame alive until Finish destroys it; otherwise it
// would free itself and leave the state's handle dangling.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

// Swallowing the exception keeps it from leaving resume() and breaking off the pass, so the other
// routines still get their turn.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("[Routine] a routine failed: {}", e.what());
    } catch (...) {
        Log::Error("[Routine] a routine failed");
    }
    if (state) state->done = true;
}

namespace {
// Notes the frame and the end-of-frame pass in which the wait began, so a timed or per-frame wait
// cannot be met in the one that started it.
RoutineAwaiter Park(RoutineState* s, WaitKind kind) {
    s->wait = kind;
    s->frame = Time::FrameCount();
    s->endPass = RoutineScheduler::Get().EndPassCount();
    return RoutineAwaiter(false);
}
}  // namespace

RoutineAwaiter Routine::promise_type::await_transform(NextFrame) { return Park(state, WaitKind::NextFrame); }
RoutineAwaiter Routine::promise_type::await_transform(EndOfFrame) { return Park(state, WaitKind::EndOfFrame); }
RoutineAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    // The deadline is fixed when the wait begins: 0.5 seconds asked for at time 2.0 stores 2.5.
    state->until = Time::TotalTime() + static_cast<double>(w.seconds);
    return Park(state, WaitKind::Seconds);
}
RoutineAwaiter Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    state->until = Time::UnscaledTotalTime() + static_cast<double>(w.seconds);
    return Park(state, WaitKind::Realtime);
}
RoutineAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    state->predicate = std::move(w.predicate);
    return Park(state, WaitKind::Until);
}
RoutineAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    state->predicate = std::move(w.predicate);
    return Park(state, WaitKind::While);
}
// Waits for work that is already over do not wait: a nested routine that
// ended inside its first segment, a routine that has ended, an operation that
// is done. The routine goes on in the same frame.
RoutineAwaiter Routine::promise_type::await_transform(Routine child) {
    // The child runs up to its first wait inside the parent's co_await, while the parent still
    // counts as running.
    auto started = RoutineScheduler::Get().StartChild(state, std::move(child));
    if (started->done) return RoutineAwaiter(true);
    state->child = std::move(started);
    return Park(state, WaitKind::Child);
}
RoutineAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
    auto s = other.Lock();
    if (!s || s->done) return RoutineAwaiter(true);
    // Held weakly and apart from child: stopping this routine leaves the other one running,
    // whereas a nested child is stopped too.
    state->other = s;
    return Park(state, WaitKind::Child);
}
RoutineAwaiter Routine::promise_type::await_transform(AsyncOperationPtr op) {
    if (!op || op->IsDone()) return RoutineAwaiter(true);
    state->op = std::move(op);
    return Park(state, WaitKind::Async);
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
}

void RoutineHandle::Stop() const { RoutineScheduler::Get().Stop(*this); }

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler s;
    return s;
}

RoutineScheduler::RoutineScheduler() {
    // Hooks the scheduler to the world on first use; before that no routine exists that a stopped
    // host could end.
    World::hostStopped = [](Component* c) { RoutineScheduler::Get().StopAll(c); };
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine) return {};
    if (host && (!host->IsAlive() || !host->gameObject() || !host->gameObject()->activeInHierarchy())) {
        Log::Warningf("[Routine] cannot start a routine on an inactive or destroyed {}",
                      host->IsAlive() ? host->TypeName() : std::string("component"));
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    // The promise needs its state before the first resume, because await_transform and
    // final_suspend write through this pointer.
    s->handle.promise().state = s.get();
    if (host) {
        s->host = Ref<Component>(host);
        s->hasHost = true;
    }
    // Listed before its first segment runs, so that a StopAll called from inside that segment
    // finds it.
    routines_.push_back(s);
    RoutineHandle h{s};
    Resume(s);  // the first segment runs inside the start call
    return h;
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState* parent, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    // An empty routine counts as one that has already ended, so the parent goes on without
    // suspending.
    if (!s->handle) {
        s->done = true;
        return s;
    }
    s->handle.promise().state = s.get();
    s->host = parent->host;
    s->hasHost = parent->hasHost;
    routines_.push_back(s);
    Resume(s);
    return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->running) return;
    // The old wait is cleared before resuming, because the segment may park again and fill these
    // same fields; clearing afterwards would erase the new wait.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->op.reset();
    s->other.reset();
    s->child.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->done || s->stopRequested) Finish(*s);
}

// A coroutine cannot be destroyed while it executes, so a routine that stops itself is only marked
// here, and Resume calls Finish again once the segment has returned.
void RoutineScheduler::Finish(RoutineState& s) {
    s.done = true;
    if (s.running) {
        s.stopRequested = true;  // destroyed when its segment returns
        return;
    }
    auto child = std::move(s.child);
    s.child.reset();
    s.predicate = nullptr;
    s.op.reset();
    if (s.handle) {
        auto h = s.handle;
        // Cleared before destroy(), since destructors of the frame's locals may call back into the
        // scheduler and must not find the handle again.
        s.handle = nullptr;
        h.destroy();
    }
    // A nested routine stops with the routine that waits for it.
    if (child && !child->done) Finish(*child);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (auto s = h.Lock()) Finish(*s);
}

void RoutineScheduler::StopAll(Component* host) {
    if (!host) return;
    // Called for every component of a tree that is deactivated or destroyed:
    // most have no routine, so look before copying the list.
    bool any = false;
    for (auto& s : routines_)
        if (s->hasHost && s->host.SameAs(host) && !s->done) {
            any = true;
            break;
        }
    if (!any) return;
    // The copy keeps the loop valid if ending a routine changes the list. Ended entries stay in
    // place, so a frame pass under way keeps its indexes.
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (s->hasHost && s->host.SameAs(host) && !s->done) Finish(*s);
}

void RoutineScheduler::StopAll() {
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (!s->done) Finish(*s);
    Sweep();
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done) ++n;
    return n;
}

// Timed, predicate and next-frame waits need a later frame: even WaitSeconds(0) begun in frame 10
// resumes in frame 11 at the earliest. EndOfFrame is never ready here, as RunEndOfFramePass
// handles it.
bool RoutineScheduler::Ready(RoutineState& s) const {
    const bool laterFrame = Time::FrameCount() > s.frame;
    switch (s.wait) {
        case WaitKind::None: return false;
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Seconds: return laterFrame && Time::TotalTime() >= s.until;
        case WaitKind::Realtime: return laterFrame && Time::UnscaledTotalTime() >= s.until;
        // An empty predicate never satisfies Until but satisfies While on the next frame.
        case WaitKind::Until: return laterFrame && s.predicate && s.predicate();
        case WaitKind::While: return laterFrame && (!s.predicate || !s.predicate());
        // Waits for other work go on as soon as it is over, in the same frame.
        case WaitKind::Child: {
            if (s.child) return s.child->done;
            auto o = s.other.lock();
            // An expired reference means the other routine ended and was swept, so the wait is
            // over.
            return !o || o->done;
        }
        case WaitKind::Async: return !s.op || s.op->IsDone();
    }
    return false;
}

void RoutineScheduler::RunFramePass() {
    // Routines are only appended during the pass (and dropped at its end),
    // so the list is walked in place. The first round looks at every
    // routine; a routine that waits for one that ended, or for an operation
    // that a resumed routine completed, goes on in a further round of the
    // same frame, in list order.
    for (int round = 0; round < 32; ++round) {
        bool resumed = false;
        // Routines appended during this round lie beyond n and are not visited before the next
        // one.
        const size_t n = routines_.size();
        for (size_t i = 0; i < n && i < routines_.size(); ++i) {
            RoutineState* s = routines_[i].get();
            if (s->done || s->running) continue;
            if (round > 0 && s->wait != WaitKind::Child && s->wait != WaitKind::Async) continue;
            if (s->hasHost) {
                Component* h = s->host.Get();
                // A host found inactive ends the routine for good; activating it again does not
                // bring the routine back.
                if (!h || !h->gameObject() || !h->gameObject()->activeInHierarchy()) {
                    Finish(*s);
                    continue;
                }
            }
            if (!Ready(*s)) continue;
            std::shared_ptr<RoutineState> keep = routines_[i];  // the list may grow while it runs
            Resume(keep);
            resumed = true;
        }
        if (!resumed) break;
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePass() {
    uint64_t pass = ++endPasses_;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->done || s->running || s->wait != WaitKind::EndOfFrame) continue;
        // If this is pass 5, a routine parked before it holds 4 and resumes, while one that parks
        // again during it holds 5 and waits for pass 6.
        if (s->endPass >= pass) continue;
        if (s->hasHost && !s->host) {
            Finish(*s);
            continue;
        }
        std::shared_ptr<RoutineState> keep = routines_[i];
        Resume(keep);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A routine that is done but still executing is kept, because Resume has yet to destroy its
    // frame.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; });
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
    return RoutineScheduler::Get().Start(host, std::move(routine));
}
void StopRoutine(const RoutineHandle& h) { RoutineScheduler::Get().Stop(h); }
void StopAllRoutines(Component* host) { RoutineScheduler::Get().StopAll(host); }

}  // namespace engine
