// The bell flight after a strike: its lightened inks, the chime run and verdict on the frame clock,
// the rings and sparkles it draws, and its end; under reduced effects only the reward cue.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "platform/canvas/mesh.h"
#include "screens/fleet/bell_flight.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/astrolabe_graphic.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Fleet {
namespace {

using Platform::Color;
using Platform::Canvas::Node;

// Drives a bell flight with hand-fed frame times and checks what it shows and sounds. Play builds
// the effect on an area node, and each frame moves its clock, which decides when the chimes and
// the verdict sound, when rings and sparkles are drawn and when the node goes. The fixture puts a
// recording device behind the audio service, so a test can read back the clips played, and it
// counts mesh vertices by colour to see what is painted. Path and RingRadius are checked as plain
// functions of their arguments, without a running effect.
constexpr std::array<Color, 3> Tints = {Color{1, 0, 0, 1}, Color{0, 0.5f, 1, 0.5f}, Color{0.2f, 0.8f, 0.1f, 0}};

class BellFlightTest : public UI::Testing::StyleKitTest {
protected:
    BellFlightTest() {
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        auto device = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // Taken before the move below, which leaves device null. The recorder belongs to the audio
        // service from then on, so this pointer must not be used after Uninstall.
        sounds = device.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(device), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
        engine.Frame(10.0); // past every cue's cooldown
        area = &UI::UiFactory::Rect("Area", root, {0.1f, 0.2f}, {0.9f, 0.6f});
    }
    ~BellFlightTest() override {
        Audio::GameAudioService::Uninstall();
        // The reduced effects test drops the quality to 0. Setting it here keeps that level from
        // outlasting the test, even when a failed ASSERT ended the body early.
        engine.SetQualityLevel(2);
    }
    void Frame(float seconds) {
        engine.Frame(seconds);
        scene.UpdateCanvas();
    }
    // The clip names played since the last look.
    std::vector<std::string> Heard() {
        // The names are copied before the list is cleared, so each sound is handed over once, and
        // a call whose result is ignored works as a reset.
        std::vector<std::string> names = sounds->Clips();
        sounds->Plays.clear();
        return names;
    }
    // The vertices drawn in the colour (alpha aside) at the flight's clock, built afresh.
    static int Painted(BellFlight& flight, Color colour) {
        // Rebuilding first makes the mesh match a clock that was moved by Step alone, with no
        // canvas update in between. Colours are compared as bytes, the form the vertices hold, and
        // vertices with alpha 0 are left out because they show nothing.
        flight.Rebuild();
        const Platform::Canvas::Color32 want = Platform::Canvas::ToColor32(colour);
        int n = 0;
        for (const auto& v : flight.GetMesh().vertices)
            n += v.color.r == want.r && v.color.g == want.g && v.color.b == want.b && v.color.a > 0 ? 1 : 0;
        return n;
    }

