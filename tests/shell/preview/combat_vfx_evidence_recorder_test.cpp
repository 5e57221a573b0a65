// The frame recorder: its switches, its folder, its timing on the engine's clock, its files and log
// lines, an interrupted recording, and the capture routine's hold while one is pending.
#include "shell/preview/combat_vfx_evidence_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "shell/preview/preview_capture.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Shell::Preview {
namespace {

namespace fs = std::filesystem;
using Recorder = CombatVfxEvidenceRecorder;

// Binary mode keeps any carriage return in the bytes, which the index check for '\r' depends on. A
// file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only text ended by '\n' counts as a line: "a\nb" gives just "a". The row counts below therefore
// also prove that the last row of a file is terminated.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(CombatVfxEvidenceRecorderSwitches, NumbersAreReadInvariantlyAndClamped) {
    struct Case {
        std::vector<std::string> args;
        std::string_view key;
        float expected;
    };
    const std::string_view seconds = Recorder::SecondsSwitch;
    const std::string_view delay = Recorder::DelaySwitch;
    const std::string s(seconds), d(delay);
    // A value that parses is clamped, one that does not parse gives the fallback. For the seconds
    // both the fallback and the maximum are 8, so "20" and "abc" look alike. "-inf" tells them
    // apart: clamping would give 0.5, and 8 is expected. The delay separates all three: fallback
    // 1, minimum 0, maximum 30. The last row shows that a switch in the wrong case is not
    // recognised.
    const Case cases[] = {
        {{s, "20"}, seconds, 8.0f},
        {{s, "0.1"}, seconds, 0.5f},
        {{s, "abc"}, seconds, 8.0f},
        {{}, seconds, 8.0f},
        {{s}, seconds, 8.0f},
        {{s, " 2.5 "}, seconds, 2.5f},
        {{s, "+3"}, seconds, 3.0f},
        {{s, "25e-1"}, seconds, 2.5f},
        {{s, "1,5"}, seconds, 8.0f},
        {{s, "NaN"}, seconds, 8.0f},
        {{s, "-inf"}, seconds, 8.0f},
        {{s, "1e999"}, seconds, 8.0f},
        {{s, "+-2"}, seconds, 8.0f},
        {{s, ""}, seconds, 8.0f},
        {{d, "-3"}, delay, 0.0f},
        {{d, "45"}, delay, 30.0f},
        {{}, delay, 1.0f},
        {{d, "2"}, delay, 2.0f},
        {{"-previewrecorddelay", "5"}, delay, 1.0f},
    };
    for (const Case& c : cases) {
        const bool isSeconds = c.key == seconds;
        // The last three arguments are the fallback, the minimum and the maximum.
        const float value = isSeconds ? Recorder::ReadSeconds(c.args, c.key, 8, 0.5f, 8)
                                      : Recorder::ReadSeconds(c.args, c.key, 1, 0, 30);
        EXPECT_EQ(value, c.expected) << c.key << " " << (c.args.size() > 1 ? c.args[1] : "(none)");
    }
}

