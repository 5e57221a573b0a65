#pragma once

namespace Pelloran::Core::Online {

struct GuildSummary;
struct GuildAction;

} // namespace Pelloran::Core::Online
