// The arena's damage numbers and hit cues: each event shows once in sequence order after the lane was
// first seen, the cues each ability names play at the hit point, and sounds and taps are only the local
// player's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"
#include "screens/battle/arena/arena_damage_presenter.h"
#include "screens/battle/arena/arena_projectile_sync.h"
#include "screens/battle/hud/duel_merge_feedback.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/screens/battle/arena/arena_sync_fixture.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Testing;
using Core::Profile::DamageNumberDisplayMode;
using Core::Records::DamageAppliedEvent;
using Core::Records::DamageSourceKind;
using Core::Records::MatchSnapshot;

// The defaults describe a hit by unit 3 on enemy 9, the pair the fixture places in both lanes, so
// a test overrides only what it is about.
DamageAppliedEvent Damage(int64_t sequence, std::string ability = "", std::string source = "archer",
                          float amount = 10.0f) {
    DamageAppliedEvent e;
    e.Sequence = sequence;
    e.ServerTick = 40;
    e.SourceRuntimeId = 3;
    e.SourceUnitId = std::move(source);
    e.AbilityId = std::move(ability);
    e.TargetRuntimeId = 9;
    e.AppliedAmount = amount;
    // No ability means a basic hit; any ability id gives the other kind, which the tap test relies
    // on.
    e.SourceKind = e.AbilityId.empty() ? DamageSourceKind::Basic : DamageSourceKind(1);
    // Path progress in ten-thousandths: 2500 is a quarter of the path, the 0.25 that the path
    // point test expects.
    e.TargetPathProgressFixed = 2500;
    return e;
}

class DamagePresenterTest : public ::testing::Test {
protected:
    DamagePresenterTest() {
        // Both lanes get the same ids and positions, so a result that differs between players
        // comes from the player and not from the setup.
        for (auto& lane : lanes.lanes) {
            lane.enemies[9] = {400.0f, 150.0f};
            lane.board[3] = {lanes.Hero("archer"), 1};
        }
        // The haptics and the merge feedback are global and now point at members of this fixture,
        // so the destructor has to unhook both before those members go.
        Platform::Haptics::Install(&taps);
        DuelMergeFeedback::Bind(&engine);
        engine.Frame(10.0);
        world.context.MergeVibration = true;
    }
    ~DamagePresenterTest() override {
        DuelMergeFeedback::Bind(nullptr);
        Platform::Haptics::Install(nullptr);
        if (device) Audio::GameAudioService::Uninstall();
    }
    // Both lanes seen once with nothing in them.
    void Prime() { presenter.SyncDamageNumbers(Frame()); }
    // Drops the calls of the previous frame first, so expectations after a Sync see only what that
    // frame caused.
    void Sync(const MatchSnapshot& frame) {
        effects.calls.clear();
        presenter.SyncDamageNumbers(frame);
    }
    // Replaces the events of one player's lane in a fresh frame; events from earlier frames are
    // not carried over.
    MatchSnapshot FrameWith(const char* player, std::vector<DamageAppliedEvent> events) {
        MatchSnapshot frame = Frame();
        LaneOf(frame, player).RecentDamageEvents = std::move(events);
        return frame;
    }
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> sequences;
        // The recorded id of a damage number is the event's sequence, so the list tells which hits
        // showed and in what order.
        for (const EffectCall* c : effects.Of("ShowDamageNumber")) sequences.push_back(c->id);
        return sequences;
    }
    void RecordAudio() {
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The pointer must be taken before the service receives ownership. Being non-null, it also
        // tells the destructor that there is a service to uninstall.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    }

    Platform::Engine engine;
    Platform::RecordingHaptics taps;
    Audio::Testing::RecordingAudioDevice* device = nullptr;
    SyncScene world;
    FakeLaneProbe lanes;
    RecordingEffects effects;
    // Comes last because it is constructed from the scene, lanes and effects above it.
    ArenaDamagePresenter presenter{world.scene, lanes, effects};
};

