// The capture route "pvp": its switches, and the evidence harness run by the capture mode through the host's
// own frame loop on the fixed roster and seed, with a screenshot the test writes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/canvas/scene.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/pelloran_app.h"
#include "shell/preview/capture_mode.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;
using Preview::PvpEvidenceCapture;

// Checks the "pvp" capture route at two levels: static helpers called directly, then complete runs
// in which Start boots the app with command-line switches and the test pumps engine frames. The
// outcome is read from the log lines collected in infos and errors, from the engine's quit flag
// and exit code, and from the harness reached through Pvp(). SetUp redirects storage, sound
// loading and the log sink through static setters, so TearDown has to put each of them back before
// the next test.
TEST(PvpEvidenceBoardTarget, TheStateDecidesTheDefaultAndTheRange) {
    struct Row {
        const char* state;
        std::optional<std::string> raw;
        bool accepted;
        int32_t target;
    };
    // An absent, empty or blank value takes the default 1 once a state is named, and a number is
    // trimmed, so " 3 " gives 3. The upper limit depends on the state: vertical accepts 15 and
    // refuses 16, while multi-damage accepts 1 and refuses 2. A refused value still leaves 1 in
    // the output.
    const std::vector<Row> rows = {
        {"vertical", std::nullopt, true, 1},
        {"vertical", "", true, 1},
        {"vertical", "  ", true, 1},
        {"vertical", "abc", false, 1},
        {"vertical", "3x", false, 1},
        {"vertical", "0", false, 1},
        {"vertical", "16", false, 1},
        {"vertical", "15", true, 15},
        {"corner", " 3 ", true, 3},
        {"multi-damage", "1", true, 1},
        {"multi-damage", "2", false, 1},
        {"multi-damage", std::nullopt, true, 1},
        // Without a state there is no default, so the route stops here.
        {"", std::nullopt, false, 0},
        {"", "", false, 0},
    };
    for (const Row& row : rows) {
        // No row expects -7, so a call that returns without writing its output fails the
        // comparison, on refused rows too.
        int32_t target = -7;
        EXPECT_EQ(PvpEvidenceCapture::TryResolvePvpEvidenceBoardTarget(row.state, row.raw, target), row.accepted)
            << row.state << " / " << row.raw.value_or("(absent)");
        EXPECT_EQ(target, row.target) << row.state << " / " << row.raw.value_or("(absent)");
    }
}

TEST(PvpEvidenceKey, TheEvidenceStringNamesTheHitAndWhereItIsAnchored) {
    PvpEvidenceCapture::PvpDamageEvidenceKey key{"p-1", 42, 7, "1.2K", false, 4100, 4180};
    // The boolean is written as a word: Killed false reads "active", Killed true reads "event".
    EXPECT_EQ(key.ToEvidenceString(), "p-1:42:7:1.2K:active:4100:4180");
    key.Killed = true;
    // An empty text keeps its place between two colons, so the later fields stay at the same
    // position in the string.
    key.ExpectedText.clear();
    EXPECT_EQ(key.ToEvidenceString(), "p-1:42:7::event:4100:4180");
}

TEST(PvpEvidenceSchedule, ThirtyTwoStepsOfEightSecondsAndTwoHundredths) {
    const std::vector<float> steps = PvpEvidenceCapture::PvpDamageEvidenceSchedule();
    ASSERT_EQ(steps.size(), 32u);
    EXPECT_FLOAT_EQ(steps[0], 0.02f);
    // The second step alone takes 5 s. With the first 0.02 s that makes 5.02 s, so the other 30
    // steps share 3 s, which is 0.1 s each on average.
    EXPECT_FLOAT_EQ(steps[1], 5.0f);
    // The sum is kept in double so that 32 additions bring in no float rounding of their own; the
    // tolerance covers the rounding already in each float step.
    double total = 0;
    for (const float step : steps) total += step;
    EXPECT_NEAR(total, 8.02, 1e-4);
}

class PvpEvidenceCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel test processes out of each other's
        // folder. For a parameterised test name() contains a slash, as in "Name/0", so the path
        // gains a level and create_directories is needed to make the parents.
        folder = fs::temp_directory_path() / ("pelloran-pvp-evidence-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        // Info lines go to infos and every other level goes to errors, so a test that counts
        // errors counts all levels but Info. The view is copied into a string because it need not
        // outlive the call.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            (level == Platform::LogLevel::Info ? infos : errors).emplace_back(line);
        });
    }
    void TearDown() override {
        // The app goes down first, while the scene it was given by raw pointer and the sink still
        // exist. The cast gives null when no app became the engine's host, for example when a test
        // ends before Start. The sink captures this and is removed before the fixture's members
        // go.
        if (auto* app = dynamic_cast<PelloranApp*>(engine.Host())) app->Teardown();
        Platform::Log::SetSink(nullptr);
        scene.reset();
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    // The capture mode on the route with the given switches; the screenshot writes a small file unless
    // the test says the platform wrote nothing.
    PelloranApp& Start(std::vector<std::string> switches) {
        // The capture path is put first for every run; a test's own switches follow it as name and
        // value pairs in the order given.
        std::vector<std::string> args = {"-previewCapturePath", Image().string()};
        args.insert(args.end(), switches.begin(), switches.end());
        ShellPlatform platform;
        platform.offerFirstRunStory = false;
        // Engine and scene are passed as raw pointers and stay owned by the fixture, so both must
        // outlive the app.
        platform.engine = &engine;
        platform.scene = scene.get();
        platform.args = std::move(args);
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        // The answer is given before the request returns. screenshotWritten is read at that
        // moment, so a test may set it at any time before the capture; the counter goes up whether
        // or not a file is written.
        platform.requestScreenshot = [this](std::string path, std::function<void(bool)> done) {
            ++screenshots;
            if (screenshotWritten) std::ofstream(path, std::ios::binary) << "png";
            done(screenshotWritten);
        };
        // The host takes ownership of the mode and the fixture keeps only a plain pointer. Pvp()
        // dereferences it, so it may be called only after Start and while the app still holds the
        // mode.
        platform.captureMode = [this](ICaptureHost& host, IAreaContext& context) {
            auto mode = std::make_unique<Preview::CaptureMode>(host, context);
            capture = mode.get();
            return mode;
        };
        return PelloranApp::Bootstrap(std::move(platform));
    }
    // The harness of the capture mode the host made.
    PvpEvidenceCapture& Pvp() { return capture->Pvp(); }
    // Frames until the app quits (or the cap).
    void RunUntilQuit(int32_t frames = 900) {
        // 900 frames of 1/60 s are 15 s of game time. The loop also ends at the cap without a
        // quit, which is why callers check QuitRequested themselves.
        for (int32_t i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(1 / 60.0);
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) engine.Frame(1 / 60.0);
    }
    fs::path Image() const { return folder / "pvp.png"; }
    // rfind with position 0 can match only at the start of the line, so it serves as a starts-with
    // test.
    std::vector<std::string> Starting(const std::vector<std::string>& lines, std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) {
        // The length is compared first because the unsigned subtraction would wrap round for a
        // suffix longer than the text.
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }

    fs::path folder;
    // The scene is built on the engine, so the engine is declared before it and destroyed after
    // it.
    Platform::Engine engine;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    bool screenshotWritten = true;
    int32_t screenshots = 0;
    Preview::CaptureMode* capture = nullptr;
};

struct RefusedRoute {
    std::vector<std::string> switches;
    std::string error;
};

class PvpEvidenceRefusedTest : public PvpEvidenceCaptureTest, public ::testing::WithParamInterface<RefusedRoute> {};

TEST_P(PvpEvidenceRefusedTest, RefusedSwitchesStartNoMatchAndKeepTheGameOpen) {
    PelloranApp& app = Start(GetParam().switches);
    // Half a second of frames gives a match, a quit or a screenshot time to show up if the refusal
    // did not hold.
    Frames(30);
    // Exactly one line is wanted, so a refusal reported twice or followed by another error fails.
    // The assertion also guards the index below.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], GetParam().error);
    EXPECT_EQ(app.Road().Match(), nullptr);
    EXPECT_TRUE(Pvp().EvidenceState().empty());
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(screenshots, 0);
}

