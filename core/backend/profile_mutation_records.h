#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Core::Backend {

enum class BackendFeatureState : int32_t { Available = 0, Mock = 1, NotConfigured = 2 };

enum class ProfileMutationType : int32_t { UpgradeUnit = 0, UnlockConstellation = 1, ClaimReward = 2, Purchase = 3 };

// One change the game asks of the profile service, idempotent on its request id.
struct ProfileMutationRequest {
    std::string RequestId;
    std::string PlayerId;
    ProfileMutationType Type = ProfileMutationType::UpgradeUnit;
    std::string TargetId;
    int32_t Amount = 1;

    // A request under a new GUID of 32 lower-case hex digits.
    static ProfileMutationRequest Create(std::string_view playerId, ProfileMutationType type, std::string_view targetId,
                                         int32_t amount = 1);
};

struct ProfileMutationResult {
    bool Success = false;
    bool Duplicate = false;
    std::string RequestId;
    std::string ErrorCode;
    std::string Message;

    static ProfileMutationResult Rejected(std::string requestId, std::string code, std::string message);
};

} // namespace Pelloran::Core::Backend
