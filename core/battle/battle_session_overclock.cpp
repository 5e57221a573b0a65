/*
 * Turns module loadouts into the combat numbers and tactical modules that units use in battle.
 * Configuration filters and checks the loadouts, then draws at most two options into one team-wide
 * choice; selecting an option resolves it to catalogue pointers. Lookups per unit are filled on
 * first use and kept in a map, with a table of pointers by team member in front of it. Those
 * results depend on both loadouts and selection, so a change to either has to end in
 * RefreshSelectedAmplifier, which empties them. Restoring is split into a const validation and a
 * separate apply step.
 */
#include <algorithm>
#include <set>

#include "core/battle/battle_session.h"
#include "core/overclock/overclock_catalog.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

using Overclock::OverclockCatalog;
using Overclock::OverclockCategory;
using Overclock::OverclockEffect;
using Overclock::OverclockModuleDefinition;
using Overclock::OverclockSlot;
using Records::OverclockLoadout;

namespace {

// Shared empty result for an empty unit id: the lookup returns a reference, so it needs an object
// that outlives the call, and this avoids a cache entry.
const OverclockCombatBonuses kNoBonuses{};
const std::vector<const OverclockModuleDefinition*> kNoModules;

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Folds one module into the running totals. Fields using += stack, fields using std::max keep the
// strongest, and plain assignments let the last module win. Attack values of 0.2 and 0.3 end at
// 0.5, while Slow values of 0.2 and 0.3 end at 0.3.
void Apply(OverclockCombatBonuses& b, const OverclockModuleDefinition& module) {
    const float m = module.Magnitude;
    const float s = module.SecondaryMagnitude;
    switch (module.Effect) {
    case OverclockEffect::Attack: b.Attack += m; break;
    case OverclockEffect::AttackSpeed: b.AttackSpeed += m; break;
    // Effects with two parts feed two totals. CriticalDamage takes the secondary magnitude here
    // but the main one under EndlessStrike, so the meaning of m and s depends on the case.
    case OverclockEffect::Critical:
        b.CriticalChance += m;
        b.CriticalDamage += s;
        break;
    case OverclockEffect::DefensePenetration: b.DefensePenetration += m; break;
    case OverclockEffect::ResistancePenetration: b.ResistancePenetration += m; break;
    case OverclockEffect::VoidPierce: b.VoidPierce += m; break;
    case OverclockEffect::Slow: b.Slow = std::max(b.Slow, m); break;
    case OverclockEffect::BossResistance: b.BossResistance = std::max(b.BossResistance, m); break;
    case OverclockEffect::SpawnSuppression: b.SpawnSuppression = std::max(b.SpawnSuppression, m); break;
    case OverclockEffect::EndlessStrike:
        b.CriticalDamage += m;
        b.AdditionalAttack += s;
        break;
    case OverclockEffect::ExtremeDrive:
        b.Attack += m;
        b.AttackSpeed += s;
        break;
    case OverclockEffect::TerminalPierce:
        b.DefensePenetration += m;
        b.ResistancePenetration += s;
        break;
    case OverclockEffect::BossDamage: b.BossDamage += m; break;
    case OverclockEffect::FlatDefensePenetration: b.FlatDefensePenetration += m; break;
    case OverclockEffect::SalvageGold: b.SalvageGold = std::max(b.SalvageGold, m); break;
    case OverclockEffect::SiegeGrowth: b.SiegeGrowth = std::max(b.SiegeGrowth, m); break;
    case OverclockEffect::EnemyCriticalChance: b.EnemyCriticalChance = std::max(b.EnemyCriticalChance, m); break;
    case OverclockEffect::EnemyCriticalDamage: b.EnemyCriticalDamage = std::max(b.EnemyCriticalDamage, m); break;
    case OverclockEffect::EarlyWard: b.EarlyWard = std::max(b.EarlyWard, m); break;
    // Both values are assigned from the same module, so the duration and the attack share stay a
    // matching pair.
    case OverclockEffect::LastStand:
        b.LastStandSeconds = m;
        b.LastStandAttack = s;
        break;
    case OverclockEffect::ThunderHalberd:
        b.ShieldBypassChance = m;
        b.ShieldExecuteChance = s;
        break;
    case OverclockEffect::ThunderBlade: b.ActionStopChance = m; break;
    // The manuals have no case here; OverclockBonuses reads their magnitudes directly from
    // selectedManual_.
    default: break;
    }
}

} // namespace

