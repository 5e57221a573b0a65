/*
 * Plays whole combat lanes from a seed and checks how they end and whether they can be repeated.
 * Play builds a session and a lane, summons, merges and ticks in fixed steps, and stores a text
 * Capture of the lane at intervals and at the end. The tests then read the finished lane or
 * compare the captured frames of two runs. A comparison means something only if the seed, rules,
 * step and board actions are the same, so all of those are fixed by Play and its arguments.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "combat_runtime_test_access.h"
#include "combat_test_support.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// Everything of a lane a replay must reproduce, written as text so a mismatch shows where.
std::string Capture(const CombatRuntime& lane) {
    // The random state and the id counters are printed along with the visible fight because a lane
    // can drift before it looks different. One extra random draw shows in the next frame even if
    // no enemy has lost other health yet.
    std::ostringstream out;
    // Nine significant digits are enough to tell any two float values apart. With the stream's
    // default of six, 120.00001 and 120 would both print as 120 and a small drift would go
    // unnoticed.
    out.precision(9);
    out << "t=" << lane.ElapsedSeconds() << " tick=" << CombatRuntimeTestAccess::SimulationTick(lane)
        << " wave=" << lane.Wave() << " lives=" << lane.Lives() << " outcome=" << static_cast<int>(lane.Outcome())
        << " kills=" << lane.DefeatedEnemies() << " damage=" << lane.TotalDamage() << " random=" << lane.RandomState()
        << " spawn=" << CombatRuntimeTestAccess::SpawnAccumulator(lane)
        << " next=" << lane.NextLaneLocalEnemyRuntimeId()
        << " shots=" << CombatRuntimeTestAccess::NextProjectileRuntimeId(lane)
        << " events=" << CombatRuntimeTestAccess::NextDamageEventSequence(lane)
        << " gold=" << CombatRuntimeTestAccess::Battle(lane).Gold()
        << " line=" << CombatRuntimeTestAccess::LastEvent(lane) << "\n";
    for (const auto& e : lane.Enemies()) {
        out << " e" << e->RuntimeId << ":" << e->Definition->Id() << " hp=" << e->Hp << "/" << e->MaxHp
            << " at=" << e->Progress << " v=" << e->CurrentMoveSpeed << " s=" << e->ShieldHitsRemaining
            << " fx=" << e->StatusEffects.Active().size() << "\n";
    }
    // Shots still in flight are listed with target, attack and impact time, so a different aim
    // shows before the damage lands.
    for (const auto& p : CombatRuntimeTestAccess::Projectiles(lane)) {
        out << " p" << p.RuntimeId << "->" << p.TargetEnemyRuntimeId << " a=" << p.RuntimeAttack << " c=" << p.Critical
            << " impact=" << p.ImpactAt << "\n";
    }
    for (const auto& r : CombatRuntimeTestAccess::RecentProjectileResolutions(lane)) {
        out << " r" << r.ProjectileRuntimeId << ":" << static_cast<int>(r.Kind) << "@" << r.ResolvedAt;
    }
    // Only the latest 64 events are listed. If more fall between two frames, the older ones are
    // missing here, but the event counter and total damage in the first line still reflect them.
    std::vector<Records::DamageAppliedEvent> events;
    lane.DamageEvents().CopyLatest(&events, 64);
    for (const auto& e : events) {
        out << " d" << e.Sequence << ":" << e.AbilityId << ">" << e.TargetRuntimeId << "=" << e.AppliedAmount;
    }
    return out.str();
}

// Keeps the session and lane alive after Play returns, so that tests can query the end state.
// Members are destroyed in reverse order, so the lane goes before this handle on its session.
struct Played {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> lane;
    std::vector<std::string> frames;
};

// Nine entries with nine different kinds, so one run can meet the rules of several kinds instead
// of only plain enemies.
Battle::EnemyPool Monsters() {
    return {
        Enemy("slime", Battle::EnemyKind::Normal, 120.0f),         Enemy("runner", Battle::EnemyKind::Fast, 90.0f),
        Enemy("brute", Battle::EnemyKind::Armored, 260.0f),        Enemy("guard", Battle::EnemyKind::Shield, 150.0f),
        Enemy("elite", Battle::EnemyKind::Elite, 300.0f),          Enemy("rift", Battle::EnemyKind::SplitElite, 340.0f),
        Enemy("glass", Battle::EnemyKind::HitShieldElite, 300.0f), Enemy("spark", Battle::EnemyKind::Lightning, 110.0f),
        Enemy("warden", Battle::EnemyKind::Boss, 400.0f)};
}

// Four heroes that each attack differently: nova has two targets, ember has a mechanic, frost
// slows, and far sets byDistance. Replays therefore cover more than the basic shot.
Battle::BattleSession::UnitRoster Heroes() {
    auto nova = Hero("nova", 40.0f, 1.2f);
    EditCombat(*nova, [&](HeroCombat& edit) {
        edit.targets = 2;
        edit.secondary = 0.6f;
    });
    auto ember = Hero("ember", 30.0f, 1.0f);
    ember->Mechanic().Configure(Units::UnitMechanicKind::Scorch, "s", "", 0.2f, 0.5f, 3.0f);
    auto frost = Hero("frost", 25.0f, 0.9f);
    EditCombat(*frost, [&](HeroCombat& edit) {
        edit.slow = 0.6f;
        edit.slowSeconds = 1.5f;
    });
    auto far = Hero("far", 35.0f, 1.0f);
    EditCombat(*far, [&](HeroCombat& edit) { edit.byDistance = true; });
    return {nova, ember, frost, far};
}

// Plays one lane from its seed: a summon whenever gold allows and a merge of the first mergeable pair
// every two seconds, in fixed steps, until the lane ends or `limit` seconds pass.
Played Play(Battle::BattleModeId mode, int32_t seed, float limit, bool subscribe,
            std::optional<Battle::SoloModeRunRules> rules) {
    Played run;
    auto rulesAsset = MakeRules();
    // The session and the lane get the same seed, so a single number fixes both the summons and
    // the fight.
    run.session = std::make_shared<Battle::BattleSession>(rulesAsset, Heroes(), seed, nullptr, nullptr, nullptr,
                                                          nullptr, mode == Battle::BattleModeId::Challenge ? 2 : 1);
    // The null path and the slot index of -1 make this a solo lane; a versus lane passes a path
    // and slot 0 or 1.
    run.lane = std::make_unique<CombatRuntime>(run.session, std::make_shared<const Battle::EnemyPool>(Monsters()), mode,
                                               seed, nullptr, -1, nullptr, nullptr, nullptr, nullptr, rules);
    // The callbacks capture heard by reference, so these handles stay local and are not put into
    // the returned Played.
    std::vector<Platform::Subscription> subscriptions;
    int64_t heard = 0;
    if (subscribe) {
        subscriptions.push_back(CombatRuntimeTestAccess::DamageApplied(*run.lane).Subscribe(
            [&](const Records::DamageAppliedEvent&) { ++heard; }));
        subscriptions.push_back(run.lane->HitResolved.Subscribe([&](const Records::HitResolvedEvent&) { ++heard; }));
        subscriptions.push_back(
            run.lane->ProjectileLaunched.Subscribe([&](const Battle::ProjectileRuntime&) { ++heard; }));
        subscriptions.push_back(
            run.lane->HeroImpact.Subscribe([&](const CombatRuntime::UnitDefinitionPtr&, int32_t, float) { ++heard; }));
        subscriptions.push_back(
            run.lane->HeroBoardAccent.Subscribe([&](const CombatRuntime::UnitDefinitionPtr&, int32_t) { ++heard; }));
        subscriptions.push_back(
            run.lane->SkillImpact.Subscribe([&](Units::UnitMechanicKind, int32_t, int32_t, float) { ++heard; }));
    }
    const float step = 1.0f / 30.0f;
    int32_t frame = 0;
    // The time limit stops a lane that never reaches an outcome from looping forever.
    while (run.lane->Outcome() == BattleOutcome::Playing && run.lane->ElapsedSeconds() < limit) {
        int32_t slot = -1;
        // At most one summon per board and frame. The result and slot are not read, since a
        // refused summon is simply tried again on the next frame.
        for (int32_t board = 0; board < run.session->BoardCount(); ++board) run.session->TrySummon(board, slot);
        // 60 frames of 1/30 s are two seconds, and frame 0 counts too.
        if (frame % 60 == 0) {
            const auto& units = run.session->Board();
            bool merged = false;
            // Each pair is tried once, with a below b. The merged flag ends both loops after the
            // first success, because units refers to the session's own board and the indices may
            // no longer fit after a merge.
            for (size_t a = 0; a < units.size() && !merged; ++a) {
                for (size_t b = a + 1; b < units.size() && !merged; ++b) {
                    merged = run.session->TryMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) ==
                             Battle::MergeFailure::None;
                }
            }
        }
        run.lane->Tick(step);
        // Taken after the tick, every 150 frames or 5 s, so the first frame shows the lane after
        // one step, not as constructed.
        if (frame % 150 == 0) run.frames.push_back(Capture(*run.lane));
        ++frame;
    }
    // The end state is added even when the loop has just captured it, so frames is never empty.
    run.frames.push_back(Capture(*run.lane));
    if (subscribe) {
        // Without this, a run whose handlers were never called would make the listening test pass
        // while proving nothing.
        EXPECT_GT(heard, 0);
    }
    return run;
}

// Six waves of 20 s give 120 s of waves, with a spawn interval of 1.5 s.
Battle::SoloModeRunRules ShortChallenge() { return SoloRules(Battle::BattleModeId::Challenge, 6, 20.0f, 1.5f); }

TEST(CombatRuntimeRun, AChallengeLaneRunsToItsOutcome) {
    const Played run = Play(Battle::BattleModeId::Challenge, 2024, 400.0f, false, ShortChallenge());
    // Six 20 s waves: the board holds, the last wave boss falls and the lane is won with every life.
    EXPECT_EQ(run.lane->Outcome(), BattleOutcome::Won);
    EXPECT_TRUE(CombatRuntimeTestAccess::ChallengeSpawnWindowClosed(*run.lane));
    EXPECT_EQ(run.lane->Wave(), 6);
    EXPECT_EQ(run.lane->Lives(), 5);
    EXPECT_EQ(run.lane->AliveCount(), 0);
    // The lane cannot be won before its six waves have passed, 6 * 20 = 120 s, and the remaining
    // enemies must fall within ten more seconds.
    EXPECT_GT(run.lane->ElapsedSeconds(), 120.0f);
    EXPECT_LT(run.lane->ElapsedSeconds(), 130.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*run.lane), "Boss 已擊敗");
}

TEST(CombatRuntimeRun, AnEndlessLaneRunsToItsOutcome) {
    // At 0.4 s per spawn, a 15 s wave brings about 37 enemies, more than the limit of 25.
    const Battle::SoloModeRunRules rules = SoloRules(Battle::BattleModeId::Endless, 0, 15.0f, 0.4f, true, 25, true);
    const Played run = Play(Battle::BattleModeId::Endless, 77, 2000.0f, false, rules);
    // A spawn every 0.4 s outpaces the board: the population limit of 25 ends the run.
    EXPECT_EQ(run.lane->Outcome(), BattleOutcome::Lost);
    // Lost alone would not tell this ending from others, such as a surrender, so the cause is
    // checked too.
    EXPECT_TRUE(run.lane->PopulationLimitExceeded());
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*run.lane), "場上怪物超過 25 隻，無盡挑戰結束");
    EXPECT_GT(run.lane->DefeatedEnemies(), 0);
}

TEST(CombatRuntimeRun, TheSameSeedAndStepsReplayTheSameLane) {
    const Played first = Play(Battle::BattleModeId::Challenge, 31, 400.0f, false, ShortChallenge());
    const Played second = Play(Battle::BattleModeId::Challenge, 31, 400.0f, false, ShortChallenge());
    // Sizes are compared first because the loop below indexes both lists. Frame 3, for example, is
    // captured after tick 451, just past 15 s.
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
    // A neighbouring seed must give other frames, or equal frames above would say nothing about
    // the seed.
    const Played other = Play(Battle::BattleModeId::Challenge, 32, 400.0f, false, ShortChallenge());
    EXPECT_NE(first.frames, other.frames);
}

// The two runs differ only in the subscribe flag, so a difference would mean that raising events
// to listeners feeds back into the simulation.
TEST(CombatRuntimeRun, ListeningToThePresentationEventsChangesNothing) {
    const Played quiet = Play(Battle::BattleModeId::Challenge, 5, 400.0f, false, ShortChallenge());
    const Played heard = Play(Battle::BattleModeId::Challenge, 5, 400.0f, true, ShortChallenge());
    EXPECT_EQ(quiet.frames, heard.frames);
}

} // namespace
} // namespace Pelloran::Core::Combat