// With no state there is no default target, so the first row fails on the target and the message
// ends after its colon. An unknown state is reported by its own message. The third row spells the
// route "PvP" and still reaches the harness, so letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Switches, PvpEvidenceRefusedTest,
    ::testing::Values(RefusedRoute{{"-previewScreen", "pvp"}, "Invalid PvP evidence board target: "},
                      RefusedRoute{{"-previewScreen", "pvp", "-previewPvpEvidenceState", "sideways"},
                                   "Unknown PvP evidence state: sideways"},
                      RefusedRoute{{"-previewScreen", "PvP", "-previewPvpEvidenceState", "vertical",
                                    "-previewPvpEvidenceBoardTarget", "16"},
                                   "Invalid PvP evidence board target: 16"},
                      RefusedRoute{{"-previewScreen", "pvp", "-previewPvpEvidenceState", "multi-damage",
                                    "-previewPvpEvidenceBoardTarget", "2"},
                                   "Invalid PvP evidence board target: 2"}));

TEST_F(PvpEvidenceCaptureTest, ARouteWithASpaceIsNoPvpRouteAndCapturesTheLobby) {
    // The leading space is not trimmed from the route, so the harness never starts and the
    // ordinary capture takes its one screenshot, although a valid evidence state is given.
    PelloranApp& app = Start({"-previewScreen", " pvp", "-previewPvpEvidenceState", "vertical"});
    RunUntilQuit(600);
    EXPECT_TRUE(Starting(errors, "Invalid PvP").empty());
    EXPECT_TRUE(Starting(infos, "PELLORAN_PVP_EVIDENCE").empty());
    EXPECT_TRUE(Pvp().EvidenceState().empty());
    EXPECT_EQ(app.Road().Match(), nullptr);
    EXPECT_EQ(screenshots, 1);
}

struct EvidenceRoute {
    std::string route;
    std::string state;
    std::string ready;
    int32_t screenHeight = 1920;
};

class PvpEvidenceStateTest : public PvpEvidenceCaptureTest, public ::testing::WithParamInterface<EvidenceRoute> {};

TEST_P(PvpEvidenceStateTest, TheStateIsReachedThroughTheAuthorityAndVerifiedBeforeTheCapture) {
    const EvidenceRoute& row = GetParam();
    // The size is set before Start so that the app boots and lays out at the row's height.
    engine.SetScreenSize(1080, row.screenHeight);
    Start({"-previewScreen", row.route, "-previewPvpEvidenceState", row.state});
    RunUntilQuit();
    // This stands before the quit assertion so that a run that failed prints its last error and
    // not just the missing quit.
    EXPECT_TRUE(Starting(errors, "PELLORAN_PVP_EVIDENCE_FAILED").empty()) << (errors.empty() ? "" : errors.back());
    ASSERT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0);
    const std::vector<std::string> ready = Starting(infos, "PELLORAN_PVP_EVIDENCE_READY: ");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].rfind(row.ready, 0), 0u) << ready[0];
    EXPECT_NE(ready[0].find("; roster=flare,frost,volt,void,ruzezire; descriptorTeamLevels=1,1,1,1,1; "),
              std::string::npos)
        << ready[0];
    EXPECT_NE(ready[0].find("; transitionSettleSeconds=0.85; "), std::string::npos) << ready[0];
    // Multi-damage runs on the fixed schedule of steps and must name a hit that is still active.
    // The other states run on the normal loop, leave damageEvidence empty and log one probe line.
    if (row.ready.find("multi-damage") != std::string::npos) {
        EXPECT_NE(ready[0].find("; authoritySchedule=0.02,5,0.1,0.1,"), std::string::npos) << ready[0];
        EXPECT_NE(ready[0].find(":active:"), std::string::npos) << ready[0];
    } else {
        EXPECT_NE(ready[0].find("; authoritySchedule=normal-0.02-loop; damageEvidence=; lodPolicy="), std::string::npos)
            << ready[0];
        EXPECT_EQ(Starting(infos, "PELLORAN_PVP_EVIDENCE_PROBE: ").size(), 1u);
    }
    // The line ends with the snapshot of the captured frame.
    EXPECT_NE(ready[0].find(",outcome=Playing,summons=1; "), std::string::npos) << ready[0];
    EXPECT_TRUE(EndsWith(ready[0], "]")) << ready[0];
    // The whole list is compared, so a second captured line fails as well as a missing one.
    EXPECT_EQ(Starting(infos, "PELLORAN_PREVIEW_CAPTURED: "),
              std::vector<std::string>{"PELLORAN_PREVIEW_CAPTURED: " + Image().string()});
    EXPECT_FALSE(Pvp().OwnsArenaUpdate());
    EXPECT_EQ(Pvp().SummonSuccessCount(), 1);
}