// ---- Configuration ----

void BattleSession::ValidateOverclockLoadout(const OverclockLoadout& value) {
    // Each id is tied to the slot it has to fit. An empty id is a free slot and passes; an id the
    // catalogue does not know throws.
    const std::pair<const std::string*, OverclockSlot> normal[] = {
        {&value.AttackModuleId, OverclockSlot::Attack},
        {&value.BreachModuleId, OverclockSlot::Breach},
        {&value.UniversalModuleId, OverclockSlot::Universal},
    };
    // Holds effects rather than ids, so two different modules with the same effect are refused
    // even when they sit in different slots.
    std::vector<OverclockEffect> earlier;
    for (const auto& [id, slot] : normal) {
        if (id->empty()) continue;
        const OverclockModuleDefinition* module = OverclockCatalog::Find(*id);
        // The catalogue's socket rule decides what fits, so a loadout the player could equip is never refused here.
        if (module == nullptr || module->Category == OverclockCategory::Amplifier ||
            !OverclockCatalog::Fits(module, slot) ||
            std::find(earlier.begin(), earlier.end(), module->Effect) != earlier.end()) {
            throw Platform::InvalidOperationError("Invalid overclock normal slots.");
        }
        earlier.push_back(module->Effect);
    }
    const std::vector<std::string>& reserve = value.AmplifierModuleIds;
    bool valid = reserve.size() <= static_cast<size_t>(OverclockCatalog::MaximumAmplifiers);
    for (size_t i = 0; valid && i < reserve.size(); ++i) {
        const OverclockModuleDefinition* module = OverclockCatalog::Find(reserve[i]);
        // Only the entries before i are searched for a repeat. For {a, b, a} at i = 2 the range is
        // {a, b}, the search stops at position 0 instead of its end, and the list is refused.
        valid = module != nullptr && module->Category == OverclockCategory::Amplifier &&
                std::find(reserve.begin(), reserve.begin() + static_cast<std::ptrdiff_t>(i), reserve[i]) ==
                    reserve.begin() + static_cast<std::ptrdiff_t>(i);
    }
    if (!valid) throw Platform::InvalidOperationError("Invalid overclock amplifier reserves.");
}

OverclockLoadout BattleSession::CloneOverclockLoadout(const OverclockLoadout& value) { return value.Clone(); }

