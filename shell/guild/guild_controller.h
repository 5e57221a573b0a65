#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the guild panel, the cloud fleet, spectating, films and the match history.
class GuildController final {
public:
    explicit GuildController(IAreaContext& context) : context_(context) {}
    GuildController(const GuildController&) = delete;
    GuildController& operator=(const GuildController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