    Audio::Testing::RecordingAudioDevice* sounds = nullptr;
    Node* area = nullptr;
};

TEST_F(BellFlightTest, PlayFillsTheAreaWithInksLightenedANinthOfTheWayToWhite) {
    BellFlight* flight = BellFlight::Play(*area, Tints, true);
    ASSERT_NE(flight, nullptr);
    const Node& box = flight->GetNode();
    EXPECT_EQ(box.Name(), "BellFlight");
    EXPECT_EQ(box.Parent(), area);
    EXPECT_EQ(box.Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(box.Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_FALSE(flight->RaycastTarget());
    EXPECT_TRUE(flight->Exact());
    // Each channel, alpha included, goes 19 percent of the way to 1: 0 becomes 0.19, 0.5 becomes
    // 0.5 + 0.19 x 0.5 = 0.595, and 1 stays 1.
    const std::array<Color, 3> lit = {Color{1, 0.19f, 0.19f, 1}, Color{0.19f, 0.595f, 1, 0.595f},
                                      Color{0.352f, 0.838f, 0.271f, 0.19f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(flight->Inks()[i].r, lit[i].r, 1e-5f);
        EXPECT_NEAR(flight->Inks()[i].g, lit[i].g, 1e-5f);
        EXPECT_NEAR(flight->Inks()[i].b, lit[i].b, 1e-5f);
        EXPECT_NEAR(flight->Inks()[i].a, lit[i].a, 1e-5f);
    }
    EXPECT_FALSE(BellFlight::Play(*area, Tints, false)->Exact());
}

// Play returns null here and adds no node, so a caller must not use its result unchecked. The 120
// frames cover two seconds, long past the time of the chimes and the verdict, to show that none of
// them was merely delayed.
TEST_F(BellFlightTest, ReducedEffectsOnlyPlayTheRewardCue) {
    engine.SetQualityLevel(0);
    const size_t before = area->ChildCount();
    EXPECT_EQ(BellFlight::Play(*area, Tints, true), nullptr);
    EXPECT_EQ(area->ChildCount(), before);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RewardClaim"}));
    for (int i = 0; i < 120; ++i) Frame(1.0f / 60);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(BellFlightTest, ThreeRisingChimesThenTheVerdictOnceAndTheEffectGoesAfterItsTime) {
    struct Case {
        bool exact;
        const char* verdict;
    };
    for (const Case c : {Case{true, "EliteShieldBreak"}, Case{false, "UiConfirm"}}) {
        SCOPED_TRACE(c.verdict);
        Node& host = UI::UiFactory::Rect("Host", *area, {0, 0}, {1, 1});
        BellFlight& flight = *BellFlight::Play(host, Tints, c.exact);
        // Drops whatever Play itself sounded, because the loop below takes every clip other than
        // Merge for the verdict.
        Heard();
        std::vector<float> chimes;
        // Negative means not heard yet; a second verdict would find a time of 0 or more here and
        // fail.
        float verdictAt = -1;
        std::vector<float> pitches;
        float last = 0; // the clock of the last frame the effect outlived
        int frames = 0;
        while (host.FindChild("BellFlight") != nullptr) {
            // Read before the frame runs, since that frame may destroy the flight and its clock
            // cannot be asked afterwards.
            last = flight.Clock();
            Frame(1.0f / 60);
            ++frames;
            // The clock this frame reached, whether or not the effect is gone by now.
            const float clock = last + 1.0f / 60;
            for (const auto& play : sounds->Plays) {
                if (play.Clip == "Merge") {
                    chimes.push_back(clock);
                    pitches.push_back(play.Pitch);
                } else {
                    EXPECT_EQ(play.Clip, c.verdict);
                    EXPECT_LT(verdictAt, 0) << "the verdict sounds once";
                    verdictAt = clock;
                }
            }
            sounds->Plays.clear();
            // Ends the loop if the effect never goes away; 200 frames are about 3.3 seconds.
            ASSERT_LT(frames, 200);
        }
        ASSERT_EQ(chimes.size(), 3u);
        // The clock is looked at once a frame, so a cue may come up to one frame late. The third
        // chime is due at 2 x 0.17 = 0.34 s and has to sound before about 0.357 s.
        const float frame = 1.0f / 60 + 1e-4f;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(chimes[k], 0.17f * static_cast<float>(k) - 1e-4f);
            EXPECT_LT(chimes[k], 0.17f * static_cast<float>(k) + frame);
        }
        EXPECT_NEAR(pitches[0], Audio::GameAudioService::MergePitch(2), 1e-5f);
        EXPECT_NEAR(pitches[1], Audio::GameAudioService::MergePitch(4), 1e-5f);
        EXPECT_NEAR(pitches[2], Audio::GameAudioService::MergePitch(6), 1e-5f);
        EXPECT_GT(verdictAt, BellFlight::VerdictAt);
        EXPECT_LT(verdictAt, BellFlight::VerdictAt + frame);
        // Gone in the frame its clock passed the end, and not before.
        EXPECT_LE(last, BellFlight::EndAt);
        EXPECT_GT(last + 1.0f / 60, BellFlight::EndAt);
        host.DestroyImmediate();
    }
}

TEST_F(BellFlightTest, ALongFrameRingsOneChimeAtATime) {
    BellFlight& flight = *BellFlight::Play(*area, Tints, true);
    Heard();
    // By 0.5 s all three chimes are due, at 0, 0.17 and 0.34 s, yet a single frame rings just one,
    // so they never pile up into one noise.
    Frame(0.5f);
    EXPECT_EQ(flight.Sounds(), 1);
    Frame(0.35f); // past the verdict time, yet a chime is still owed
    EXPECT_EQ(flight.Sounds(), 2);
    EXPECT_FALSE(flight.VerdictPlayed());
    Frame(0.07f);
    // Sounds counts the verdict as well as the chimes, which is why it goes from 2 to 4 in this
    // frame.
    EXPECT_EQ(flight.Sounds(), 4);
    EXPECT_TRUE(flight.VerdictPlayed()) << "the verdict follows the third chime in the same frame";
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Merge", "Merge", "Merge", "EliteShieldBreak"}));
}

TEST_F(BellFlightTest, EachBallFliesFromItsStartIntoTheBellBowingOutwards) {
    const Platform::Rect r{100, 200, 800, 400};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Progress is clamped to 0 and 1: -1 gives the start of the path and 7 its end.
        const Platform::Vector2 start = BellFlight::Path(r, i, -1), end = BellFlight::Path(r, i, 7);
        EXPECT_NEAR(start.x, 100 + (0.187f + 0.311f * static_cast<float>(i)) * 800, 1e-3f);
        EXPECT_NEAR(start.y, 200 + 0.515f * 400, 1e-3f);
        EXPECT_NEAR(end.x, 100 + 0.719f * 800, 1e-2f);
        EXPECT_NEAR(end.y, 200 + 0.842f * 400, 1e-2f);
        const Platform::Vector2 mid = BellFlight::Path(r, i, 0.5f);
        EXPECT_NEAR(mid.y - (start.y + end.y) / 2, 0.056f * 400, 1e-3f) << "the arc rises above the chord";
        // The factor i - 1 sends ball 0 out to the left by 0.113 x 800 = 90.4, leaves ball 1
        // without a sideways bow and sends ball 2 to the right by 90.4.
        EXPECT_NEAR(mid.x - (start.x + end.x) / 2, 0.113f * 800 * static_cast<float>(i - 1), 1e-3f);
    }
}

TEST_F(BellFlightTest, RingsShowFromEachArrivalForOnePointTwoEightPhases) {
    struct Case {
        int32_t ball;
        float clock;
        bool shown;
    };
    // Ball k arrives at 0.44 + 0.17k seconds, and its ring lasts 1.28 x 0.44 = 0.5632 s. For ball
    // 0 that ends at 1.0032, so 1.0033 is already dark; for ball 2 it runs from 0.78 to 1.3432. A
    // radius of 0 means there is no ring.
    const Case cases[] = {{0, 0.44f, false}, {0, 0.441f, true}, {0, 1.0f, true},   {0, 1.0033f, false},
                          {2, 0.78f, false}, {2, 0.781f, true}, {2, 1.343f, true}, {2, 1.3433f, false},
                          {1, 0.2f, false},  {1, 0.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball << " at " << c.clock);
        EXPECT_EQ(BellFlight::RingRadius(1000, c.ball, c.clock) > 0, c.shown);
    }
    // From the bell's mark outwards: small at the arrival, its widest at the end.
    EXPECT_NEAR(BellFlight::RingRadius(1000, 0, 0.4401f), 21, 0.1f);
    // The widest radius grows with the ball's index: for ball 2 it is 1000 x (0.078 + 0.109 +
    // 0.021) = 208.
    EXPECT_NEAR(BellFlight::RingRadius(1000, 2, 1.3431f), 1000 * (0.039f * 2 + 0.109f + 0.021f), 0.5f);
}

TEST_F(BellFlightTest, AnExactStrikeThrowsSixteenSparklesAndAMissTen) {
    Platform::Canvas::Mesh one;
    // A single star drawn on its own gives the vertex count of one sparkle, so the totals below
    // can be checked as whole stars without fixing how a star is built.
    UI::AstrolabeMesh(one).Star({0, 0}, 10, UI::StarCourtArt::Gilt);
    const int perStar = static_cast<int>(one.VertexCount());
    ASSERT_GT(perStar, 0);
    scene.UpdateCanvas();
    for (const auto& [exact, sparkles] : {std::pair{true, 16}, std::pair{false, 10}}) {
        SCOPED_TRACE(exact);
        BellFlight& flight = *BellFlight::Play(*area, Tints, exact);
        // Three steps reach 0.6 s, still short of the third arrival at 0.78 s.
        flight.Step(0.2f);
        flight.Step(0.2f);
        flight.Step(0.2f);
        EXPECT_EQ(Painted(flight, UI::StarCourtArt::Gilt), 0) << "no sparkles before the third ball arrives";
        flight.Step(0.5f); // 1.1 s: the third ball's ring is out
        EXPECT_EQ(Painted(flight, UI::StarCourtArt::Gilt), sparkles * perStar);
        flight.GetNode().DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Fleet
