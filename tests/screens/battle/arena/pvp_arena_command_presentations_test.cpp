// What the arena shows only on the authority's word: merge flights and taps from "Merge" answers, summon
// sounds from "Summon" answers, both once, capped and given up after a while; and boss casts turned into
// flourishes on the arena, once per cast, per lane.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/effects/boss_cast_flourish.h"
#include "screens/battle/hud/duel_merge_feedback.h"
#include "tests/audio/service/recording_audio_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::PvpBossCatalog;
using Core::Records::EnemySnapshot;
using Core::Records::LaneSnapshot;
using Core::Records::MatchEvent;
using Core::Records::MatchSnapshot;
using Platform::Vector2;
using Platform::Canvas::Node;
using Presentations = PvpArenaCommandPresentations;
using Outcome = Presentations::MergeOutcome;

// The defaults make an accepted answer for player "me", so a case changes just the field it is
// about. The player comes last, so a rival's event has to spell out value, message and failure
// code before it.
MatchEvent Answer(std::string eventId, int64_t sequence, int32_t value = 1, std::string message = "accepted",
                  std::string failure = "", std::string player = "me") {
    MatchEvent e;
    e.EventId = std::move(eventId);
    e.CommandSequence = sequence;
    e.Value = value;
    e.Message = std::move(message);
    e.FailureCode = std::move(failure);
    e.PlayerId = std::move(player);
    return e;
}

// The elapsed seconds are the clock that the waiting entries are timed by, so a test moves time on
// by handing over frames with larger values instead of stepping the engine.
MatchSnapshot Frame(float elapsed, std::vector<MatchEvent> events = {}) {
    MatchSnapshot s;
    s.ElapsedSeconds = elapsed;
    s.RecentEvents = std::move(events);
    return s;
}

// Builds a small arena by hand: a canvas with the arena node as root, a recording sound device and
// a recording haptics target. The order of the members matters, because each later one is built
// from an earlier one: scene from engine, arena from canvas, commands from shared.
class CommandPresentationsTest : public ::testing::Test {
protected:
    CommandPresentationsTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        arena.Transform().Stretch();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // Vibration is on by default so that a missing tap in a test means the merge was not
        // played; one test switches it off.
        context.MergeVibration = true;
        shared.Context = &context;
        shared.Root = &arena;
        shared.LocalPlayerId = "me";
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The raw pointer is taken before the device is moved into the audio service, which owns
        // it from then on. It may be read only until Uninstall.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
        Platform::Haptics::Install(&taps);
        DuelMergeFeedback::Bind(&engine);
        engine.Frame(10.0);
    }
    // Undoes the constructor's global hooks in reverse order. They point at members of this
    // fixture, which die right after this body, so a hook left in place would dangle into the next
    // test.
    ~CommandPresentationsTest() override {
        DuelMergeFeedback::Bind(nullptr);
        Platform::Haptics::Install(nullptr);
        Audio::GameAudioService::Uninstall();
        UI::UiKit::Detach();
    }

    // Tests that count particles opt in here; otherwise shared.Particles stays unset and merges
    // have no effects layer. The fixed seed makes the random visuals repeat from run to run.
    void WithParticles() {
        Visuals::CombatVisualRandom::Seed(5);
        shared.Particles = &Visuals::CombatParticleSystem::GetOrCreate(arena);
    }
    size_t Plays(std::string_view clip) const {
        size_t n = 0;
        for (const auto& p : device->Plays) n += p.Clip == clip ? 1 : 0;
        return n;
    }
    // Lets the sound and tap cooldowns pass; no effects layer is stepped.
    void Later() { engine.Frame(1.0); }

    // A plain merge: two points 200 units apart, a tint, result rank 3, and not a taiji pair.
    static Presentations::PendingMergePresentation Merge() { return {{0, -200}, {0, 0}, {0.4f, 0.8f, 1, 1}, 3, false}; }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& canvas;
    Node& arena = canvas.CreateChild("PvpDualLaneArena");
    PvpDualLaneArenaContext context;
    PvpArenaScene shared;
    Presentations commands{shared};
    Audio::Testing::RecordingAudioDevice* device = nullptr;
    Platform::RecordingHaptics taps;
};

