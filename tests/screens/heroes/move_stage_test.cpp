// The practice stage's demonstrations on the engine's unscaled clock: when shots leave and land, where
// starfall strikes come down and which of them shake the dummy, what a replay clears, the waiting for a
// usable width, the taiji formations on the practice board and the status marks on the dummy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/canvas/node.h"
#include "screens/battle/enemies/enemy_sky_cues.h"
#include "screens/battle/enemies/enemy_slow_sigil.h"
#include "screens/heroes/move_stage.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Heroes {
namespace {

using Core::Units::UnitCombatStyle;
using Core::Units::UnitDefinition;
using Core::Units::UnitMechanicKind;
using Platform::Vector2;
using Platform::Canvas::Node;

// Drives the stage in fixed frames of 1/120 s on a headless canvas and reads the outcome from its
// counters, nodes and effects. Open builds a hero and a new stage, a test picks a sample with
// Prepare, and Frames, For or Finish move the clock until there is something to check. The canvas
// is shared by the fixture's tests, so a stage has to be removed before the next one is opened.
// Events are noticed only after a whole frame, which makes one Step the finest precision a timing
// check can ask for.
constexpr double Step = 1.0 / 120.0;

// The defaults describe a hero who fires a volley and has no trait mechanic. A test names only the
// fields it changes, so an empty spec is the plain case.
struct HeroSpec {
    std::string Id = "flare";
    float Rate = 1.0f;
    UnitCombatStyle Style = UnitCombatStyle::Single;
    UnitMechanicKind Kind = UnitMechanicKind::None;
    float Duration = 0.0f;
    int32_t Cadence = 0;
};

// The spec reaches the definition through three calls, and the numbers written out here are the
// same for every hero, so two test heroes differ only by their spec.
std::shared_ptr<const UnitDefinition> MakeHero(const HeroSpec& spec) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(spec.Id, "Hero", 24, spec.Rate, Core::Units::UnitRarity::Legendary, nullptr);
    hero->ConfigureCombat(spec.Style, 1, 0, 1, 0, 1, 0, 0.45f, {0.9f, 0.5f, 0.2f, 1});
    hero->ConfigureMechanic(spec.Kind, "Trait", "", 1, 0, spec.Duration, 1, spec.Cadence);
    return hero;
}

// One canvas for the whole suite: the monster art is painted once per kit attachment, and painting it
// is the slowest thing here by far.
class MoveStageTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is built. The canvas member below binds to *shared
    // during construction, so shared must already be filled by then.
    static void SetUpTestSuite() { shared = std::make_unique<Testing::HeadlessCanvas>(); }
    static void TearDownTestSuite() { shared.reset(); }
    void TearDown() override {
        // The canvas outlives the test, so a balcony left on it would still be there, and still be
        // updated, in the next one.
        if (area) area->DestroyImmediate();
        area = nullptr;
    }

    // A balcony of the given size in the middle of the screen holding the stage.
    MoveStage& Open(const HeroSpec& spec, Vector2 size = {900, 600}) {
        // Tests that loop over heroes call Open repeatedly. The old balcony goes first, together
        // with the stage in it, so a MoveStage reference from an earlier Open must not be used
        // again.
        if (area) area->DestroyImmediate();
        area = &UI::StarCourtArt::Box(canvas.root, "Balcony", 0.5f, 0.5f, 0.5f, 0.5f);
        area->Transform().SetSizeDelta(size);
        UnitDetailTabsContext data;
        // Kept in the fixture as well as handed to the stage, because the volley test later asks
        // the calculator for this same hero's attack interval.
        hero = MakeHero(spec);
        data.Definition = hero;
        stage = &MoveStage::Create(*area, data);
        // One frame lets the new nodes be laid out before a test reads widths or positions.
        Frames(1);
        return *stage;
    }
    // The engine advances first and the canvas is updated after it, so a test that resumes here
    // sees the layout belonging to the frame just run.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            canvas.engine.Frame(Step);
            canvas.scene.UpdateCanvas();
        }
    }
    // Rounds up to whole frames, so the wait is not cut short: 0.42 s is 50.4 steps and runs 51
    // frames.
    void For(double seconds) { Frames(static_cast<int>(std::ceil(seconds / Step))); }
    float Now() const { return canvas.engine.UnscaledTime(); }
    // Runs frames until the demonstration is over (at most the seconds given).
    void Finish(double limit = 10.0) {
        // Reaching the limit is not a failure in itself. The loop just stops, and the checks after
        // it have to notice an unfinished demonstration.
        for (double t = 0; t < limit && stage->InProgress(); t += Step) Frames(1);
    }
    float DummyScale() const { return stage->Dummy()->Transform().LocalScale().x; }

    static inline std::unique_ptr<Testing::HeadlessCanvas> shared;
    Testing::HeadlessCanvas& canvas = *shared;
    std::shared_ptr<const UnitDefinition> hero;
    Node* area = nullptr;
    MoveStage* stage = nullptr;
};

