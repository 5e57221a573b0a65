// The round boss draw: the reel's timing and pictures, the header warning for a coming boss or a boss
// about to cast, and the two lasting boss effects; everything hides once the match is decided.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/arena/pvp_boss_draw_view.h"
#include "screens/battle/hud/ocean_battle_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::PvpBossCatalog;
using Core::Records::EnemySnapshot;
using Core::Records::LaneSnapshot;
using Core::Records::MatchOutcome;
using Core::Records::MatchSnapshot;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

// Feeds hand-made match and lane snapshots to the boss draw view and reads back the nodes, texts
// and numbers it shows. Bind takes a frame and sets the age of the draw, Advance carries that age
// on until the next frame, and Paint draws a given age directly. Round and Opening build frames
// that fall outside or inside the first round's draw, and Make hands the view a picture lookup
// that counts its calls. The view puts its parts under the fixture's arena and header nodes and
// hides or shows the shared title, so those must exist before Make.
class BossDrawTest : public ::testing::Test {
protected:
    BossDrawTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The expected texts below are written in this language, so it has to be chosen before a
        // view is made.
        UI::GameLanguage::Select("zh-Hant");
        arena = &canvas.CreateChild("PvpDualLaneArena");
        arena->Transform().Stretch();
        header = &arena->CreateChild("Header");
        title =
            &UI::UiFactory::Text("Title", *header, "", 30, Color::White(), TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        for (int32_t n = 1; n <= 7; ++n)
            pictures[PvpBossCatalog::IdFor(n)] = MakeSprite("Boss" + std::to_string(n), {});
    }
    // The kit was given a pointer to the engine. The destructor body runs before the members are
    // destroyed, so the kit lets go while the engine still exists.
    ~BossDrawTest() override { UI::UiKit::Detach(); }

    PvpBossDrawView Make() {
        return PvpBossDrawView(arena, title, [this](const std::string& id) {
            // The lookup captures the fixture and answers null for an unknown id, so a view must
            // not outlive the test that made it.
            ++lookups;
            const auto it = pictures.find(id);
            return it == pictures.end() ? nullptr : it->second;
        });
    }
    // A frame in the middle of round `round`, `remaining` seconds before it ends.
    static MatchSnapshot Round(int32_t round, float remaining, int32_t boss = 2, int32_t next = 3) {
        MatchSnapshot s;
        s.RoundIndex = round;
        // At 60 s the opening draw is long over, so whether a draw shows depends on the remaining
        // time alone.
        s.ElapsedSeconds = 60.0f;
        s.RoundSecondsRemaining = remaining;
        s.RoundBossId = PvpBossCatalog::IdFor(boss);
        s.NextRoundBossId = PvpBossCatalog::IdFor(next);
        return s;
    }
    static MatchSnapshot Opening(float elapsed, int32_t boss) {
        MatchSnapshot s = Round(1, 40.0f, boss);
        // In round 1 the elapsed time is the age of the opening draw. The 40 s remaining keep the
        // next round's draw out of the way.
        s.ElapsedSeconds = elapsed;
        return s;
    }
    static bool Shown(const Node* node) { return node && node->ActiveSelf(); }
    static std::string Name(int32_t n) { return PvpBossCatalog::NameFor(n); }

    // Members are initialised in the order they are declared: the scene needs the engine, and the
    // canvas node comes from the scene. Moving them would break the constructor.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& canvas;
    Node* arena = nullptr;
    Node* header = nullptr;
    Text* title = nullptr;
    std::map<std::string, SpriteRef> pictures;
    int32_t lookups = 0;
};

