#include "platform/device/platform_store.h"

namespace Pelloran::Platform::Device {

std::optional<SandboxOutcome> ParseSandboxOutcome(std::string_view) { return std::nullopt; }

std::shared_ptr<SandboxStore> SandboxStore::Shared() {
    static const auto store = std::make_shared<SandboxStore>();
    return store;
}

void SandboxStore::SetOutcome(SandboxOutcome outcome) { outcome_ = outcome; }

} // namespace Pelloran::Platform::Device