TEST_F(DamagePresenterTest, ALaneSeenFirstSkipsItsOldHitsAndLaterHitsShowOnceInOrder) {
    Sync(FrameWith(Local, {Damage(1), Damage(3), Damage(2)}));
    EXPECT_TRUE(effects.calls.empty());
    // The mark is the highest sequence, not the last one listed: 1, 3, 2 leaves 3.
    EXPECT_EQ(presenter.latestDamageSequence[Local], 3);
    EXPECT_EQ(presenter.latestDamageSequence[Rival], 0);

    // Out of order, listed twice, one without damage, and the old ones again.
    Sync(FrameWith(Local, {Damage(6), Damage(2), Damage(4), Damage(6), Damage(5, "", "archer", 0.0f), Damage(3)}));
    // With the mark at 3, hits 2 and 3 are old, 5 has no amount and the second 6 is a repeat,
    // which leaves 4 and 6, sorted.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(presenter.latestDamageSequence[Local], 6);
    ASSERT_FALSE(effects.calls.empty());
    EXPECT_EQ(effects.calls[0].point, (Vector2{400, 150})); // at the enemy, root-local
    EXPECT_EQ(effects.calls[0].mode, DamageNumberDisplayMode::Floating);

    Sync(FrameWith(Local, {Damage(6), Damage(4)}));
    EXPECT_TRUE(effects.calls.empty());
}

TEST_F(DamagePresenterTest, AHitWithoutItsEnemyShowsAtItsPathPointOrIsConsumedUnseen) {
    Prime();
    // Index 1 is the local lane. With enemy 9 gone the presenter has only the path progress to
    // place the hit, and -1 gives it no place at all.
    lanes.lanes[1].enemies.clear();
    DamageAppliedEvent lost = Damage(2);
    lost.TargetPathProgressFixed = -1;
    Sync(FrameWith(Local, {Damage(1), lost}));
    ASSERT_EQ(Shown(), (std::vector<int32_t>{1}));
    EXPECT_EQ(effects.calls.back().point, FakeLaneProbe::PathPoint(1, 0.25f));
    // The hit that could not be placed still moves the mark to 2, so it is not tried again on a
    // later frame.
    EXPECT_EQ(presenter.latestDamageSequence[Local], 2);
}

