#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the store page, the gold exchange and diamond screens, the monthly agreements and the purchase road.
class StoreController final {
public:
    explicit StoreController(IAreaContext& context) : context_(context) {}
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
