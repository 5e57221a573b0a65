#pragma once

#include <functional>

namespace Pelloran::Core::Profile {

struct PlayerProfile;

// A change of the live profile inside a transaction: true applies it, false refuses it (and the
// profile is put back as it was).
using ProfileMutation = std::function<bool(PlayerProfile&)>;

} // namespace Pelloran::Core::Profile
