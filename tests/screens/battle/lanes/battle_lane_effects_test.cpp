// The lane effects bridge: each combat event plays its one effect, heard only on the local lane, with
// the points its owner resolves; muted while blocked, without a layer and after disposal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/battle/battle_session.h"
#include "core/battle/taiji_formation.h"
#include "core/combat/combat_runtime.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/core/combat/combat_test_support.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"

namespace Pelloran::Screens::Battle {
namespace {

namespace CT = Core::Combat::CombatTest;
using Core::Battle::BoardUnit;
using Core::Battle::MergeResolution;
using Core::Units::UnitDefinition;
using Core::Units::UnitMechanicKind;
using Platform::Color;
using Platform::Vector2;
using Visuals::CombatParticleSystem;

// One flat record serves all six player methods, and a field the called method does not set keeps
// its default. A test should therefore read just the fields that its effect fills in.
struct Call {
    std::string name;
    // The points are optional so that a missing point can be told apart from a real one at the
    // origin.
    std::optional<Vector2> first;
    std::optional<Vector2> second;
    bool audible = false;
    // A borrowed pointer, compared by identity. The fixture holds the hero it refers to for the
    // length of the test.
    const UnitDefinition* hero = nullptr;
    int32_t number = 0; // kind, stars or mask
    float side = 0.0f;
    // Holds the previous hero id for a growth and the slot number in decimal for a star fate.
    std::string id;
    Color color;
    bool taiji = false;
};

// Draws nothing and ignores the particle layer it is handed, so the tests compare exactly what the
// bridge resolved and passed on. Calls are kept in arrival order, which lets a test address them
// by index.
class RecordingPlayer final : public ILaneEffectPlayer {
public:
    std::vector<Call> calls;

    void LegendaryPassive(CombatParticleSystem&, UnitMechanicKind kind, std::optional<Vector2> point,
                          bool audible) override {
        Call& c = Add("LegendaryPassive", audible);
        c.first = point;
        c.number = static_cast<int32_t>(kind);
    }
    void HeroAccent(CombatParticleSystem&, const UnitDefinition* hero, Vector2 at, bool audible) override {
        Call& c = Add("HeroAccent", audible);
        c.first = at;
        c.hero = hero;
    }
    void SkillImpact(CombatParticleSystem&, UnitMechanicKind kind, std::optional<Vector2> previous,
                     std::optional<Vector2> target, bool audible) override {
        Call& c = Add("SkillImpact", audible);
        c.first = previous;
        c.second = target;
        c.number = static_cast<int32_t>(kind);
    }
    void GrowthCompletion(CombatParticleSystem&, std::string_view previousId, Vector2 at, float cellSize,
                          bool audible) override {
        Call& c = Add("GrowthCompletion", audible);
        c.first = at;
        c.side = cellSize;
        // The view is copied because the record is read after the call that supplied the text has
        // returned.
        c.id = std::string(previousId);
    }
    void StarFate(CombatParticleSystem&, int32_t slot, bool own, const UnitDefinition* hero, int32_t mask, Vector2 at,
                  float side) override {
        // The own flag is stored as audibility, so one loop can check the local-lane rule over all
        // six calls.
        Call& c = Add("StarFate", own);
        c.first = at;
        c.hero = hero;
        c.number = mask;
        c.side = side;
        c.id = std::to_string(slot);
    }
    void BoardMerge(CombatParticleSystem&, Vector2 source, Vector2 target, Color color, int32_t stars, bool taiji,
                    bool audible) override {
        Call& c = Add("BoardMerge", audible);
        c.first = source;
        c.second = target;
        c.number = stars;
        c.color = color;
        c.taiji = taiji;
    }

private:
    // The returned reference points into the vector and goes stale when the next call is added, so
    // each override fills its record at once and keeps no reference.
    Call& Add(const char* name, bool audible) {
        calls.emplace_back();
        calls.back().name = name;
        calls.back().audible = audible;
        return calls.back();
    }
};

// Slots 0..14 sit on a grid of 40 px cells; enemies 1..9 stand at (id, 100) and an enemy aimed at
// lands at (id, progress).
std::optional<BattleLaneEffects::SlotPoint> GridCell(int32_t slot) {
    // A slot outside the board yields no value, which is how the tests stand for a cell that
    // cannot be found.
    if (slot < 0 || slot >= 15) return std::nullopt;
    // Column is the remainder by five and row the integer quotient. Slot 8 is column 3, row 1, so
    // its centre is (20 + 120, 20 + 40) = (140, 60).
    return BattleLaneEffects::SlotPoint{{20.0f + 40.0f * (slot % 5), 20.0f + 40.0f * (slot / 5)}, 40.0f};
}
// The id becomes x, so a recorded point tells which enemy was asked for. The fixed y of 100 tells
// this resolver from the aimed one, which puts the progress there.
std::optional<Vector2> EnemyAt(int32_t id) {
    if (id < 1 || id > 9) return std::nullopt;
    return Vector2{float(id), 100.0f};
}
std::optional<Vector2> TargetAt(int32_t id, float progress) {
    if (id < 1 || id > 9) return std::nullopt;
    return Vector2{float(id), progress};
}

// Joins a real combat runtime and a real particle layer with recorded effects. Each test builds
// its bridge through Bridge and raises the runtime's events by hand, without stepping the combat.
class LaneEffectsTest : public ::testing::Test {
protected:
    // The scene is built from the engine and the root from the scene, so the three fields must
    // stay declared in that order.
    LaneEffectsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
        // A fixed seed keeps the random part of the visuals repeatable between runs.
        Visuals::CombatVisualRandom::Seed(3);
        layer = &CombatParticleSystem::GetOrCreate(*battle);
        auto session = CT::Session(CT::NormalOnlyRules(), {hero}, 7);
        runtime = std::make_unique<Core::Combat::CombatRuntime>(
            session, CT::Pool({CT::Enemy("slime", Core::Battle::EnemyKind::Normal, 5000.0f)}),
            Core::Battle::BattleModeId::Challenge, 7, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
            CT::SoloRules(Core::Battle::BattleModeId::Challenge, 3, 30.0f, 1.5f));
    }
    ~LaneEffectsTest() override {
        // The bridge is dropped first, while the runtime it listens to and the audio service are
        // both still there.
        bridge.reset();
        // The device pointer is set just by the test that installs the audio service, so it
        // doubles as the mark that there is something to uninstall.
        if (device != nullptr) Audio::GameAudioService::Uninstall();
    }

