#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the star chart, the day's expedition and the advice of a lost battle.
class ChartController final {
public:
    explicit ChartController(IAreaContext& context) : context_(context) {}
    ChartController(const ChartController&) = delete;
    ChartController& operator=(const ChartController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
