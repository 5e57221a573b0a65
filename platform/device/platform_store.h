#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Platform::Device {

// How the sandbox store answers the next payment sheet.
enum class SandboxOutcome { Success, Failure, Cancel, Deferred, Pending };

// "success", "failure", "cancel", "deferred" or "pending"; none for anything else.
std::optional<SandboxOutcome> ParseSandboxOutcome(std::string_view text);

// The platform's store as the purchase service sees it: connect, products, the payment sheet, pending
// orders, confirmation and restore, with its callbacks. (Filled in by the sandbox store's work.)
class IPlatformStore {
public:
    virtual ~IPlatformStore() = default;
};

// The desktop's stand-in for the platform store: it lists the catalogue's products with prices and
// signs each paid order's receipt with the sandbox key; the outcome of each payment sheet is chosen by
// a setting or the command line.
class SandboxStore final : public IPlatformStore {
public:
    // The device's one store.
    static std::shared_ptr<SandboxStore> Shared();
    void SetOutcome(SandboxOutcome outcome);
    SandboxOutcome Outcome() const { return outcome_; }

private:
    SandboxOutcome outcome_ = SandboxOutcome::Success;
};

} // namespace Pelloran::Platform::Device
