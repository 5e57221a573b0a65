#pragma once

#include <memory>

#include "core/profile/player_profile.h"

namespace Pelloran::Core::Profile {

// Where a profile is loaded from and saved to. It does no repair: the player service migrates and
// normalises whatever it returns.
class IPlayerRepository {
public:
    virtual ~IPlayerRepository() = default;
    // The stored profile, or none.
    virtual std::shared_ptr<PlayerProfile> Load() = 0;
    virtual void Save(const std::shared_ptr<PlayerProfile>& profile) = 0;
};

// Keeps the profile in memory only.
class MemoryPlayerRepository final : public IPlayerRepository {
public:
    // Exactly the object last saved (not a copy); none before the first save.
    std::shared_ptr<PlayerProfile> Load() override { return profile_; }
    void Save(const std::shared_ptr<PlayerProfile>& profile) override;

private:
    std::shared_ptr<PlayerProfile> profile_;
};

} // namespace Pelloran::Core::Profile