// Drives a recorder with an engine stepped by hand and a screenshot function that answers at once,
// so that frame times and image counts can be worked out exactly. Tests fill in owner.Args, start
// the recorder inside a frame, step further frames, then read the folder and the collected log
// lines.
class CombatVfxEvidenceRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture, so TearDown must remove it before the fixture goes.
        Platform::Log::SetSink([this](Platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        // Only the path is made here. The folder itself is left uncreated, so a test can tell
        // whether the recorder made it.
        folder = (temp.Path() / "evidence").string();
        owner.Engine = &engine;
        // Requests are numbered from 0 in the order they arrive. A skipped one writes no file and
        // answers false; an emptied one leaves a file of zero bytes yet still answers true.
        owner.RequestScreenshot = [this](std::string path, std::function<void(bool)> done) {
            const size_t index = requested++;
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete on disk before the answer is given.
            if (!skipped.count(index)) std::ofstream(path, std::ios::binary) << (emptied.count(index) ? "" : "png");
            if (done) done(!skipped.count(index));
        };
    }
    void TearDown() override {
        // The recorder goes first, while the engine, the screenshot function and the log sink it
        // may still use are in place. The hold can only be checked after that.
        owner.Recorder.reset();
        EXPECT_FALSE(Recorder::HasPendingCapture()) << "every recorder lets go of its hold";
        Platform::Log::SetSink(nullptr);
    }

    // Both the capture path and the folder are given because a recording needs the two together.
    // The default delay of 0 lets the first image fall in the starting frame.
    std::vector<std::string> Args(std::string_view seconds, std::string_view delay = "0") const {
        return {"-previewCapturePath",     (temp.Path() / "shot.png").string(),
                "-previewRecordDirectory", folder,
                "-previewRecordDelay",     std::string(delay),
                "-previewRecordSeconds",   std::string(seconds)};
    }
    // Starts the recorder from inside a frame's update, as a route does, and answers it.
    Recorder* StartInFrame(double frameSeconds) {
        Recorder* started = nullptr;
        // The handler refers to a local, so the subscription is kept in a local too and must not
        // outlive this call.
        auto once = engine.Updated.Subscribe([&] {
            if (!started) started = Recorder::TryStartFromCommandLine(&owner);
        });
        engine.Frame(frameSeconds);
        return started;
    }
    // Steps frames until the recording is complete (or a cap far past any recording).
    void RunToCompletion(Recorder& recorder, double frameSeconds) {
        // The cap is 2000 frames, about 33 s at 60 frames a second. Reaching it is not a failure
        // in itself, so the caller has to check the outcome afterwards.
        for (int i = 0; i < 2000 && !recorder.IsComplete(); ++i) engine.Frame(frameSeconds);
    }
    size_t Count(std::string_view text) const {
        size_t n = 0;
        // Each match adds 1, so this counts the lines that hold the text, not its occurrences.
        for (const std::string& l : log) n += l.find(text) != std::string::npos;
        return n;
    }
    bool Logged(std::string_view line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

    Testing::TempFolder temp{"pelloran-recorder"};
    std::string folder;
    // Members are destroyed in reverse order, so the owner, which points at the engine, must stay
    // declared after it.
    Platform::Engine engine;
    EvidenceRecorderOwner owner;
    std::vector<std::string> log;
    size_t requested = 0;
    std::set<size_t> skipped;
    std::set<size_t> emptied;
};

TEST_F(CombatVfxEvidenceRecorderTest, WithoutBothSwitchesOrOutsideTheLoopNothingStarts) {
    struct Case {
        std::string_view name;
        std::vector<std::string> args;
        bool quit;
    };
    const std::string dir = folder;
    // The case that quits must stay last: the engine is shared by the cases and nothing starts its
    // loop again. Its switches are complete, so the ended loop is the only reason left to refuse.
    const Case cases[] = {
        {"no capture path", {"-previewRecordDirectory", dir}, false},
        {"blank capture path", {"-previewCapturePath", "  ", "-previewRecordDirectory", dir}, false},
        {"capture path without value", {"-previewRecordDirectory", dir, "-previewCapturePath"}, false},
        {"no folder", {"-previewCapturePath", "/tmp/a.png"}, false},
        {"blank folder", {"-previewCapturePath", "/tmp/a.png", "-previewRecordDirectory", " "}, false},
        {"game loop ended", Args("1"), true},
    };
    EXPECT_EQ(Recorder::TryStartFromCommandLine(nullptr), nullptr);
    for (const Case& c : cases) {
        owner.Args = c.args;
        if (c.quit) engine.Quit();
        EXPECT_EQ(Recorder::TryStartFromCommandLine(&owner), nullptr) << c.name;
        EXPECT_FALSE(Recorder::HasPendingCapture()) << c.name;
        EXPECT_FALSE(fs::exists(folder)) << c.name;
    }
    EXPECT_TRUE(log.empty()) << "no line without the switches";
}

TEST_F(CombatVfxEvidenceRecorderTest, ARelativeOrUsedFolderFailsAndStartsNothing) {
    const fs::path used = temp.Path() / "used";
    fs::create_directories(used);
    std::ofstream(used / "keep.txt") << "x";
    const fs::path plainFile = temp.Path() / "plain";
    std::ofstream(plainFile) << "";
    struct Case {
        std::string given;
        std::string expected; // the whole failed line, or its start
        bool whole;
    };
    // The second case passes the used folder with "/./" at its end, while the expected line names
    // the plain path: the recorder tidies the path before reporting it. In the last case the
    // folder would lie below a plain file, where the rest of the message is not fixed, so only its
    // start is compared.
    const Case cases[] = {
        {"relative/evidence", "PELLORAN_RECORDING_FAILED: The evidence directory must be an absolute path.", true},
        {(used / "." / "").string(),
         "PELLORAN_RECORDING_FAILED: The evidence directory must be new or empty: " + used.string(), true},
        {plainFile.string(),
         "PELLORAN_RECORDING_FAILED: The evidence directory must be new or empty: " + plainFile.string(), true},
        {(plainFile / "below").string(), "PELLORAN_RECORDING_FAILED: ", false},
    };
    for (const Case& c : cases) {
        log.clear();
        owner.Args = {"-previewCapturePath", "/tmp/a.png", "-previewRecordDirectory", c.given};
        EXPECT_EQ(Recorder::TryStartFromCommandLine(&owner), nullptr) << c.given;
        ASSERT_EQ(log.size(), 1u) << c.given;
        if (c.whole)
            EXPECT_EQ(log[0], c.expected);
        else
            EXPECT_EQ(log[0].rfind(c.expected, 0), 0u) << log[0];
        EXPECT_FALSE(Recorder::HasPendingCapture());
    }
    // A refused folder keeps its contents, and no file of the recorder is added beside them.
    EXPECT_EQ(ReadAll(used / "keep.txt"), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(used), fs::directory_iterator()), 1);
}

