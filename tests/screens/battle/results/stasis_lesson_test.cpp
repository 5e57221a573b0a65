// The slowing-tactic lesson: its overlay, the picker it answers itself, the race and its texts.
#include "screens/battle/results/stasis_lesson.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/controls.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;

class StasisLessonTest : public Testing::HudTest {
protected:
    StasisLessonTest()
        : holder(UI::UiFactory::Rect("AdviceHolder", root, {0, 0}, {1, 1})),
          lesson(StasisLesson::Enter(holder, nullptr, [this](Node& frame) { avatarFrame = &frame; })) {}

    // The player's road: open the sheet on the portrait and tap a card.
    void Cast(std::string_view id) {
        // The button toggles, so the sheet must be closed on entry; a second Cast in one test
        // works only if the earlier pick closed it. A failed ASSERT here leaves this helper, not
        // the calling test.
        lesson.Tactics().ToggleButton().Press();
        ASSERT_TRUE(lesson.Tactics().SheetOpen());
        Node* card = lesson.Tactics().Panel()->FindChild("Tactic_" + std::string(id));
        ASSERT_NE(card, nullptr) << id;
        card->GetComponent<Button>()->Press();
    }
    std::string Badge() const { return lesson.Tactics().Badge().GetText(); }
    // How far the runner has come from its start, as a fraction of its parent's width.
    static float Offset(const Node& runner) { return runner.Transform().AnchorMin().x - StasisLesson::RunnerLeft; }
    // A missing sigil and one switched off both count as not shown.
    bool SigilShown() const { return lesson.Sigil() && lesson.Sigil()->GetNode().ActiveSelf(); }

    Node& holder;
    // Must stay declared before `lesson`. Members are initialised in order of declaration, and the
    // callback passed to Enter writes this pointer; placed after it, the nullptr initialiser would
    // run last and wipe a frame reported during Enter.
    Node* avatarFrame = nullptr;
    StasisLesson& lesson;
};

