/*
 * Keeps a profile's stored team presets and its active team in step. Construction sorts a copy of
 * the preset definitions and adds the presets the profile lacks; later calls read the profile
 * afresh through the player service. Select, copy and replace check the current profile first, so
 * that they can answer early, and then hand a mutation to TransactionService::Execute. That
 * mutation looks its presets up again in the profile it is given and returns false when they do
 * not fit.
 */
#include "core/profile/team_preset_service.h"

#include <algorithm>
#include <set>

#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Profile::TransactionResult;
using Profile::TransactionService;
namespace Text = Platform::Text;

namespace {

// The first stored preset with the id, or null.
template <class Profile>
auto FindPreset(Profile& profile, std::string_view presetId) -> decltype(&profile.Teams.front()) {
    // The pointer type follows the argument: a const profile yields a const preset, the live
    // profile of a mutation a writable one. It points into the Teams vector, so a later push_back
    // there can leave it dangling.
    const auto found = std::find_if(profile.Teams.begin(), profile.Teams.end(),
                                    [&](const TeamPreset& preset) { return preset.PresetId == presetId; });
    return found != profile.Teams.end() ? &*found : nullptr;
}

// Lets copy and replace answer a repeated request before they validate anything, so a retry of a
// committed change still succeeds when its presets would no longer pass the checks.
bool IsProcessed(const PlayerProfile& profile, std::string_view requestId) {
    return std::find(profile.ProcessedTransactionIds.begin(), profile.ProcessedTransactionIds.end(), requestId) !=
           profile.ProcessedTransactionIds.end();
}

// The active team always mirrors the active preset.
void ProjectActive(PlayerProfile& profile, const TeamPreset& preset) {
    // With "team-2" active, a new lineup for "team-3" leaves Team alone, while one for "team-2" is
    // written to Team as well.
    if (profile.ActiveTeamPresetId == preset.PresetId) profile.Team = preset.UnitIds;
}

} // namespace

TeamPresetService::TeamPresetService(PlayerService* playerService, const UnitDefinitionList* unitDefinitions,
                                     const std::vector<TeamPresetDefinition>* presetDefinitions)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      units_(*Platform::RequireNotNull(unitDefinitions, "unitDefinitions")),
      definitions_(presetDefinitions != nullptr ? *presetDefinitions : TeamPresetCatalog::Defaults()) {
    // Sorts the member's own copy, so the shared defaults stay untouched. Definitions with equal
    // sort orders keep their given order. This comes before EnsurePresets, which appends missing
    // presets in the sorted order.
    std::stable_sort(
        definitions_.begin(), definitions_.end(),
        [](const TeamPresetDefinition& a, const TeamPresetDefinition& b) { return a.SortOrder() < b.SortOrder(); });
    EnsurePresets();
}

// Starts a transaction only if a defined preset is not stored or the active id matches no stored
// preset, so constructing the service on a complete profile writes nothing.
void TeamPresetService::EnsurePresets() {
    const PlayerProfile& profile = players_.Profile();
    std::vector<TeamPresetDefinition> missing;
    for (const TeamPresetDefinition& definition : definitions_)
        if (FindPreset(profile, definition.PresetId()) == nullptr) missing.push_back(definition);
    if (missing.empty() && FindPreset(profile, profile.ActiveTeamPresetId) != nullptr) return;

    players_.Transactions().Execute(
        TransactionService::NewId("team-preset-init"), "team-preset-initialize", [missing](PlayerProfile& live) {
            for (const TeamPresetDefinition& definition : missing) {
                // A new preset starts as a copy of the current team, cut to five ids: a team of
                // seven gives its first five, a team of three gives all three. The minimum also
                // keeps the end iterator inside the vector.
                const size_t count = std::min<size_t>(live.Team.size(), TeamSize);
                live.Teams.push_back(
                    TeamPreset{definition.PresetId(), definition.DisplayName(),
                               std::vector<std::string>(live.Team.begin(),
                                                        live.Team.begin() + static_cast<std::ptrdiff_t>(count))});
            }
            // Looked up after the push_backs above, since they may reallocate Teams and invalidate
            // an earlier pointer. An unknown active id falls back to the first stored preset.
            const TeamPreset* picked = FindPreset(live, live.ActiveTeamPresetId);
            if (picked == nullptr && !live.Teams.empty()) picked = &live.Teams.front();
            if (picked == nullptr) return false;
            live.ActiveTeamPresetId = picked->PresetId;
            // Team is overwritten only now, after the new presets have taken their copy of the old
            // lineup.
            live.Team = picked->UnitIds;
            return true;
        });
}