TEST_F(BossDrawTest, BuiltHiddenWithItsPartsWhereTheyBelong) {
    PvpBossDrawView view = Make();
    // The constructor looks up all seven pictures, one call for each boss, before any frame is
    // bound.
    EXPECT_EQ(lookups, 7);
    Node* card = view.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "PvpBossDraw");
    EXPECT_EQ(card->Parent(), arena);
    EXPECT_EQ(card->Transform().AnchorMin(), Vector2(0.16f, 0.425f));
    EXPECT_EQ(card->Transform().AnchorMax(), Vector2(0.84f, 0.686f));
    EXPECT_FALSE(card->GetComponent<Image>()->RaycastTarget());
    EXPECT_FALSE(view.Group()->BlocksRaycasts());
    EXPECT_EQ(view.Heading()->GetNode().Name(), "DrawRound");
    EXPECT_EQ(view.Name()->GetNode().Name(), "BossName");
    EXPECT_EQ(view.Name()->GetColor(), Color::FromBytes(134, 76, 27));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view.Portrait(i)->GetNode().Name(), "BossPortrait" + std::to_string(i));
    EXPECT_EQ(view.Warning()->GetNode().Parent(), header);
    EXPECT_EQ(view.Warning()->GetNode().Name(), "BossCast");
    EXPECT_EQ(view.Warning()->GetColor(), OceanBattleUi::Ink);
    EXPECT_EQ(view.Mark()->GetNode().Parent(), header);
    EXPECT_EQ(view.Mark()->GetNode().Name(), "BossMagicMark");
    EXPECT_EQ(view.Mark()->GetText(), "召喚半價\n至下隻首領登場");
    Node* badge = view.CurseBadge();
    EXPECT_EQ(badge->Name(), "BrandDebuff");
    EXPECT_EQ(badge->GetComponent<Image>()->GetColor(), PvpBossDrawView::BrandColor);
    // The seal on the badge uses the picture of boss 5, whichever boss is being drawn.
    EXPECT_EQ(badge->FindChild("BrandSeal")->GetComponent<Image>()->GetSprite(), pictures[PvpBossCatalog::IdFor(5)]);
    EXPECT_EQ(badge->FindChild("BrandDuration")->GetComponent<Text>()->GetText(), "魔刻");
    // Every label fits itself between half its size (at least 12) and its size.
    EXPECT_EQ(view.Warning()->Settings().minSize, 13);
    EXPECT_EQ(view.Mark()->Settings().minSize, 12);
    EXPECT_EQ(view.Name()->Settings().maxSize, 34);
    // Nothing shows until the first Bind, even though every part already exists.
    for (Node* node : {card, badge, &view.Mark()->GetNode(), &view.Warning()->GetNode()}) EXPECT_FALSE(Shown(node));

    // The arena and the title are both required, and a null for either throws.
    EXPECT_THROW(PvpBossDrawView(nullptr, title, {}), Platform::ArgumentNullError);
    EXPECT_THROW(PvpBossDrawView(arena, nullptr, {}), Platform::ArgumentNullError);
}

TEST_F(BossDrawTest, TheReelStartsAtTheFramesAgeAndRunsOnBetweenFrames) {
    PvpBossDrawView view = Make();
    view.Bind(Opening(0.3f, 4), nullptr);
    ASSERT_TRUE(Shown(view.Card()));
    EXPECT_EQ(view.Winner(), 4);
    EXPECT_EQ(view.DrawRound(), 1);
    EXPECT_FLOAT_EQ(view.DrawAge(), 0.3f);
    EXPECT_EQ(view.Heading()->GetText(), "第 1 回合 · 首領抽選");

    // At 0.3 s the reel stands at r = 3 - 7 (1 - 0.3/0.88)^2.
    const float r = 3.0f - 7.0f * std::pow(1.0f - 0.3f / 0.88f, 2.0f);
    const int32_t c = static_cast<int32_t>(std::nearbyint(r));
    const float x = 0.5f + 0.275f * (static_cast<float>(c) - r);
    // g is the nearness to the centre, 1 when exactly on it and 0 a full place away. Here it is
    // about 0.96, so the picture is nearly at its full size, brightness and alpha.
    const float g = std::clamp(1.0f - std::abs(static_cast<float>(c) - r), 0.0f, 1.0f);
    Image& centre = *view.Portrait(1);
    EXPECT_NEAR(centre.Transform().AnchorMin().x, x - (0.08f + 0.1f * g), 1e-4f);
    EXPECT_NEAR(centre.Transform().AnchorMax().y, 0.514f + 0.135f + 0.122f * g, 1e-4f);
    EXPECT_NEAR(centre.GetColor().r, 0.45f + 0.55f * g, 1e-4f);
    EXPECT_NEAR(centre.GetColor().a, 0.49f + 0.51f * g, 1e-4f);
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // remainder: c = -4 gives 3 and so boss 4.
    EXPECT_EQ(centre.GetSprite(), pictures[PvpBossCatalog::IdFor(((c % 7) + 7) % 7 + 1)]);
    EXPECT_EQ(view.Name()->GetText(), Name(((c % 7) + 7) % 7 + 1));
    EXPECT_NEAR(view.Group()->Alpha(), 1.0f, 1e-5f);

    // 0.3 + 0.6 makes an age of 0.9 s, just past the stop at 0.88 s.
    view.Advance(0.6f);
    EXPECT_NEAR(view.Extrapolated(), 0.6f, 1e-6f);
    // Settled on the drawn boss, with the bump after the reel stops.
    EXPECT_EQ(view.Name()->GetText(), Name(4));
    EXPECT_EQ(centre.GetSprite(), pictures[PvpBossCatalog::IdFor(4)]);
    // The bump is half a sine wave over 0.23 s. At 0.02 s into it the card is about 1.0067 times
    // its size; the peak would be 1.025, and it is back at 1 by 1.11 s.
    EXPECT_NEAR(view.Card()->Transform().LocalScale().x, 1.0f + 0.025f * std::sin(3.14159265f * (0.9f - 0.88f) / 0.23f),
                1e-4f);

    // The next frame replaces the extrapolation with its own age.
    view.Bind(Opening(0.5f, 4), nullptr);
    // The age goes back from 0.9 to 0.5 s: a frame's own time wins over the guess, even when it is
    // earlier.
    EXPECT_EQ(view.Extrapolated(), 0.0f);
    EXPECT_FLOAT_EQ(view.DrawAge(), 0.5f);
    // 0.5 + 0.95 = 1.45 s lies past the draw's end at 1.4 s, so the card hides without waiting for
    // another frame.
    view.Advance(0.95f);
    EXPECT_FALSE(Shown(view.Card()));
    view.Advance(0.1f);
    // An advance after the card has hidden adds nothing to the extrapolated time.
    EXPECT_NEAR(view.Extrapolated(), 0.95f, 1e-6f);
}

