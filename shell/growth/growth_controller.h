#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the growth journey and the trial landing.
class GrowthController final {
public:
    explicit GrowthController(IAreaContext& context) : context_(context) {}
    GrowthController(const GrowthController&) = delete;
    GrowthController& operator=(const GrowthController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
