#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns missions, the tutorial lessons, the first run and the reward claims (events, recharge, ancient chest).
class MissionController final {
public:
    explicit MissionController(IAreaContext& context) : context_(context) {}
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
