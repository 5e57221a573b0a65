// The completion flourishes of the Taiji stages, queued one at a time, and the Borrow Force cinematic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "tests/visuals/effects/taiji_board_fixture.h"
#include "visuals/effects/taiji_formation_board_vfx.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using namespace Testing;
using Platform::Color;
using Platform::Vector2;
using Vfx = TaijiFormationBoardVfx;
using Kind = TaijiSealGraphic::Kind;

// Each test starts from a bound formation with no slots, so the stages of its own first Bind count
// as newly entered and begin to flourish at once. Tests then move time by hand with Frames and
// read the effect's state back: which stage runs, which wait, which have been played.
class CompletionTest : public TaijiBoardTest {
protected:
    // Members are initialised before the constructor body runs, so none is already built here
    // although it is declared further down. As a member it also lives as long as the test does.
    CompletionTest() { Bind(&none); }
    Vfx::FormationStage Active() const { return vfx->ActiveCompletionStage(); }
    // The node must carry a seal: the component pointer is used without a null check.
    static Kind KindOf(const Ref<Node>& node) { return node->GetComponent<TaijiSealGraphic>()->GetKind(); }

    const TaijiFormationRecord none = Formation({});
};

TEST_F(CompletionTest, StagesEnteredTogetherPlayOneAfterTheOther) {
    const TaijiFormationRecord pair = Formation({0, 1}); // Single Whip and White Crane
    Bind(&pair);
    ASSERT_EQ(Active(), Vfx::SingleWhip);
    // Of two stages entered by one Bind, only the first starts. The other waits in the queue and
    // is not marked as played until its own turn comes.
    EXPECT_EQ(vfx->PendingStageCompletions(), std::deque<Vfx::FormationStage>{Vfx::WhiteCrane});
    const Vfx::StageCompletionView* whip = vfx->ActiveStageCompletion();
    EXPECT_FLOAT_EQ(whip->Duration, 0.78f);
    EXPECT_EQ(whip->Root->Name(), "TaijiStageCompletion_SingleWhip");
    EXPECT_EQ(whip->Root->Parent(), vfx->Root());
    // Seven frames of 0.1 s: still the whip; the eighth passes 0.78 s and starts the crane at once.
    Frames(7, 0.1f);
    EXPECT_EQ(Active(), Vfx::SingleWhip);
    Frames(1, 0.1f);
    ASSERT_EQ(Active(), Vfx::WhiteCrane);
    // Eight frames make 0.8 s, 0.02 s past the whip's end. That remainder is not passed on: the
    // crane's clock starts at zero.
    EXPECT_FLOAT_EQ(vfx->ActiveStageCompletion()->Elapsed, 0.0f);
    EXPECT_FLOAT_EQ(vfx->ActiveStageCompletion()->Duration, 0.94f);
    EXPECT_TRUE(vfx->PendingStageCompletions().empty());
    Settle();
    EXPECT_EQ(vfx->Root()->FindChild("TaijiStageCompletion_SingleWhip"), nullptr);
    EXPECT_NE(vfx->Root()->FindChild("TaijiStageCompletion_WhiteCrane"), nullptr);
    Frames(10, 0.1f);
    EXPECT_EQ(Active(), Vfx::None);
    EXPECT_EQ(vfx->ActiveStageCompletion(), nullptr);
    // The played mask still holds both stages after their flourishes have ended. It is what keeps
    // a stage from flourishing twice.
    EXPECT_EQ(vfx->PlayedStageCompletions(), Vfx::SingleWhip | Vfx::WhiteCrane);
}

TEST_F(CompletionTest, AFlourishOutlivesRebuildsOfTheFormation) {
    const TaijiFormationRecord corner = Formation({0});
    Bind(&corner);
    ASSERT_EQ(Active(), Vfx::SingleWhip);
    // The node's address is kept so that the check after the second Bind can tell the same
    // flourish from a new one of the same stage.
    const Node* flourish = vfx->ActiveStageCompletion()->Root.Get();
    // Adding slot 4, the other end of the five-wide top row, changes the formation, but Single
    // Whip stays active. The running flourish must therefore be neither restarted nor hidden.
    const TaijiFormationRecord corners = Formation({0, 4});
    Bind(&corners);
    Settle();
    EXPECT_EQ(vfx->ActiveStageCompletion()->Root.Get(), flourish);
    EXPECT_TRUE(flourish->ActiveSelf());
}

