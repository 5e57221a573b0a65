#pragma once

// Waiting for a task in a test: the main-thread queue is pumped until the task ends, so continuations
// run where the game runs them; a task still running after the time given fails the test.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/async/task.h"
#include "platform/base/log.h"

namespace Pelloran::Testing {

template <class T>
T Await(const Platform::Task<T>& task, double seconds = 20.0) {
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    return task.Get();
}

// Collects every log line of the test program; at its end `Check` reads them, for tests that no
// secret ever reached a log line.
class LogLinesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Platform::Log::SetSink([this](Platform::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    void TearDown() override {
        Platform::Log::SetSink({});
        std::lock_guard lock(mutex_);
        Check(lines_);
    }

protected:
    virtual void Check(const std::vector<std::string>& lines) = 0;

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace Pelloran::Testing
