// The damage events of a recorded solo lane shown as numbers and hit accents, frame by frame: the same
// run gives the same numbers in the same places and the same accents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/core/combat/combat_test_support.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/damage_number_system.h"
#include "visuals/effects/skill_impacts.h"

namespace Pelloran::Visuals {
namespace {

using namespace Core::Battle;
using namespace Core::Combat;
using namespace Core::Records;
using namespace Core::Combat::CombatTest;
using Platform::Vector2;
using Mode = DamageNumberSystem::DamageNumberDisplayMode;

BattleSession::UnitRoster Heroes() {
    auto nova = Hero("nova", 40.0f, 1.2f);
    EditCombat(*nova, [&](HeroCombat& edit) {
        edit.targets = 2;
        edit.secondary = 0.6f;
    });
    auto ember = Hero("ember", 30.0f, 1.0f);
    ember->Mechanic().Configure(Core::Units::UnitMechanicKind::Scorch, "s", "", 0.2f, 0.5f, 3.0f);
    auto frost = Hero("frost", 25.0f, 0.9f);
    return {nova, ember, frost};
}

EnemyPool Monsters() {
    return {Enemy("slime", EnemyKind::Normal, 1200.0f), Enemy("runner", EnemyKind::Fast, 900.0f),
            Enemy("brute", EnemyKind::Armored, 2600.0f)};
}

// Where the shell would put a monster on a straight lane down the battle area.
Vector2 LanePoint(float progress) { return {(progress - 1.0f) * 300.0f, 600.0f - progress * 600.0f}; }

struct Replay {
    std::vector<std::string> frames;
    std::map<std::string, int32_t> styles;
    int32_t events = 0;
    int32_t shown = 0;
    int32_t peak = 0;
    int32_t kills = 0;
};

// Plays one lane for `seconds` at 30 steps a second, summoning whenever gold allows, and pushes every new
// damage event of a step into a layer that steps with it; the numbers on screen are written down every
// tenth of a second.
Replay Play(int32_t seed, float seconds) {
    Replay out;
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    Platform::Canvas::Scene scene(engine);
    Platform::Canvas::Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    DamageNumberSystem& layer = DamageNumberSystem::GetOrCreate(&root);
    // The hit accents on an effects layer of their own, stepped by whole engine frames: its per-frame
    // accent limit counts engine frames.
    Platform::Engine effectsEngine;
    effectsEngine.SetScreenSize(1080, 1920);
    Platform::Canvas::Scene effectsScene(effectsEngine);
    Platform::Canvas::Node& battle = effectsScene.CreateRoot("Battle");
    battle.AddComponent<Platform::Canvas::Canvas>();
    Visuals::CombatParticleSystem& effects = Visuals::CombatParticleSystem::GetOrCreate(battle);
    // Stepped by hand: the engine frames only move its frame count, so no frame here paints a
    // silhouette sprite ahead of the warm-up test.
    effects.SetEnabled(false);
    Visuals::CombatVisualRandom::Seed(3);

    auto session = std::make_shared<BattleSession>(MakeRules({{"initialGold", 5000}, {"freeSummons", 15}}), Heroes(),
                                                   seed, nullptr, nullptr, nullptr, nullptr, 1);
    CombatRuntime lane(session, std::make_shared<const EnemyPool>(Monsters()), BattleModeId::Endless, seed, nullptr, -1,
                       nullptr, nullptr, nullptr, nullptr, SoloRules(BattleModeId::Endless, 0, 15.0f, 0.4f));
    std::vector<DamageAppliedEvent> fresh;
    int64_t seen = 0;
    const float step = 1.0f / 30.0f;
    for (int32_t frame = 0; frame * step < seconds && lane.Outcome() == BattleOutcome::Playing; ++frame) {
        int32_t slot = -1;
        session->TrySummon(0, slot);
        lane.Tick(step);
        fresh.clear();
        lane.DamageEvents().CopyAfter(seen, &fresh, 1024);
        for (const DamageAppliedEvent& e : fresh) {
            seen = e.Sequence;
            ++out.events;
            const DamageAppliedEvent stamped = e.WithLane("p1", -1);
            ++out.styles[layer.Catalog()->Resolve(stamped).StyleKey()];
            if (layer.Show(stamped, LanePoint(e.TargetProgress), Mode::Floating, false)) ++out.shown;
            Visuals::CombatSkillImpacts::PlayDamageAccent(effects, LanePoint(e.TargetProgress),
                                                          {1.0f, 0.55f, 0.2f, 1.0f}, e.Killed);
            if (e.Killed) ++out.kills;
        }
        layer.Advance(step);
        effectsEngine.Frame(step);
        effects.Advance(step);
        out.peak = std::max(out.peak, layer.ActiveCount());
        if (frame % 3 != 0) continue;
        std::ostringstream line;
        line.precision(6);
        line << "t=" << frame << " live=" << layer.ActiveCount() << " particles=" << effects.LiveParticles()
             << " rings=" << effects.LiveRings() << " accents=" << effects.Accents();
        for (const auto& v : layer.Views()) {
            if (!v.Active) continue;
            const Vector2 p = v.Rect->Transform().AnchoredPosition();
            line << " [" << v.Sequence << " '" << v.Label->GetText() << "' " << p.x << "," << p.y
                 << " a=" << v.Group->Alpha() << " s=" << v.Rect->Transform().LocalScale().x << "]";
        }
        out.frames.push_back(line.str());
    }
    return out;
}

TEST(DamageNumberRun, ARecordedLaneShowsTheSameNumbersAndAccentsTwice) {
    const Replay first = Play(11, 30.0f);
    const Replay second = Play(11, 30.0f);
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
    // Every event had an amount and found a view; the burning hero's ticks took the burn style.
    EXPECT_GT(first.events, 50);
    EXPECT_EQ(first.shown, first.events);
    EXPECT_GT(first.styles.at("damage.normal"), 0);
    EXPECT_GT(first.styles.at("damage.critical"), 0);
    EXPECT_GT(first.styles.at("damage.burn"), 0);
    // The board's fire keeps more than a dozen numbers up at its peak, well inside the pool.
    EXPECT_GT(first.peak, 11);
    EXPECT_LT(first.peak, DamageNumberSystem::DefaultPoolSize);
    // Kills happened, and the accents drew: some written frame shows accent rings or pieces.
    EXPECT_GT(first.kills, 0);
    EXPECT_TRUE(std::any_of(first.frames.begin(), first.frames.end(), [](const std::string& f) {
        return f.find(" rings=0 ") == std::string::npos || f.find(" particles=0 ") == std::string::npos;
    }));
    // Another seed is another run.
    EXPECT_NE(Play(12, 30.0f).frames, first.frames);
}

} // namespace
} // namespace Pelloran::Visuals