// An answer counts only if its id is "Merge" and both player and sequence match; anything else
// leaves the outcome Unknown, so the merge goes on waiting. Among matching answers the last in the
// list decides.
TEST_F(CommandPresentationsTest, MergeOutcomeIsTheLastMatchingAnswer) {
    struct Case {
        const char* name;
        std::vector<MatchEvent> events;
        Outcome outcome;
    };
    // Acceptance takes three things together: a value above zero, the message "accepted" and an
    // empty failure code. Each Rejected row with a single answer breaks exactly one of them, so a
    // check that drops out shows up under its own name.
    const Case cases[] = {
        {"none", {}, Outcome::Unknown},
        {"other sequence", {Answer("Merge", 8)}, Outcome::Unknown},
        {"other player", {Answer("Merge", 7, 1, "accepted", "", "rival")}, Outcome::Unknown},
        {"other command", {Answer("Summon", 7)}, Outcome::Unknown},
        {"accepted", {Answer("Merge", 7)}, Outcome::Accepted},
        {"any positive value", {Answer("Merge", 7, 4)}, Outcome::Accepted},
        {"zero value", {Answer("Merge", 7, 0)}, Outcome::Rejected},
        {"other message", {Answer("Merge", 7, 1, "refused")}, Outcome::Rejected},
        {"failure code", {Answer("Merge", 7, 1, "accepted", "RankMismatch")}, Outcome::Rejected},
        {"last one wins", {Answer("Merge", 7, 0, "refused"), Answer("Merge", 7)}, Outcome::Accepted},
        {"last one loses", {Answer("Merge", 7), Answer("Merge", 7, 0, "refused")}, Outcome::Rejected},
    };
    for (const Case& c : cases) {
        const MatchSnapshot frame = Frame(1, c.events);
        EXPECT_EQ(Presentations::ResolveAuthoritativeMergeOutcome(&frame, "me", 7), c.outcome) << c.name;
    }
    EXPECT_EQ(Presentations::ResolveAuthoritativeMergeOutcome(nullptr, "me", 7), Outcome::Unknown);
}

TEST_F(CommandPresentationsTest, AnAcceptedMergeFliesAndTapsOnceAndARejectedOneNever) {
    WithParticles();
    commands.AddMergePresentation(4, Merge());
    commands.AddMergePresentation(5, Merge());
    // Neither a null frame nor a frame without answers may settle anything: both merges must still
    // be waiting afterwards.
    commands.SyncMergePresentations(nullptr);
    // The cast turns the temporary frame into an lvalue so that its address can be taken. The
    // frame lives until the end of this statement, which covers the call.
    commands.SyncMergePresentations(&static_cast<const MatchSnapshot&>(Frame(1)));
    EXPECT_EQ(commands.PendingMerges().size(), 2u);
    EXPECT_EQ(shared.Particles->LiveParticles(), 0);

    // The rejected merge is forgotten without a flight or a tap.
    const MatchSnapshot rejected = Frame(1.1f, {Answer("Merge", 5, 0, "refused", "RankMismatch")});
    commands.SyncMergePresentations(&rejected);
    EXPECT_EQ(shared.Particles->LiveParticles(), 0);
    EXPECT_EQ(taps.Count(), 0u);
    ASSERT_EQ(commands.PendingMerges().size(), 1u);
    EXPECT_TRUE(commands.PendingMerges().contains(4));

    const MatchSnapshot accepted = Frame(1.2f, {Answer("Merge", 4)});
    commands.SyncMergePresentations(&accepted);
    // The number of particles is not fixed by the test; it only has to be above zero. It is kept
    // so that the repeated sync below can be compared with it.
    const int32_t flown = shared.Particles->LiveParticles();
    EXPECT_GT(flown, 0);
    EXPECT_EQ(taps.Count(), 1u);
    EXPECT_TRUE(commands.PendingMerges().empty());

    // The same answer in the next frame plays nothing more (no frame steps the layer in between).
    commands.SyncMergePresentations(&accepted);
    EXPECT_EQ(shared.Particles->LiveParticles(), flown);
    EXPECT_EQ(taps.Count(), 1u);
}

