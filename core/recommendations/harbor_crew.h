#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/match_mode.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Recommendations {

// What a hero does for a crew; a hero's duties are a bit set of (1 << duty).
enum class Duty : int32_t {
    Strike = 0,
    Sweep = 1,
    Hold = 2,
    Boss = 3,
    Volley = 4,
    Break = 5,
    Aid = 6,
    Grow = 7,
    Charge = 8,
};

// A suggested crew: one hero and the duty it fills per role slot, or nothing when too few heroes
// were eligible.
class CrewPlan {
public:
    CrewPlan(Records::MatchMode mode, std::vector<std::string> heroes, std::vector<Duty> jobs, int32_t available)
        : mode_(mode), heroes_(std::move(heroes)), jobs_(std::move(jobs)), available_(available) {}

    Records::MatchMode Mode() const { return mode_; }
    const std::vector<std::string>& Heroes() const { return heroes_; }
    const std::vector<Duty>& Jobs() const { return jobs_; }
    // The number of eligible heroes.
    int32_t Available() const { return available_; }
    bool Complete() const { return heroes_.size() == 5; }

private:
    Records::MatchMode mode_;
    std::vector<std::string> heroes_;
    std::vector<Duty> jobs_;
    int32_t available_ = 0;
};

// The crew chart: classifies heroes into duties and picks the best five for a mode's role slots.
struct HarborCrew {
    using Roster = std::vector<std::shared_ptr<const Units::UnitDefinition>>;

    static constexpr int32_t Size = 5;
    static constexpr int32_t States = 32;

    static constexpr std::array<Duty, 5> Solo = {Duty::Sweep, Duty::Hold, Duty::Boss, Duty::Strike, Duty::Grow};
    static constexpr std::array<Duty, 5> Online = {Duty::Volley, Duty::Sweep, Duty::Break, Duty::Hold, Duty::Strike};
    static constexpr std::array<Duty, 5> Pair = {Duty::Strike, Duty::Hold, Duty::Aid, Duty::Break, Duty::Sweep};
    static constexpr std::array<Duty, 9> Priority = {Duty::Charge, Duty::Break, Duty::Hold,   Duty::Boss,  Duty::Aid,
                                                     Duty::Sweep,  Duty::Grow,  Duty::Volley, Duty::Strike};

    // The five slot duties of a mode.
    static const std::array<Duty, 5>& Roles(Records::MatchMode mode);
    static int32_t Duties(const Units::UnitDefinition* hero);
    static int32_t Bit(Duty duty) { return 1 << static_cast<int32_t>(duty); }
    static bool Has(const Units::UnitDefinition* hero, Duty duty) {
        return hero != nullptr && (Duties(hero) & Bit(duty)) != 0;
    }
    // The first duty of Priority in the mask, else Strike.
    static Duty Natural(int32_t mask);
    // The first slot duty of the plan's mode that no hero of the plan fills.
    static std::optional<Duty> Missing(const CrewPlan& plan);

    // The best crew of the owner's unlocked heroes, leaving out those in avoid. The owner may be none.
    static CrewPlan Suggest(const Profile::PlayerProfile* owner, const Roster& catalog, Records::MatchMode mode,
                            const std::vector<std::string>& avoid = {});
};

} // namespace Pelloran::Core::Recommendations
