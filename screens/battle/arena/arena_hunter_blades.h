#pragma once

#include <memory>
#include <vector>

#include "core/records/match_event.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"

namespace Pelloran::Screens::Battle {

class IArenaEffectPlayer;
class IArenaLaneProbe;
class PvpArenaScene;

// The arena's side of the hunter's blades: the event presenter wired to the two lanes, placing each
// thrown knife and each execution on the boards before the blades play it.
class ArenaHunterBlades {
public:
    ArenaHunterBlades(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects);

    // Makes the presenter for the scene's local player and remembers the events already there.
    void Prime(const std::vector<Core::Records::MatchEvent>& events);
    // Plays what is new; primes first when Prime was never called.
    void Present(const std::vector<Core::Records::MatchEvent>& events);

    // Drawn only while the frame on screen still holds the mark and both slots are on the boards.
    void PlayHunterBladeThrow(const Core::Records::MatchEvent& value);
    void PlayHunterBladeImpact(const Core::Records::MatchEvent& value);

    // Drops the presenter (the effects object is released by its owner).
    void Release() { hunterBladeEvents.reset(); }

    std::unique_ptr<HunterBladeEventPresenter> hunterBladeEvents;

private:
    PvpArenaScene& scene_;
    IArenaLaneProbe& lanes_;
    IArenaEffectPlayer& effects_;
};

} // namespace Pelloran::Screens::Battle
