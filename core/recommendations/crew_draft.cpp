/*
 * Writes a suggested crew into the active team preset and can later swap the original line-up
 * back. The constructor takes a snapshot, and Commit goes ahead only while the live profile still
 * matches what the draft last knew, so edits made elsewhere are not overwritten.
 */
#include "core/recommendations/crew_draft.h"

#include <algorithm>
#include <set>

#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Recommendations {

CrewDraft::CrewDraft(Profile::PlayerProfile* person, Profile::TeamPresetService* service)
    : owner_(*Platform::RequireNotNull(person, "person")), teams_(*Platform::RequireNotNull(service, "service")),
      player_(owner_.PlayerId), preset_(owner_.ActiveTeamPresetId) {
    if (const Profile::TeamPreset* active = teams_.ActivePreset()) original_ = active->UnitIds;
}

bool CrewDraft::Current() const {
    if (owner_.PlayerId != player_ || owner_.ActiveTeamPresetId != preset_ || preset_.empty()) return false;
    const Profile::TeamPreset* active = teams_.ActivePreset();
    return active != nullptr && active->PresetId == preset_ && active->UnitIds == applied_.value_or(original_);
}

bool CrewDraft::Commit(const CrewPlan* plan, bool restore) {
    if (!Current()) return false;
    // Applying needs no plan outstanding and restoring needs one, so a second apply without a
    // restore is refused.
    if (restore != applied_.has_value()) return false;
    constexpr size_t Size = static_cast<size_t>(HarborCrew::Size);
    if (original_.size() != Size) return false;
    if (!restore && (plan == nullptr || plan->Heroes().size() != Size)) return false;
    const std::vector<std::string>& next = restore ? original_ : plan->Heroes();
    const std::vector<std::string>& previous = restore ? *applied_ : original_;

    if (next == previous) return false;
    const std::set<std::string, std::less<>> distinct(next.begin(), next.end());
    if (distinct.size() != Size) return false;
    // This holds for a restore too: each hero of the original line-up must still be unlocked.
    for (const std::string& id : next)
        if (std::find(owner_.UnlockedUnits.begin(), owner_.UnlockedUnits.end(), id) == owner_.UnlockedUnits.end())
            return false;

    const std::vector<std::string> written = next;
    if (!teams_.ReplacePreset(preset_, written, Profile::TransactionService::NewId("squad-chart")).Success)
        return false;
    // The state changes only after the write succeeded, so after a failure the same call can be
    // repeated.
    if (restore)
        applied_.reset();
    else
        applied_ = written;
    return true;
}

} // namespace Pelloran::Core::Recommendations
