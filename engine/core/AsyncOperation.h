#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Something that finishes later (archive open, asset load, web request,
// scene load). Routines can wait on it; callers can poll it or ask to be told.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }

    // Runs `fn` when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> fn) {
        if (done_) {
            fn();
            return;
        }
        completed_.push_back(std::move(fn));
    }

    // Producer side.
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& f : callbacks) f();
    }

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