// WithParticles() is not called, so there is no layer to fly in, and vibration is off. The
// accepted merge must still leave the waiting map, or it would sit there until the timeout.
TEST_F(CommandPresentationsTest, WithoutVibrationOrEffectsLayerTheMergeStillCompletes) {
    context.MergeVibration = false;
    commands.AddMergePresentation(4, Merge());
    const MatchSnapshot accepted = Frame(1, {Answer("Merge", 4)});
    commands.SyncMergePresentations(&accepted);
    EXPECT_EQ(taps.Count(), 0u);
    EXPECT_TRUE(commands.PendingMerges().empty());
}

TEST_F(CommandPresentationsTest, ASummonIsHeardOnlyWhenAcceptedAndOnlyOnce) {
    for (int64_t s : {1, 2, 3}) commands.AddSummonSound(s);
    // Sequences of zero and below are dropped on entry, so they take up no place in the set.
    commands.AddSummonSound(0);
    commands.AddSummonSound(-4);
    EXPECT_EQ(commands.PendingSummonSounds(), (std::set<int64_t>{1, 2, 3}));

    // 1 accepted, 2 refused, 3 not answered yet; the first matching event decides.
    const MatchSnapshot frame = Frame(1, {Answer("Summon", 2, 0, "refused", "NoGold"), Answer("Merge", 3),
                                          Answer("Summon", 1, 1, "accepted", "", "rival"), Answer("Summon", 1),
                                          Answer("Summon", 1, 0, "refused")});
    // Sequence 1 skips the rival's event and takes its own accepted one, so the refusal listed
    // after it changes nothing; merges go by the last answer instead. Sequence 2 leaves the set
    // unheard. Sequence 3 stays, because the event with its number is a "Merge".
    commands.SyncCommandSounds(&frame);
    EXPECT_EQ(Plays("Summon"), 1u);
    EXPECT_EQ(commands.PendingSummonSounds(), (std::set<int64_t>{3}));

    // Without this pause the sound's cooldown could hide a second play, and the test would pass
    // for the wrong reason.
    Later();
    commands.SyncCommandSounds(&frame);
    EXPECT_EQ(Plays("Summon"), 1u);

    // A value above 1 is not the accepted answer of a summon.
    const MatchSnapshot odd = Frame(1.5f, {Answer("Summon", 3, 2)});
    // Any matching answer ends the wait, even one that makes no sound: value 2 is silent here,
    // though a merge would accept it, and 3 still leaves the set.
    commands.SyncCommandSounds(&odd);
    EXPECT_EQ(Plays("Summon"), 1u);
    EXPECT_TRUE(commands.PendingSummonSounds().empty());
}

// Adding 1 to 33 puts one entry too many into each set, so sequence 1 goes and 2 to 33 remain,
// which is exactly 32.
TEST_F(CommandPresentationsTest, BothWaitingSetsKeepTheNewestThirtyTwo) {
    for (int64_t s = 1; s <= 33; ++s) {
        commands.AddSummonSound(s);
        commands.AddMergePresentation(s, Merge());
    }
    // A sequence already held takes no place of another.
    commands.AddSummonSound(20);
    commands.AddMergePresentation(20, Merge());
    ASSERT_EQ(commands.PendingSummonSounds().size(), 32u);
    ASSERT_EQ(commands.PendingMerges().size(), 32u);
    // Both containers are ordered by sequence, so the first entry is the lowest number. Since
    // commands are numbered upwards, the lowest number is also the oldest.
    EXPECT_EQ(*commands.PendingSummonSounds().begin(), 2);
    EXPECT_EQ(commands.PendingMerges().begin()->first, 2);
    EXPECT_EQ(*commands.PendingSummonSounds().rbegin(), 33);
    EXPECT_EQ(commands.PendingMerges().rbegin()->first, 33);

    // The dropped oldest one stays silent when its answer comes.
    const MatchSnapshot frame = Frame(1, {Answer("Summon", 1), Answer("Merge", 1)});
    commands.SyncCommandSounds(&frame);
    commands.SyncMergePresentations(&frame);
    EXPECT_EQ(Plays("Summon"), 0u);
    // Vibration is on, so a merge still held would have tapped here; the count of zero shows that
    // sequence 1 is really gone.
    EXPECT_EQ(taps.Count(), 0u);
}