// Ids are matched with their case: "mint" is on the board with a delay of 0.07, while "Mint" gets
// the same 0.45 and off-board answer as an ordinary or an empty id.
TEST(MoveStageRules, TraitDelaysAndOnBoardHeroesFollowTheHeroTable) {
    struct Case {
        const char* id;
        float delay;
        bool onBoard;
    };
    const Case cases[] = {
        {"starfall", 0.42f, false}, {"hunter-x", 0.26f, false},    {"ruzezire", 0.34f, false},
        {"syl", 0.52f, false},      {"snowbell", 0.15f, false},    {"mint", 0.07f, true},
        {"void", 0.07f, true},      {"rankcatalyst", 0.07f, true}, {"equalizer", 0.07f, true},
        {"Mint", 0.45f, false},     {"flare", 0.45f, false},       {"", 0.45f, false},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MoveStage::TraitDelay(c.id), c.delay) << c.id;
        EXPECT_EQ(MoveStage::OnBoard(c.id), c.onBoard) << c.id;
    }
}

TEST_F(MoveStageTest, HeroesWithoutAShotGetNoVolleys) {
    struct Case {
        const char* name;
        HeroSpec spec;
        bool shot;
    };
    // Three separate reasons leave a hero without a shot: the support style, the id "syl" even
    // with the Single style, and an attack rate of zero.
    const std::vector<Case> cases = {
        {"single", {}, true},
        {"support", {.Style = UnitCombatStyle::Support}, false},
        {"ranger", {.Id = "syl"}, false},
        {"no rate", {.Rate = 0.0f}, false},
    };
    for (const Case& c : cases) {
        MoveStage& s = Open(c.spec);
        EXPECT_EQ(s.HasShot(), c.shot) << c.name;
        // Trait is prepared first so that the mode is known. For a hero without a shot the Attack
        // request that follows must leave that mode as it was.
        s.Prepare(MoveSample::Trait, 1, 1, 0);
        s.Prepare(MoveSample::Attack, 3, 1, 0);
        EXPECT_EQ(s.Mode(), c.shot ? MoveSample::Attack : MoveSample::Trait) << c.name;
    }
}

TEST_F(MoveStageTest, PrepareClampsTheRankTheNodeAndThePattern) {
    MoveStage& s = Open({});
    struct Case {
        int stars, tier, style;
        int rank, node, pattern;
    };
    // The first three numbers go in and the last three come out. Rank is held to 1 to 7, the node
    // to 1 to 5 and the pattern to 0 to 3, so {9, 9, 7} becomes 7, 5, 3, while the values in range
    // in the last row pass unchanged.
    const Case cases[] = {{0, 0, -1, 1, 1, 0}, {9, 9, 7, 7, 5, 3}, {3, 2, 1, 3, 2, 1}};
    for (const Case& c : cases) {
        s.Prepare(MoveSample::Fate, c.stars, c.tier, c.style);
        EXPECT_EQ(s.Rank(), c.rank) << c.stars;
        EXPECT_EQ(s.FateIndex(), c.node) << c.tier;
        EXPECT_EQ(s.Pattern(), c.pattern) << c.style;
        EXPECT_TRUE(s.InProgress());
    }
}