// A held draw comes to rest on its winner at full alpha and stays, however the frames step over the
// reveal's end: one frame past it, an extrapolation past the draw's end, or a frame after the draw.
TEST_F(BossDrawTest, AHeldDrawRestsOnItsWinnerWhateverTheFramesStepOver) {
    struct Case {
        const char* how;
        float bound;
        float advance;
        float later;
    };
    // The first row binds after the bump is over, at 1.2 s. The second runs to 0.5 + 1.5 = 2.0 s
    // and then steps back to 1.39 s, where an unheld card would be fading. The third goes from the
    // middle of the bump, at 1.0 s, to a frame long after the draw.
    const Case cases[] = {{"a frame past the rest", 1.2f, 0, 1.3f},
                          {"extrapolated past the draw's end", 0.5f, 1.5f, 1.39f},
                          {"the next frame after the draw", 1.0f, 0, 5.0f}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.how);
        PvpBossDrawView view = Make();
        view.HoldRevealed(true);
        view.Bind(Opening(0.3f, 4), nullptr);
        // Asking for the hold is not enough: while the reel still turns, at 0.3 s, the view does
        // not count as held.
        EXPECT_FALSE(view.HeldRevealed());
        view.Bind(Opening(row.bound, 4), nullptr);
        if (row.advance > 0) view.Advance(row.advance);
        view.Bind(Opening(row.later, 4), nullptr);
        view.Advance(0.4f);
        ASSERT_TRUE(view.HeldRevealed());
        EXPECT_TRUE(Shown(view.Card()));
        EXPECT_EQ(view.Name()->GetText(), Name(4));
        EXPECT_EQ(view.Portrait(1)->GetSprite(), pictures[PvpBossCatalog::IdFor(4)]);
        EXPECT_NEAR(view.Group()->Alpha(), 1.0f, 1e-5f);
        // A scale of 1 shows that the card rests after the bump and is not frozen in the middle of
        // it.
        EXPECT_NEAR(view.Card()->Transform().LocalScale().x, 1.0f, 1e-4f);
        // Released, the next frame past the draw hides it again.
        view.HoldRevealed(false);
        view.Bind(Opening(5.0f, 4), nullptr);
        EXPECT_FALSE(Shown(view.Card()));
    }
    // Unheld, the draw still ends on time.
    PvpBossDrawView plain = Make();
    plain.Bind(Opening(1.2f, 4), nullptr);
    // 1.2 + 0.3 = 1.5 s is past the end at 1.4 s.
    plain.Advance(0.3f);
    EXPECT_FALSE(Shown(plain.Card()));
    EXPECT_FALSE(plain.HeldRevealed());
}

