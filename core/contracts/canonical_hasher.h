#pragma once

#include "core/contracts/canonical_contract_registry.h"
#include "core/contracts/canonical_utf8_writer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// SHA-256 of "ORLUNE|" + NFC purpose id + "|1|" + canonical bytes, as 64 lowercase hex digits.
// Equal bytes under different purposes never share a hash. Stateless; safe to share across threads.
class CanonicalHasher final {
public:
    static constexpr int32_t HashContractVersion = 1;
    static constexpr std::string_view Prefix = "ORLUNE|";
    static constexpr std::string_view VersionSeparator = "|1|";

    CanonicalHasher(std::shared_ptr<const ICanonicalWriter> writer, CanonicalContractRegistryPtr registry);

    std::string Hash(const CanonicalDocument& document) const;
    // Hashes bytes the caller already holds (normally Write output) as given, without re-checking.
    std::string HashCanonicalBytes(std::string_view purposeId, int32_t schemaVersion,
                                   std::span<const uint8_t> canonicalBytes) const;

    // The 32 bytes of a hash text, or HashMismatch at `path`.
    static std::array<uint8_t, 32> ParseLowerHexSha256(std::string_view text, std::string_view path);
    static std::string ToLowerHex(std::span<const uint8_t> bytes);

private:
    std::shared_ptr<const ICanonicalWriter> writer_;
    CanonicalContractRegistryPtr registry_;
};

} // namespace Pelloran::Core::Contracts