// The id set carries over from the first pass to the second, so a preset is listed once even if
// its id is stored twice. With the default definitions, a stored order of "team-3", "custom",
// "team-1" comes out as "team-1", "team-3", "custom".
std::vector<TeamPreset> TeamPresetService::Presets() const {
    const PlayerProfile& profile = players_.Profile();
    std::vector<TeamPreset> listed;
    std::set<std::string, std::less<>> ids;
    for (const TeamPresetDefinition& definition : definitions_) {
        const TeamPreset* stored = FindPreset(profile, definition.PresetId());
        if (stored == nullptr || !ids.insert(stored->PresetId).second) continue;
        listed.push_back(*stored);
    }
    for (const TeamPreset& preset : profile.Teams)
        if (ids.insert(preset.PresetId).second) listed.push_back(preset);
    return listed;
}

const TeamPreset* TeamPresetService::ActivePreset() const {
    const PlayerProfile& profile = players_.Profile();
    if (const TeamPreset* active = FindPreset(profile, profile.ActiveTeamPresetId)) return active;
    return profile.Teams.empty() ? nullptr : &profile.Teams.front();
}

bool TeamPresetService::Select(std::string_view presetId) {
    if (FindPreset(players_.Profile(), presetId) == nullptr) return false;
    // Selecting the preset that is already active succeeds without a transaction.
    if (players_.Profile().ActiveTeamPresetId == presetId) return true;
    const std::string id(presetId);
    return players_.Transactions()
        .Execute(TransactionService::NewId("team-select"), "team-preset-select",
                 [id](PlayerProfile& live) {
                     const TeamPreset* preset = FindPreset(live, id);
                     // The size is checked only here, so a stored preset that does not hold
                     // exactly five ids makes the mutation return false before the active id or
                     // Team is touched.
                     if (preset == nullptr || preset->UnitIds.size() != static_cast<size_t>(TeamSize)) return false;
                     live.ActiveTeamPresetId = preset->PresetId;
                     live.Team = preset->UnitIds;
                     return true;
                 })
        .Success;
}

bool TeamPresetService::AssignUnit(int32_t slotIndex, std::string_view unitId) {
    // Valid slots are 0 to 4. The unit must be in the definition list and, below, unlocked in the
    // profile before the player service is asked to change the slot.
    if (slotIndex < 0 || slotIndex >= TeamSize || Text::IsBlank(unitId) || !IsKnownUnit(unitId)) return false;
    const std::vector<std::string>& unlocked = players_.Profile().UnlockedUnits;
    if (std::find(unlocked.begin(), unlocked.end(), unitId) == unlocked.end()) return false;
    return players_.SetTeamSlot(slotIndex, unitId);
}

