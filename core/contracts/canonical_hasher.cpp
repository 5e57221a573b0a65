/*
 * Computes the hash of a canonical document by feeding a purpose-bound prefix and then the
 * canonical bytes into one SHA-256 state. Both hash methods first resolve the purpose and version
 * in the registry, so an unknown pair throws before anything is hashed, and then build a HashSink
 * on the stack. Hash lets the writer stream the document into that sink, while HashCanonicalBytes
 * appends bytes the caller already holds. ParseLowerHexSha256 goes the other way, from hash text
 * back to 32 bytes.
 */
#include "core/contracts/canonical_hasher.h"

#include "core/contracts/canonical_text.h"
#include "platform/base/errors.h"
#include "platform/crypto/sha256.h"

#include <limits>

namespace Pelloran::Core::Contracts {

CanonicalHasher::CanonicalHasher(std::shared_ptr<const ICanonicalWriter> writer, CanonicalContractRegistryPtr registry)
    : writer_(std::move(writer)), registry_(std::move(registry)) {
    if (!writer_) throw Platform::ArgumentNullError("writer");
    if (!registry_) throw Platform::ArgumentNullError("registry");
}

namespace {

// SHA-256 of the hash input up to the canonical bytes, which are then streamed in.
class HashSink final : public ICanonicalByteSink {
public:
    explicit HashSink(std::string_view purposeId) {
        std::string composed;
        bool unchanged = false;
        const auto fault = CanonicalText::Normalize(purposeId, composed, unchanged);
        // A refused purpose id fails as the writer's text check fails it.
        if (fault != CanonicalText::TextFault::None)
            CanonicalUtf8Writer::NormalizeAndValidate(purposeId, "$.PurposeId");
        const std::string_view purpose = unchanged ? purposeId : std::string_view(composed);
        sha_.Append(CanonicalHasher::Prefix);
        sha_.Append(purpose);
        sha_.Append(CanonicalHasher::VersionSeparator);
        // The bytes hashed here count toward the length limit too: 7 of prefix, the purpose and 3
        // of separator, so a 10-byte purpose starts the total at 20.
        total_ = CanonicalHasher::Prefix.size() + purpose.size() + CanonicalHasher::VersionSeparator.size();
    }

    void Append(std::span<const uint8_t> bytes) override {
        // Added before the test, so the chunk that crosses the limit throws without reaching the
        // hash.
        total_ += bytes.size();
        // The whole input must have a signed 32-bit length, as the server computes it.
        if (total_ > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) throw Platform::OverflowError();
        sha_.Append(bytes);
    }

    std::string Finish() { return CanonicalHasher::ToLowerHex(sha_.Finish()); }

private:
    Platform::Crypto::Sha256 sha_;
    uint64_t total_ = 0;
};

} // namespace

std::string CanonicalHasher::Hash(const CanonicalDocument& document) const {
    registry_->Resolve(document.PurposeId(), document.SchemaVersion());
    HashSink sink(document.PurposeId());
    writer_->WriteTo(document, sink);
    return sink.Finish();
}

std::string CanonicalHasher::HashCanonicalBytes(std::string_view purposeId, int32_t schemaVersion,
                                                std::span<const uint8_t> canonicalBytes) const {
    registry_->Resolve(purposeId, schemaVersion);
    HashSink sink(purposeId);
    sink.Append(canonicalBytes);
    return sink.Finish();
}

std::array<uint8_t, 32> CanonicalHasher::ParseLowerHexSha256(std::string_view text, std::string_view path) {
    // Counted in UTF-16 units like the server does, so one non-ASCII character among 64 reads as a
    // bad character rather than a bad length.
    size_t units = 0;
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        // Continuation bytes add nothing and a lead byte from 0xF0 up adds two, as a surrogate
        // pair would. 63 digits and one two-byte character make 64 units from 65 bytes.
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    if (units != 64) {
        throw CanonicalContractException(CanonicalErrorCode::HashMismatch, std::string(path),
                                         "SHA-256 must contain exactly 64 lowercase hex characters.");
    }
    // Uppercase A to F give -1 like any other foreign character, so each digest has a single
    // accepted spelling.
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::array<uint8_t, 32> bytes{};
    // Needed even after the unit check, because the loop below reads exactly 64 bytes: 32 lone
    // 0xF0 bytes also count as 64 units.
    if (text.size() != 64) {
        throw CanonicalContractException(CanonicalErrorCode::HashMismatch, std::string(path),
                                         "SHA-256 contains non-canonical hex characters.");
    }
    for (size_t i = 0; i < 32; ++i) {
        const int high = nibble(text[2 * i]);
        const int low = nibble(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            throw CanonicalContractException(CanonicalErrorCode::HashMismatch, std::string(path),
                                             "SHA-256 contains non-canonical hex characters.");
        }
        // The high digit comes first: "3f" gives (3 << 4) | 15, which is 63.
        bytes[i] = static_cast<uint8_t>((high << 4) | low);
    }
    return bytes;
}

std::string CanonicalHasher::ToLowerHex(std::span<const uint8_t> bytes) {
    return Platform::Crypto::Sha256::ToLowerHex(bytes);
}

} // namespace Pelloran::Core::Contracts
