#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Summons {

// The pages of the summon hub: its tab bar, a pool's heading and the module pool pages.
struct ModulePoolView {
    // "SummonPoolTabs" with "Pool0".."Pool2"; `select` gets the tapped index.
    static void BuildTabs(Platform::Canvas::Node& root, int32_t selected, std::function<void(int32_t)> select);
    // "SummonPoolBody" with its heading (title and diamond wallet); answers the body.
    static Platform::Canvas::Node& BuildPoolBody(Platform::Canvas::Node& root, const std::string& title,
                                                 int32_t diamonds, bool amplifier);
    // A module pool page; actions may be empty.
    static void Build(Platform::Canvas::Node& root, bool amplifier, int32_t diamonds, std::function<void()> one,
                      std::function<void()> ten, std::function<void()> catalogue);
};

} // namespace Pelloran::Screens::Summons
