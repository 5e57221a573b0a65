#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the harbor festival, the wish voyage, the seven-day chart and the hero routes.
class FestivalController final {
public:
    explicit FestivalController(IAreaContext& context) : context_(context) {}
    FestivalController(const FestivalController&) = delete;
    FestivalController& operator=(const FestivalController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