// Follows two entries with different starting points: sequence 1 starts at 10 s, taken from the
// frame on screen when it was added, and sequence 2 at 11 s.
TEST_F(CommandPresentationsTest, AnAnswerThatNeverComesIsGivenUpAfterTheTimeout) {
    const MatchSnapshot onScreen = Frame(10);
    shared.Snapshot = &onScreen;
    commands.AddSummonSound(1);
    commands.AddMergePresentation(1, Merge());
    shared.Snapshot = nullptr;
    // Added before any frame: the wait starts with the first frame seen, at 11 s.
    commands.AddSummonSound(2);
    commands.AddMergePresentation(2, Merge());

    const float limit = Presentations::PendingAnswerTimeoutSeconds;
    // The last of these frames comes when sequence 1 has waited exactly the limit. It is still
    // held, so only a wait longer than the limit ends it.
    for (float t : {11.0f, 12.0f, 10.0f + limit}) {
        const MatchSnapshot frame = Frame(t);
        commands.SyncCommandSounds(&frame);
        commands.SyncMergePresentations(&frame);
    }
    EXPECT_EQ(commands.PendingSummonSounds().size(), 2u);
    EXPECT_EQ(commands.PendingMerges().size(), 2u);

    // Sequence 1 is now 0.01 s over the limit and is given up, while sequence 2 has waited 0.99 s
    // less than the limit and stays.
    const MatchSnapshot late = Frame(10.01f + limit);
    commands.SyncCommandSounds(&late);
    commands.SyncMergePresentations(&late);
    EXPECT_EQ(commands.PendingSummonSounds(), (std::set<int64_t>{2}));
    EXPECT_EQ(commands.PendingMerges().size(), 1u);
    EXPECT_TRUE(commands.PendingMerges().contains(2));

    // An answer arriving with the frame that would end the wait still plays.
    const MatchSnapshot answered = Frame(20 + limit, {Answer("Summon", 2), Answer("Merge", 2)});
    // Sequence 2 has waited the limit plus 9 s by this frame, yet it plays. Answers therefore have
    // to be looked up before the timeout is applied; the other order would lose this sound and
    // tap.
    commands.SyncCommandSounds(&answered);
    commands.SyncMergePresentations(&answered);
    EXPECT_EQ(Plays("Summon"), 1u);
    EXPECT_EQ(taps.Count(), 1u);
    EXPECT_TRUE(commands.PendingSummonSounds().empty());
    EXPECT_TRUE(commands.PendingMerges().empty());
}

// ---- Boss casts ----

constexpr int64_t BossProgress = 5000;

// Progress is given in the path's fixed units, and a negative value makes an enemy whose position
// cannot be found by the fixture's geometry.
EnemySnapshot Enemy(int32_t runtimeId, std::string enemyId, int64_t progress, bool boss = false) {
    EnemySnapshot e;
    e.RuntimeId = runtimeId;
    e.EnemyId = std::move(enemyId);
    e.PathProgressFixed = progress;
    e.IsBoss = boss;
    return e;
}

