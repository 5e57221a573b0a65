#pragma once

#include "core/contracts/canonical_contract_registry.h"
#include "core/contracts/canonical_utf8_writer.h"
#include "core/contracts/canonical_value.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Pelloran::Core::Contracts {

class ICanonicalStrictJsonIngress {
public:
    virtual ~ICanonicalStrictJsonIngress() = default;
    virtual CanonicalDocument ParseAndValidate(std::string_view purposeId, int32_t schemaVersion,
                                               std::span<const uint8_t> utf8Json) const = 0;
};

// Reads a canonical record that arrives as bytes: strict UTF-8 without a byte-order mark, JSON with
// only the four JSON blanks, integers only (no leading zeros, no negative zero), no duplicate keys,
// nesting bounded by the manifest. The result is then written once with the canonical writer, so
// only schema-valid documents come out. Whitespace and member order of the input are free.
class CanonicalStrictJsonIngress final : public ICanonicalStrictJsonIngress {
public:
    explicit CanonicalStrictJsonIngress(CanonicalContractRegistryPtr registry);

    CanonicalDocument ParseAndValidate(std::string_view purposeId, int32_t schemaVersion,
                                       std::span<const uint8_t> utf8Json) const override;
    CanonicalDocument ParseAndValidate(std::string_view purposeId, int32_t schemaVersion,
                                       std::string_view utf8Json) const;

private:
    CanonicalContractRegistryPtr registry_;
    CanonicalUtf8Writer writer_;
};

} // namespace Pelloran::Core::Contracts