// Entries with no unit id, a repeated unit id or a unit outside the team are dropped silently,
// whereas bad modules throw. The random draws have a fixed order: first the shuffle, then a tier
// and a module for each filled option. Changing that order changes the options that a given
// generator state produces.
void BattleSession::ConfigureOverclock(std::span<const OverclockLoadout> values, bool fillWithManuals) {
    // Everything is built and checked aside first: a refused loadout leaves the session as it was,
    // and no draw is taken before every loadout passed.
    std::vector<OverclockLoadout> accepted;
    std::set<std::string, std::less<>> seen;
    for (const OverclockLoadout& value : values) {
        // The insert doubles as the duplicate test, so the first loadout given for a unit counts
        // and later ones are ignored.
        if (value.UnitId.empty() || !seen.insert(value.UnitId).second) continue;
        if (FindTeamMember(value.UnitId) == nullptr) continue;
        OverclockLoadout clone = CloneOverclockLoadout(value);
        // A unit brings only its first reserve amplifier into battle. The cut comes before
        // validation, so entries after the first are not looked up here.
        if (clone.AmplifierModuleIds.size() > 1) clone.AmplifierModuleIds.resize(1);
        ValidateOverclockLoadout(clone);
        accepted.push_back(std::move(clone));
    }

    // Merges the reserves of all accepted loadouts. Two units with the same amplifier contribute
    // one option, which keeps the choice free of repeats.
    std::vector<std::string> reserve;
    for (const OverclockLoadout& loadout : accepted) {
        for (const std::string& id : loadout.AmplifierModuleIds) {
            if (!Contains(reserve, id)) reserve.push_back(id);
        }
    }
    // Shuffles from the back, swapping each position with one at or before it. Three entries cost
    // the draws Next(3) and Next(2); an empty or single-entry list costs none. The shuffle matters
    // because only the first two entries are offered later.
    for (size_t i = reserve.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(random_->Next(static_cast<int32_t>(i)));
        std::swap(reserve[i - 1], reserve[j]);
    }
    // Manuals only top up a choice that has fewer than two options. The roster test also protects
    // the choice built below, which falls back to the first roster unit when no loadout was
    // accepted.
    if (fillWithManuals && reserve.size() <= 1 && !roster_.empty()) {
        std::vector<const OverclockModuleDefinition*> candidates;
        for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
            if (!module.IsManual()) continue;
            // Compares effects, so a reserved manual rules out that manual in each of its tiers,
            // not just the one with the same id.
            const bool reserved = std::any_of(reserve.begin(), reserve.end(), [&module](const std::string& id) {
                const OverclockModuleDefinition* held = OverclockCatalog::Find(id);
                return held != nullptr && held->Effect == module.Effect;
            });
            if (!reserved) candidates.push_back(&module);
        }
        // An empty reserve takes two passes, a single entry takes one. After each pick all
        // candidates with its effect are removed, so the two options cannot be the same manual in
        // different tiers.
        while (reserve.size() < 2 && !candidates.empty()) {
            // The tier is rolled before the module, so the number of candidates left does not
            // shift the odds between tiers.
            const Overclock::OverclockTier tier = OverclockCatalog::TierForRoll(random_->Next(10000), true);
            std::vector<const OverclockModuleDefinition*> pool;
            for (const OverclockModuleDefinition* module : candidates) {
                if (module->Tier == tier) pool.push_back(module);
            }
            // Every manual exists in every tier, so the pool is never empty.
            if (pool.empty()) break;
            const OverclockModuleDefinition* picked =
                pool[static_cast<size_t>(random_->Next(static_cast<int32_t>(pool.size())))];
            reserve.push_back(picked->Id);
            const OverclockEffect effect = picked->Effect;
            candidates.erase(
                std::remove_if(candidates.begin(), candidates.end(),
                               [effect](const OverclockModuleDefinition* m) { return m->Effect == effect; }),
                candidates.end());
        }
    }

    // At most one choice is created for the whole team, and the code that resolves a selection
    // reads front() only. More choices would need changes there too.
    std::vector<Records::OverclockChoiceSnapshot> choices;
    if (!reserve.empty()) {
        Records::OverclockChoiceSnapshot choice;
        // An empty accepted list means the reserve can only have come from the manual fill, which
        // requires a roster, so front() has an element to return.
        choice.UnitId = !accepted.empty() ? accepted.front().UnitId : roster_.front()->Id();
        choice.Options.assign(reserve.begin(),
                              reserve.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, reserve.size())));
        choices.push_back(std::move(choice));
    }
    // The session is first written here, after the last check that can refuse a loadout. The
    // refresh has to come last because it reads the new choices and drops results computed from
    // the old loadouts.
    overclockLoadouts_ = std::move(accepted);
    overclockChoices_ = std::move(choices);
    RefreshSelectedAmplifier();
}

// Returns null for a unit without a loadout. The pointer refers into overclockLoadouts_ and does
// not survive the next ConfigureOverclock, which replaces that list.
const OverclockLoadout* BattleSession::FindLoadout(std::string_view unitId) const {
    for (const OverclockLoadout& loadout : overclockLoadouts_) {
        if (loadout.UnitId == unitId) return &loadout;
    }
    return nullptr;
}

std::vector<OverclockLoadout> BattleSession::CreateOverclockLoadoutsSnapshot() const {
    std::vector<OverclockLoadout> out;
    out.reserve(overclockLoadouts_.size());
    for (const OverclockLoadout& loadout : overclockLoadouts_) out.push_back(CloneOverclockLoadout(loadout));
    return out;
}

// ---- Selection ----

bool BattleSession::OverclockSelectionPending() const {
    // With no choices at all this is false, so a battle without amplifiers has nothing to wait
    // for.
    return std::any_of(overclockChoices_.begin(), overclockChoices_.end(),
                       [](const Records::OverclockChoiceSnapshot& c) { return c.SelectedModuleId.empty(); });
}

// Returns false and changes nothing when the unit has no choice, the choice is already made, or
// the module is not among its options. A selection can therefore not be replaced through this
// call.
bool BattleSession::SelectOverclock(std::string_view unitId, std::string_view moduleId) {
    const auto choice =
        std::find_if(overclockChoices_.begin(), overclockChoices_.end(),
                     [unitId](const Records::OverclockChoiceSnapshot& c) { return c.UnitId == unitId; });
    if (choice == overclockChoices_.end() || !choice->SelectedModuleId.empty() ||
        !Contains(choice->Options, moduleId)) {
        return false;
    }
    choice->SelectedModuleId = std::string(moduleId);
    RefreshSelectedAmplifier();
    return true;
}