TEST_F(CombatVfxEvidenceRecorderTest, AtSixtyFramesASecondImagesFollowEachTwentyFourthAndTheFilesSayWhat) {
    // 2.01 s, so that the due time at 2 s lies inside the recording and the end falls between frames.
    owner.Args = Args("2.01");
    engine.SetScreenSize(720, 1280);
    Recorder* recorder = StartInFrame(1 / 60.0);
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(recorder->DurationSeconds(), 2.01f);
    EXPECT_TRUE(recorder->IsRecording());
    EXPECT_TRUE(Recorder::HasPendingCapture());
    EXPECT_TRUE(Logged("PELLORAN_RECORDING_STARTED: " + folder));

    while (recorder->IsRecording()) engine.Frame(1 / 60.0);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "recording.txt")) << "the last images settle first";
    EXPECT_TRUE(Recorder::HasPendingCapture());
    RunToCompletion(*recorder, 1 / 60.0);
    ASSERT_TRUE(recorder->IsComplete());
    EXPECT_FALSE(Recorder::HasPendingCapture());

    // One image for every due time k / 24 below the end: the first drawn frame at or after it.
    const std::vector<FrameRecord>& frames = recorder->Frames();
    // The due times run from 0 / 24 to 48 / 24 = 2 s, which is still below 2.01 s, so there are
    // 49.
    ASSERT_EQ(frames.size(), 2u * 24 + 1);
    EXPECT_EQ(frames[0].Seconds, 0.0);
    for (size_t k = 0; k < frames.size(); ++k) {
        // Frame times are sums of 1/60 steps, so a frame that meets its due time exactly can come
        // out a hair below it; the small margin allows for that. The upper bound of one frame step
        // proves that no earlier drawn frame would have done.
        EXPECT_GE(frames[k].Seconds, k / 24.0 - 0.0001) << k;
        EXPECT_LT(frames[k].Seconds, k / 24.0 + 1 / 60.0) << k;
        EXPECT_TRUE(fs::exists(fs::path(folder) / Recorder::FrameFileName(k))) << k;
    }
    EXPECT_EQ(Recorder::FrameFileName(48), "frame-00048.png");

    const std::string index = ReadAll(fs::path(folder) / "frames.csv");
    const std::vector<std::string> rows = Lines(index);
    ASSERT_EQ(rows.size(), frames.size() + 1);
    EXPECT_EQ(index.find('\r'), std::string::npos);
    EXPECT_EQ(rows[0], "file,elapsed_seconds,render_frame");
    EXPECT_EQ(rows[1], "frame-00000.png,0.000000,1");
    // The second due time is 1/24 = 0.0417 s. The frame at 2/60 = 0.0333 s is too early, so the
    // one at 3/60 = 0.05 s is taken. Time 0 is render frame 1, which makes this one render frame
    // 4.
    EXPECT_EQ(rows[2], "frame-00001.png,0.050000,4");
    EXPECT_EQ(rows[3], "frame-00002.png,0.083333,6");
    EXPECT_EQ(rows[49], "frame-00048.png,2.000000,121");

    // The whole text is compared, so the order of the keys and the number formats are fixed too.
    // The manifest writes "false" in lower case, while the log line below writes "False".
    EXPECT_EQ(ReadAll(fs::path(folder) / "recording.txt"), "format=PelloranRuntimeFramesV1\n"
                                                           "capture=GlRenderer::SaveScreenshot; no post-processing\n"
                                                           "audio=not captured\n"
                                                           "clock=Engine::UnscaledTimeAsDouble; simulation/frame "
                                                           "rate settings unchanged\n"
                                                           "requested_fps=24\n"
                                                           "duration_seconds=2.010000\n"
                                                           "frame_count=49\n"
                                                           "missing_files=0\n"
                                                           "interrupted=false\n"
                                                           "resolution=720x1280\n"
                                                           "pelloran_engine=1.0\n"
                                                           "product=Pelloran\n");
    EXPECT_TRUE(Logged("PELLORAN_RECORDING_COMPLETE: " + folder + "; frames=49; missing=0; interrupted=False"));
    EXPECT_EQ(Count("PELLORAN_RECORDING_COMPLETE"), 1u);

    // A late call that claims an interruption must not report the finished recording a second
    // time.
    recorder->WriteManifest(1, true);
    EXPECT_EQ(Count("PELLORAN_RECORDING_COMPLETE"), 1u) << "the manifest is written once";
}

