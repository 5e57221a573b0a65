/*
 * Keeps the caller's shared pointer, not a copy, as the saved profile; null is rejected.
 */
#include "core/profile/player_repository.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Profile {

void MemoryPlayerRepository::Save(const std::shared_ptr<PlayerProfile>& profile) {
    Platform::RequireNotNull(profile, "profile");
    profile_ = profile;
}

} // namespace Pelloran::Core::Profile