TEST_F(BossDrawTest, DrawingBossOneWrapsAllTheWayRound) {
    PvpBossDrawView view = Make();
    // Bind sets the winner that Paint needs; the ages painted below then replace the frame's own.
    view.Bind(Opening(0.0f, 1), nullptr);
    struct Case {
        float age;
        int32_t shown;
        float alpha;
        float scale;
    };
    // r = -7 (1 - t)^2: -7 is boss 1, -2 boss 6, 0 boss 1 again.
    const Case cases[] = {
        {0.0f, 1, 0.45f, 0.97f},
        {0.44f, 6, 1.0f, 1.0f},
        {0.88f, 1, 1.0f, 1.0f},
        {1.35f, 1, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        // For age 0.44, t is 0.5 and r is -1.75, which rounds to -2 and so to boss 6. The card
        // starts at alpha 0.45 and scale 0.97, and by 1.35 s it has faded to half.
        view.Paint(c.age);
        EXPECT_EQ(view.Name()->GetText(), Name(c.shown));
        EXPECT_EQ(view.Portrait(1)->GetSprite(), pictures[PvpBossCatalog::IdFor(c.shown)]);
        EXPECT_NEAR(view.Group()->Alpha(), c.alpha, 1e-4f);
        if (c.age <= 0.88f) {
            EXPECT_NEAR(view.Card()->Transform().LocalScale().x, c.scale, 1e-4f);
        }
    }
    // The neighbours show the bosses either side, wrapping 7 -> 1.
    view.Paint(0.88f);
    // With r at 0 the left neighbour is place -1, which wraps to boss 7, and the right one is
    // place 1, boss 2.
    EXPECT_EQ(view.Portrait(0)->GetSprite(), pictures[PvpBossCatalog::IdFor(7)]);
    EXPECT_EQ(view.Portrait(2)->GetSprite(), pictures[PvpBossCatalog::IdFor(2)]);
}

TEST_F(BossDrawTest, LaterDrawsPlayInTheLastMomentsOfTheRoundBefore) {
    PvpBossDrawView view = Make();
    struct Case {
        const char* name;
        MatchSnapshot frame;
        bool shown;
        int32_t winner, round;
    };
    // Both special frames have 1 s left, inside the last 1.4 s, so only the outcome or the unknown
    // next boss can keep the draw away.
    MatchSnapshot decided = Round(3, 1.0f);
    decided.Outcome = MatchOutcome::Victory;
    MatchSnapshot noNext = Round(3, 1.0f);
    noNext.NextRoundBossId = "slime";
    const Case cases[] = {
        {"mid round", Round(3, 20.0f), false, 0, 0},
        {"last 1.4 s", Round(3, 1.0f, 2, 6), true, 6, 4},
        {"round 1 after its opening", Round(1, 1.2f, 2, 5), true, 5, 2},
        {"no versus boss next", noNext, false, 5, 2},
        {"decided", decided, false, 5, 2},
    };
    // One view goes through all the rows in order. The last two start no draw and so still report
    // winner 5 and round 2 from the row before; a zero in the table means that the number is not
    // checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.Bind(c.frame, nullptr);
        EXPECT_EQ(Shown(view.Card()), c.shown);
        if (c.winner) {
            EXPECT_EQ(view.Winner(), c.winner);
        }
        if (c.round) {
            EXPECT_EQ(view.DrawRound(), c.round);
        }
    }
    // The heading, too, is left as the last draw wrote it when the card is hidden.
    EXPECT_EQ(view.Heading()->GetText(), "第 2 回合 · 首領抽選");
}

TEST_F(BossDrawTest, TheWarningNamesTheCasterFirstThenTheComingBoss) {
    PvpBossDrawView view = Make();
    LaneSnapshot lane;
    lane.CombatElapsedSeconds = 50.0f;
    EnemySnapshot boss;
    boss.IsBoss = true;
    boss.EnemyId = PvpBossCatalog::IdFor(6);
    // The lane clock stands at 50 s, so this cast is 2.5 s away and is counted as 3.
    boss.BossCastAtSeconds = 52.5f;

    view.Bind(Round(2, 30.0f), &lane);
    EXPECT_TRUE(Shown(&title->GetNode()));
    EXPECT_FALSE(Shown(&view.Warning()->GetNode()));
    EXPECT_EQ(view.WarningSkill(), 0);

    view.Bind(Round(2, 7.2f), &lane);
    EXPECT_FALSE(Shown(&title->GetNode()));
    EXPECT_TRUE(Shown(&view.Warning()->GetNode()));
    // A positive number is the boss to come. It is 2, this round's boss, and not 3, the next
    // round's; 7.2 s are rounded up to 8.
    EXPECT_EQ(view.WarningSkill(), 2);
    EXPECT_EQ(view.Countdown(), 8);
    EXPECT_EQ(view.Warning()->GetText(), Name(2) + " · 8 秒後登場\n" + std::string(PvpBossCatalog::SkillTextFor(2)));

    lane.EnemyStates = {boss};
    view.Bind(Round(2, 7.2f), &lane);
    // A negative number marks a boss about to cast. Boss 6 takes the place of the coming boss 2,
    // although that one is still 7.2 s away.
    EXPECT_EQ(view.WarningSkill(), -6);
    EXPECT_EQ(view.Countdown(), 3);
    EXPECT_EQ(view.Warning()->GetText(),
              Name(6) + "降臨 · 3 秒後施法\n" + std::string(PvpBossCatalog::SkillTextFor(6)));

    // A cast already made, or a boss outside the versus seven, is no caster.
    lane.EnemyStates[0].BossCastAtSeconds = 49.0f;
    // With 30 s left there is no coming boss to announce, so a visible title means that the caster
    // was turned down.
    view.Bind(Round(2, 30.0f), &lane);
    EXPECT_TRUE(Shown(&title->GetNode()));
    // The cast time is put back to 52.5 s first, so that only the unknown id can turn this boss
    // down.
    lane.EnemyStates[0] = boss;
    lane.EnemyStates[0].EnemyId = "slime-king";
    view.Bind(Round(2, 30.0f), &lane);
    EXPECT_TRUE(Shown(&title->GetNode()));
    EXPECT_FALSE(Shown(&view.Warning()->GetNode()));
}

