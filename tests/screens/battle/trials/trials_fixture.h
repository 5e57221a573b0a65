/*
 * Builds landing contexts whose callbacks write into a TrialCalls record owned by the test, so a
 * test can act on the page and then read what was asked. The periodic context starts as a tower
 * context and overwrites what differs, so the enemies, rewards and recording callbacks are the
 * same in both. The record is captured by reference and must outlive the context and the page
 * built from it.
 */
#pragma once

// The trial landing's contexts as the shell fills them: the tower of 100 floors and the periodic trial
// of 6 stages over the built-in progression, a small enemy pool, and the calls the page made.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/rewards/reward_definition.h"
#include "screens/battle/trials/trial_landing_view.h"

namespace Pelloran::Screens::Battle::Testing {

inline std::shared_ptr<const Core::Battle::EnemyDefinition> Enemy(const char* id, const char* name,
                                                                  Core::Battle::EnemyKind kind) {
    auto d = std::make_shared<Core::Battle::EnemyDefinition>();
    d->Configure(id, name, kind, 100.0f, 0.62f, 0, 0, 10, Platform::Color::White());
    return d;
}

// What the page asked of the shell.
struct TrialCalls {
    // Stage numbers in the order they were started; modes holds true for a switch to the periodic
    // trial.
    std::vector<int32_t> started;
    std::vector<bool> modes;
    int backs = 0;
};

inline TrialLandingContext TowerContext(TrialCalls& calls, int32_t highest = 37) {
    // Static storage lets the Run lambda use the progression without capturing it, and keeps it
    // alive after this function returns.
    static const Core::Battle::SoloModeProgressionDefinition progression;
    TrialLandingContext c;
    c.Periodic = false;
    c.ClearedStages = highest - 1;
    c.StageCount = 100;
    c.HighestUnlockedStage = highest;
    c.Enemies = {Enemy("grunt", "星塵小兵", Core::Battle::EnemyKind::Normal),
                 Enemy("hound", "彗星獵犬", Core::Battle::EnemyKind::Fast),
                 Enemy("glass", "玻璃守衛", Core::Battle::EnemyKind::HitShieldElite),
                 Enemy("colossus", "花崗巨像", Core::Battle::EnemyKind::Boss)};
    c.Run = [](int32_t stage) { return progression.ResolveChallenge(stage); };
    c.Rewards = [](int32_t stage) -> std::optional<std::vector<Core::Rewards::RewardDefinition>> {
        // Stages divisible by ten have no reward list: stage 40 gives nullopt, while stage 37
        // gives 1237 gold and 20 diamonds.
        if (stage % 10 == 0) return std::nullopt;
        return std::vector<Core::Rewards::RewardDefinition>{{Core::Rewards::RewardType::Gold, 1200 + stage},
                                                            {Core::Rewards::RewardType::Diamond, 20}};
    };
    c.Back = [&calls] { ++calls.backs; };
    c.SelectMode = [&calls](bool periodic) { calls.modes.push_back(periodic); };
    c.Start = [&calls](int32_t stage) { calls.started.push_back(stage); };
    return c;
}

inline TrialLandingContext PeriodicContext(TrialCalls& calls) {
    static const Core::Battle::SoloModeProgressionDefinition progression;
    // The 3 makes stage 3 the highest unlocked, in step with the two cleared stages set below.
    TrialLandingContext c = TowerContext(calls, 3);
    c.Periodic = true;
    c.CycleId = "2027-01";
    c.Schedule = "本期至 01/31 結束";
    c.ClearedStages = 2;
    c.StageCount = 6;
    // Resolves for the same cycle as CycleId above; the two strings have to change together.
    c.Run = [](int32_t stage) { return progression.ResolvePeriodicTrial(stage, "2027-01"); };
    return c;
}

} // namespace Pelloran::Screens::Battle::Testing
