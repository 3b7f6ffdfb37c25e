#pragma once
#include <functional>

namespace engine::detail {

// Runs `work` at the start of the next frame (the platform phase), so that an
// asynchronous load that has to read something never completes inside the
// call that asked for it and always on a later frame than the one it was
// asked in (loads whose result is already there are done when handed out
// instead). Work still pending when the engine shuts down is dropped.
void RunOnNextFrame(std::function<void()> work);
// Pending work items (tests).
size_t PendingLoadCount();

}  // namespace engine::detail