// The state is trimmed and its case ignored: " Corner " is reported as "corner". Only the route
// has to come without spaces.
INSTANTIATE_TEST_SUITE_P(
    States, PvpEvidenceStateTest,
    ::testing::Values(
        EvidenceRoute{"pvp", "vertical",
                      "PELLORAN_PVP_EVIDENCE_READY: vertical; damage=0; acceptedSummons=1; boardTarget=1; "},
        // At 1080 x 1920 the lead enemy at the path's corner reaches 0.8 units past its lane (the
        // corner sits 0.12 of the lane's height from its edge, the body is 0.12 of its width): the
        // corner is shown whole on a taller phone screen.
        EvidenceRoute{"PVP", " Corner ",
                      "PELLORAN_PVP_EVIDENCE_READY: corner; damage=0; acceptedSummons=1; boardTarget=1; ", 2340},
        EvidenceRoute{"pvp", "multi-damage",
                      "PELLORAN_PVP_EVIDENCE_READY: multi-damage; damage=2; acceptedSummons=1; boardTarget=1; "}));

// A loaded machine's frames are long: each of these outlasts a damage number's life. The harness steps
// the numbers by its own frames, so the two hits are still seen and captured.
TEST_F(PvpEvidenceCaptureTest, OnALoadedMachinesLongFramesTheDamageNumbersAreStillSeen) {
    Start({"-previewScreen", "pvp", "-previewPvpEvidenceState", "multi-damage"});
    // Frames of 0.75 s need a cap of their own: 400 of them allow 300 s of game time.
    for (int32_t i = 0; i < 400 && !engine.QuitRequested(); ++i) engine.Frame(0.75);
    ASSERT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0) << (errors.empty() ? "" : errors.back());
    const std::vector<std::string> ready = Starting(infos, "PELLORAN_PVP_EVIDENCE_READY: ");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].rfind("PELLORAN_PVP_EVIDENCE_READY: multi-damage; damage=2; ", 0), 0u) << ready[0];
}

TEST_F(PvpEvidenceCaptureTest, ABoardTargetOfThreeIsReachedByAcceptedSummonsOnly) {

    Start({"-previewScreen", "pvp", "-previewPvpEvidenceState", "vertical", "-previewPvpEvidenceBoardTarget", "3"});
    RunUntilQuit();
    ASSERT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0) << (errors.empty() ? "" : errors.back()) << Pvp().FailureDetail();
    // Three accepted summons and three units on the board must agree, so no unit may have reached
    // the board by another way.
    EXPECT_EQ(Pvp().SummonSuccessCount(), 3);
    const std::vector<std::string> ready = Starting(infos, "PELLORAN_PVP_EVIDENCE_READY: ");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].rfind("PELLORAN_PVP_EVIDENCE_READY: vertical; damage=0; acceptedSummons=3; boardTarget=3; ", 0),
              0u)
        << ready[0];
    EXPECT_NE(ready[0].find(":board=3,"), std::string::npos) << ready[0];
}

TEST_F(PvpEvidenceCaptureTest, ACaptureThatWroteNoImageFailsWithExitCodeTwo) {
    screenshotWritten = false;
    Start({"-previewScreen", "pvp", "-previewPvpEvidenceState", "vertical"});
    RunUntilQuit();
    ASSERT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 2);
    // The ready line is logged before the image is known to exist, so a run can log it and still
    // end with code 2. Only the captured line confirms the file.
    EXPECT_EQ(Starting(infos, "PELLORAN_PVP_EVIDENCE_READY: ").size(), 1u) << "the state itself was reached";
    EXPECT_EQ(Starting(errors, "PELLORAN_PVP_EVIDENCE_FAILED: "),
              std::vector<std::string>{"PELLORAN_PVP_EVIDENCE_FAILED: PvP evidence capture wrote no image to " +
                                       Image().string()});
    EXPECT_TRUE(Starting(infos, "PELLORAN_PREVIEW_CAPTURED").empty());
    EXPECT_FALSE(Pvp().OwnsArenaUpdate());
}

} // namespace
} // namespace Pelloran::Shell
