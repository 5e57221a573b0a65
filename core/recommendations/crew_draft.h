#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/team_preset_service.h"
#include "core/recommendations/harbor_crew.h"

namespace Pelloran::Core::Recommendations {

// Applies a suggested crew to the active preset and can put the original line-up back, as long as
// nothing else has changed the player, the active preset or its heroes since.
class CrewDraft {
public:
    // Both are required (ArgumentNullError naming "person" or "service"). Remembers the player, the
    // active preset and its heroes as they are now.
    CrewDraft(Profile::PlayerProfile* person, Profile::TeamPresetService* service);

    // A plan is applied and not yet restored.
    bool Saved() const { return applied_.has_value(); }
    const std::vector<std::string>& Original() const { return original_; }
    // The same player, the same active preset, holding exactly what this draft last wrote.
    bool Current() const;

    // Applies the plan, or with restore puts the original line-up back. False for every refusal, with
    // the profile unchanged.
    bool Commit(const CrewPlan* plan, bool restore);

private:
    Profile::PlayerProfile& owner_;
    Profile::TeamPresetService& teams_;
    std::string player_;
    std::string preset_;
    std::vector<std::string> original_;
    std::optional<std::vector<std::string>> applied_;
};

} // namespace Pelloran::Core::Recommendations
