// The result entrance: the art's zoom, the blocks' staggered slide and fade, and the snap at the end.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/results/match_result_entrance_tween.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchOutcome;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;

// Checks the entrance animation against its own formulas, mostly by stepping it by hand. The
// fixture builds an overlay with art and a card of four blocks at known resting places, and Play
// starts a tween on them. Tests then read back the art's zoom, the blocks' offsets from rest
// through Rise and their opacity through Alpha. A run lasts 1.2 seconds and ends with the blocks
// at rest, so a further Play on the same nodes starts from clean positions.
class Entrance : public ::testing::Test {
protected:
    Entrance() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        overlay = &root.CreateChild("MatchResultOverlay");
        overlay->Transform().Stretch();
        art = &BattlePresentationArt::Create(*overlay, "UI/BattlePresentation/Missing", false);
        card = &overlay->CreateChild("Card");
        const char* names[] = {"Header", "Stats", "Reward", "Actions"};
        for (int i = 0; i < 4; ++i) {
            blocks[i] = &card->CreateChild(names[i]);
            // Each block rests at its own point, (0, 100) to (30, 103), so a block sent back to
            // another's place is noticed.
            blocks[i]->Transform().SetAnchoredPosition({10.0f * i, 100.0f + i});
        }
    }
    MatchResultEntranceTween* Play(MatchOutcome outcome) {
        return MatchResultEntranceTween::Play(overlay, art, card, blocks[0], blocks[1], blocks[2], blocks[3], outcome);
    }
    // The blocks have no CanvasGroup of their own; Play adds it, so this may be called only after
    // a successful Play.
    static float Alpha(Node* node) { return node->GetComponent<CanvasGroup>()->Alpha(); }
    float Rise(int block) const { return blocks[block]->Transform().AnchoredPosition().y - (100.0f + block); }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* overlay = nullptr;
    BattlePresentationArt* art = nullptr;
    Node* card = nullptr;
    Node* blocks[4] = {};
};

