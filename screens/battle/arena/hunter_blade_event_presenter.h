#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/match_event.h"
#include "core/units/hunter_x_definition.h"

namespace Pelloran::Screens::Battle {

// Turns the hunter's match events into exactly-once calls: the heavy-blade cast, the thrown dark blade
// and the execution of a marked hero. Casts and throws are ordered and de-duplicated by the hunter-effect
// sequence; executions by their place and tick, since a re-sent frame may carry them again.
class HunterBladeEventPresenter {
public:
    static constexpr std::string_view ActiveEventId = Core::Units::HunterXDefinition::ActiveEventId;
    static constexpr std::string_view ThrowEventId = Core::Units::HunterXDefinition::DarkBladeEventId;
    static constexpr std::string_view ImpactEventId = Core::Units::HunterXDefinition::DarkBladeImpactEventId;

    // Told whether the opponent cast, so the opponent's blade plays its own variant.
    using ActiveHandler = std::function<void(bool opponentCast)>;
    using EventHandler = std::function<void(const Core::Records::MatchEvent&)>;

    // Throw and impact handlers may be empty (the solo and co-op screens show only the cast).
    HunterBladeEventPresenter(std::string localPlayerId, ActiveHandler playActive, EventHandler playThrow = nullptr,
                              EventHandler playImpact = nullptr);

    // Remembers what already happened without playing it, so a late join or a restore replays nothing.
    void Prime(const std::vector<Core::Records::MatchEvent>& events);
    void Present(const std::vector<Core::Records::MatchEvent>& events);

    int64_t Sequence() const { return sequence; }
    const std::string& LocalPlayerId() const { return localPlayerId; }

private:
    void ObserveImpact(const Core::Records::MatchEvent& value, bool animate);

    std::string localPlayerId;
    ActiveHandler playActive;
    EventHandler playThrow;
    EventHandler playImpact;
    std::vector<const Core::Records::MatchEvent*> pending;
    int64_t sequence = 0;
    std::map<std::pair<std::string, int32_t>, int64_t> lastImpactTicks;
};

} // namespace Pelloran::Screens::Battle