TEST_F(StasisLessonTest, EnterBuildsTheTracksThePortraitAndTheInstruction) {
    Node& overlay = lesson.GetNode();
    EXPECT_EQ(overlay.Name(), "StasisPractice");
    EXPECT_EQ(overlay.Parent(), &holder);
    EXPECT_EQ(lesson.Lane().PlayerId, "practice");

    Node* controls = overlay.FindChild("PracticeControls");
    ASSERT_NE(controls, nullptr);
    // Above the tracks and the prompt; only the picker's opponent line comes later.
    EXPECT_GT(controls->SiblingIndex(), overlay.FindChild("PracticePrompt")->SiblingIndex());
    Node* frame = controls->Find("CommanderPortrait/PortraitFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(avatarFrame, frame);
    EXPECT_FALSE(frame->GetComponent<Image>()->RaycastTarget());
    EXPECT_NEAR(controls->FindChild("CommanderPortrait")->Transform().AnchorMin().x, 0.777f, 1e-6f);

    struct Track {
        const char* id;
        const char* title;
        float centre;
    };
    // Each track spans 0.085 either side of its centre: Ordinary from 0.81 to 0.98, Reduced from
    // 0.61 to 0.78, which leaves a gap of 0.03.
    for (const Track& t : {Track{"Ordinary", "原速", 0.895f}, Track{"Reduced", "減速", 0.695f}}) {
        Node* track = overlay.FindChild(t.id);
        ASSERT_NE(track, nullptr) << t.id;
        EXPECT_NEAR(track->Transform().AnchorMin().y, t.centre - 0.085f, 1e-6f) << t.id;
        EXPECT_NEAR(track->Transform().AnchorMax().y, t.centre + 0.085f, 1e-6f) << t.id;
        EXPECT_EQ(track->Find("Speed")->GetComponent<Text>()->GetText(), t.title);
        EXPECT_FALSE(track->Find("Line")->GetComponent<Image>()->RaycastTarget());
        EXPECT_NE(track->Find("Goal")->GetComponent<UI::StarCourtMedal>(), nullptr);
        EXPECT_FALSE(track->Find("Runner/Fox")->GetComponent<Image>()->RaycastTarget());
    }
    EXPECT_EQ(&lesson.NormalRunner(), overlay.Find("Ordinary/Runner"));
    EXPECT_EQ(&lesson.SlowedRunner(), overlay.Find("Reduced/Runner"));
    EXPECT_EQ(lesson.Prompt().GetText(), "點右側指揮官，選擇「凝時星環」。");
    EXPECT_TRUE(lesson.Tactics().ToggleButton().Interactable());
    EXPECT_EQ(Badge(), "戰術");
}

TEST_F(StasisLessonTest, AWrongTacticHintsAndLeavesThePickerUsableAsOftenAsTried) {
    // "nova" comes twice, so a tactic already refused is tried again. The lane's tactic id staying
    // empty shows that a wrong pick does not spend the cast.
    for (const char* id : {"nova", "pulse", "aegis", "nova"}) {
        Cast(id);
        EXPECT_EQ(lesson.Prompt().GetText(), "試著選「凝時星環」，觀察兩條路線的差距。") << id;
        EXPECT_FALSE(lesson.Running()) << id;
        EXPECT_FALSE(lesson.Tactics().Pending()) << id;
        EXPECT_TRUE(lesson.Tactics().ToggleButton().Interactable()) << id;
        EXPECT_EQ(Badge(), "戰術") << id;
        EXPECT_TRUE(lesson.Lane().DuelTacticId.empty());
    }
    Cast("stasis");
    EXPECT_TRUE(lesson.Running());
    EXPECT_EQ(lesson.Prompt().GetText(), "敵速降低 45%，持續 5 秒。");
}

TEST_F(StasisLessonTest, TheRaceRunsFiveSecondsCountsDownAndLeavesTheTacticUsed) {
    Cast("stasis");
    EXPECT_EQ(lesson.Lane().DuelTacticId, "stasis");
    EXPECT_FLOAT_EQ(lesson.Duration(), 5.0f);
    EXPECT_FLOAT_EQ(lesson.Lane().DuelTacticRemaining, 5.0f);
    EXPECT_EQ(Badge(), "5 秒");
    ASSERT_TRUE(SigilShown());
    EXPECT_EQ(lesson.Sigil()->GetNode().Parent(), &lesson.SlowedRunner());

    Wait(2.5f);
    EXPECT_TRUE(lesson.Running());
    EXPECT_EQ(Badge(), "3 秒");
    // Positions are checked against Elapsed(), not 2.5, since the frames need not add up to
    // exactly that. Halfway, the normal runner's offset is 0.335 and the slowed one's 0.335 × 0.55
    // = 0.18425, the 0.55 being what is left after the prompt's 45% cut.
    EXPECT_NEAR(Offset(lesson.NormalRunner()), lesson.Elapsed() * 0.67f / 5, 1e-5f);
    EXPECT_NEAR(Offset(lesson.SlowedRunner()), lesson.Elapsed() * 0.67f * 0.55f / 5, 1e-5f);
    EXPECT_GT(lesson.Sigil()->Age(), 2.4f);

    Wait(2.5f);
    // Two more frames carry the race over its end in case the summed frames fall just short of 5.
    // Elapsed() must still read 5, so any overshoot has to be cut off.
    Step(2);
    EXPECT_FALSE(lesson.Running());
    EXPECT_FLOAT_EQ(lesson.Elapsed(), 5.0f);
    EXPECT_NEAR(Offset(lesson.NormalRunner()), 0.67f, 1e-5f);
    EXPECT_NEAR(Offset(lesson.SlowedRunner()), 0.3685f, 1e-5f);
    EXPECT_NEAR(lesson.NormalRunner().Transform().AnchorMax().y, 0.985f, 1e-6f);
    EXPECT_FALSE(SigilShown());
    EXPECT_EQ(lesson.Prompt().GetText(), "慢下來的怪物還在射程內。每場只能用一次戰術，留到怪群靠近時再施放。");
    EXPECT_EQ(Badge(), "已使用");
    EXPECT_FALSE(lesson.Tactics().ToggleButton().Interactable());

    lesson.Tactics().ToggleButton().Press(); // the used tactic cannot be cast again
    EXPECT_FALSE(lesson.Tactics().SheetOpen());
}

TEST_F(StasisLessonTest, OneVeryLongFrameEndsTheRunAtTheEndPositions) {
    Cast("stasis");
    // Eight times the duration in one frame. Without a limit the normal runner would land at 40 ×
    // 0.67 / 5 = 5.36, far outside the track, and the remaining time would go negative.
    engine.Frame(40.0f);
    EXPECT_FALSE(lesson.Running());
    EXPECT_FLOAT_EQ(lesson.Lane().DuelTacticRemaining, 0.0f);
    EXPECT_NEAR(Offset(lesson.NormalRunner()), 0.67f, 1e-5f);
    EXPECT_NEAR(Offset(lesson.SlowedRunner()), 0.3685f, 1e-5f);
    EXPECT_EQ(Badge(), "已使用");
}

TEST_F(StasisLessonTest, ADisabledLessonIgnoresTheCast) {
    lesson.SetEnabled(false);
    // Fire goes to the lesson directly, past the picker. The ignored cast must not use the tactic
    // up: once enabled, the same call starts the race.
    lesson.Fire("stasis");
    EXPECT_FALSE(lesson.Running());
    EXPECT_TRUE(lesson.Lane().DuelTacticId.empty());
    lesson.SetEnabled(true);
    lesson.Fire("stasis");
    EXPECT_TRUE(lesson.Running());
}

} // namespace
} // namespace Pelloran::Screens::Battle
