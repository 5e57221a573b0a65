/*
 * Suggests a crew by giving each hero a bit mask of duties, scoring it for each slot of the match
 * mode, and searching for the assignment of different heroes to slots with the highest total.
 * Duties reads the hero's traits and stats, SlotScores adds the player's progress, and Suggest
 * combines both. The mask also decides which job each chosen hero is reported with, and Missing
 * reads those jobs to find a role left uncovered.
 */
#include "core/recommendations/harbor_crew.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/profile/player_profile.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Recommendations {

using Units::UnitCombatStyle;
using Units::UnitMechanicKind;
using Units::UnitPassiveKind;

namespace {

// The heroes whose crew duties are set by who they are rather than by their stats.
struct HeroCrewRule {
    // The flags add duties to those found from the hero's stats and replace none.
    std::string_view Id;
    bool Sweeps = false;
    bool HoldsAndAids = false;
};

constexpr std::array<HeroCrewRule, 2> HeroCrewRules = {{
    {.Id = Units::HeroIds::Void, .Sweeps = true},
    {.Id = Units::HeroIds::Tempo, .HoldsAndAids = true},
}};

// A hero that charges instead of firing takes only the charge duty and scores no attack power.
bool OnlyCharges(std::string_view id) { return Units::HeroCombatTraits::For(id).ChargesInsteadOfFiring; }

// Null means that no special rule applies. Otherwise the pointer refers to the constant table and
// stays valid.
const HeroCrewRule* RuleFor(std::string_view id) {
    for (const HeroCrewRule& rule : HeroCrewRules)
        if (rule.Id == id) return &rule;
    return nullptr;
}

template <class T, size_t N>
bool OneOf(T value, const std::array<T, N>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The lists may overlap, and a mechanic earns the duty of each list it is in: TidalPulse both
// sweeps and holds, SoulHarvest both sweeps and grows.
constexpr std::array<UnitMechanicKind, 12> SweepMechanics = {
    UnitMechanicKind::SplashPulse,     UnitMechanicKind::ChainReach,      UnitMechanicKind::PiercingWave,
    UnitMechanicKind::CrowdBreaker,    UnitMechanicKind::TaijiFormation,  UnitMechanicKind::MeteorCadence,
    UnitMechanicKind::FrozenShatter,   UnitMechanicKind::PrismaticPierce, UnitMechanicKind::SoulHarvest,
    UnitMechanicKind::StormConduction, UnitMechanicKind::MirrorEcho,      UnitMechanicKind::TidalPulse};
constexpr std::array<UnitMechanicKind, 8> HoldMechanics = {
    UnitMechanicKind::FrostLock,    UnitMechanicKind::StunPulse,     UnitMechanicKind::GravityWell,
    UnitMechanicKind::SnowbellAura, UnitMechanicKind::FrozenShatter, UnitMechanicKind::SandOfTime,
    UnitMechanicKind::TidalPulse,   UnitMechanicKind::AnchorGuard};
constexpr std::array<UnitMechanicKind, 5> BossMechanics = {
    UnitMechanicKind::Execute, UnitMechanicKind::BossHunter, UnitMechanicKind::LastEnemy,
    UnitMechanicKind::CurrentHealthStrike, UnitMechanicKind::BossJudgement};
constexpr std::array<UnitMechanicKind, 7> BreakMechanics = {
    UnitMechanicKind::ArmorCrack,      UnitMechanicKind::WeaknessMark, UnitMechanicKind::GravityWell,
    UnitMechanicKind::ResistanceBreak, UnitMechanicKind::SandOfTime,   UnitMechanicKind::PrismaticPierce,
    UnitMechanicKind::EclipseCorrosion};
constexpr std::array<UnitPassiveKind, 3> BreakPassives = {UnitPassiveKind::ArmorBreak, UnitPassiveKind::LunarMark,
                                                          UnitPassiveKind::MagicCorrosion};
constexpr std::array<UnitMechanicKind, 3> AidMechanics = {
    UnitMechanicKind::AdjacentDamageAura, UnitMechanicKind::SnowbellAura, UnitMechanicKind::LanternHaste};
constexpr std::array<UnitPassiveKind, 3> AidPassives = {UnitPassiveKind::DamageAura, UnitPassiveKind::TimeAcceleration,
                                                        UnitPassiveKind::WarAura};
constexpr std::array<UnitMechanicKind, 3> GrowMechanics = {UnitMechanicKind::StarGrowth, UnitMechanicKind::BountyCore,
                                                           UnitMechanicKind::SoulHarvest};

// Truncation toward zero; a value that is not finite counts as 0.
int32_t Truncate(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// One owned hero under consideration. Hero points into the catalog, which must outlive it, and
// Scores is indexed by slot in the order of the mode's roles.
struct Candidate {
    const Units::UnitDefinition* Hero = nullptr;
    int32_t Duties = 0;
    std::array<int32_t, HarborCrew::Size> Scores{};
};

// Scores one hero for each slot. Fitting the slot's duty weighs most, then attack power and
// progress, and a small term per duty ranks the heroes that fit.
std::array<int32_t, HarborCrew::Size> SlotScores(const Units::UnitDefinition& hero, int32_t duties,
                                                 const Profile::UnitProgressionEntry* entry,
                                                 const std::array<Duty, 5>& roles) {
    // A hero without a progress entry counts as level 1 with no star fate, and stored values
    // outside the range are pulled into it.
    const int32_t level = std::max(1, entry != nullptr ? entry->Level : 1);
    const int32_t starFate = std::clamp(entry != nullptr ? entry->Constellation : 0, 0, 5);

    const double attack = Units::UnitProgressionCalculator::PermanentAttack(&hero, level);
    const double bonus = Units::UnitProgressionCalculator::StarFateBaseAttackBonus(&hero, level, starFate);
    const float interval = Units::UnitProgressionCalculator::StarAttackInterval(&hero, 1);
    // An infinite interval means the hero does not fire, so its rate is 0.
    const float rate = std::isinf(interval) ? 0.0f : 1.0f / interval;

    // The logarithm keeps very strong heroes from drowning out the other terms: damage per time of
    // 127 gives log2(128) * 17 = 119, and 255 gives 136. Adding 1 makes zero damage score 0.
    const int32_t power =
        OnlyCharges(hero.Id())
            ? 0
            : Truncate(std::log2(std::max(0.0, (attack + bonus) * static_cast<double>(rate)) + 1.0) * 17.0);
    // Level 12 with star fate 3 adds 18 + 24 = 42. Levels above 20 add nothing here, though they
    // can still raise the power.
    const int32_t base = power + starFate * 6 + std::min(20, level) * 2;
    const bool strikes = (duties & HarborCrew::Bit(Duty::Strike)) != 0;
    const int32_t strikerPower = strikes ? power + 80 : power;
    const UnitMechanicKind mechanic = hero.Mechanic().Kind();

    std::array<int32_t, HarborCrew::Size> scores{};
    for (size_t j = 0; j < roles.size(); ++j) {
        const Duty duty = roles[j];
        const bool fit = (duties & HarborCrew::Bit(duty)) != 0;
        int32_t score = base;
        if (fit) score += 1200;
        // Attack power counts a second time in the strike slot and wherever the hero does not fit.
        // With power 119 at level 1 and no star fate the base is 121, so a striker gets 121 + 1200
        // + 199 = 1520 in the strike slot and 121 + 199 = 320 in a slot it does not fit.
        if (duty == Duty::Strike || !fit) score += strikerPower;
        if (fit) {
            // These terms are capped so that one extreme stat cannot outweigh a fit. A rate of 1.5
            // adds 33 to Volley, three targets add 27 to Sweep, and a boss multiplier of 1.5 adds
            // 36. The deductions rank SoulHarvest and AnchorGuard behind comparable heroes for the
            // duty but leave them fitting.
            switch (duty) {
            case Duty::Volley: score += Truncate(static_cast<double>(std::min(6.0f, rate) * 22.0f)); break;
            case Duty::Sweep:
                score +=
                    9 * std::clamp(hero.TargetCount(), 1, 6) - (mechanic == UnitMechanicKind::SoulHarvest ? 45 : 0);
                break;
            case Duty::Boss:
                score += Truncate(static_cast<double>(std::clamp(hero.BossDamageMultiplier(), 1.0f, 5.0f) * 24.0f));
                break;
            case Duty::Hold:
                score += Truncate(static_cast<double>(std::min(hero.SlowDuration(), 5.0f) * 12.0f)) -
                         (mechanic == UnitMechanicKind::AnchorGuard ? 23 : 0);
                break;
            case Duty::Grow: score += mechanic == UnitMechanicKind::TimedRankGrowth ? 44 : 0; break;
            default: break;
            }
        }
        scores[j] = score;
    }
    return scores;
}

} // namespace

// The order of the returned roles is the slot order of the plan. A mode other than Versus or Coop
// uses the solo roles.
const std::array<Duty, 5>& HarborCrew::Roles(Records::MatchMode mode) {
    switch (mode) {
    case Records::MatchMode::Versus: return Online;
    case Records::MatchMode::Coop: return Pair;
    default: return Solo;
    }
}

// Collects every duty that applies, so a hero can hold several bits. Null gives 0, and a charging
// hero returns at once with its single duty.
int32_t HarborCrew::Duties(const Units::UnitDefinition* hero) {
    if (hero == nullptr) return 0;
    if (OnlyCharges(hero->Id())) return Bit(Duty::Charge);
    const HeroCrewRule* rule = RuleFor(hero->Id());
    const UnitCombatStyle style = hero->CombatStyle();
    const UnitMechanicKind mechanic = hero->Mechanic().Kind();
    const UnitPassiveKind passive = hero->PassiveKind();
    const bool special = rule != nullptr;
    int32_t bits = 0;
    if (style == UnitCombatStyle::Area || style == UnitCombatStyle::Chain || style == UnitCombatStyle::Pierce ||
        style == UnitCombatStyle::Multi || (special && rule->Sweeps) || OneOf(mechanic, SweepMechanics))
        bits |= Bit(Duty::Sweep);
    // A slow counts only if it both reduces speed and lasts for some time.
    if ((hero->SlowMultiplier() < 1.0f && hero->SlowDuration() > 0.0f) || OneOf(mechanic, HoldMechanics) ||
        (special && rule->HoldsAndAids))
        bits |= Bit(Duty::Hold);
    // The small margin above 1 keeps rounding in a neutral multiplier from counting as a boss
    // bonus.
    if (hero->BossDamageMultiplier() > 1.001f || OneOf(mechanic, BossMechanics) ||
        passive == UnitPassiveKind::RuzezireBlaze)
        bits |= Bit(Duty::Boss);
    if (OneOf(mechanic, BreakMechanics) || OneOf(passive, BreakPassives)) bits |= Bit(Duty::Break);
    if (style == UnitCombatStyle::Support || OneOf(mechanic, AidMechanics) || OneOf(passive, AidPassives) ||
        (special && rule->HoldsAndAids))
        bits |= Bit(Duty::Aid);
    // Heroes that grow by merging or by time do nothing else worth a volley or strike slot.
    if (hero->MergeKind() != Units::UnitMergeKind::Standard || mechanic == UnitMechanicKind::TimedRankGrowth)
        return bits | Bit(Duty::Grow);
    if (OneOf(mechanic, GrowMechanics) || passive == UnitPassiveKind::Bounty) bits |= Bit(Duty::Grow);
    if (hero->AttackRate() >= 1.15f) bits |= Bit(Duty::Volley);
    // A support hero does not count as a striker even if it has attack and a firing rate.
    if (hero->AttackRate() > 0.0f && hero->BaseAttack() > 0.0f && style != UnitCombatStyle::Support)
        bits |= Bit(Duty::Strike);
    return bits;
}

// Picks the first duty in priority order that the mask holds. An empty mask falls back to Strike.
Duty HarborCrew::Natural(int32_t mask) {
    for (const Duty duty : Priority)
        if ((mask & Bit(duty)) != 0) return duty;
    return Duty::Strike;
}

// Looks at the jobs the heroes really do, not at the slots they fill, and returns the first
// uncovered role in slot order. A plan without heroes reports the first role of its mode.
std::optional<Duty> HarborCrew::Missing(const CrewPlan& plan) {
    for (const Duty duty : Roles(plan.Mode()))
        if (std::find(plan.Jobs().begin(), plan.Jobs().end(), duty) == plan.Jobs().end()) return duty;
    return std::nullopt;
}

CrewPlan HarborCrew::Suggest(const Profile::PlayerProfile* owner, const Roster& catalog, Records::MatchMode mode,
                             const std::vector<std::string>& avoid) {
    const std::array<Duty, 5>& roles = Roles(mode);
    // The views point into the owner's own strings, so no ids are copied. Without an owner the set
    // stays empty, no candidate is found, and the size check below returns before the owner is
    // dereferenced.
    std::unordered_set<std::string_view> allowed;
    if (owner != nullptr) allowed.insert(owner->UnlockedUnits.begin(), owner->UnlockedUnits.end());
    for (const std::string& id : avoid) allowed.erase(id);

    std::vector<Candidate> candidates;
    std::unordered_set<std::string_view> seen;
    for (const auto& hero : catalog) {
        if (!hero || Platform::Text::IsBlank(hero->Id()) || !allowed.contains(hero->Id())) continue;
        // If the catalog repeats an id, the first entry is used, so no hero can fill two slots.
        if (!seen.insert(hero->Id()).second) continue;
        candidates.push_back(Candidate{.Hero = hero.get()});
    }
    // Sorting by id makes the result independent of catalog order, because the search settles
    // equal totals by which assignment it finds first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return Platform::Text::CompareOrdinalUtf16(a.Hero->Id(), b.Hero->Id()) < 0;
    });
    const auto available = static_cast<int32_t>(candidates.size());
    // With too few heroes the plan is empty but still tells how many were available.
    if (available < Size) return CrewPlan(mode, {}, {}, available);

