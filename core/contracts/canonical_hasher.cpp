#include "core/contracts/canonical_hasher.h"

#include "platform/base/errors.h"
#include "platform/crypto/sha256.h"

#include <limits>

namespace Pelloran::Core::Contracts {

CanonicalHasher::CanonicalHasher(std::shared_ptr<const ICanonicalWriter> writer, CanonicalContractRegistryPtr registry)
    : writer_(std::move(writer)), registry_(std::move(registry)) {
    if (!writer_) throw Platform::ArgumentNullError("writer");
    if (!registry_) throw Platform::ArgumentNullError("registry");
}

std::string CanonicalHasher::Hash(const CanonicalDocument& document) const {
    registry_->Resolve(document.PurposeId(), document.SchemaVersion());
    const auto bytes = writer_->Write(document);
    return HashCanonicalBytes(document.PurposeId(), document.SchemaVersion(), bytes);
}

std::string CanonicalHasher::HashCanonicalBytes(std::string_view purposeId, int32_t schemaVersion,
                                                std::span<const uint8_t> canonicalBytes) const {
    registry_->Resolve(purposeId, schemaVersion);
    const std::string purpose = CanonicalUtf8Writer::NormalizeAndValidate(purposeId, "$.PurposeId");
    // The whole input must have a signed 32-bit length, as the server computes it.
    const uint64_t total = Prefix.size() + purpose.size() + VersionSeparator.size() + canonicalBytes.size();
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) throw Platform::OverflowError();
    Platform::Crypto::Sha256 sha;
    sha.Append(Prefix);
    sha.Append(purpose);
    sha.Append(VersionSeparator);
    sha.Append(canonicalBytes);
    const auto digest = sha.Finish();
    return ToLowerHex(digest);
}

std::array<uint8_t, 32> CanonicalHasher::ParseLowerHexSha256(std::string_view text, std::string_view path) {
    // Counted in UTF-16 units like the server does, so one non-ASCII character among 64 reads as a
    // bad character rather than a bad length.
    size_t units = 0;
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    if (units != 64) {
        throw CanonicalContractException(CanonicalErrorCode::HashMismatch, std::string(path),
                                         "SHA-256 must contain exactly 64 lowercase hex characters.");
    }
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::array<uint8_t, 32> bytes{};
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
        bytes[i] = static_cast<uint8_t>((high << 4) | low);
    }
    return bytes;
}

std::string CanonicalHasher::ToLowerHex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace Pelloran::Core::Contracts