    // Replaces any earlier bridge, whose destruction ends its subscriptions. The blocked check and
    // the refresh callback go through the fixture, so a test can change blocked or reset dirties
    // after the bridge is built.
    BattleLaneEffects& Bridge(bool local, CombatParticleSystem* particles, ILaneEffectPlayer* with) {
        bridge = std::make_unique<BattleLaneEffects>(
            *runtime, particles, local, [this] { return blocked; }, EnemyAt, TargetAt, GridCell, [this] { ++dirties; },
            with);
        return *bridge;
    }
    BattleLaneEffects& Bridge(bool local) { return Bridge(local, layer, &player); }

    // Raises each event once, in the order the tests index the calls. Every id, slot and progress
    // differs from the others, so a mixed-up argument shows in the recorded values.
    void RaiseAll() {
        runtime->LegendaryPassiveTriggered.Raise(UnitMechanicKind(3), 2, 0.4f);
        runtime->HeroImpact.Raise(hero, 3, 0.5f);
        runtime->HeroBoardAccent.Raise(hero, 6);
        runtime->SkillImpact.Raise(UnitMechanicKind(5), 4, 5, 0.6f);
        runtime->GrowthCompleted.Raise(7, "mint");
        runtime->StarFateTriggered.Raise(hero, 8, 0b101);
    }
    static std::map<std::string, int> Counts(const std::vector<Call>& calls) {
        std::map<std::string, int> counts;
        // A name seen for the first time starts from zero, so effects that did not play have no
        // entry at all and a map comparison also proves their absence.
        for (const Call& c : calls) ++counts[c.name];
        return counts;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Platform::Canvas::Node* battle = nullptr;
    CombatParticleSystem* layer = nullptr;
    std::shared_ptr<const UnitDefinition> hero = CT::Hero("frost");
    std::unique_ptr<Core::Combat::CombatRuntime> runtime;
    RecordingPlayer player;
    std::unique_ptr<BattleLaneEffects> bridge;
    bool blocked = false;
    int dirties = 0;
    // Not owned: the audio service takes the device, and this pointer is for reading what was
    // played.
    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

TEST_F(LaneEffectsTest, EachEventPlaysItsEffectOnceAtTheResolvedPoints) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "local lane" : "other lane");
        player.calls.clear();
        dirties = 0;
        // The second pass replaces the first bridge. If the old one still listened, the call count
        // below would be 12 instead of 6.
        Bridge(local);
        RaiseAll();
        // Stops the test on a wrong count, because the checks below index all six records.
        ASSERT_EQ(player.calls.size(), 6u);
        const std::vector<Call>& c = player.calls;
        for (const Call& call : c) EXPECT_EQ(call.audible, local) << call.name;