    // The first progress entry of each hero.
    std::unordered_map<std::string_view, const Profile::UnitProgressionEntry*> progress;
    for (const Profile::UnitProgressionEntry& entry : owner->Units) progress.try_emplace(entry.UnitId, &entry);
    for (Candidate& candidate : candidates) {
        candidate.Duties = Duties(candidate.Hero);
        const auto entry = progress.find(candidate.Hero->Id());
        candidate.Scores =
            SlotScores(*candidate.Hero, candidate.Duties, entry != progress.end() ? entry->second : nullptr, roles);
    }

    // best[m] is the highest total of the slots in m; picks[m][k] the candidate in slot k.
    constexpr int32_t Full = States - 1;
    // Each index is a bit set of filled slots: 5 is binary 101, slots 0 and 2, and placing a hero
    // in slot 1 leads to 7. The reached flags are needed because a total of 0 in best does not
    // show whether a set has an assignment.
    std::array<int64_t, States> best{};
    std::array<bool, States> reached{};
    std::array<std::array<int32_t, Size>, States> picks{};
    for (auto& slots : picks) slots.fill(-1);
    reached[0] = true;
    for (int32_t c = 0; c < available; ++c) {
        // Downward, so that a candidate extends only the subsets it was not yet placed in.
        for (int32_t m = Full - 1; m >= 0; --m) {
            if (!reached[static_cast<size_t>(m)]) continue;
            for (int32_t k = 0; k < Size; ++k) {
                if ((m & (1 << k)) != 0) continue;
                const auto next = static_cast<size_t>(m | (1 << k));
                const int64_t value =
                    best[static_cast<size_t>(m)] + candidates[static_cast<size_t>(c)].Scores[static_cast<size_t>(k)];
                // Strictly greater: of equal totals the first assignment found stays.
                if (reached[next] && value <= best[next]) continue;
                reached[next] = true;
                best[next] = value;
                // The whole assignment is copied along with the total, so the final crew can be
                // read directly from the full set without tracing steps back.
                picks[next] = picks[static_cast<size_t>(m)];
                picks[next][static_cast<size_t>(k)] = c;
            }
        }
    }

    std::vector<std::string> heroes;
    std::vector<Duty> jobs;
    for (size_t k = 0; k < static_cast<size_t>(Size); ++k) {
        // There are at least as many candidates as slots here, so the full set has been reached
        // and no pick is still -1.
        const Candidate& picked = candidates[static_cast<size_t>(picks[Full][k])];
        heroes.push_back(picked.Hero->Id());
        // A hero placed in a slot it does not fit is listed with its natural duty instead, which
        // is how a role can end up missing from the plan.
        jobs.push_back((picked.Duties & Bit(roles[k])) != 0 ? roles[k] : Natural(picked.Duties));
    }
    return CrewPlan(mode, std::move(heroes), std::move(jobs), available);
}

} // namespace Pelloran::Core::Recommendations
