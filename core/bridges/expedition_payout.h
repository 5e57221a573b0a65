#pragma once

// The seals of a star expedition or a hero exhibition, paid into the player's star journal. They read a
// battle route, so they live beside the battle rules rather than in the profile.
#include <cstdint>

#include "core/profile/transaction_result.h"
#include "core/records/match_enums.h"

namespace Pelloran::Core::Battle {
class StarExpedition;
}
namespace Pelloran::Core::Records {
struct LaneSnapshot;
}
namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Core::Bridges {

// Pays an exhibition's medal and the fate stars `witnessed` (a bit per star) once each.
Profile::TransactionResult FinishExhibition(Profile::PlayerService& players, const Battle::StarExpedition* route,
                                            Records::MatchOutcome outcome, const Records::LaneSnapshot* lane,
                                            int32_t witnessed);
// Raises the day's best seal count of a star expedition.
Profile::TransactionResult CompleteExpedition(Profile::PlayerService& players, const Battle::StarExpedition* route,
                                              Records::MatchOutcome outcome, const Records::LaneSnapshot* lane);

} // namespace Pelloran::Core::Bridges
