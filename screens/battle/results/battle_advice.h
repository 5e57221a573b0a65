#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/records/match_mode.h"

namespace Pelloran::Core::Profile {
struct FieldReport;
}
namespace Pelloran::Core::Records {
struct LaneSnapshot;
}

namespace Pelloran::Screens::Battle {

// What a piece of advice is about.
enum class AdvicePoint : int32_t {
    Link = 0,
    EmptyBoard = 1,
    SpareSummon = 2,
    Core = 3,
    Boss = 4,
    Help = 5,
    Relay = 6,
    Tactic = 7,
    Waves = 8,
    FirstRaise = 9,
    Fuse = 10,
    Carry = 11,
    LineUp = 12,
};

// The follow-up the advice sheet offers.
enum class AdviceAction : int32_t {
    Close = 0,
    Lesson = 1,
    Crew = 2,
    Hero = 3,
    Relay = 4,
    Tactics = 5,
};

// One piece of advice after a lost battle. Its texts are already in the interface language.
class BattleAdvice {
public:
    BattleAdvice(const Core::Profile::FieldReport& report, AdvicePoint point, AdviceAction action, int32_t mark,
                 std::string heading, std::string fact, std::string tip, std::string hero);

    // The first rule that fits the lost match, or none. `lane` is the player's lane of the final
    // snapshot (may be null); `fixedTeam` means the line-up cannot change before the next try.
    static std::unique_ptr<BattleAdvice> From(const Core::Profile::FieldReport* report,
                                              const Core::Records::LaneSnapshot* lane, bool tactics, bool fixedTeam);

    Core::Records::MatchMode Mode() const { return mode_; }
    AdvicePoint Point() const { return point_; }
    AdviceAction Target() const { return target_; }
    // The hero id the advice is about; empty for none.
    const std::string& Hero() const { return hero_; }
    const std::string& Heading() const { return heading_; }
    const std::string& Fact() const { return fact_; }
    const std::string& Tip() const { return tip_; }
    // The drawn emblem the sheet shows when it shows no hero portrait.
    int32_t Mark() const { return mark_; }

    int32_t Wave = 1;
    int32_t Seconds = 0;

private:
    Core::Records::MatchMode mode_;
    AdvicePoint point_;
    AdviceAction target_;
    std::string hero_;
    std::string heading_;
    std::string fact_;
    std::string tip_;
    int32_t mark_;
};

} // namespace Pelloran::Screens::Battle