TEST_F(BossDrawTest, TheWarningIsRewrittenOnlyOnANewSecondOrANewNote) {
    PvpBossDrawView view = Make();
    LaneSnapshot lane;
    view.Bind(Round(2, 9.9f), &lane);
    EXPECT_EQ(view.Countdown(), 10);
    EXPECT_EQ(view.Warning()->Transform().AnchorMax(), Vector2(0.985f, 0.96f));

    // Same second: the text is left as it is.
    view.Warning()->SetText("untouched");
    view.Bind(Round(2, 9.1f), &lane);
    EXPECT_EQ(view.Warning()->GetText(), "untouched");
    view.Bind(Round(2, 8.9f), &lane);
    EXPECT_EQ(view.Countdown(), 9);
    EXPECT_NE(view.Warning()->GetText(), "untouched");

    // The half-price note appears: the warning makes room for it.
    lane.BossSummonHalfPrice = true;
    view.Warning()->SetText("untouched");
    // 8.8 still counts as 9, so the rewrite here comes from the note alone. The warning's right
    // edge moves from 0.985 to 0.7 of the header.
    view.Bind(Round(2, 8.8f), &lane);
    EXPECT_TRUE(Shown(&view.Mark()->GetNode()));
    EXPECT_NE(view.Warning()->GetText(), "untouched");
    EXPECT_EQ(view.Warning()->Transform().AnchorMax(), Vector2(0.7f, 0.96f));
}

TEST_F(BossDrawTest, TheLastingEffectsFollowTheLaneAndAnOutcomeHidesEverything) {
    PvpBossDrawView view = Make();
    LaneSnapshot lane;
    // The names cross over: this lane flag shows the curse badge, while the node called
    // BossMagicMark follows BossSummonHalfPrice.
    lane.BossMagicMark = true;
    // One second before the round ends, the next draw, the coming boss warning and the badge all
    // show together.
    view.Bind(Round(2, 1.0f), &lane);
    EXPECT_TRUE(Shown(view.CurseBadge()));
    EXPECT_FALSE(Shown(&view.Mark()->GetNode()));
    EXPECT_TRUE(Shown(view.Card()));
    EXPECT_TRUE(Shown(&view.Warning()->GetNode()));
    // Without a lane there are no lasting effects to show, so the badge goes even though the round
    // is the same.
    view.Bind(Round(2, 1.0f), nullptr);
    EXPECT_FALSE(Shown(view.CurseBadge()));

    lane.BossSummonHalfPrice = true;
    MatchSnapshot decided = Round(2, 1.0f);
    decided.Outcome = MatchOutcome::Defeat;
    // Both lane flags are set by now and the undecided frame is bound first, so the parts are up
    // before the outcome has to hide them.
    view.Bind(Round(2, 1.0f), &lane);
    EXPECT_TRUE(Shown(&view.Mark()->GetNode()));
    view.Bind(decided, &lane);
    for (Node* node : {view.Card(), view.CurseBadge(), &view.Mark()->GetNode(), &view.Warning()->GetNode()})
        EXPECT_FALSE(Shown(node)) << node->Name();
    // The title comes back when the warning leaves, so the header is not left empty after the
    // match.
    EXPECT_TRUE(Shown(&title->GetNode()));
}

} // namespace
} // namespace Pelloran::Screens::Battle