// Settles each open choice with its first option and leaves made ones alone, so a second call
// changes no selection.
void BattleSession::CompleteOverclockSelection() {
    for (Records::OverclockChoiceSnapshot& choice : overclockChoices_) {
        if (choice.SelectedModuleId.empty() && !choice.Options.empty())
            choice.SelectedModuleId = choice.Options.front();
    }
    RefreshSelectedAmplifier();
}

// The member tables hold pointers into the two maps. Maps and tables have to be cleared together,
// or the tables would point at destroyed entries. Filling with nullptr keeps the table sizes,
// which the lookups index by member.
void BattleSession::ClearOverclockCaches() {
    overclockBonusCache_.clear();
    tacticalLoadouts_.clear();
    std::fill(memberBonuses_.begin(), memberBonuses_.end(), nullptr);
    std::fill(memberTactical_.begin(), memberTactical_.end(), nullptr);
}

// Needed after each change to the choices or loadouts. It resolves the first choice to a catalogue
// entry, sets selectedManual_ only if that entry is a manual, and discards the cached results.
void BattleSession::RefreshSelectedAmplifier() {
    selectedAmplifier_ =
        overclockChoices_.empty() ? nullptr : OverclockCatalog::Find(overclockChoices_.front().SelectedModuleId);
    selectedManual_ = selectedAmplifier_ != nullptr && selectedAmplifier_->IsManual() ? selectedAmplifier_ : nullptr;
    ClearOverclockCaches();
}

// Sets the manual without touching the choices or selectedAmplifier_, so the next
// RefreshSelectedAmplifier overwrites it. The caches go because manual values are part of the
// bonuses of each unit.
void BattleSession::SetSelectedManual(const OverclockModuleDefinition* value) {
    selectedManual_ = value;
    ClearOverclockCaches();
}

// ---- Amplifier effects ----

bool BattleSession::RevolverSelected() const {
    return !overclockChoices_.empty() && overclockChoices_.front().SelectedModuleId == OverclockCatalog::RevolverId;
}

// A multiplier, 1 when nobody has the Revolver. The bonus is the same whether this session, the
// allied one or both selected it; two do not stack.
float BattleSession::RevolverTeamAttack() const {
    const bool revolver =
        RevolverSelected() || (alliedOverclockSource_ != nullptr && alliedOverclockSource_->RevolverSelected());
    return revolver ? 1.0f + OverclockCatalog::RevolverAttackBonus : 1.0f;
}

// ArmorManual spreads its three magnitudes: the main one becomes attack speed in OverclockBonuses,
// the secondary one is returned here, and the additional one comes from ManualResistanceReduction.
int32_t BattleSession::ManualCoreBonus() const {
    if (selectedManual_ == nullptr || selectedManual_->Effect != OverclockEffect::ArmorManual) return 0;
    return Platform::Numbers::ClampToInt32(static_cast<double>(selectedManual_->SecondaryMagnitude));
}

float BattleSession::ManualResistanceReduction() const {
    return selectedManual_ != nullptr && selectedManual_->Effect == OverclockEffect::ArmorManual
               ? selectedManual_->AdditionalMagnitude
               : 0.0f;
}

// The magnitude is an added share, so 0.25 gives a factor of 1.25. Without ValorManual the factor
// is 1, and callers can multiply without a check.
float BattleSession::ManualAttackMultiplier() const {
    return selectedManual_ != nullptr && selectedManual_->Effect == OverclockEffect::ValorManual
               ? selectedManual_->Magnitude + 1.0f
               : 1.0f;
}

// ---- Bonuses ----

