#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Pelloran::Screens::Battle {

class BattleRoadController;
class IBattleRoadHost;

// One route of the capture mode: what it opens, an optional script stepped once per frame on unscaled
// time until it answers false, and the delay before the screenshot once the script is done.
struct BattleCaptureRoute {
    std::string Name;
    float CaptureDelaySeconds = 0.9f;
    std::function<void()> Open;
    // None: the capture starts at once after Open.
    std::function<bool(float unscaledDeltaSeconds)> Script;
};

// The battle road's routes ("trial-battle", "coop-battle", "overclock-opening", "pvp-monsters", "pvp-boss-draw",
// "pvp-boss-arrival", "trial-victory", "trial-defeat", "trial-entry", "trial-exit") for the shell's route table. The
// shell runs them on its throw-away preview profile; road and host must outlive the routes.
std::vector<BattleCaptureRoute> BattleCaptureRoutes(BattleRoadController& road, IBattleRoadHost& host);

} // namespace Pelloran::Screens::Battle