        EXPECT_EQ(c[0].name, "LegendaryPassive");
        EXPECT_EQ(c[0].number, 3);
        // The x is enemy 2 and the y is its progress, which shows that the aimed resolver was used
        // and not the one that returns y = 100.
        EXPECT_EQ(c[0].first, (Vector2{2, 0.4f}));

        EXPECT_EQ(c[1].name, "HeroAccent");
        EXPECT_EQ(c[1].hero, hero.get());
        EXPECT_EQ(c[1].first, (Vector2{3, 0.5f}));

        EXPECT_EQ(c[2].name, "HeroAccent");
        EXPECT_EQ(c[2].first, (Vector2{60, 60})); // slot 6: column 1, row 1

        EXPECT_EQ(c[3].name, "SkillImpact");
        EXPECT_EQ(c[3].number, 5);
        EXPECT_EQ(c[3].first, (Vector2{4, 100})); // the previous enemy where it is shown
        EXPECT_EQ(c[3].second, (Vector2{5, 0.6f}));

        EXPECT_EQ(c[4].name, "GrowthCompletion");
        EXPECT_EQ(c[4].id, "mint");
        // Slot 7 is column 2, row 1: (20 + 80, 20 + 40).
        EXPECT_EQ(c[4].first, (Vector2{100, 60}));
        EXPECT_FLOAT_EQ(c[4].side, 40.0f);
        // Of the six events raised, growth alone asks for a board refresh.
        EXPECT_EQ(dirties, 1);

        EXPECT_EQ(c[5].name, "StarFate");
        EXPECT_EQ(c[5].id, "8");
        EXPECT_EQ(c[5].number, 0b101);
        EXPECT_EQ(c[5].hero, hero.get());
        EXPECT_EQ(c[5].first, (Vector2{140, 60}));
        EXPECT_FLOAT_EQ(c[5].side, 40.0f);
    }
}

// Two kinds of effect are told apart here. The passive and the skill impact accept a missing point
// and still play, while accents, growth and star fate need a place and are dropped without one.
TEST_F(LaneEffectsTest, UnknownEnemiesAndSlotsSkipTheEffectOrPassNoPoint) {
    Bridge(true);
    runtime->LegendaryPassiveTriggered.Raise(UnitMechanicKind(3), 42, 0.4f);
    runtime->HeroImpact.Raise(hero, 42, 0.5f);
    runtime->HeroBoardAccent.Raise(hero, -1);
    // The first slot past the board; together with -1 above, both edges of 0..14 are covered.
    runtime->HeroBoardAccent.Raise(hero, 15);
    runtime->SkillImpact.Raise(UnitMechanicKind(5), 42, 43, 0.6f);
    runtime->GrowthCompleted.Raise(99, "mint");
    runtime->StarFateTriggered.Raise(hero, -3, 1);
    EXPECT_EQ(Counts(player.calls), (std::map<std::string, int>{{"LegendaryPassive", 1}, {"SkillImpact", 1}}));
    EXPECT_FALSE(player.calls[0].first.has_value());
    EXPECT_FALSE(player.calls[1].first.has_value());
    EXPECT_FALSE(player.calls[1].second.has_value());
    // The board is refreshed even though the grown cell cannot be found.
    EXPECT_EQ(dirties, 1);
}

TEST_F(LaneEffectsTest, AMergeRunsFromItsSourceToItsResult) {
    auto taiji = CT::Hero(std::string(Core::Battle::TaijiFormationRules::UnitId));
    // Source and target have two stars and the result three, so the recorded number shows which
    // unit it was read from.
    auto source = std::make_shared<BoardUnit>(1, hero, 2);
    auto target = std::make_shared<BoardUnit>(2, hero, 2);
    auto result = std::make_shared<BoardUnit>(3, hero, 3);
    Bridge(false);

    bridge->Merge(MergeResolution(0, 1, 1, source, target, result, {}));
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].name, "BoardMerge");
    // Slot 0 resolves to (20, 20) and slot 1 to (60, 20), so the effect runs from the source slot
    // to the result slot.
    EXPECT_EQ(player.calls[0].first, (Vector2{20, 20}));
    EXPECT_EQ(player.calls[0].second, (Vector2{60, 20}));
    EXPECT_EQ(player.calls[0].number, 3);
    EXPECT_EQ(player.calls[0].color, hero->DisplayColor());
    EXPECT_FALSE(player.calls[0].taiji);
    EXPECT_FALSE(player.calls[0].audible);

    // A result that lands in the source slot comes from the target slot; no result unit is 0 stars.
    auto taijiSource = std::make_shared<BoardUnit>(4, taiji, 1);
    // The result slot 5 is also the source slot, so starting there would give a path of no length.
    // The start becomes target slot 2 at (100, 20), and the end is slot 5, column 0, row 1, at
    // (20, 60).
    bridge->Merge(MergeResolution(5, 2, 5, taijiSource, target, nullptr, {}));
    ASSERT_EQ(player.calls.size(), 2u);
    EXPECT_EQ(player.calls[1].first, (Vector2{100, 20}));
    EXPECT_EQ(player.calls[1].second, (Vector2{20, 60}));
    EXPECT_EQ(player.calls[1].number, 0);
    // The target is an ordinary hero and there is no result unit, so the flag can come from the
    // source unit alone.
    EXPECT_TRUE(player.calls[1].taiji);

    // Either slot missing: nothing.
    bridge->Merge(MergeResolution(0, 1, 20, source, target, result, {}));
    bridge->Merge(MergeResolution(-1, 1, 1, source, target, result, {}));
    EXPECT_EQ(player.calls.size(), 2u);
}