TEST_F(DamagePresenterTest, EachAbilityPlaysItsCueAtTheHitPoint) {
    lanes.Hero("ruzezire");
    lanes.Hero("moonfan");
    struct Case {
        const char* ability;
        const char* source;
        std::vector<std::string> cues; // before the number
    };
    const std::vector<Case> cases{
        {"", "archer", {}},
        {"taiji.borrow-force", "taiji", {"PlayBorrowForceStrike"}},
        {"ruzezire.blaze.initial",
         "ruzezire",
         {"PlayRuzezireIgnition", "PlayRuzezirePathInferno", "PlayConfirmedSword"}},
        {"ruzezire.blaze.tick", "ruzezire", {}},
        {"ruzezire.sword", "ruzezire", {"PlayConfirmedSword"}},
        {"moonfan.c2", "moonfan", {"PlayMoonfanConstellation"}},
        {"moonfan.passive", "moonfan", {}},
        {"moonfan.c1", "archer", {}},
        {"hunter-x.swift-blade.tick", "hunter-x", {"PlaySwiftBladeCut"}},
        {"elite.shield-break", "", {"PlayEliteShieldBreak"}},
    };
    for (const char* player : {Local, Rival}) {
        presenter.Clear();
        // A lane seen for the first time swallows the events it arrives with, so an empty frame
        // has to come first or the hit with sequence 1 would not show.
        Prime();
        lanes.pulses.clear();
        int64_t sequence = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(player) + " " + c.ability);
            DamageAppliedEvent e = Damage(++sequence, c.ability, c.source);
            e.ServerTick = sequence; // a new blaze each time
            Sync(FrameWith(player, {e}));
            std::vector<std::string> expected = c.cues;
            expected.push_back("ShowDamageNumber");
            // Compares the whole list, so a missing cue, an extra one or a wrong order fails, and
            // the number has to come last.
            ASSERT_EQ(effects.Names(), expected);
            const bool local = std::string(player) == Local;
            const int32_t lane = local ? 1 : 0;
            for (const EffectCall& call : effects.calls) {
                if (call.name == "PlayRuzezireIgnition") {
                    // Lane 0 gives (3, 50) and lane 1 gives (3, 550).
                    EXPECT_EQ(call.point, (Vector2{3, 50.0f + 500.0f * lane})); // at the caster
                } else if (call.name == "PlayRuzezirePathInferno") {
                    EXPECT_EQ(call.samples, 97u);
                    EXPECT_EQ(call.point, FakeLaneProbe::PathPoint(lane, 0.0f));
                    EXPECT_EQ(call.second, FakeLaneProbe::PathPoint(lane, 1.0f));
                    // The key joins the player and the caster's runtime id 3, which keeps the two
                    // lanes' fires apart.
                    EXPECT_EQ(call.text, std::string(player) + ":3");
                    EXPECT_EQ(call.audible, local);
                } else if (call.name == "PlayConfirmedSword") {
                    EXPECT_EQ(call.point, (Vector2{400, 150}));
                    EXPECT_EQ(call.color, lanes.Hero("ruzezire")->ImpactColor());
                    EXPECT_EQ(call.audible, local);
                    // Moves the enemy after the cue was played: the follow callback must read the
                    // position when called, not keep the one from the hit. The old position is put
                    // back because the cases that follow expect it.
                    lanes.lanes[size_t(lane)].enemies[9] = {410, 155};
                    EXPECT_EQ(call.follow(), (Vector2{410, 155}));
                    lanes.lanes[size_t(lane)].enemies[9] = {400, 150};
                } else if (call.name == "PlaySwiftBladeCut") {
                    // Unlike the other hit cues, which take the root-local point, this one gets it
                    // with the world and viewport shifts added.
                    EXPECT_EQ(call.point,
                              (Vector2{400, 150}) + FakeLaneProbe::WorldShift + FakeLaneProbe::ViewportShift);
                    EXPECT_EQ(call.id, ArenaProjectileSync::ComposeVisualRuntimeId(player, 9));
                    EXPECT_EQ(call.size, 64.0f);
                    EXPECT_EQ(call.audible, local);
                } else {
                    EXPECT_EQ(call.point, (Vector2{400, 150})) << call.name;
                }
            }
        }
        // Over the whole pass exactly one hit pulses a lane, and it is the lane of the player who
        // was hit for.
        EXPECT_EQ(lanes.pulses, (std::vector<int32_t>{std::string(player) == Local ? 1 : 0}));
    }
}

TEST_F(DamagePresenterTest, CriticalAndKillingHitsOfKnownHeroesGetAnAccent) {
    Prime();
    struct Case {
        bool critical;
        bool killed;
        const char* source;
        bool accent;
    };
    int64_t sequence = 0;
    // Either flag is enough for an accent, but both together give none when the source is not a
    // known hero.
    for (const Case& c : {Case{false, false, "archer", false}, Case{true, false, "archer", true},
                          Case{false, true, "archer", true}, Case{true, true, "stranger", false}}) {
        DamageAppliedEvent e = Damage(++sequence, "skill", c.source);
        e.Critical = c.critical;
        e.Killed = c.killed;
        // Uses the rival's lane to show that accents, unlike taps, are not kept for the local
        // player.
        Sync(FrameWith(Rival, {e}));
        const auto accents = effects.Of("PlayDamageAccent");
        ASSERT_EQ(accents.size(), c.accent ? 1u : 0u) << sequence;
        if (c.accent) {
            // A hit that is critical but does not kill therefore arrives here as false.
            EXPECT_EQ(accents[0]->critical, c.killed); // the kill flag
            EXPECT_EQ(accents[0]->color, lanes.Hero("archer")->ImpactColor());
        }
    }
}

TEST_F(DamagePresenterTest, OnlyTheLocalPlayersCriticalBasicHitsTap) {
    Prime();
    struct Case {
        const char* player;
        bool basic;
        bool vibration;
        size_t taps;
    };
    int64_t sequence = 0;
    // The first three cases each break one condition (local player, basic hit, vibration on) and
    // must stay silent; the last meets all three and taps once.
    for (const Case& c : {Case{Rival, true, true, 0}, Case{Local, false, true, 0}, Case{Local, true, false, 0},
                          Case{Local, true, true, 1}}) {
        taps.Clear();
        // Without this wait a silent case could be silent because of the gate instead of the
        // condition it tests.
        engine.Frame(2.0); // past the critical gate
        world.context.MergeVibration = c.vibration;
        DamageAppliedEvent e = Damage(++sequence, c.basic ? "" : "skill");
        e.Critical = true;
        Sync(FrameWith(c.player, {e}));
        EXPECT_EQ(taps.Count(), c.taps) << c.player << " basic " << c.basic << " vibration " << c.vibration;
    }
}