// Replaces the lane's real geometry with two simple formulas, so expected points can be worked out
// by hand, and records what was asked of it. A test edits the prior and current lanes and then
// passes both to PresentBossCasts.
class BossCastTest : public CommandPresentationsTest {
protected:
    BossCastTest() {
        // Path progress p lies at world (p / 10, 300); slot n's cell at (40 n, 100), 30 wide.
        geometry.PathWorldPosition = [this](int64_t progress, Vector2& world) {
            // Counted before the check below, so failed queries count too and a total of zero
            // proves that no path point was asked for.
            ++pathQueries;
            if (progress < 0) return false;
            world = {static_cast<float>(progress) / 10.0f, 300.0f};
            return true;
        };
        geometry.SlotImpactGeometry = [this](int32_t slot, const Node* viewport, Vector2& centre, float& size) {
            // Recorded even when the slot turns out to be missing, so a query made with the wrong
            // viewport is caught either way.
            viewports.push_back(viewport);
            if (slot == missingSlot) return false;
            centre = {40.0f * static_cast<float>(slot), 100.0f};
            size = 30.0f;
            return true;
        };
        // The two lane times frame the default cast time of 10.3 s: later than the prior lane, not
        // later than the current one, and so a new cast.
        prior.CombatElapsedSeconds = 10.0f;
        current.CombatElapsedSeconds = 10.5f;
        // Three rows of five give slots 0 to 14; higher bits in a cast mask name no cell.
        current.BoardRows = prior.BoardRows = 3;
        current.BoardColumns = prior.BoardColumns = 5;
    }

    // Appends a boss at progress 5000, which the geometry puts at world (500, 300). It does not
    // clear the list, so a test wanting a single caster empties it first. The returned reference
    // is good only until the list grows or is replaced.
    EnemySnapshot& Caster(int32_t skill, float castAt = 10.3f, int32_t mask = 0) {
        current.EnemyStates.push_back(Enemy(90, PvpBossCatalog::IdFor(skill), BossProgress, true));
        current.EnemyStates.back().LastBossCastTime = castAt;
        current.EnemyStates.back().BossCastSlotMask = mask;
        return current.EnemyStates.back();
    }
    // Flourishes are told apart by node name. Destroyed nodes are left out, but live ones from
    // earlier calls are counted, so tests that present repeatedly compare with an earlier count.
    std::vector<BossCastFlourish*> Flourishes(std::string_view name) const {
        std::vector<BossCastFlourish*> all, named;
        arena.GetComponentsInChildren(all, true);
        for (BossCastFlourish* f : all)
            if (f->GetNode().Name() == name && !f->GetNode().IsDestroyed()) named.push_back(f);
        return named;
    }
    // Expected points pass through the arena's own transform, so the checks hold wherever the
    // arena is placed.
    Vector2 RootPoint(Vector2 world) const {
        Vector2 local;
        arena.Transform().InverseTransformPoint(world, local);
        return local;
    }

    Presentations::LaneGeometry geometry;
    LaneSnapshot prior;
    LaneSnapshot current;
    int32_t pathQueries = 0;
    int32_t missingSlot = -1;
    std::vector<const Node*> viewports;
};