TEST_F(CombatVfxEvidenceRecorderTest, AtTwelveFramesASecondEveryDrawnFrameGivesOneImage) {
    owner.Args = Args("1.01");
    Recorder* recorder = StartInFrame(1 / 12.0);
    ASSERT_NE(recorder, nullptr);
    RunToCompletion(*recorder, 1 / 12.0);
    ASSERT_TRUE(recorder->IsComplete());
    const std::vector<FrameRecord>& frames = recorder->Frames();
    // Each 1/12 s frame passes two due times but gives one image, never two copies. Frames at 0/12
    // to 12/12 = 1 s lie below 1.01 s, which makes 13.
    ASSERT_EQ(frames.size(), 13u);
    for (size_t k = 0; k < frames.size(); ++k) {
        EXPECT_NEAR(frames[k].Seconds, k / 12.0, 1e-9) << k;
        EXPECT_EQ(frames[k].RenderFrame, static_cast<int32_t>(k + 1)) << k;
    }
}

TEST_F(CombatVfxEvidenceRecorderTest, ImagesThePlatformDidNotWriteAreCountedMissing) {
    // Index 2 gets no file, and index 5 gets an empty one although its request was answered with
    // true. Both must count, so the answer alone cannot decide what is missing.
    skipped = {2};
    emptied = {5};
    owner.Args = Args("0.55");
    Recorder* recorder = StartInFrame(1 / 30.0);
    ASSERT_NE(recorder, nullptr);
    RunToCompletion(*recorder, 1 / 30.0);
    ASSERT_TRUE(recorder->IsComplete());
    // The due times up to 12/24 = 0.5 s have a drawn frame in time. The next, 13/24 = 0.5417 s,
    // would need the frame at 17/30 = 0.5667 s, which is past the end at 0.55 s.
    ASSERT_EQ(recorder->Frames().size(), 13u);
    const std::vector<std::string> manifest = Lines(ReadAll(fs::path(folder) / "recording.txt"));
    EXPECT_EQ(manifest[6], "frame_count=13");
    EXPECT_EQ(manifest[7], "missing_files=2");
    EXPECT_EQ(Lines(ReadAll(fs::path(folder) / "frames.csv")).size(), 14u) << "every image stays listed";
    EXPECT_TRUE(Logged("PELLORAN_RECORDING_COMPLETE: " + folder + "; frames=13; missing=2; interrupted=False"));
}

