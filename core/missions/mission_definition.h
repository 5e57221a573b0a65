#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/game_event.h"
#include "platform/base/json_fwd.h"
#include "platform/base/time.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Missions {

// The numbers are what the authored catalogue stores: never renumber.
enum class MissionCategory : int32_t { NewPlayer = 0, Daily = 1 };
enum class TutorialLesson : int32_t { Trial = 0, Versus = 1 };
// How long one round of a mission lasts before its progress and claim start over.
enum class MissionPeriod : int32_t { Once = 0, Daily = 1, Weekly = 2 };

// "Trial" or "Versus".
std::string_view LessonName(TutorialLesson lesson);

// One authored mission; titles and descriptions are the Traditional Chinese source texts.
struct MissionDefinition {
    std::string MissionId;
    std::string Title;
    std::string Description;
    GameEventType ProgressEvent = GameEventType::TutorialCompleted;
    int32_t TargetCount = 1;
    std::string RewardTableId;
    int32_t SortOrder = 0;
    bool Enabled = true;
    MissionCategory Category = MissionCategory::NewPlayer;
    MissionPeriod Period = MissionPeriod::Once;

    // The progress that finishes the mission: never below 1.
    int32_t Target() const { return std::max(1, TargetCount); }
};

// A mission as the player stands with it in the current round.
struct MissionState {
    // Points into the catalogue of the service that answered; none for a mission it does not know.
    const MissionDefinition* Definition = nullptr;
    int32_t Progress = 0;
    bool Claimed = false;

    bool Claimable() const { return Definition != nullptr && !Claimed && Progress >= Definition->Target(); }
    // Finished this round, claimed or not.
    bool Complete() const { return Definition != nullptr && (Claimed || Progress >= Definition->Target()); }
};

// The counts of one category for the lobby's shortcuts.
struct MissionSummary {
    int32_t Total = 0;
    int32_t Incomplete = 0;
    int32_t Claimable = 0;
};

// The key of the round an instant falls in: "" for a mission done once, the day "yyyy-MM-dd" for a
// daily one and "week-" with the Monday's date for a weekly one. Days start at 00:00 UTC+8, the same
// calendar as the store's billing seasons.
struct MissionCalendar {
    static constexpr int32_t OffsetMinutes = 8 * 60;
    static std::string PeriodKey(MissionPeriod period, Platform::Time::TimePoint instant);
};

// The authored missions of the game: the new-player journey and the daily and weekly rounds.
class MissionCatalog {
public:
    static constexpr std::string_view AssetType = "MissionCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/Live/MissionCatalog_NewPlayer";

    const std::vector<MissionDefinition>& Missions() const { return missions_; }
    // The first mission of that id (exact); nullptr when none.
    const MissionDefinition* Find(std::string_view missionId) const;
    void Configure(std::vector<MissionDefinition> missions) { missions_ = std::move(missions); }

    // What is wrong with the catalogue, one line each; empty when it is sound. A reward table is
    // checked with tableExists.
    std::vector<std::string> Validate(const std::function<bool(std::string_view)>& tableExists) const;

    static std::shared_ptr<const MissionCatalog> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                           std::string_view path);

private:
    std::vector<MissionDefinition> missions_;
};

void FromJson(const Platform::Json::json& j, MissionDefinition& value);
Platform::Json::json ToJson(const MissionDefinition& value);

} // namespace Pelloran::Core::Missions
