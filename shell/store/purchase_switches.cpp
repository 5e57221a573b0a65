/*
 * Reads the purchase switches from the argument list without changing anything itself; the caller
 * applies the outcome or logs the refusal.
 */
#include "shell/store/purchase_switches.h"

#include <algorithm>

namespace Pelloran::Shell {

PurchaseSwitches::SandboxChoice PurchaseSwitches::Sandbox(const std::vector<std::string>& args) {
    SandboxChoice choice;
    // The first occurrence counts; a repeated switch later in the list is not read.
    const auto it = std::find(args.begin(), args.end(), SandboxSwitch);
    if (it == args.end()) return choice;
    if (it + 1 == args.end()) {
        choice.Refused = "The switch -sandboxPurchase needs one of success, failure, cancel, deferred or pending; "
                         "the sandbox store keeps its stored outcome.";
        return choice;
    }
    // The next argument is taken as the value whatever it is, so another switch in that place is
    // refused as an unknown word.
    choice.Outcome = Platform::Device::ParseSandboxOutcome(*(it + 1));
    if (!choice.Outcome)
        choice.Refused = "The switch -sandboxPurchase takes success, failure, cancel, deferred or pending, not \"" +
                         *(it + 1) + "\"; the sandbox store keeps its stored outcome.";
    return choice;
}

bool PurchaseSwitches::ImmediatePurchases(const std::vector<std::string>& args, bool developmentMode) {
    // Both conditions are needed: outside development mode the switch has no effect.
    return developmentMode && std::find(args.begin(), args.end(), ImmediateSwitch) != args.end();
}

} // namespace Pelloran::Shell