TEST_F(MoveStageTest, ARankSevenVolleyFiresSevenShotsAndEndsWhenTheLastHits) {
    MoveStage& s = Open({.Rate = 0.8f});
    s.Prepare(MoveSample::Attack, 7, 1, 0);
    std::vector<float> launches;
    float started = -1, ended = -1;
    // Serial is the number of the latest shot. Starting from its present value keeps effects
    // numbered earlier out of the launch list.
    int32_t serial = s.Serial();
    for (double t = 0; t < 10 && s.InProgress(); t += Step) {
        const int32_t casts = s.Casts();
        Frames(1);
        // The cast is noticed after the frame that made it, so started is that frame's time. The
        // launches are stamped the same way, which lets the two be compared.
        if (s.Casts() != casts) started = Now();
        // Catches up one shot at a time, so two launches within one frame would both be recorded.
        // The shot being counted has the number serial + 1, since serial still stands at the one
        // before.
        for (; serial < s.Serial(); ++serial) {
            launches.push_back(Now());
            // The shot holds at the dummy until the stage resolves it.
            EXPECT_TRUE(s.Particles()->IsPlaying(serial + 1));
        }
        if (!s.InProgress()) ended = Now();
    }
    const float expected = Core::Units::UnitProgressionCalculator::StarAttackInterval(hero.get(), 7);
    EXPECT_FLOAT_EQ(s.Interval(), expected);
    // Rate 0.8 means 1.25 s between attacks at rank 1. Seven times as many at rank 7 gives about
    // 0.179 s.
    EXPECT_NEAR(expected, 1.0f / 0.8f / 7.0f, 1e-5f);
    ASSERT_EQ(launches.size(), 7u);
    ASSERT_GE(started, 0.0f);
    for (size_t k = 0; k < launches.size(); ++k)
        EXPECT_NEAR(launches[k] - started, expected * static_cast<float>(k), Step + 1e-4) << k;
    // The seventh shot leaves six intervals after the first, about 1.07 s, and the demonstration
    // lasts one flight longer. The tolerance is one frame plus a little for float rounding.
    EXPECT_NEAR(ended - started, expected * 6 + MoveStage::Flight, Step + 1e-4);
    EXPECT_EQ(s.Hits(), 7);
    EXPECT_FALSE(s.Particles()->IsPlaying(s.Serial()));
}

TEST_F(MoveStageTest, StarfallStrikesLandBesideTheDummyByTheirTurn) {
    MoveStage& s = Open({});
    const Vector2 t = s.At(*s.Target());
    const float w = s.Room()->Transform().GetRect().width;
    // Guards the offsets below: with a room that had no width yet they would shrink to nothing and
    // the comparison would prove little.
    ASSERT_GT(w, 800.0f);
    // Both coordinates scale with the room's width, the vertical one too. At a width of 900 the
    // first offset would be (-195.3, -69.3).
    const Vector2 left{-0.217f * w, -0.077f * w}, far{-0.334f * w, 0.042f * w};
    // The places repeat every four strikes: on the dummy, near left, far left, on the dummy.
    // Strikes 3 and 4 therefore both hit it in a row.
    const Vector2 expected[] = {t, t + left, t + far, t, t, t + left, t + far, t};
    for (int k = 0; k < 8; ++k) {
        const Vector2 at = s.FallAt(k);
        EXPECT_NEAR(at.x, expected[k].x, 0.01f) << k;
        EXPECT_NEAR(at.y, expected[k].y, 0.01f) << k;
    }
}

TEST_F(MoveStageTest, TheStarfallCadenceGivesBetweenOneAndTwentyStrikes) {
    // Each pair is the cadence given and the strikes expected. The short gap of 0.05 s keeps even
    // twenty strikes, about 1.4 s with the opening delay, well inside Finish's limit.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {5, 5}, {50, 20}};
    for (const auto& [cadence, strikes] : cases) {
        MoveStage& s =
            Open({.Id = "starfall", .Kind = UnitMechanicKind::MeteorCadence, .Duration = 0.05f, .Cadence = cadence});
        const int32_t before = s.Serial();
        s.Prepare(MoveSample::Trait, 1, 1, 0);
        Finish();
        EXPECT_EQ(s.Strikes(), strikes) << cadence;
        EXPECT_EQ(s.Serial() - before, strikes) << cadence;
        // Hits counts every strike that lands, including those that come down beside the dummy.
        EXPECT_EQ(s.Hits(), strikes) << cadence;
    }
}