TEST_F(CombatVfxEvidenceRecorderTest, ADestroyedRecorderWritesAnInterruptedManifestAndLetsGo) {
    owner.Args = Args("8");
    Recorder* recorder = StartInFrame(1 / 60.0);
    ASSERT_NE(recorder, nullptr);
    // Counting starts at 1 because the starting frame was the first, so 30 frames are drawn, at 0
    // to 29/60 s.
    for (int i = 1; i < 30; ++i) engine.Frame(1 / 60.0);
    // The twelfth image is due at 11/24 = 0.4583 s and falls on the frame at 28/60 s. The
    // thirteenth is due at 0.5 s, which the last frame at 29/60 s does not reach.
    ASSERT_EQ(recorder->Frames().size(), 12u);
    EXPECT_NEAR(recorder->Frames().back().Seconds, 28 / 60.0, 1e-9);

    owner.Recorder.reset();
    EXPECT_FALSE(Recorder::HasPendingCapture());
    const std::vector<std::string> manifest = Lines(ReadAll(fs::path(folder) / "recording.txt"));
    ASSERT_EQ(manifest.size(), 12u);
    // The requested 8 s are not reported: 28/60 + 1/24 = 0.4667 + 0.0417 = 0.5083 s.
    EXPECT_EQ(manifest[5], "duration_seconds=0.508333") << "one step past the last image";
    EXPECT_EQ(manifest[6], "frame_count=12");
    EXPECT_EQ(manifest[8], "interrupted=true");
    EXPECT_TRUE(Logged("PELLORAN_RECORDING_COMPLETE: " + folder + "; frames=12; missing=0; interrupted=True"));
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.0); // nothing of it runs on
}

TEST_F(CombatVfxEvidenceRecorderTest, ARecorderGoneBeforeItsFirstImageWritesNothing) {
    owner.Args = Args("1", "2");
    Recorder* recorder = StartInFrame(0.1);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->DelaySeconds(), 2.0f);
    // With the starting frame at time 0 these steps reach about 1 s of the 2 s delay. The hold is
    // already taken while the recorder waits.
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    EXPECT_FALSE(recorder->IsRecording()) << "still waiting out the delay";
    EXPECT_TRUE(Recorder::HasPendingCapture());
    owner.Recorder.reset();
    EXPECT_FALSE(Recorder::HasPendingCapture());
    EXPECT_TRUE(fs::is_empty(folder));
    // The shared prefix covers the started, complete and failed lines alike, so even the started
    // line has to wait for the delay to pass.
    EXPECT_EQ(Count("PELLORAN_RECORDING"), 0u);
}

