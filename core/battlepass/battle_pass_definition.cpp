/*
 * Answers tier and season questions for a battle pass, checks its authored data and builds it from
 * JSON. The monthly flag decides whether the authored season id and window are used or ignored,
 * both in the queries and in the checks. Loading does not run the checks, so a caller that needs a
 * sound definition has to call Validate itself.
 */
#include "core/battlepass/battle_pass_definition.h"

#include <set>

#include "core/store/billing_identity.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::BattlePass {

namespace Text = Platform::Text;
namespace Time = Platform::Time;

const BattlePassTierDefinition* BattlePassDefinition::Tier(int32_t level) const {
    for (const BattlePassTierDefinition& tier : Tiers)
        if (tier.Level == level) return &tier;
    return nullptr;
}

bool BattlePassDefinition::IsActiveAt(Time::TimePoint instant) const {
    if (Monthly) return true;
    const std::optional<Time::TimePoint> start = Time::ParseRoundTrip(StartsAtUtc);
    const std::optional<Time::TimePoint> end = Time::ParseRoundTrip(EndsAtUtc);
    // The end is exclusive: at exactly EndsAtUtc the season is over, so a season starting at that
    // instant does not overlap it.
    return start && end && *start <= instant && instant < *end;
}

std::string BattlePassDefinition::SeasonIdAt(Time::TimePoint instant) const {
    return Monthly ? Store::BillingIdentity::SeasonId(instant) : SeasonId;
}

std::vector<std::string>
BattlePassDefinition::Validate(const std::function<bool(std::string_view)>& tableExists) const {
    std::vector<std::string> problems;
    // Without a tableExists callback, every named table is reported as nonexistent.
    const auto table = [&](const std::string& id, const std::string& where) {
        if (Text::IsBlank(id))
            problems.push_back(where + "no reward table");
        else if (!tableExists || !tableExists(id))
            problems.push_back(where + "the reward table \"" + id + "\" does not exist");
    };
    if (!Monthly) {
        if (Text::IsBlank(SeasonId)) problems.push_back("a season that is not monthly needs a season id");
        const auto start = Time::ParseRoundTrip(StartsAtUtc);
        const auto end = Time::ParseRoundTrip(EndsAtUtc);
        if (!start || !end)
            problems.push_back("the season window does not parse");
        else if (!(*start < *end))
            problems.push_back("the season ends before it starts");
    }
    // Stops here because the tier checks and the gap loop below depend on this limit; a huge value
    // would add a line for nearly every level. Problems found so far are still returned.
    if (MaxLevel < 1 || MaxLevel > MaxSupportedLevel) {
        problems.push_back("the maximum level is outside 1.." + std::to_string(MaxSupportedLevel));
        return problems;
    }
    std::set<int32_t> levels;
    for (const BattlePassTierDefinition& tier : Tiers) {
        const std::string where = "tier " + std::to_string(tier.Level) + ": ";
        if (tier.Level < 1 || tier.Level > MaxLevel)
            problems.push_back(where + "outside 1.." + std::to_string(MaxLevel));
        // Tier() returns the first match, so a second tier of the same level could never be looked
        // up. With a maximum of 3 and tiers 1, 3, 3, this reports level 3 and the gap loop reports
        // level 2.
        if (!levels.insert(tier.Level).second) problems.push_back(where + "the level is used twice");
        table(tier.FreeRewardTableId, where + "free track: ");
        table(tier.PremiumRewardTableId, where + "collector track: ");
    }
    for (int32_t level = 1; level <= MaxLevel; ++level)
        if (!levels.contains(level)) problems.push_back("no tier for level " + std::to_string(level));
    return problems;
}

std::shared_ptr<const BattlePassDefinition>
BattlePassDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    auto definition = std::make_shared<BattlePassDefinition>();
    FromJson(j, *definition);
    return definition;
}

PELLORAN_JSON_RECORD(BattlePassTierDefinition, Level, FreeRewardTableId, PremiumRewardTableId)
PELLORAN_JSON_RECORD(BattlePassDefinition, SeasonId, Title, Monthly, StartsAtUtc, EndsAtUtc, MaxLevel, Tiers)

} // namespace Pelloran::Core::BattlePass