TEST_F(CompletionTest, AStageLostAndRegainedSoundsAgainButFlourishesOnce) {
    const TaijiFormationRecord corner = Formation({0});
    Bind(&corner);
    ASSERT_EQ(Active(), Vfx::SingleWhip);
    Frames(2, 0.1f);
    // Lost: the running flourish is retired at the bind.
    Bind(&none);
    // No frame runs between the Bind and this check, so retiring is the work of Bind itself. The
    // whip had run only 0.2 of its 0.78 s, yet it counts as played, which is why the later Bind
    // gives a sound and no flourish.
    EXPECT_EQ(Active(), Vfx::None);
    Frames(2, 0.1f);
    Bind(&corner);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"TaijiSingleWhip", "TaijiSingleWhip"}));
    EXPECT_EQ(Active(), Vfx::None);
    EXPECT_TRUE(vfx->PendingStageCompletions().empty());
}

// This is the counterpart of the lost whip above: a stage that was only queued never started, so
// losing it leaves its bit in the played mask unset.
TEST_F(CompletionTest, AQueuedStageNoLongerActiveIsSkippedAndCanPlayLater) {
    const TaijiFormationRecord pair = Formation({0, 1});
    const TaijiFormationRecord corner = Formation({0});
    Bind(&pair);
    Frames(2, 0.1f);
    // The crane is lost while it waits; the whip keeps running.
    Bind(&corner);
    EXPECT_EQ(Active(), Vfx::SingleWhip);
    // The whip has run 0.2 s, and eight more frames take it to 1.0 s, past its 0.78 s. The next
    // stage is looked for at that moment, and the crane is dropped because it is no longer active.
    Frames(8, 0.1f);
    EXPECT_EQ(Active(), Vfx::None);
    EXPECT_TRUE(vfx->PendingStageCompletions().empty());
    EXPECT_EQ(vfx->PlayedStageCompletions(), Vfx::SingleWhip);
    // Entered again: now it plays.
    Bind(&pair);
    EXPECT_EQ(Active(), Vfx::WhiteCrane);
}

