#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

// One thread of a service's own that runs posted jobs in the order they were
// posted, the way an outside SDK answers on its threads. The destructor runs
// what is still queued, then joins.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread.
    void Post(std::function<void()> job);
    // Blocks until every job posted so far (and any they post) has run.
    // Tests use it to know that an answer has been delivered; never call it
    // from a job.
    void WaitIdle();
    // Whether the caller runs on this worker.
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdk
