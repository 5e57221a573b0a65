#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the hero detail screen: attributes, upgrades, constellations and cosmetics.
class HeroDetailController final {
public:
    explicit HeroDetailController(IAreaContext& context) : context_(context) {}
    HeroDetailController(const HeroDetailController&) = delete;
    HeroDetailController& operator=(const HeroDetailController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
