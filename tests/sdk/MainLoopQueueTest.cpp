// The queue that hands a service's work to the main loop: posting order,
// work posted during a drain waits for the next, and the two drain moments
// (the owner's own call, or the engine at the start of a frame phase).
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "sdk/common/MainLoopQueue.h"
#include "support/TestSupport.h"

namespace {

class MainLoopQueueTest : public testsupport::EngineTest {};

TEST_F(MainLoopQueueTest, TheOwnersDrainRunsJobsInPostingOrderAndLeavesLaterOnesForTheNext) {
    sdk::MainLoopQueue queue;
    std::vector<std::string> ran;
    std::thread worker([&] {
        queue.Post([&] { ran.push_back("a"); });
        queue.Post([&] {
            ran.push_back("b");
            queue.Post([&] { ran.push_back("posted while draining"); });
        });
    });
    worker.join();
    Frames(3);
    EXPECT_TRUE(ran.empty()) << "nobody drained it";
    EXPECT_FALSE(queue.Empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(queue.Empty());
    queue.Drain();
    EXPECT_EQ(ran.back(), "posted while draining");
    EXPECT_TRUE(queue.Empty());
}

TEST_F(MainLoopQueueTest, APhaseQueueIsDrainedByTheEngineEveryFrameThenTicks) {
    std::vector<std::string> ran;
    {
        sdk::MainLoopQueue queue(engine::FramePhase::Platform);
        queue.SetTicker([&](float) { ran.push_back("tick"); });
        queue.Post([&] {
            ran.push_back("job");
            queue.Post([&] { ran.push_back("next frame"); });
        });
        Frames(1);
        EXPECT_EQ(ran, (std::vector<std::string>{"job", "tick"}));
        Frames(1);
        EXPECT_EQ(ran, (std::vector<std::string>{"job", "tick", "next frame", "tick"}));
        queue.Post([&] { ran.push_back("never"); });
    }
    Frames(2);  // the queue is gone, and so is its hook
    EXPECT_EQ(ran.size(), 4u);
}

}  // namespace
