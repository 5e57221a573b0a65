#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pelloran::Core::Contracts {

// The whole vocabulary of contract failures; the numbers are shared with the server.
enum class CanonicalErrorCode : int32_t {
    None = 0,
    UnknownPurpose = 1,
    UnknownSchemaVersion = 2,
    UnknownField = 3,
    MissingRequiredField = 4,
    DuplicateField = 5,
    TypeMismatch = 6,
    ValueOutOfRange = 7,
    NullNotAllowed = 8,
    InvalidUnicodeScalar = 9,
    StringTooLarge = 10,
    ArrayTooSmall = 11,
    ArrayTooLarge = 12,
    ObjectTooLarge = 13,
    PayloadTooLarge = 14,
    CanonicalOutputTooLarge = 15,
    MaximumDepthExceeded = 16,
    InvalidSortKey = 17,
    SortKeyCollision = 18,
    InvalidTaggedUnion = 19,
    InvalidSignatureAlgorithm = 20,
    InvalidSignatureEncoding = 21,
    InvalidPublicKeyFormat = 22,
    InvalidPublicKeyLength = 23,
    InvalidSignatureLength = 24,
    SignaturePrimitiveUnavailable = 25,
    UnknownSigningKey = 26,
    SigningKeyRevoked = 27,
    SigningKeyNotYetValid = 28,
    SigningKeyExpired = 29,
    SignatureVerificationFailed = 30,
    CatalogNotYetValid = 31,
    CatalogExpired = 32,
    CatalogRollbackRejected = 33,
    RollbackAuthorizationInvalid = 34,
    HashMismatch = 35,
    IdempotencyConflict = 36,
    FixtureFormatInvalid = 37,
    ConditionalFieldViolation = 38,
};

// The member name, or the decimal number for a value outside the enumeration.
std::string CanonicalErrorCodeName(CanonicalErrorCode code);

// A contract failure: a code, the JSON path of the offending value ("$", ".Member", "[index]") and an
// English message.
class CanonicalContractException final : public std::runtime_error {
public:
    // An empty path becomes "$".
    CanonicalContractException(CanonicalErrorCode code, std::string path, const std::string& message);

    CanonicalErrorCode Code() const { return code_; }
    const std::string& Path() const { return path_; }
    std::string Message() const { return what(); }
    // "MissingRequiredField at $.MatchId: Required field is missing."
    std::string ToString() const;

private:
    CanonicalErrorCode code_;
    std::string path_;
};

// The outcome of a write that reports failure instead of throwing.
class CanonicalWriteResult final {
public:
    static CanonicalWriteResult Succeeded(std::vector<uint8_t> bytes);
    static CanonicalWriteResult Failed(const CanonicalContractException& exception);

    // The canonical bytes on success; nothing on failure.
    const std::optional<std::vector<uint8_t>>& Bytes() const { return bytes_; }
    CanonicalErrorCode ErrorCode() const { return errorCode_; }
    const std::string& ErrorPath() const { return errorPath_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    bool Success() const { return errorCode_ == CanonicalErrorCode::None; }

private:
    CanonicalWriteResult() = default;
    std::optional<std::vector<uint8_t>> bytes_;
    CanonicalErrorCode errorCode_ = CanonicalErrorCode::None;
    std::string errorPath_;
    std::string errorMessage_;
};

} // namespace Pelloran::Core::Contracts
