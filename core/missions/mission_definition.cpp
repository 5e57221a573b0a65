/*
 * Loads the authored missions from JSON, finds them by id, checks them for mistakes and names the
 * round an instant falls in. FromAsset fills the list without checking it; Validate is a separate
 * pass that reports its findings as text. PeriodKey keeps no state: the mission service stores its
 * result beside the player's progress and compares it later, so a changed key format would make
 * stored daily and weekly progress look like an earlier round's.
 */
#include "core/missions/mission_definition.h"

#include <set>

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Missions {

namespace Text = Platform::Text;
namespace Time = Platform::Time;

std::string_view LessonName(TutorialLesson lesson) {
    return lesson == TutorialLesson::Versus ? std::string_view("Versus") : std::string_view("Trial");
}

std::string MissionCalendar::PeriodKey(MissionPeriod period, Time::TimePoint instant) {
    if (period == MissionPeriod::Once) return {};
    // The offset is applied before the date is taken: 17:00 UTC is already 01:00 of the next day
    // and gets that day's key.
    const Time::Date day = Time::DateAtOffset(instant, OffsetMinutes);
    if (period == MissionPeriod::Daily) return Time::FormatDate(day);
    // Stepping back by the weekday gives all days of one week the same key.
    return "week-" + Time::FormatDate(Time::AddDays(day, -Time::Weekday(day)));
}

const MissionDefinition* MissionCatalog::Find(std::string_view missionId) const {
    for (const MissionDefinition& mission : missions_)
        if (mission.MissionId == missionId) return &mission;
    return nullptr;
}

std::vector<std::string> MissionCatalog::Validate(const std::function<bool(std::string_view)>& tableExists) const {
    std::vector<std::string> problems;
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < missions_.size(); ++i) {
        const MissionDefinition& m = missions_[i];
        const std::string where = "mission " + std::to_string(i) + " \"" + m.MissionId + "\": ";
        // A blank id is reported but not put in the set, so a second blank one is not also called
        // a duplicate.
        if (Text::IsBlank(m.MissionId))
            problems.push_back(where + "no id");
        else if (!ids.insert(m.MissionId).second)
            problems.push_back(where + "the id is used twice");
        if (Text::IsBlank(m.Title)) problems.push_back(where + "no title");
        if (m.TargetCount < 1) problems.push_back(where + "the target is below 1");
        const auto event = static_cast<int32_t>(m.ProgressEvent);
        // An enum filled from a number can hold a value without an enumerator, so the range is
        // tested on the integer. The bound names an enumerator and must move if a later one is
        // added.
        if (event < 0 || event > static_cast<int32_t>(GameEventType::VersusVictory))
            problems.push_back(where + "unknown progress event " + std::to_string(event));
        const auto category = static_cast<int32_t>(m.Category);
        if (category < 0 || category > static_cast<int32_t>(MissionCategory::Daily))
            problems.push_back(where + "unknown category " + std::to_string(category));
        const auto period = static_cast<int32_t>(m.Period);
        if (period < 0 || period > static_cast<int32_t>(MissionPeriod::Weekly))
            problems.push_back(where + "unknown period " + std::to_string(period));
        // An empty tableExists counts as a missing table, since calling an empty std::function
        // would throw.
        if (Text::IsBlank(m.RewardTableId))
            problems.push_back(where + "no reward table");
        else if (!tableExists || !tableExists(m.RewardTableId))
            problems.push_back(where + "the reward table \"" + m.RewardTableId + "\" does not exist");
    }
    return problems;
}

std::shared_ptr<const MissionCatalog> MissionCatalog::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&,
                                                                std::string_view) {
    auto catalog = std::make_shared<MissionCatalog>();
    Platform::Json::Read(j, "missions", catalog->missions_);
    return catalog;
}

PELLORAN_JSON_RECORD(MissionDefinition, MissionId, Title, Description, ProgressEvent, TargetCount, RewardTableId,
                     SortOrder, Enabled, Category, Period)

} // namespace Pelloran::Core::Missions