TEST_F(MoveStageTest, MissedStarfallStrikesDoNotShakeTheDummy) {
    // Half a second between strikes: each hit's recoil is over before the next strike lands.
    MoveStage& s = Open({.Id = "starfall", .Kind = UnitMechanicKind::MeteorCadence, .Duration = 0.5f, .Cadence = 8});
    s.Prepare(MoveSample::Trait, 1, 1, 0);
    while (s.Casts() == 0) Frames(1);
    const float started = Now();
    // Starts at the resting scale of 1, so a window in which the dummy never shrinks keeps exactly
    // 1.
    std::vector<float> lowest(8, 1.0f);
    // The demonstration may end as the last strike lands, at 0.42 + 7 * 0.5 = 3.92 s. Running on
    // to 4.3 s leaves time to see that strike's recoil.
    while (s.InProgress() || Now() - started < 4.3f) {
        Frames(1);
        const float elapsed = Now() - started;
        // Sorts each frame into the window of the strike that landed last. At 1.5 s after the
        // cast, (1.5 - 0.42) / 0.5 is 2.16, so the frame belongs to strike 2; before the first
        // landing k is negative and the frame is skipped.
        const int k = static_cast<int>(std::floor((elapsed - 0.42f) / 0.5f));
        if (k >= 0 && k < 8) lowest[static_cast<size_t>(k)] = std::min(lowest[static_cast<size_t>(k)], DummyScale());
    }
    for (int k = 0; k < 8; ++k) {
        // The same turn of four as in FallAt: strikes 1, 2, 5 and 6 come down beside the dummy.
        const bool miss = k % 4 == 1 || k % 4 == 2;
        if (miss)
            EXPECT_FLOAT_EQ(lowest[static_cast<size_t>(k)], 1.0f) << "strike " << k;
        else
            EXPECT_LT(lowest[static_cast<size_t>(k)], 0.95f) << "strike " << k;
    }
    EXPECT_EQ(s.Hits(), 8);
}

