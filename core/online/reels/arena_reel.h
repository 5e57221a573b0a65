#pragma once

namespace Pelloran::Core::Online {

// The film of a finished match and the live broadcast of a running one.
struct ArenaReel;
struct SkyBroadcast;

} // namespace Pelloran::Core::Online