TEST_F(DamagePresenterTest, TheShieldBreakIsHeardOnlyOnTheLocalLaneEvenWithoutTheLayer) {
    RecordAudio();
    effects.layer = false;
    Prime();
    Sync(FrameWith(Rival, {Damage(1, "elite.shield-break", "")}));
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_EQ(effects.Names(), (std::vector<std::string>{"ShowDamageNumber"})); // no burst without the layer
    // Sequence 1 is used again because each lane keeps its own mark. The sound must play although
    // the layer is missing, so it cannot depend on the visual burst.
    Sync(FrameWith(Local, {Damage(1, "elite.shield-break", "")}));
    ASSERT_EQ(device->Plays.size(), 1u);
    EXPECT_EQ(device->Plays[0].Clip, "EliteShieldBreak");
}

TEST_F(DamagePresenterTest, ABlazeReportedAgainForTheSameCasterAndTickBurnsThePathOnce) {
    lanes.Hero("ruzezire");
    Prime();
    DamageAppliedEvent first = Damage(1, "ruzezire.blaze.initial", "ruzezire");
    DamageAppliedEvent again = Damage(2, "ruzezire.blaze.initial", "ruzezire"); // same tick, after a re-sync
    DamageAppliedEvent otherLane = Damage(1, "ruzezire.blaze.initial", "ruzezire");
    Sync(FrameWith(Local, {first}));
    EXPECT_EQ(effects.Of("PlayRuzezirePathInferno").size(), 1u);
    // Sequence 2 is new, so its number shows, but caster 3 and tick 40 match the first blaze and
    // the path does not burn again.
    Sync(FrameWith(Local, {again}));
    EXPECT_TRUE(effects.Of("PlayRuzezirePathInferno").empty());
    EXPECT_EQ(Shown(), (std::vector<int32_t>{2}));
    Sync(FrameWith(Rival, {otherLane}));
    EXPECT_EQ(effects.Of("PlayRuzezirePathInferno").size(), 1u); // the away lane keeps its own window
}

// The real number layer: with numbers off the cues still play and nothing shows.
class DamageNumberModeTest : public DamagePresenterTest {
protected:
    DamageNumberModeTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        // The scene and the layer below share this one system, so the test can count the active
        // numbers through the scene.
        world.scene.DamageNumbers = &Visuals::DamageNumberSystem::GetOrCreate(&root, nullptr, 8);
        // The recorder still notes each call, while the real layer behind it decides whether a
        // number appears.
        effects.numbers = &layer;
    }
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    // Declared after the root, which its callback hands out.
    LayerArenaEffectPlayer layer{world.scene, [this] { return &root; }};
};

TEST_F(DamageNumberModeTest, TheModeDecidesWhetherANumberShows) {
    struct Case {
        DamageNumberDisplayMode mode;
        int32_t active;
    };
    int64_t sequence = 0;
    for (const Case& c : {Case{DamageNumberDisplayMode::Off, 0}, Case{DamageNumberDisplayMode::Floating, 1},
                          Case{DamageNumberDisplayMode::Stationary, 1}}) {
        // Numbers left over from the case before would otherwise be counted in this one.
        world.scene.DamageNumbers->ReleaseAll();
        presenter.Clear();
        Prime();
        world.context.DamageNumberMode = c.mode;
        Sync(FrameWith(Local, {Damage(++sequence, "elite.shield-break", "")}));
        // The names are the same in each mode: with numbers off the call is still made, and only
        // the active count, 0 instead of 1, tells the difference.
        EXPECT_EQ(effects.Names(), (std::vector<std::string>{"PlayEliteShieldBreak", "ShowDamageNumber"}));
        EXPECT_EQ(world.scene.DamageNumbers->ActiveCount(), c.active) << int(c.mode);
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