TEST_F(LaneEffectsTest, NothingPlaysWhileBlockedWithoutALayerOrAfterDisposal) {
    // Both slots of this merge resolve, so muting is what has to hold it back in each stage below.
    const MergeResolution merge(0, 1, 1, std::make_shared<BoardUnit>(1, hero, 1), nullptr, nullptr, {});
    Bridge(true);
    // Set after the bridge was built, which requires the check to be asked at event time and not
    // once at construction.
    blocked = true;
    RaiseAll();
    bridge->Merge(merge);
    EXPECT_TRUE(bridge->Muted());
    blocked = false;

    Bridge(true, nullptr, &player);
    RaiseAll();
    bridge->Merge(merge);
    EXPECT_TRUE(bridge->Muted());
    EXPECT_TRUE(player.calls.empty());
    // A muted bridge also skips the board refresh that a growth would otherwise request.
    EXPECT_EQ(dirties, 0);

    Bridge(true);
    EXPECT_FALSE(bridge->Muted());
    // A count of one shows that the two bridges replaced before this one have left the event.
    EXPECT_EQ(runtime->GrowthCompleted.SubscriberCount(), 1u);
    bridge->Dispose();
    // Disposing twice must be harmless, since the fixture destroys the bridge once more
    // afterwards.
    bridge->Dispose();
    EXPECT_TRUE(bridge->Disposed());
    RaiseAll();
    bridge->Merge(merge);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(dirties, 0);
    EXPECT_FALSE(runtime->LegendaryPassiveTriggered.HasSubscribers());
    EXPECT_FALSE(runtime->HeroImpact.HasSubscribers());
    EXPECT_FALSE(runtime->HeroBoardAccent.HasSubscribers());
    EXPECT_FALSE(runtime->SkillImpact.HasSubscribers());
    EXPECT_FALSE(runtime->GrowthCompleted.HasSubscribers());
    EXPECT_FALSE(runtime->StarFateTriggered.HasSubscribers());
}

TEST_F(LaneEffectsTest, ABridgeDestroyedWithoutDisposalStopsListening) {
    Bridge(true);
    bridge.reset();
    // The destructor has to unsubscribe. Otherwise the events raised next would call into a bridge
    // that no longer exists.
    EXPECT_FALSE(runtime->HeroImpact.HasSubscribers());
    RaiseAll();
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(dirties, 0);
}

// The layer may be null, but the blocked check may not: it is refused at construction instead of
// failing on the first event.
TEST_F(LaneEffectsTest, ABridgeNeedsItsBlockedCheck) {
    EXPECT_THROW(BattleLaneEffects(*runtime, layer, true, nullptr, EnemyAt, TargetAt, GridCell, nullptr),
                 Platform::ArgumentNullError);
}

// On the real layer: the merge draws on both lanes and is heard only on the local one.
TEST_F(LaneEffectsTest, OnTheLayerTheMergeIsHeardOnlyOnTheLocalLane) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    // The raw pointer is taken before ownership moves into the service.
    device = recording.get();
    Audio::GameAudioService::Install(
        {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    const MergeResolution merge(0, 1, 1, std::make_shared<BoardUnit>(1, hero, 1), nullptr,
                                std::make_shared<BoardUnit>(3, hero, 2), {});

    // With no player passed, the bridge uses the real effects on the layer.
    Bridge(false, layer, nullptr).Merge(merge);
    const int32_t afterOther = layer->LiveParticles();
    EXPECT_GT(afterOther, 0);
    EXPECT_TRUE(device->Plays.empty());

    Bridge(true, layer, nullptr).Merge(merge);
    // No frame runs between the two merges, so the first one's particles are still alive and the
    // second must add to them.
    EXPECT_GT(layer->LiveParticles(), afterOther);
    EXPECT_EQ(device->Plays.size(), 1u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