TEST_F(Entrance, NothingWithoutOverlayOrCard) {
    EXPECT_EQ(
        MatchResultEntranceTween::Play(nullptr, art, card, nullptr, nullptr, nullptr, nullptr, MatchOutcome::Victory),
        nullptr);
    EXPECT_EQ(MatchResultEntranceTween::Play(overlay, art, nullptr, blocks[0], nullptr, nullptr, nullptr,
                                             MatchOutcome::Victory),
              nullptr);
    // A refused Play must leave no trace: neither a tween on the overlay nor a group on the one
    // block it was given.
    EXPECT_EQ(overlay->GetComponent<MatchResultEntranceTween>(), nullptr);
    EXPECT_EQ(blocks[0]->GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(Entrance, ConfigurationDimsTheMiddleBlocksAndZoomsTheArt) {
    struct Case {
        MatchOutcome outcome;
        float zoom;
    };
    // An outcome still in play is treated like a draw, with the smallest zoom.
    for (const Case& c : {Case{MatchOutcome::Victory, 1.12f}, Case{MatchOutcome::Defeat, 1.045f},
                          Case{MatchOutcome::Draw, 1.02f}, Case{MatchOutcome::Playing, 1.02f}}) {
        auto* tween = Play(c.outcome);
        ASSERT_NE(tween, nullptr);
        EXPECT_FLOAT_EQ(art->Zoom(), c.zoom);
        EXPECT_EQ(Alpha(overlay), 1.0f);
        EXPECT_EQ(Alpha(card), 1.0f);
        EXPECT_EQ(Alpha(blocks[3]), 1.0f);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(blocks[i]), 0.65f);
        // Five seconds is past the end, so the tween finishes and puts the blocks back before the
        // next outcome starts.
        tween->Step(5.0f);
    }
}

TEST_F(Entrance, BlocksFollowTheirOwnWindowsOnTheCubicEase) {
    // Fast at first and slow at the end: halfway through a window the value is already 1 - 0.5
    // cubed, or 0.875. The clamp holds it at 0 before the window and at 1 after it.
    const auto ease = [](float t) { return 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 3.0f); };
    struct Case {
        MatchOutcome outcome;
        float slide;
    };
    // A defeat drops in from 22 above and a victory rises from 28 below. The statistics travel
    // 0.55 of that and the reward 0.35, so for a victory they start 15.4 and 9.8 below rest.
    for (const Case& c : {Case{MatchOutcome::Defeat, 22.0f}, Case{MatchOutcome::Victory, -28.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        auto* tween = Play(c.outcome);
        const float z0 = MatchResultEntranceTween::StartZoom(c.outcome);
        // A first frame: every block is still at its full offset.
        tween->Step(0.05f);
        EXPECT_NEAR(Rise(0), c.slide, 1e-4f);
        EXPECT_NEAR(Rise(1), 0.55f * c.slide, 1e-4f);
        EXPECT_NEAR(Rise(2), 0.35f * c.slide, 1e-4f);
        EXPECT_NEAR(Rise(3), 0.0f, 1e-6f);
        float t = 0.05f;
        for (float step : {0.25f, 0.2f, 0.15f, 0.3f}) {
            tween->Step(step);
            t += step;
            EXPECT_NEAR(art->Zoom(), z0 + (1 - z0) * ease(t / 1.2f), 1e-5f) << t;
            // The windows overlap: header 0.12 to 0.55, statistics 0.30 to 0.68, reward 0.40 to
            // 0.78 seconds. At 0.3 in a defeat the header has eased to about 0.80 and sits 4.3
            // above rest, while the statistics have yet to start.
            const float header = ease((t - 0.12f) / 0.43f), stats = ease((t - 0.3f) / 0.38f),
                        reward = ease((t - 0.4f) / 0.38f);
            EXPECT_NEAR(Rise(0), (1 - header) * c.slide, 1e-3f) << t;
            EXPECT_NEAR(Rise(1), (1 - stats) * 0.55f * c.slide, 1e-3f) << t;
            EXPECT_NEAR(Rise(2), (1 - reward) * 0.35f * c.slide, 1e-3f) << t;
            EXPECT_NEAR(Alpha(blocks[0]), 0.65f + 0.35f * header, 1e-5f) << t;
            EXPECT_NEAR(Alpha(blocks[1]), 0.65f + 0.35f * stats, 1e-5f) << t;
            EXPECT_NEAR(Alpha(blocks[2]), 0.65f + 0.35f * reward, 1e-5f) << t;
            EXPECT_EQ(Alpha(card), 1.0f);
            EXPECT_EQ(blocks[3]->Transform().AnchoredPosition(), Vector2(30, 103));
            // The blocks are home by 0.78 seconds, but the tween runs on for the art's zoom, which
            // takes the full 1.2.
            EXPECT_FALSE(tween->Complete());
        }
        // 0.95 s so far: the end snaps everything home.
        tween->Step(0.25f);
        EXPECT_TRUE(tween->Complete());
        // The comparison is exact because the end sets the final values and doesn't rely on the
        // ease reaching them.
        EXPECT_EQ(art->Zoom(), 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(blocks[i]->Transform().AnchoredPosition(), Vector2(10.0f * i, 100.0f + i));
            EXPECT_EQ(Alpha(blocks[i]), 1.0f);
        }
        EXPECT_TRUE(tween->IsDestroyed());
        scene.UpdateCanvas();
        engine.Frame(0.0);
    }
}

TEST_F(Entrance, MissingBlocksAndArtAreSkipped) {
    auto* tween = MatchResultEntranceTween::Play(overlay, nullptr, card, nullptr, blocks[1], nullptr, nullptr,
                                                 MatchOutcome::Defeat);
    ASSERT_NE(tween, nullptr);
    // At 0.4 seconds the statistics are about a quarter into their window and still some 4.8 above
    // rest.
    tween->Step(0.4f);
    EXPECT_GT(Rise(1), 0.0f);
    tween->Step(1.0f);
    EXPECT_TRUE(tween->Complete());
    EXPECT_EQ(blocks[1]->Transform().AnchoredPosition(), Vector2(10, 101));
}

TEST_F(Entrance, RunsOnTheEnginesUnscaledFrames) {
    auto* tween = Play(MatchOutcome::Victory);
    engine.SetTimeScale(0.0f);
    // Three frames of 0.5 make 1.5 seconds, past the 1.2 of the run, although the time scale is 0.
    // The tween has removed itself by then, so it is looked up on the overlay and the old pointer
    // is not followed.
    for (int i = 0; i < 3; ++i) engine.Frame(0.5);
    EXPECT_EQ(overlay->GetComponent<MatchResultEntranceTween>(), nullptr);
    EXPECT_EQ(art->Zoom(), 1.0f);
    (void)tween;
}

} // namespace
} // namespace Pelloran::Screens::Battle
