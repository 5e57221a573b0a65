#pragma once

#include "core/backend/profile_mutation_records.h"

namespace Pelloran::Core::Profile {
// Defined by the profile, which implements this interface; named here so the interface sits below it.
struct PlayerProfile;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Backend {

// The profile as a service of the backend: the local player service offers it, a server-backed
// one may later.
class IPlayerProfileService {
public:
    virtual ~IPlayerProfileService() = default;
    virtual BackendFeatureState State() const = 0;
    virtual Profile::PlayerProfile& CurrentProfile() = 0;
    virtual ProfileMutationResult Execute(const ProfileMutationRequest& request) = 0;
    virtual void Save() = 0;
};

} // namespace Pelloran::Core::Backend
