#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// The last accepted version of one catalog and its content hash.
class CatalogAcceptanceState final {
public:
    CatalogAcceptanceState(std::string catalogPurposeId, std::string catalogId, int64_t highestAcceptedVersion,
                           std::string highestAcceptedContentHash);

    const std::string& CatalogPurposeId() const { return catalogPurposeId_; }
    const std::string& CatalogId() const { return catalogId_; }
    int64_t HighestAcceptedVersion() const { return highestAcceptedVersion_; }
    const std::string& HighestAcceptedContentHash() const { return highestAcceptedContentHash_; }

private:
    std::string catalogPurposeId_;
    std::string catalogId_;
    int64_t highestAcceptedVersion_;
    std::string highestAcceptedContentHash_;
};

// Permission to go back from one accepted version to an older one, inside a window (Unix ms UTC,
// both ends included).
class CatalogRollbackAuthorization final {
public:
    CatalogRollbackAuthorization(std::string authorizationId, std::string catalogPurposeId, std::string catalogId,
                                 int64_t fromVersion, int64_t toVersion, int64_t validFromUtcUnixMs,
                                 int64_t validUntilUtcUnixMs);

    const std::string& AuthorizationId() const { return authorizationId_; }
    const std::string& CatalogPurposeId() const { return catalogPurposeId_; }
    const std::string& CatalogId() const { return catalogId_; }
    int64_t FromVersion() const { return fromVersion_; }
    int64_t ToVersion() const { return toVersion_; }
    int64_t ValidFromUtcUnixMs() const { return validFromUtcUnixMs_; }
    int64_t ValidUntilUtcUnixMs() const { return validUntilUtcUnixMs_; }

private:
    std::string authorizationId_;
    std::string catalogPurposeId_;
    std::string catalogId_;
    int64_t fromVersion_;
    int64_t toVersion_;
    int64_t validFromUtcUnixMs_;
    int64_t validUntilUtcUnixMs_;
};

class ICatalogRollbackPolicy {
public:
    virtual ~ICatalogRollbackPolicy() = default;
    // Returns when the version may be accepted; otherwise a contract failure.
    virtual void Validate(std::string_view catalogPurposeId, std::string_view catalogId, int64_t catalogVersion,
                          std::string_view contentHash, const std::optional<std::string>& rollbackAuthorizationId,
                          int64_t validationTimeUtcUnixMs) const = 0;
};

// An immutable snapshot of what was accepted before and which rollbacks are authorised. It records
// nothing: after a catalog is accepted the caller stores its version and content hash and builds
// the next policy from them.
class CatalogRollbackPolicy final : public ICatalogRollbackPolicy {
public:
    CatalogRollbackPolicy(std::vector<CatalogAcceptanceState> states = {},
                          std::vector<CatalogRollbackAuthorization> authorizations = {});

    void Validate(std::string_view catalogPurposeId, std::string_view catalogId, int64_t catalogVersion,
                  std::string_view contentHash, const std::optional<std::string>& rollbackAuthorizationId,
                  int64_t validationTimeUtcUnixMs) const override;

    const std::vector<CatalogAcceptanceState>& States() const { return states_; }
    const std::vector<CatalogRollbackAuthorization>& Authorizations() const { return authorizations_; }

private:
    std::vector<CatalogAcceptanceState> states_;
    std::vector<CatalogRollbackAuthorization> authorizations_;
};

} // namespace Pelloran::Core::Contracts
