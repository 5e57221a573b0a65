#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the style wardrobe and its tailor requests.
class WardrobeController final {
public:
    explicit WardrobeController(IAreaContext& context) : context_(context) {}
    WardrobeController(const WardrobeController&) = delete;
    WardrobeController& operator=(const WardrobeController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
