// The capture routine reports a capture only once the image file is there, and quits accordingly.
#include "shell/preview/preview_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace Pelloran::Shell::Preview {
namespace {

namespace fs = std::filesystem;

// Drives the capture routine frame by frame against a host whose screenshot, recorder state and
// quit are supplied by the test. What the routine did is then read from the collected log lines
// and from exitCode.
class PreviewCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests run side by side do not touch
        // one another's image.
        path = (fs::temp_directory_path() /
                ("pelloran-capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 ".png"))
                   .string();
        // An image left from an earlier run would pass for a fresh capture.
        fs::remove(path);
        Platform::Log::SetSink([this](Platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
        host = std::make_shared<PreviewCaptureHost>();
        host->Quit = [this](int32_t code) { exitCode = code; };
        host->FileWaitSeconds = 0.5;
    }
    void TearDown() override {
        // The sink points into this fixture, so it comes off before the fixture is gone.
        Platform::Log::SetSink(nullptr);
        fs::remove(path);
    }
    void RunFrames(int n) {
        // A step is a thirtieth of a second, so the host's file wait of 0.5 s takes about 15
        // frames.
        for (int i = 0; i < n; ++i) engine.Frame(1 / 30.0);
    }
    bool Logged(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    Platform::Engine engine;
    std::shared_ptr<PreviewCaptureHost> host;
    std::string path;
    std::vector<std::string> lines;
    // Stays -1 until Quit is called.
    int32_t exitCode = -1;
};

TEST_F(PreviewCaptureTest, WritesTheCapturedLineOnceTheFileHoldsTheImage) {
    host->RequestScreenshot = [](std::string p, std::function<void(bool)> done) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before done is called.
        std::ofstream(p) << "png";
        done(true);
    };
    engine.StartRoutine(PreviewCapture::CapturePreview(host, path, 0.5));
    RunFrames(3);
    EXPECT_EQ(exitCode, -1) << "not before the delay";
    RunFrames(30);
    EXPECT_TRUE(Logged("PELLORAN_PREVIEW_CAPTURED: " + path));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(PreviewCaptureTest, AScreenshotThatWroteNothingIsAFailure) {
    struct Case {
        bool answer;
        bool writeEmpty;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        // Log, exit code and file are reset for each case, or the results of the one before could
        // satisfy the checks.
        lines.clear();
        exitCode = -1;
        fs::remove(path);
        host->RequestScreenshot = [c](std::string p, std::function<void(bool)> done) {
            // With parentheses instead of braces this statement would declare a variable p and
            // open no file. As written it leaves an empty file, which must not count as an image.
            if (c.writeEmpty) std::ofstream{p};
            done(c.answer);
        };
        engine.StartRoutine(PreviewCapture::CapturePreview(host, path, 0));
        RunFrames(40);
        EXPECT_FALSE(Logged("PELLORAN_PREVIEW_CAPTURED")) << c.answer << c.writeEmpty;
        EXPECT_TRUE(Logged("wrote no image"));
        EXPECT_EQ(exitCode, 1);
    }
}

TEST_F(PreviewCaptureTest, KeptOpenItLogsButDoesNotQuitAndItWaitsForTheRecorder) {
    int pending = 5;
    // Answers true five times and false from then on, which holds the capture back for the first
    // frames.
    host->RecorderPending = [&] { return pending-- > 0; };
    host->KeepOpen = true;
    host->RequestScreenshot = [](std::string p, std::function<void(bool)> done) {
        std::ofstream(p) << "png";
        done(true);
    };
    engine.StartRoutine(PreviewCapture::CapturePreview(host, path, 0));
    RunFrames(3);
    EXPECT_FALSE(Logged("PELLORAN_PREVIEW_CAPTURED")) << "the recorder finishes first";
    RunFrames(30);
    EXPECT_TRUE(Logged("PELLORAN_PREVIEW_CAPTURED"));
    EXPECT_EQ(exitCode, -1);
}

} // namespace
} // namespace Pelloran::Shell::Preview