const OverclockCombatBonuses& BattleSession::OverclockBonuses(std::string_view unitId) const {
    // The lookup goes from member table to map to computation. The returned reference points into
    // the cache, so it must not be held across a call that changes the selection or loadouts.
    if (unitId.empty()) return kNoBonuses;
    const int32_t member = MemberIndex(unitId);
    const OverclockCombatBonuses* ignored = nullptr;
    // For a team member this binds to the table slot itself, so assigning to known below fills the
    // table. For another id it binds to the local pointer, and only the map remembers the result.
    const OverclockCombatBonuses*& known = member >= 0 ? memberBonuses_[static_cast<size_t>(member)] : ignored;
    if (known != nullptr) return *known;
    const auto cached = overclockBonusCache_.find(unitId);
    if (cached != overclockBonusCache_.end()) {
        known = &cached->second;
        return *known;
    }

    OverclockCombatBonuses bonuses;
    // Manual values are assigned before the modules are added, because the other order would
    // overwrite module bonuses. They reach each unit, with or without a loadout. A manual attack
    // speed of 0.1 and an AttackSpeed module of 0.2 give 0.3.
    if (selectedManual_ != nullptr) {
        if (selectedManual_->Effect == OverclockEffect::ArmorManual) {
            bonuses.AttackSpeed = selectedManual_->Magnitude;
        } else if (selectedManual_->Effect == OverclockEffect::ValorManual) {
            bonuses.AttackSpeed = selectedManual_->SecondaryMagnitude;
            bonuses.CriticalDamage = selectedManual_->AdditionalMagnitude;
        }
    }
    if (const OverclockLoadout* loadout = FindLoadout(unitId)) {
        std::vector<const std::string*> ids = {&loadout->AttackModuleId, &loadout->BreachModuleId,
                                               &loadout->UniversalModuleId};
        const std::string* selected = overclockChoices_.empty() ? nullptr : &overclockChoices_.front().SelectedModuleId;
        // The selected amplifier counts only for units that hold it in their own reserve. The
        // others gain nothing from it in this loop.
        if (selected != nullptr && !selected->empty() && Contains(loadout->AmplifierModuleIds, *selected)) {
            ids.push_back(selected);
        }
        for (const std::string* id : ids) {
            const OverclockModuleDefinition* module = id->empty() ? nullptr : OverclockCatalog::Find(*id);
            // Relies on the numeric order of OverclockEffect: effects after ThunderBlade are
            // skipped. Reordering the enum or inserting values changes which modules count.
            if (module == nullptr ||
                static_cast<int32_t>(module->Effect) > static_cast<int32_t>(OverclockEffect::ThunderBlade)) {
                continue;
            }
            Apply(bonuses, *module);
        }
    }
    // The member table keeps the address of this entry, so the map type has to leave its elements
    // in place while it grows.
    known = &overclockBonusCache_.emplace(std::string(unitId), bonuses).first->second;
    return *known;
}

// The share is taken from an attack value resolved with fixed arguments, not from the unit on the
// board, so its current star rank has no influence. A base of 200 with an Attack bonus of 0.10 and
// a last-stand share of 0.05 gives 30.
float BattleSession::OverclockFixedAttack(const Units::UnitDefinition* unit) const {
    if (unit == nullptr) return 0.0f;
    const float oneStar = Units::UnitProgressionCalculator::ResolveAttack(unit, PermanentLevel(unit->Id()),
                                                                          GetUpgradeRule(unit->Id()), 0, 1);
    return oneStar * (OverclockBonuses(unit->Id()).Attack + overclockLastStandAttack_);
}

// Starting from an empty optional lets a negative value win if it is the highest on the board;
// starting from 0 would hide it. A board without units gives 0.
float BattleSession::StrongestOverclockOnBoard(const BonusSelector& select) const {
    std::optional<float> strongest;
    for (const BoardUnitPtr& unit : board_) {
        if (unit == nullptr || unit->Definition == nullptr) continue;
        const float value = select(OverclockBonuses(unit->Definition->Id()));
        if (!strongest || value > *strongest) strongest = value;
    }
    return strongest.value_or(0.0f);
}