TEST_F(BossCastTest, OnlyAFreshCastSeenForTheFirstTimeIsSealed) {
    struct Case {
        const char* name;
        float priorAt, currentAt, castAt;
        bool sealed;
    };
    // A cast must be later than the prior lane's time and recent. An age of 0.75 s (11.0 - 10.25)
    // passes and 1.0 s (11.2 - 10.2) does not. A cast at exactly the prior time counts as seen. In
    // the last row time 0 lies after -1 and is only 0.5 s old, so it is refused solely because 0
    // means no cast.
    const Case cases[] = {
        {"within the window", 10.0f, 10.5f, 10.3f, true},
        {"after a gap, still fresh", 9.0f, 11.0f, 10.25f, true},
        {"after a gap, too old", 9.0f, 11.2f, 10.2f, false},
        {"already seen in the prior lane", 10.0f, 10.5f, 10.0f, false},
        {"no cast", -1.0f, 0.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current.EnemyStates.clear();
        prior.CombatElapsedSeconds = c.priorAt;
        current.CombatElapsedSeconds = c.currentAt;
        Caster(2, c.castAt);
        // Seals from earlier rows are still alive, so only the difference tells what this row
        // added.
        const size_t before = Flourishes("BossSeal").size();
        commands.PresentBossCasts(geometry, prior, current);
        EXPECT_EQ(Flourishes("BossSeal").size() - before, c.sealed ? 1u : 0u);
    }
}

TEST_F(BossCastTest, TheSealSitsOnTheBossInTheRootsSpaceAndNeedsItsPathPoint) {
    arena.Transform().Place({0.1f, 0.2f}, {0.9f, 0.8f});
    Caster(2);
    commands.PresentBossCasts(geometry, prior, current);
    const auto seals = Flourishes("BossSeal");
    ASSERT_EQ(seals.size(), 1u);
    EXPECT_EQ(seals[0]->GetNode().Parent(), &arena);
    const Vector2 expected = RootPoint({500, 300});
    EXPECT_NEAR(seals[0]->Start().x, expected.x, 1e-3f);
    EXPECT_NEAR(seals[0]->Start().y, expected.y, 1e-3f);
    EXPECT_EQ(seals[0]->FirstArc()->GetColor(), BossCastFlourish::SealColor);

    // The times are unchanged, so the cast still counts as fresh; the missing path point alone
    // keeps the count at 1.
    current.EnemyStates.back().PathProgressFixed = -1;
    commands.PresentBossCasts(geometry, prior, current);
    EXPECT_EQ(Flourishes("BossSeal").size(), 1u);
}

TEST_F(BossCastTest, TheDevourerDrawsInEveryMonsterThatVanished) {
    // Whoever is in the prior lane but not in the current one was swallowed. Enemies are matched
    // by runtime id, so slime 2 counts as present although it has moved from 2000 to 2100.
    prior.EnemyStates = {Enemy(1, "slime", 1000), Enemy(2, "slime", 2000), Enemy(3, "bat", 3000), Enemy(4, "ghost", -1),
                         Enemy(80, "old-boss", 4000, true)};
    current.EnemyStates = {Enemy(2, "slime", 2100)};
    Caster(1);
    commands.PresentBossCasts(geometry, prior, current);
    const auto seals = Flourishes("BossSeal");
    ASSERT_EQ(seals.size(), 1u);
    EXPECT_EQ(seals[0]->FirstArc()->GetColor(), BossCastFlourish::DevourColor);
    // 1 and 3 were swallowed; 2 is still there, 4 has no point and a boss is never absorbed.
    const auto absorbed = Flourishes("BossAbsorb");
    ASSERT_EQ(absorbed.size(), 2u);
    const Vector2 boss = RootPoint({500, 300});
    // Progress 1000 and 3000 divided by ten give x 100 and 300. The flights come in the order of
    // the prior lane's list.
    const Vector2 from[] = {RootPoint({100, 300}), RootPoint({300, 300})};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(absorbed[i]->Start().x, from[i].x, 1e-3f);
        EXPECT_NEAR(absorbed[i]->End().x, boss.x, 1e-3f);
        EXPECT_NEAR(absorbed[i]->End().y, boss.y, 1e-3f);
    }
    // Another boss swallows nothing.
    current.EnemyStates = {Enemy(2, "slime", 2100)};
    Caster(2);
    // Monsters 1 and 3 are missing again, but skill 2 does not devour, so the count stays at the
    // two flights from before.
    commands.PresentBossCasts(geometry, prior, current);
    EXPECT_EQ(Flourishes("BossAbsorb").size(), 2u);
}

