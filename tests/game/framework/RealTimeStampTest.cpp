/*
 * Checks that storing a time stamp returns at once while the file is written on another thread,
 * and that the file stays whole in between. The test stores one stamp and waits for it, then holds
 * the next write open, stores more stamps behind it and reads the file directly.
 */
#include "game/framework/RealTimeStamp.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/storage/Preferences.h"
#include "game/support/GameTest.h"
#include "support/HeldWrites.h"

namespace {

// This is in seconds; the manual clock below takes the same moment in milliseconds.
constexpr int64_t kT = 1'700'000'000;

class RealTimeStampTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Preferences::ResetForTests();
    }
    void TearDown() override {
        engine::Preferences::ResetForTests();
        GameTest::TearDown();
    }
    std::filesystem::path File() const { return engine::Preferences::FilePath(); }
    // As a kill would find it: a held write is not waited for.
    std::string OnDiskNow() const {
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    engine::ManualDeviceClock clock{kT * 1000};
};

// The game stamps its exit time every two seconds of play: the frame that
// stamps it never waits for the disk.
TEST_F(RealTimeStampTest, TheExitStampIsWrittenBehindTheMainThread) {
    RealTimeStamp* stamp = RealTimeStamp::Instance();
    ASSERT_EQ(stamp->Store("LastExitTime", kT), kT);
    engine::Preferences::WaitForWrites();
    const std::string before = OnDiskNow();
    ASSERT_NE(before.find(std::to_string(kT)), std::string::npos);
    {
        testsupport::HeldWrites held(engine::Preferences::kFileName);
        for (int64_t step = 1; step <= 5; ++step) {
            clock.AdvanceMillis(2000);
            EXPECT_EQ(stamp->Store("LastExitTime", kT + 2 * step), kT + 2 * step);
            // The first write must be held before more stamps are stored. The stamps of steps 2 to
            // 5 then gather behind it and go out together, which gives exactly two opened writes.
            if (step == 1) ASSERT_TRUE(held.WaitUntilHeld(1));
        }
        EXPECT_EQ(held.OnTestThread(), 0);
        EXPECT_EQ(OnDiskNow(), before) << "a kill now finds the last stamp written, whole";
        held.Release();
        engine::Preferences::WaitForWrites();
        EXPECT_EQ(held.Opened(), 2) << "stamps queued behind a held one are written once";
    }
    // With exceptions off, broken text gives a value that is not an object, so the next check
    // fails cleanly. The stamp is stored as text, and five steps of 2 seconds make kT + 10.
    const auto doc = nlohmann::json::parse(OnDiskNow(), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.value("LastExitTime", ""), std::to_string(kT + 10));
}

}  // namespace