TEST_F(MoveStageTest, AReplayWhilePlayingClearsTheEffectsAndALateOneKeepsThem) {
    MoveStage& s = Open({});
    s.Prepare(MoveSample::Attack, 3, 1, 0);
    while (s.Casts() == 0) Frames(1);
    Frames(2);
    // A Ref turns false once its node is destroyed, so it can be tested safely afterwards where a
    // plain pointer could not.
    Platform::Canvas::Ref<Node> first = s.EffectsBox();
    ASSERT_TRUE(first);
    ASSERT_TRUE(s.InProgress());
    s.Prepare(MoveSample::Attack, 3, 1, 0);
    // Clearing takes two steps: the box is hidden within Prepare itself, and the node is gone
    // after the next frame.
    EXPECT_FALSE(first->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(first);

    Finish();
    Platform::Canvas::Ref<Node> second = s.EffectsBox();
    ASSERT_TRUE(second);
    // The demonstration is already over here, so the replay has nothing to interrupt, and the same
    // box must be kept and used again even for another sample.
    For(2.0);
    s.Prepare(MoveSample::Critical, 3, 1, 0);
    Frames(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(second->ActiveSelf());
    Finish();
    EXPECT_TRUE(second.Is(s.EffectsBox()));
}

TEST_F(MoveStageTest, ANarrowStageWaitsForItsWidth) {
    // A balcony 18 wide is too narrow to play in. The stage stays in progress without casting, and
    // the second spent waiting costs nothing: after the widening both shots still land.
    MoveStage& s = Open({}, {18, 600});
    s.Prepare(MoveSample::Attack, 2, 1, 0);
    For(1.0);
    EXPECT_TRUE(s.InProgress());
    EXPECT_EQ(s.Casts(), 0);
    area->Transform().SetSizeDelta({900, 600});
    Frames(2);
    EXPECT_EQ(s.Casts(), 1);
    Finish();
    EXPECT_EQ(s.Hits(), 2);
}

TEST_F(MoveStageTest, TheTaijiFormationsShowTheirOrbsOnThePracticeBoard) {
    using Vfx = Visuals::TaijiFormationBoardVfx;
    struct Case {
        int pattern;
        std::vector<int> orbs;
        int stages;   // the formation shown
        int flourish; // the stages it plays as new
    };
    // Pattern 2 fills cells 1 to 3, 6 to 8 and 11 to 13, which include the pair 7 and 8 of pattern
    // 1. That is why White Crane is shown there but not played as new. Pattern 3 likewise shows
    // Borrow Force without a flourish.
    const std::vector<Case> cases = {
        {0, {0}, Vfx::SingleWhip, Vfx::SingleWhip},
        {1, {7, 8}, Vfx::WhiteCrane, Vfx::WhiteCrane},
        // The block grows out of a White Crane pair that was there before it.
        {2, {1, 2, 3, 6, 7, 8, 11, 12, 13}, Vfx::WhiteCrane | Vfx::CloudHands, Vfx::CloudHands},
        {3,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::CloudHands | Vfx::BorrowForce,
         Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::CloudHands},
    };
    MoveStage& s = Open({.Id = "taiji", .Kind = UnitMechanicKind::TaijiFormation});
    for (const Case& c : cases) {
        s.Prepare(MoveSample::Trait, 1, 1, c.pattern);
        EXPECT_TRUE(s.IsPattern());
        // Read after Prepare and compared by difference, since the same stage plays all four
        // patterns.
        const int32_t casts = s.Casts();
        For(0.2);
        ASSERT_EQ(s.Casts(), casts + 1) << c.pattern;
        EXPECT_FALSE(s.InProgress());
        ASSERT_NE(s.Board(), nullptr);
        EXPECT_TRUE(s.Board()->ActiveInHierarchy());
        EXPECT_FALSE(s.Duet()->ActiveSelf());
        ASSERT_NE(s.Matrix(), nullptr);
        EXPECT_EQ(s.Matrix()->ActiveStages(), c.stages) << c.pattern;
        // A completion may already have played, be playing or still be waiting at this moment, so
        // the three are joined before comparing. Looking at one alone would depend on how far the
        // sequence has come.
        int played = s.Matrix()->PlayedStageCompletions() | s.Matrix()->ActiveCompletionStage();
        for (Vfx::FormationStage stage : s.Matrix()->PendingStageCompletions()) played |= stage;
        EXPECT_EQ(played, c.flourish) << c.pattern;
        for (int i = 0; i < 15; ++i) {
            const bool shown = std::find(c.orbs.begin(), c.orbs.end(), i) != c.orbs.end();
            EXPECT_EQ(s.Orb(i)->ActiveInHierarchy(), shown) << "pattern " << c.pattern << " cell " << i;
        }
    }
    // Back on the volley the board goes and the duet returns.
    s.Prepare(MoveSample::Attack, 1, 1, 0);
    EXPECT_FALSE(s.Board()->ActiveSelf());
    EXPECT_TRUE(s.Duet()->ActiveSelf());
    EXPECT_EQ(s.Matrix(), nullptr);
}

TEST_F(MoveStageTest, TheTraitMarksTheDummyForAWhile) {
    struct Case {
        const char* name;
        HeroSpec spec;
        bool sigil;
        bool fire;
        bool fracture;
    };
    // The mark follows the mechanic, except for "ruzezire", whose id alone brings the fire without
    // any mechanic set.
    const std::vector<Case> cases = {
        {"frost lock", {.Kind = UnitMechanicKind::FrostLock}, true, false, false},
        {"scorch", {.Kind = UnitMechanicKind::Scorch}, false, true, false},
        {"armor crack", {.Kind = UnitMechanicKind::ArmorCrack}, false, false, true},
        {"ruzezire", {.Id = "ruzezire"}, false, true, false},
        {"plain", {}, false, false, false},
    };
    for (const Case& c : cases) {
        MoveStage& s = Open(c.spec);
        s.Prepare(MoveSample::Trait, 1, 1, 0);
        Finish();
        const auto* sigil = s.Slowed();
        const auto* cue = s.StatusCue();
        // Either pointer may be null for a hero without that mark, so it is tested before its node
        // is read. Fire and fracture share one cue and are told apart by its flags.
        EXPECT_EQ(sigil && sigil->GetNode().ActiveSelf(), c.sigil) << c.name;
        EXPECT_EQ(cue && cue->GetNode().ActiveSelf() && cue->Fire, c.fire) << c.name;
        EXPECT_EQ(cue && cue->GetNode().ActiveSelf() && cue->Fracture, c.fracture) << c.name;
        // For rounds up, so the full status time has passed. The pointers taken before the wait
        // are read again: a mark that has run out is expected to be switched off, not destroyed.
        For(MoveStage::StatusSeconds);
        EXPECT_FALSE(sigil && sigil->GetNode().ActiveSelf()) << c.name;
        EXPECT_FALSE(cue && cue->GetNode().ActiveSelf()) << c.name;
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
