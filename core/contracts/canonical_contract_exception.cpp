/*
 * Carries contract failures either as a thrown exception or as a returned result, and turns their
 * codes into text. An exception holds a code, a path and a message, and Failed copies all three
 * into a result for callers that do not want a throw. Succeeded stores the bytes and leaves the
 * error fields at their defaults.
 */
#include "core/contracts/canonical_contract_exception.h"

namespace Pelloran::Core::Contracts {

std::string CanonicalErrorCodeName(CanonicalErrorCode code) {
    // Indexed by the numeric value of the code, so the order must follow the enumeration:
    // MissingRequiredField is 4 and sits at index 4. An entry inserted here shifts the names after
    // it.
    static const char* const names[] = {"None",
                                        "UnknownPurpose",
                                        "UnknownSchemaVersion",
                                        "UnknownField",
                                        "MissingRequiredField",
                                        "DuplicateField",
                                        "TypeMismatch",
                                        "ValueOutOfRange",
                                        "NullNotAllowed",
                                        "InvalidUnicodeScalar",
                                        "StringTooLarge",
                                        "ArrayTooSmall",
                                        "ArrayTooLarge",
                                        "ObjectTooLarge",
                                        "PayloadTooLarge",
                                        "CanonicalOutputTooLarge",
                                        "MaximumDepthExceeded",
                                        "InvalidSortKey",
                                        "SortKeyCollision",
                                        "InvalidTaggedUnion",
                                        "InvalidSignatureAlgorithm",
                                        "InvalidSignatureEncoding",
                                        "InvalidPublicKeyFormat",
                                        "InvalidPublicKeyLength",
                                        "InvalidSignatureLength",
                                        "SignaturePrimitiveUnavailable",
                                        "UnknownSigningKey",
                                        "SigningKeyRevoked",
                                        "SigningKeyNotYetValid",
                                        "SigningKeyExpired",
                                        "SignatureVerificationFailed",
                                        "CatalogNotYetValid",
                                        "CatalogExpired",
                                        "CatalogRollbackRejected",
                                        "RollbackAuthorizationInvalid",
                                        "HashMismatch",
                                        "IdempotencyConflict",
                                        "FixtureFormatInvalid",
                                        "ConditionalFieldViolation"};
    const auto index = static_cast<int32_t>(code);
    // An enum can hold any int32_t, so both ends are checked before indexing. With 39 names, 38
    // gives "ConditionalFieldViolation", while 39 and -1 come back as "39" and "-1".
    if (index >= 0 && index < static_cast<int32_t>(sizeof names / sizeof names[0])) return names[index];
    return std::to_string(index);
}

// The message is kept by std::runtime_error and read back through what(), so this class has no
// field for it.
CanonicalContractException::CanonicalContractException(CanonicalErrorCode code, std::string path,
                                                       const std::string& message)
    : std::runtime_error(message), code_(code), path_(path.empty() ? std::string("$") : std::move(path)) {}

std::string CanonicalContractException::ToString() const {
    return CanonicalErrorCodeName(code_) + " at " + path_ + ": " + what();
}

// The error code stays None, which makes Success() true. An empty vector still counts as bytes
// present.
CanonicalWriteResult CanonicalWriteResult::Succeeded(std::vector<uint8_t> bytes) {
    CanonicalWriteResult result;
    result.bytes_ = std::move(bytes);
    return result;
}

// Copies out of the exception, so the result can outlive the catch block. Success() looks only at
// the code, so the exception must carry one other than None.
CanonicalWriteResult CanonicalWriteResult::Failed(const CanonicalContractException& exception) {
    CanonicalWriteResult result;
    result.errorCode_ = exception.Code();
    result.errorPath_ = exception.Path();
    result.errorMessage_ = exception.what();
    return result;
}

} // namespace Pelloran::Core::Contracts
