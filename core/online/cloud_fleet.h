#pragma once

namespace Pelloran::Core::Online {

struct FleetDeck;
struct FleetOrder;

} // namespace Pelloran::Core::Online
