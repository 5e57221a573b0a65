#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the overclock modules: the owned pages, the draws, equipping and the pending operations on the game server.
class ModuleController final {
public:
    explicit ModuleController(IAreaContext& context) : context_(context) {}
    ModuleController(const ModuleController&) = delete;
    ModuleController& operator=(const ModuleController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