TEST_F(CompletionTest, EachFlourishSitsOnItsStagesSlots) {
    // Cloud Hands on the block whose fifth slot is 7; its links give the crane (1, 2) first.
    const TaijiFormationRecord block = Formation({1, 2, 3, 6, 7, 8, 11, 12, 13});
    Bind(&block);
    ASSERT_EQ(Active(), Vfx::WhiteCrane);
    const Vfx::StageCompletionView* crane = vfx->ActiveStageCompletion();
    EXPECT_EQ(crane->FirstSlot, 1);
    EXPECT_EQ(crane->SecondSlot, 2);
    EXPECT_EQ(KindOf(crane->OuterRing), Kind::Lightning);
    EXPECT_EQ(KindOf(crane->InnerRing), Kind::Crane);
    EXPECT_EQ(crane->OuterRing->Name(), "Outer");
    EXPECT_EQ(crane->InnerRing->Name(), "Brushwork");
    ASSERT_EQ(crane->Sparks.size(), 12u);
    EXPECT_EQ(crane->Sparks[0]->Name(), "Ember");
    // Sparks do not all share one colour: number 3 is white, while number 4 takes the colour of
    // the stage.
    EXPECT_EQ(crane->Sparks[3]->GetComponent<Graphic>()->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(crane->Sparks[4]->GetComponent<Graphic>()->GetColor(), Vfx::StageColor(Vfx::WhiteCrane));
    // One frame of 0.094 s: a = 0.1. Cells are 56 across and 60 apart; slots 1 and 2 are at (-60, 60) and
    // (0, 60): the core sits between them, lifted by (0.31 a - 0.115) m, 1.48 m across.
    Frames(1, 0.094f);
    // a is the share of the duration that has run, 0.094 / 0.94. u is a smoothstep over the first
    // 29 % of it: with a / 0.29 = 0.345, u = 0.357 - 0.082 = 0.275. m is the cell width, the unit
    // for sizes and lift.
    const float a = 0.1f, m = 56, u = 3 * (a / 0.29f) * (a / 0.29f) - 2 * std::pow(a / 0.29f, 3.0f);
    const Node& core = *crane->Core;
    // The lift is still negative this early: 0.031 - 0.115 = -0.084, times 56 is -4.7, so the core
    // sits at y = 55.3, a little below the slots' midpoint.
    EXPECT_TRUE(Near(core.Transform().AnchoredPosition(), {-30, 60 + (0.31f * a - 0.115f) * m}, 1e-3f));
    EXPECT_TRUE(Near(core.Transform().SizeDelta(), {1.48f * m, 1.48f * m}, 1e-3f));
    EXPECT_NEAR(core.Transform().LocalScale().x, 0.64f + 0.36f * u, 1e-4f);
    EXPECT_NEAR(crane->Group->Alpha(), 0.7f, 1e-4f);
    EXPECT_NEAR(crane->OuterRing->Transform().Rotation(), 10.5f, 1e-3f);
    // With u = 0.275 the bracket is 0.83 + 0.060 + 0.013 = 0.903, and times 0.74 the scale is
    // 0.669.
    EXPECT_NEAR(crane->OuterRing->Transform().LocalScale().x, (0.83f + 0.22f * u + 0.013f) * 0.74f, 1e-4f);
    EXPECT_NEAR(crane->InnerRing->Transform().Rotation(), -6.0f, 1e-3f);
    EXPECT_NEAR(crane->InnerRing->Transform().LocalScale().y, 0.85f + 0.19f * std::sin(1.0f), 1e-4f);
    // Spark 4 at 28 a + 17 + 120 degrees, 0.74 r d out.
    const float theta = (2.8f + 17 + 120) * 3.14159265f / 180, r = 0.3f + 0.21f * u + 0.007f, d = 1.48f * m;
    // Twelve sparks stand 30 degrees apart, so number 4 adds 120. Here theta is 139.8 degrees, r
    // is 0.365 and d is 82.88, which puts the spark 22.4 out, at about (-17.1, 14.4).
    EXPECT_TRUE(Near(crane->Sparks[4]->Transform().AnchoredPosition(),
                     Vector2{std::cos(theta), std::sin(theta)} * (0.74f * r * d), 1e-3f));
    EXPECT_TRUE(Near(crane->Sparks[4]->Transform().SizeDelta(), {0.072f * d, 0.012f * d}, 1e-3f));

    // The block holds no corner, so no Single Whip: Cloud Hands follows the crane (0.094 + 9 x 0.1 passes
    // 0.94 s), on the block's centre.
    Frames(9, 0.1f);
    ASSERT_EQ(Active(), Vfx::CloudHands);
    const Vfx::StageCompletionView* cloud = vfx->ActiveStageCompletion();
    // A stage with one centre gives the same slot twice, so the midpoint of the two is that slot's
    // own position. Slot 7 is the middle of the board, at (0, 0).
    EXPECT_EQ(cloud->FirstSlot, 7);
    EXPECT_EQ(cloud->SecondSlot, 7);
    EXPECT_FLOAT_EQ(cloud->Duration, 1.08f);
    EXPECT_EQ(KindOf(cloud->OuterRing), Kind::Dial);
    EXPECT_EQ(KindOf(cloud->InnerRing), Kind::Clouds);
    // The clock restarted with this stage, so 0.108 s of 1.08 s is again a = 0.1.
    Frames(1, 0.108f);
    EXPECT_TRUE(Near(cloud->Core->Transform().AnchoredPosition(), {0, 0}, 1e-3f));
    EXPECT_TRUE(Near(cloud->Core->Transform().SizeDelta(), {2.9f * m, 2.9f * m}, 1e-3f));
    EXPECT_NEAR(cloud->OuterRing->Transform().Rotation(), -5.2f, 1e-3f);
    EXPECT_NEAR(cloud->InnerRing->Transform().Rotation(), 17.0f, 1e-3f);
}

TEST_F(CompletionTest, AFlourishWithoutItsSlotsKeepsItsPoseAndStillEnds) {
    const TaijiFormationRecord corner = Formation({0});
    Bind(&corner);
    Frames(1, 0.1f);
    const Vfx::StageCompletionView* whip = vfx->ActiveStageCompletion();
    const float alpha = whip->Group->Alpha();
    // This calls the effect directly, with an empty second argument in place of the slots. The
    // record still holds the whip, so the flourish stays active but has nothing to sit on.
    vfx->Bind(&corner, {}, false);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(whip->Group->Alpha(), alpha);
    // The clock runs on while the pose is frozen: 0.1 + 0.3 + 0.5 = 0.9 s passes the 0.78 s
    // duration. Without that, a flourish with no slots would block the queue for good.
    Frames(5, 0.1f);
    EXPECT_EQ(vfx->ActiveStageCompletion(), nullptr);
}

TEST_F(CompletionTest, AFlourishDestroyedFromOutsideIsRetiredNextFrame) {
    const TaijiFormationRecord pair = Formation({0, 1});
    Bind(&pair);
    vfx->ActiveStageCompletion()->Root->DestroyImmediate();
    // The frame is far shorter than the whip's 0.78 s, so the change to the crane can only come
    // from the missing root.
    Frames(1, 0.01f);
    EXPECT_EQ(Active(), Vfx::WhiteCrane);
}

// A 3 x 3 board full of Taiji balls: every stage at once.
class CinematicTest : public CompletionTest {
protected:
    // The base constructor has already bound an empty formation on the default board. The board is
    // changed first and an empty 3 x 3 record bound after it, so that record and board agree in
    // size before a test binds the full one.
    CinematicTest() {
        UseBoard(3, 3);
        Bind(&empty);
    }
    const TaijiFormationRecord empty = Formation({}, 3, 3);
    const TaijiFormationRecord full = Formation({0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, 3);
};

TEST_F(CinematicTest, BorrowForceTakesThePlaceOfTheOtherFlourishesForGood) {
    ASSERT_EQ(Vfx::ResolveStages(&full), Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::CloudHands | Vfx::BorrowForce);
    Bind(&full);
    // Four stages are entered at once, but only Borrow Force sounds.
    EXPECT_EQ(Clips(), std::vector<std::string>{"TaijiBorrowForce"});
    EXPECT_EQ(Active(), Vfx::None);
    // The three lesser stages are marked as played although none of them ran. This is what keeps
    // them silent in the queue when they are entered again later.
    EXPECT_EQ(vfx->PlayedStageCompletions(), Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::CloudHands);
    Node* cinematic = vfx->BorrowForceCinematic();
    ASSERT_NE(cinematic, nullptr);
    EXPECT_FLOAT_EQ(vfx->BorrowForceCinematicElapsed(), 0.0f);
    // Lost and regained past the cinematic: the stages sound again, none flourishes.
    Frames(20, 0.1f);
    EXPECT_FALSE(cinematic->ActiveSelf());
    Bind(&empty);
    // Nine slots with a count of ten resolve to the three lesser stages alone, which lets the test
    // enter them again without starting the cinematic.
    TaijiFormationRecord notFull = full;
    notFull.OccupiedCount = 10; // counted as more balls than slots: not Borrow Force
    Bind(&notFull);
    EXPECT_EQ(vfx->ActiveStages(), Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::CloudHands);
    EXPECT_EQ(Active(), Vfx::None);
    EXPECT_TRUE(vfx->PendingStageCompletions().empty());
}

TEST_F(CinematicTest, TheCinematicOpensOverTheBoardFromItsFirstPose) {
    Bind(&full);
    Node* cinematic = vfx->BorrowForceCinematic();
    ASSERT_NE(cinematic, nullptr);
    EXPECT_EQ(cinematic->Name(), "TaijiBorrowForceCinematic");
    EXPECT_EQ(cinematic->Parent(), board);
    // The cinematic is the board's last child, so it is drawn over its siblings.
    EXPECT_EQ(cinematic->SiblingIndex(), static_cast<int>(board->ChildCount()) - 1);
    EXPECT_TRUE(cinematic->ActiveSelf());
    // The opening pose.
    EXPECT_NEAR(vfx->BorrowForceScroll()->Transform().LocalScale().x, 0.025f, 1e-6f);
    // The painting undoes the scale of the scroll around it: 0.025 x 40 = 1. The picture keeps its
    // width while the scroll opens over it.
    EXPECT_NEAR(vfx->ScrollPainting()->Transform().LocalScale().x, 40.0f, 1e-3f);
    Node* left = vfx->BorrowForceLeftRoll();
    Node* right = vfx->BorrowForceRightRoll();
    EXPECT_EQ(left->Name(), "LeftRoll");
    EXPECT_NEAR(left->Transform().AnchorMin().x, 0.495f, 1e-6f);
    EXPECT_NEAR(right->Transform().AnchorMax().x, 0.505f, 1e-6f);
    EXPECT_FLOAT_EQ(left->Transform().Rotation(), -7.0f);
    EXPECT_FLOAT_EQ(right->Transform().Rotation(), 7.0f);
    EXPECT_FLOAT_EQ(left->Transform().LocalScale().x, 1.12f);
    EXPECT_FLOAT_EQ(left->Transform().LocalScale().y, 1.0f);
    EXPECT_EQ(left->Transform().SizeDelta(), Vector2(42, 42));
    EXPECT_NE(left->FindChild("Spark"), nullptr);
    EXPECT_FLOAT_EQ(vfx->BorrowForceSeal()->Transform().LocalScale().x, 0.18f);
    EXPECT_FLOAT_EQ(vfx->ForceCorona()->Transform().LocalScale().x, 0.71f);
    EXPECT_FLOAT_EQ(vfx->InkWash()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(vfx->BorrowForceRevealGroup()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(vfx->BorrowForceCinematicGroup()->Alpha(), 1.0f);
    // The scroll is masked with a soft horizontal edge; without its painting the picture is clear.
    const auto* mask = vfx->BorrowForceScroll()->GetComponent<RectMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Softness(), Vector2(24, 0));
    // An Image without a sprite fills its rectangle with its plain colour, as a ground would, so a
    // missing painting needs zero alpha to stay unseen.
    EXPECT_EQ(vfx->ScrollPainting()->GetComponent<Image>()->GetColor(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(vfx->ScrollPainting()->GetComponent<Image>()->GetSprite(), nullptr);

    // 0.6 s: open, the rolls out at 3.5 % and 96.5 %, straight, the seal turning and growing.
    Frames(6, 0.1f);
    EXPECT_NEAR(vfx->BorrowForceScroll()->Transform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(left->Transform().AnchorMin().x, 0.035f, 1e-5f);
    EXPECT_NEAR(right->Transform().AnchorMin().x, 0.965f, 1e-5f);
    EXPECT_NEAR(left->Transform().Rotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(left->Transform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(vfx->BorrowForceSeal()->Transform().Rotation(), 112.0f * 0.32f, 1e-3f);
    EXPECT_NEAR(vfx->InkWash()->Alpha(), 1.0f, 1e-6f);
    // 1.5 s: fading out; 1.8 s: hidden, kept for the next time.
    Frames(9, 0.1f);
    const float p = 1.5f / 1.8f;
    // The fade starts at 72 % of the 1.8 s, about 1.3 s in. At p = 0.833 it gives 1 - 0.113 / 0.28
    // = 0.595.
    EXPECT_NEAR(vfx->BorrowForceCinematicGroup()->Alpha(), 1.0f - (p - 0.72f) / 0.28f, 1e-4f);
    EXPECT_NEAR(vfx->ForceCorona()->Transform().Rotation(), -65.0f * p, 1e-3f);
    Frames(4, 0.1f);
    EXPECT_FALSE(cinematic->ActiveSelf());
    // An elapsed time of -1 means that no cinematic is running; zero is a valid time, that of the
    // opening pose.
    EXPECT_FLOAT_EQ(vfx->BorrowForceCinematicElapsed(), -1.0f);
}

TEST_F(CinematicTest, LosingBorrowForceHidesTheRunningCinematic) {
    Bind(&full);
    Frames(3, 0.1f);
    ASSERT_GT(vfx->BorrowForceCinematicElapsed(), 0.0f);
    Bind(&empty);
    // The cinematic is stopped inside Bind, with no frame needed, though only 0.3 of its 1.8 s had
    // run.
    EXPECT_FLOAT_EQ(vfx->BorrowForceCinematicElapsed(), -1.0f);
    EXPECT_FALSE(vfx->BorrowForceCinematic()->ActiveSelf());
}

TEST_F(CinematicTest, ASecondEntryReplaysTheSameLayerFromTheStart) {
    Bind(&full);
    Node* cinematic = vfx->BorrowForceCinematic();
    Frames(5, 0.1f);
    Bind(&empty);
    Frames(1, 0.2f);
    Bind(&full);
    // The layer is hidden, not destroyed, when Borrow Force is lost, so its address must be the
    // same on the second entry.
    EXPECT_EQ(vfx->BorrowForceCinematic(), cinematic);
    EXPECT_TRUE(cinematic->ActiveSelf());
    EXPECT_FLOAT_EQ(vfx->BorrowForceCinematicElapsed(), 0.0f);
    // Bind puts the opening pose back itself. Otherwise the layer would show the pose left from
    // 0.5 s until the next frame.
    EXPECT_NEAR(vfx->BorrowForceScroll()->Transform().LocalScale().x, 0.025f, 1e-6f);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"TaijiBorrowForce", "TaijiBorrowForce"}));
}

TEST_F(CinematicTest, TheCinematicGoesWithTheEffect) {
    Bind(&full);
    Node* layer = vfx->Root();
    ASSERT_NE(vfx->BorrowForceCinematic(), nullptr);
    layer->Destroy();
    Frames(2, 0.01f);
    // The cinematic hangs on the board, not under the effect's layer, so destroying the layer does
    // not take it along as a child: the effect has to remove it too.
    EXPECT_EQ(board->FindChild("TaijiBorrowForceCinematic"), nullptr);
    EXPECT_EQ(board->FindChild("TaijiFormationVfx"), nullptr);
    // The effect went with its layer, so the pointer is cleared and must not be used after this.
    vfx = nullptr;
}

} // namespace
} // namespace Pelloran::Visuals
