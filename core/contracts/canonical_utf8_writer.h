#pragma once

#include "core/contracts/canonical_contract_exception.h"
#include "core/contracts/canonical_contract_registry.h"
#include "core/contracts/canonical_value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// Takes canonical bytes in order, a piece at a time.
class ICanonicalByteSink {
public:
    virtual ~ICanonicalByteSink() = default;
    virtual void Append(std::span<const uint8_t> bytes) = 0;
};

class ICanonicalWriter {
public:
    virtual ~ICanonicalWriter() = default;
    // The one canonical UTF-8 encoding of a document, or CanonicalContractException.
    virtual std::vector<uint8_t> Write(const CanonicalDocument& document) const = 0;
    // The same, with contract failures returned instead of thrown.
    virtual CanonicalWriteResult TryWrite(const CanonicalDocument& document) const = 0;
    // The bytes of Write handed to `sink` as they are made, without holding them all. On a failure
    // (thrown as by Write) the sink has taken only a prefix and must be discarded. By default this
    // writes the whole document first.
    virtual void WriteTo(const CanonicalDocument& document, ICanonicalByteSink& sink) const;
};

// Validates a document against its purpose manifest while writing it: members in schema order, no
// whitespace, NFC strings with minimal escapes, plain decimal integers, sorted set-like arrays.
// Holds no state between calls; one writer may serve several threads.
class CanonicalUtf8Writer final : public ICanonicalWriter {
public:
    explicit CanonicalUtf8Writer(CanonicalContractRegistryPtr registry);

    std::vector<uint8_t> Write(const CanonicalDocument& document) const override;
    CanonicalWriteResult TryWrite(const CanonicalDocument& document) const override;
    void WriteTo(const CanonicalDocument& document, ICanonicalByteSink& sink) const override;

    // Refuses a missing text (NullNotAllowed), unpaired surrogates and ill-formed UTF-8
    // (InvalidUnicodeScalar) at the given path; answers the text in Normalization Form C.
    static std::string NormalizeAndValidate(const std::optional<std::string>& text, std::string_view path);
    static std::string NormalizeAndValidate(std::string_view text, std::string_view path);

    const CanonicalContractRegistry& Registry() const { return *registry_; }

private:
    CanonicalContractRegistryPtr registry_;
};

} // namespace Pelloran::Core::Contracts
