#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the battle pass with its collector track and claims, and the trophy road.
class PassController final {
public:
    explicit PassController(IAreaContext& context) : context_(context) {}
    PassController(const PassController&) = delete;
    PassController& operator=(const PassController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