// Uses the same two cache layers as OverclockBonuses, with the same limit on how long the
// reference is good. The order is attack, breach, universal, then the selected module, and modules
// without tactical data are left out.
const std::vector<const OverclockModuleDefinition*>& BattleSession::TacticalLoadout(std::string_view unitId) const {
    if (unitId.empty()) return kNoModules;
    const int32_t member = MemberIndex(unitId);
    const std::vector<const OverclockModuleDefinition*>* ignored = nullptr;
    const std::vector<const OverclockModuleDefinition*>*& known =
        member >= 0 ? memberTactical_[static_cast<size_t>(member)] : ignored;
    if (known != nullptr) return *known;
    const auto cached = tacticalLoadouts_.find(unitId);
    if (cached != tacticalLoadouts_.end()) {
        known = &cached->second;
        return *known;
    }

    std::vector<const std::string*> ids;
    if (const OverclockLoadout* loadout = FindLoadout(unitId)) {
        ids = {&loadout->AttackModuleId, &loadout->BreachModuleId, &loadout->UniversalModuleId};
    }
    // Unlike in OverclockBonuses, the selected module is added for any unit, even one that has no
    // loadout or did not reserve it.
    if (!overclockChoices_.empty()) ids.push_back(&overclockChoices_.front().SelectedModuleId);
    std::vector<const OverclockModuleDefinition*> modules;
    for (const std::string* id : ids) {
        const OverclockModuleDefinition* module = OverclockCatalog::Find(*id);
        if (module != nullptr && module->Tactical != nullptr) modules.push_back(module);
    }
    known = &tacticalLoadouts_.emplace(std::string(unitId), std::move(modules)).first->second;
    return *known;
}

// Tops up to one free summon and does not accumulate: 0 becomes 1, while 1 or 3 stays as it is.
void BattleSession::RestoreTacticalSummon() {
    if (freeSummonsRemaining_ == 0) freeSummonsRemaining_ = 1;
}

// ---- Restore ----

std::vector<Records::OverclockChoiceSnapshot>
BattleSession::ValidateOverclockRestore(const std::vector<OverclockLoadout>* loadouts,
                                        const std::vector<Records::OverclockChoiceSnapshot>* choices) const {
    using Platform::InvalidOperationError;
    if (loadouts == nullptr || choices == nullptr) throw InvalidOperationError("Missing overclock snapshot.");
    // Equal counts, no repeated unit id and a stored match for each entry together prove that both
    // lists cover the same units, in whatever order.
    if (loadouts->size() != overclockLoadouts_.size()) throw InvalidOperationError("Overclock loadouts changed.");
    std::set<std::string, std::less<>> seen;
    for (const OverclockLoadout& restored : *loadouts) {
        if (restored.UnitId.empty() || !seen.insert(restored.UnitId).second) {
            throw InvalidOperationError("Invalid or duplicate overclock loadout.");
        }
        ValidateOverclockLoadout(restored);
        const OverclockLoadout* stored = FindLoadout(restored.UnitId);
        // The stored amplifier lists were cut to one entry during configuration, so a snapshot has
        // to carry the cut list to match.
        if (stored == nullptr || stored->AttackModuleId != restored.AttackModuleId ||
            stored->BreachModuleId != restored.BreachModuleId ||
            stored->UniversalModuleId != restored.UniversalModuleId ||
            stored->AmplifierModuleIds != restored.AmplifierModuleIds) {
            throw InvalidOperationError("Overclock loadout pin mismatch.");
        }
    }
    if (choices->size() != overclockChoices_.size()) throw InvalidOperationError("Overclock choice count changed.");
    std::vector<Records::OverclockChoiceSnapshot> result;
    // The set is reused for the choices, whose unit ids may also appear among the loadouts.
    seen.clear();
    for (const Records::OverclockChoiceSnapshot& restored : *choices) {
        const auto stored = std::find_if(
            overclockChoices_.begin(), overclockChoices_.end(),
            [&restored](const Records::OverclockChoiceSnapshot& c) { return c.UnitId == restored.UnitId; });
        // A snapshot may make a selection, but never change or undo one.
        const bool valid =
            stored != overclockChoices_.end() && seen.insert(restored.UnitId).second &&
            restored.Options == stored->Options &&
            (restored.SelectedModuleId.empty() || Contains(restored.Options, restored.SelectedModuleId)) &&
            (stored->SelectedModuleId.empty() || stored->SelectedModuleId == restored.SelectedModuleId);
        // Options are compared in order as well as content. An open choice may come back open or
        // with one of its options selected.
        if (!valid) throw InvalidOperationError("Overclock selection snapshot mismatch.");
        result.push_back(restored.Clone());
    }
    return result;
}

// Checks nothing itself and expects the list returned by ValidateOverclockRestore. The loadouts
// are not replaced, since validation has shown them to be equal.
void BattleSession::ApplyOverclockRestore(std::vector<Records::OverclockChoiceSnapshot> choices) {
    overclockChoices_ = std::move(choices);
    RefreshSelectedAmplifier();
}

} // namespace Pelloran::Core::Battle