TEST_F(BossCastTest, TheReaperSlashesEachStruckSlotWithOneSound) {
    Node& screen = canvas.CreateChild("Screen");
    screen.Transform().Stretch();
    // The blade effects are attached to the screen node, so the arena moves under it and the two
    // have different viewports to tell apart.
    arena.SetParent(&screen);
    shared.HunterBladeVfx = Visuals::HunterBladeVfxController::GetOrCreate(&screen);
    ASSERT_NE(shared.HunterBladeVfx, nullptr);

    struct Case {
        int32_t skill;
        int32_t mask;
        int32_t missing;
        int32_t cuts;
        const char* sound;
    };
    // Bit n of the mask stands for slot n: 0b10011 strikes slots 0, 1 and 4 and gives three cuts,
    // 0b00110 strikes 1 and 2. However many slots are struck, one sound is played, heavy for skill
    // 3 and swift for skill 7.
    const Case cases[] = {
        {3, 0b10011, -1, 3, "HunterHeavyBlade"},
        {7, 0b00110, -1, 2, "HunterSwiftCut"},
        // The first struck slot has no geometry: the next one to play carries the sound.
        {3, 0b00101, 0, 1, "HunterHeavyBlade"},
        // Bits past the board (3 x 5) are not slots.
        {7, 1 << 20, -1, 0, nullptr},
        // Only the reaper and the eraser slash.
        {5, 0b111, -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " mask " << c.mask);
        current.EnemyStates.clear();
        Caster(c.skill, 10.3f, c.mask);
        missingSlot = c.missing;
        viewports.clear();
        // Lets the previous row's sound cooldown run out; otherwise this row's sound could be
        // swallowed. The cut count is read after this, so cuts that ended meanwhile do not distort
        // the difference.
        Later();
        device->Plays.clear();
        const int32_t before = shared.HunterBladeVfx->ActiveCutCount();
        commands.PresentBossCasts(geometry, prior, current);
        EXPECT_EQ(shared.HunterBladeVfx->ActiveCutCount() - before, c.cuts);
        // Both clips are summed first, so a cast that played the wrong blade, or both, fails as
        // well.
        EXPECT_EQ(Plays("HunterHeavyBlade") + Plays("HunterSwiftCut"), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(Plays(c.sound), 1u);
        }
        // Slashes are placed in the blade effects' viewport, the arena's parent.
        for (const Node* viewport : viewports) EXPECT_EQ(viewport, &screen);
    }
}

TEST_F(BossCastTest, TheWeaverReweavesStruckCellsWithTheReplacedHeroIfAny) {
    prior.Board = {{0, 11, "nobody-knows", 1}, {2, 12, "", 1}, {40, 13, "ghost", 1}};
    // The mask 0b10101 strikes slots 0, 2 and 4. The prior board's entry in slot 40 lies outside
    // the board and must do no harm.
    Caster(4, 10.3f, 0b10101);
    commands.PresentBossCasts(geometry, prior, current);
    const auto weaves = Flourishes("BossWeave");
    // Slot 0 had an unknown hero, slots 2 and 4 a blank id and nothing: all three still weave, bare.
    ASSERT_EQ(weaves.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Slot centres lie at 40 times the slot number, so slots 0, 2 and 4 start at 0, 80 and
        // 160. They are compared directly, without RootPoint, because this geometry already
        // answers in the space of the viewport passed in.
        EXPECT_NEAR(weaves[i]->Start().x, 80.0f * static_cast<float>(i), 1e-3f);
        EXPECT_FLOAT_EQ(weaves[i]->Size(), 30.0f);
        EXPECT_FALSE(weaves[i]->Art()->Enabled());
    }
    // Weaves are children of the arena and so ask for cells in the arena's own space, unlike the
    // slashes, which use its parent.
    for (const Node* viewport : viewports) EXPECT_EQ(viewport, &arena);
}

// The missing root has to be noticed before any geometry is asked for, which the query count of
// zero shows.
TEST_F(BossCastTest, ACastWithoutAnArenaRootShowsNothing) {
    shared.Root = nullptr;
    Caster(1);
    commands.PresentBossCasts(geometry, prior, current);
    EXPECT_EQ(pathQueries, 0);
}

} // namespace
} // namespace Pelloran::Screens::Battle
