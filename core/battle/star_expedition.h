#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/solo_mode_run_rules.h"
#include "core/records/match_enums.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Records {
struct LaneSnapshot;
}

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// A short solo battle with a loaned team of five: the daily route of the UTC weekday, or a
// showcase built around one hero.
class StarExpedition {
public:
    static constexpr int32_t LoanLevel = 3;
    static constexpr int32_t Waves = 2;

    static StarExpedition Today(Platform::Time::TimePoint clock);
    // The unit must have an id and exactly five constellation nodes (ArgumentError naming "unit").
    static StarExpedition Showcase(Platform::Time::TimePoint clock, const Units::UnitDefinition* unit, bool awakened);

    const std::string& Date() const { return date_; }
    const std::string& Title() const { return title_; }
    const std::string& Tip() const { return tip_; }
    const std::vector<std::string>& Heroes() const { return heroes_; }
    int32_t Seed() const { return seed_; }
    int32_t Index() const { return index_; }
    const SoloModeRunRules& Rules() const { return rules_; }

    const std::string& FeaturedHero() const { return featuredHero_; }
    void SetFeaturedHero(std::string value) { featuredHero_ = std::move(value); }
    int32_t FeaturedRank() const { return featuredRank_; }
    void SetFeaturedRank(int32_t value) { featuredRank_ = value; }

    bool Exhibition() const { return !featuredHero_.empty(); }
    int32_t StartingStars() const;
    // The featured hero is one shown merging with a copy of itself.
    bool MatchingPair() const;
    int32_t LoanRank(std::string_view id) const { return Exhibition() && id == featuredHero_ ? featuredRank_ : 0; }
    std::string Objective() const;

    bool MeetsGoal(const Records::LaneSnapshot* lane) const;
    int32_t Seals(Records::MatchOutcome outcome, const Records::LaneSnapshot* lane) const;

private:
    StarExpedition(Platform::Time::Date date, int32_t index, std::string title, std::string tip, int32_t floor,
                   float seconds, float interval, float hp, float growth, std::vector<std::string> roster);

    std::string date_;
    std::string title_;
    std::string tip_;
    std::vector<std::string> heroes_;
    int32_t seed_ = 0;
    int32_t index_ = 0;
    SoloModeRunRules rules_;
    std::string featuredHero_;
    int32_t featuredRank_ = 0;
};

} // namespace Pelloran::Core::Battle
