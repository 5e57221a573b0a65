#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/platform_store.h"

namespace Pelloran::Shell {

// The command-line switches of the purchase road. A switch is a whole argument, compared exactly; its
// value is the argument after it.
struct PurchaseSwitches {
    // "-sandboxPurchase success|failure|cancel|deferred|pending": how the desktop's sandbox store
    // answers each payment sheet.
    static constexpr std::string_view SandboxSwitch = "-sandboxPurchase";
    // Grants a purchase at once, without a store or a receipt: a development convenience.
    static constexpr std::string_view ImmediateSwitch = "-developmentImmediatePurchases";

    struct SandboxChoice {
        std::optional<Platform::Device::SandboxOutcome> Outcome;
        // Why the switch was not taken (an unknown word, no word); empty otherwise.
        std::string Refused;
    };
    // No outcome and no refusal when the switch is absent.
    static SandboxChoice Sandbox(const std::vector<std::string>& args);
    // Only where the development conveniences are honoured.
    static bool ImmediatePurchases(const std::vector<std::string>& args, bool developmentMode);
};

} // namespace Pelloran::Shell
