#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the summon hub: its pools, the hero pull road and the reveal.
class SummonController final {
public:
    explicit SummonController(IAreaContext& context) : context_(context) {}
    SummonController(const SummonController&) = delete;
    SummonController& operator=(const SummonController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