Profile::TransactionResult TeamPresetService::CopyPreset(std::string_view sourcePresetId,
                                                         std::string_view targetPresetId, std::string_view requestId) {
    const std::string request(requestId);
    if (Text::IsBlank(requestId))
        return TransactionResult::Rejected(request, "missing-request-id", "RequestId is required.");
    if (IsProcessed(players_.Profile(), request)) return TransactionResult::Accepted(request, true);
    // Preset ids are trimmed before the lookup, whereas the request id is only tested for
    // blankness and otherwise used exactly as given.
    const std::string source = Text::Trim(sourcePresetId);
    const std::string target = Text::Trim(targetPresetId);
    if (source.empty() || target.empty())
        return TransactionResult::Rejected(request, "preset-id-required", "Source and target presets are required.");
    if (std::string code = TryValidatePreset(players_.Profile(), source); !code.empty())
        return TransactionResult::Rejected(request, code, "Source preset is invalid.");
    if (std::string code = TryValidatePreset(players_.Profile(), target); !code.empty())
        return TransactionResult::Rejected(request, code, "Target preset is invalid.");
    return players_.Transactions().Execute(request, "team-preset-copy", [this, source, target](PlayerProfile& live) {
        const TeamPreset* from = FindPreset(live, source);
        TeamPreset* to = FindPreset(live, target);
        // The checks before the transaction cover only existence and size. Whether the source's
        // ids are distinct, known and unlocked is decided here, before the target is written.
        if (from == nullptr || to == nullptr || !IsValidLineup(from->UnitIds, live)) return false;
        // If source and target are the same preset, both pointers are equal and the assignment
        // leaves its ids as they were.
        to->UnitIds = from->UnitIds;
        ProjectActive(live, *to);
        return true;
    });
}

Profile::TransactionResult TeamPresetService::ReplacePreset(std::string_view targetPresetId,
                                                            const std::vector<std::string>& unitIds,
                                                            std::string_view requestId) {
    const std::string request(requestId);
    if (Text::IsBlank(requestId))
        return TransactionResult::Rejected(request, "missing-request-id", "RequestId is required.");
    if (IsProcessed(players_.Profile(), request)) return TransactionResult::Accepted(request, true);
    const std::string target = Text::Trim(targetPresetId);
    std::vector<std::string> lineup = unitIds;
    if (target.empty())
        return TransactionResult::Rejected(request, "target-preset-required", "Target preset is required.");
    if (std::string code = TryValidatePreset(players_.Profile(), target); !code.empty())
        return TransactionResult::Rejected(request, code, "Target preset is invalid.");
    // Checked here to give the caller a specific error code, and again inside the mutation against
    // the live profile, which is the one being changed.
    if (!IsValidLineup(lineup, players_.Profile()))
        return TransactionResult::Rejected(request, "invalid-lineup",
                                           "A preset requires " + std::to_string(TeamSize) + " distinct owned units.");
    return players_.Transactions().Execute(request, "team-preset-replace", [this, target, lineup](PlayerProfile& live) {
        TeamPreset* to = FindPreset(live, target);
        if (to == nullptr || !IsValidLineup(lineup, live)) return false;
        to->UnitIds = lineup;
        ProjectActive(live, *to);
        return true;
    });
}

// Null entries in the definition list are skipped, so they match no id.
bool TeamPresetService::IsKnownUnit(std::string_view unitId) const {
    return std::any_of(units_.begin(), units_.end(), [&](const auto& unit) { return unit && unit->Id() == unitId; });
}

// The order of the ids does not matter for validity. A set insert that reports no insertion marks
// a repeat, so a, b, a, c, d fails at the third id; an empty list already fails on size.
bool TeamPresetService::IsValidLineup(const std::vector<std::string>& unitIds, const PlayerProfile& profile) const {
    if (unitIds.size() != static_cast<size_t>(TeamSize)) return false;
    std::set<std::string, std::less<>> distinct;
    for (const std::string& id : unitIds) {
        if (Text::IsBlank(id) || !distinct.insert(id).second || !IsKnownUnit(id)) return false;
        if (std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), id) == profile.UnlockedUnits.end())
            return false;
    }
    return true;
}

// Existence is tested before size, so the two codes tell the cases apart. The ids themselves are
// not examined; that is left to IsValidLineup.
std::string TeamPresetService::TryValidatePreset(const PlayerProfile& profile, std::string_view presetId) {
    const TeamPreset* preset = FindPreset(profile, presetId);
    if (preset == nullptr) return "preset-not-found";
    if (preset->UnitIds.size() != static_cast<size_t>(TeamSize)) return "invalid-preset-size";
    return {};
}

} // namespace Pelloran::Core::Profile