TEST_F(CombatVfxEvidenceRecorderTest, ASecondStartAnswersTheSameRecording) {
    owner.Args = Args("0.55");
    Recorder* first = StartInFrame(1 / 30.0);
    ASSERT_NE(first, nullptr);
    // The folder is already in use by now, so a real second attempt would be refused; the running
    // recorder has to be found first.
    EXPECT_EQ(Recorder::TryStartFromCommandLine(&owner), first);
    RunToCompletion(*first, 1 / 30.0);
    EXPECT_EQ(Count("PELLORAN_RECORDING_STARTED"), 1u);
    EXPECT_EQ(Count("PELLORAN_RECORDING_COMPLETE"), 1u);
    EXPECT_EQ(first->Frames().size(), 13u);
}

TEST_F(CombatVfxEvidenceRecorderTest, TheCaptureWaitsForARecordingBeforeItsScreenshotAndItsQuit) {
    struct Case {
        std::string_view name;
        bool recordFirst; // else the recording starts with the capture's own screenshot
    };
    for (const Case c : {Case{"before the screenshot", true}, Case{"before the quit", false}}) {
        // The order matters: the old recorder goes before its folder is removed, as letting go may
        // still write files and log lines. The folder must then be gone, because a recording
        // accepts only a new or empty one.
        owner.Recorder.reset();
        fs::remove_all(folder);
        log.clear();
        requested = 0;
        owner.Args = Args("0.5");
        auto host = std::make_shared<PreviewCaptureHost>();
        host->FileWaitSeconds = 0.5;
        // -1 means that the routine has not quit yet, and the stepping loop below runs until this
        // changes.
        int32_t exitCode = -1;
        bool recorderDoneAtQuit = false;
        host->Quit = [&](int32_t code) {
            exitCode = code;
            // Read inside the call, since the state at the moment of quitting is what counts;
            // after the loop it would prove nothing about the order.
            recorderDoneAtQuit = owner.Recorder && owner.Recorder->IsComplete();
        };
        bool recorderDoneAtScreenshot = false;
        // This is the capture's own picture. The recorder's images go through the owner's function
        // instead, so the two never mix.
        host->RequestScreenshot = [&](std::string path, std::function<void(bool)> done) {
            recorderDoneAtScreenshot = owner.Recorder && owner.Recorder->IsComplete();
            std::ofstream(path, std::ios::binary) << "png";
            // The recording starts before the answer is given, so its hold is in place when the
            // routine goes on towards its quit.
            if (!c.recordFirst) Recorder::TryStartFromCommandLine(&owner);
            done(true);
        };
        const std::string shot = (temp.Path() / "shot.png").string();
        // Both cases use the same path, so the picture of the first must not pass for that of the
        // second.
        fs::remove(shot);
        if (c.recordFirst) {
            ASSERT_NE(StartInFrame(1 / 30.0), nullptr);
        }
        engine.StartRoutine(PreviewCapture::CapturePreview(host, shot, 0));
        // 200 frames are about 6.7 s, well past the half second of recording. If the routine never
        // quits, the exit code stays -1 and the check below fails.
        for (int i = 0; i < 200 && exitCode == -1; ++i) engine.Frame(1 / 30.0);

        ASSERT_NE(owner.Recorder, nullptr) << c.name;
        EXPECT_EQ(exitCode, 0) << c.name;
        // In the second case no recorder exists yet when the screenshot is asked for, so the
        // expected value is false there.
        EXPECT_EQ(recorderDoneAtScreenshot, c.recordFirst) << c.name;
        EXPECT_TRUE(recorderDoneAtQuit) << c.name;
        EXPECT_EQ(Count("PELLORAN_PREVIEW_CAPTURED: " + shot), 1u) << c.name;
        EXPECT_FALSE(owner.Recorder->Frames().empty()) << c.name;
    }
}

} // namespace
} // namespace Pelloran::Shell::Preview
