/*
 * Builds a self-contained world of missions, rewards and one player for the tests of the missions
 * screen. Two small catalogues feed a reward service and a mission service that share one player's
 * profile and a fixed clock. Tests either take those defaults or pass catalogues of their own,
 * write mission progress with Set(), and then build a screen over the two services. Set() goes
 * straight to the profile and sends no game events, so states that are hard to reach by play take
 * one call.
 */
#pragma once

// A missions screen over a real mission service: a small catalogue, reward tables of 0 to 3 rewards,
// and progress written straight into the profile so each card can be put in any state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/time.h"
#include "tests/core/profile/profile_test_support.h"

namespace Pelloran::Screens::Onboarding::Testing {

using Core::Missions::GameEventType;
using Core::Missions::MissionCategory;
using Core::Missions::MissionDefinition;
using Core::Missions::MissionPeriod;

// The title is made from the target alone, so it speaks of battles whatever event the mission
// counts. The period follows the category: Daily repeats daily and everything else is Once, so a
// weekly mission cannot be made here.
inline MissionDefinition Mission(std::string id, GameEventType event, int32_t target, std::string table,
                                 MissionCategory category = MissionCategory::NewPlayer, int32_t sort = 0) {
    MissionDefinition m;
    m.MissionId = id;
    m.Title = "完成 " + std::to_string(target) + " 場戰鬥";
    m.Description = "任何模式皆可，戰鬥至少 5 秒並擊倒敵人才算完成。";
    m.ProgressEvent = event;
    m.TargetCount = target;
    m.RewardTableId = std::move(table);
    m.SortOrder = sort;
    m.Category = category;
    m.Period = category == MissionCategory::Daily ? MissionPeriod::Daily : MissionPeriod::Once;
    return m;
}

inline std::shared_ptr<const Core::Missions::MissionCatalog> SmallCatalog() {
    auto catalog = std::make_shared<Core::Missions::MissionCatalog>();
    // "unpaid" names a table that SmallRewards() does not have, and "empty-table" names one whose
    // only reward is 0 gold. Both can reach their target and still have nothing to hand out.
    catalog->Configure({
        Mission("tutorial", GameEventType::TutorialCompleted, 1, "two", MissionCategory::NewPlayer, 10),
        Mission("summon", GameEventType::UnitSummoned, 10, "three", MissionCategory::NewPlayer, 20),
        Mission("merge", GameEventType::UnitMerged, 5, "one", MissionCategory::NewPlayer, 30),
        Mission("unpaid", GameEventType::TeamChanged, 1, "no-such-table", MissionCategory::NewPlayer, 40),
        Mission("empty-table", GameEventType::UnitUpgraded, 1, "zero", MissionCategory::NewPlayer, 50),
        Mission("daily-battles", GameEventType::BattleCompleted, 3, "one", MissionCategory::Daily, 10),
    });
    return catalog;
}

inline std::shared_ptr<const Core::Rewards::RewardCatalog> SmallRewards() {
    using Core::Rewards::RewardType;
    auto catalog = std::make_shared<Core::Rewards::RewardCatalog>();
    // One, two and three rewards cover a single column, a full row of two columns and a second row
    // on the card.
    catalog->Configure({
        {"one", {{RewardType::Gold, 2000}}},
        {"two", {{RewardType::Gold, 3000}, {RewardType::GachaTicket, 2}}},
        {"three", {{RewardType::Gold, 1500}, {RewardType::Diamond, 20}, {RewardType::GachaTicket, 1}}},
        // A table whose only line gives nothing shows as no rewards.
        {"zero", {{RewardType::Gold, 0}}},
    });
    return catalog;
}

struct MissionWorld {
    // The reward service points at players, and the mission service points at players and rewards
    // and reads now through this. A copied or moved world would still refer to the old one, so
    // keep it in place, for example behind a unique_ptr.
    explicit MissionWorld(std::shared_ptr<const Core::Missions::MissionCatalog> catalog = SmallCatalog(),
                          std::shared_ptr<const Core::Rewards::RewardCatalog> tables = SmallRewards())
        : rewards(&players, std::move(tables)),
          missions(&players, std::move(catalog), &rewards, nullptr, [this] { return now; }) {}

    // Puts a mission of the current round at that progress.
    void Set(std::string_view id, int32_t progress, bool claimed = false, bool trial = false, bool versus = false) {
        const MissionDefinition* mission = nullptr;
        for (const MissionDefinition& m : missions.Definitions())
            if (m.MissionId == id) mission = &m;
        // Ends Set() but not the calling test; the id in the message tells which mission the
        // catalogue lacks.
        ASSERT_NE(mission, nullptr) << id;
        Core::Profile::MissionProgressEntry& entry = players.Profile().MissionFor(id);
        // The key is made from the same now that the service reads, so the entry belongs to the
        // current round and not to a past one.
        entry.PeriodKey = Core::Missions::MissionCalendar::PeriodKey(mission->Period, now);
        // Written as given, with no cap at the target, so a test can store 12 for a target of 10.
        entry.Progress = progress;
        entry.Claimed = claimed;
        entry.TrialTutorialCompleted = trial;
        entry.VersusTutorialCompleted = versus;
    }

    // The order of these members matters: they are constructed from top to bottom, and players
    // takes the repository, rewards takes players, and missions takes both services.
    std::shared_ptr<Core::Profile::MemoryPlayerRepository> repository =
        std::make_shared<Core::Profile::MemoryPlayerRepository>();
    Core::Profile::PlayerService players{repository, Tests::MakeUnits({"flare", "volt"}), "p1"};
    // A fixed moment keeps the period keys the same on whatever day the tests run.
    Platform::Time::TimePoint now = Platform::Time::ParseRoundTrip("2026-12-31T04:00:00Z").value();
    Core::Rewards::RewardService rewards;
    Core::Missions::MissionService missions;
};

} // namespace Pelloran::Screens::Onboarding::Testing
