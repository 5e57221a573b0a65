/*
 * Works out which constellation stars of a hero take effect, applies their gifts and raises
 * StarFateTriggered with the lit stars as a bit mask. For a hit, PrepareFateHit tests the hero's
 * book page and strengthens the damage request; its mask then goes to ResolveFateHit, which
 * applies the remaining gifts once the damage is done. ObserveFateBoard compares the board with
 * the state it remembered to show arrivals, links and formations, and growth runs through
 * ResolveFateGrowth. Stars fixed per hero in a table are added for display. ShowStars cuts what is
 * shown to the hero's rank.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <tuple>

#include "core/battle/taiji_formation.h"
#include "core/combat/combat_runtime.h"
#include "core/units/legendary_roster.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Combat {

namespace HeroIds = Units::HeroIds;

namespace {

using Units::UnitDefinition;

// A legendary hero's own star on a hit when its effect did not report itself.
enum class LegendaryStar : int32_t { None = 0, StatusTarget = 1, Accent = 2, Boss = 3, Powered = 4 };

using HitMaskRule = int32_t (*)(const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime& target);

// The stars a few heroes' own mechanics light, by hero id. Everything about star fate that depends on
// who the hero is lives in this table.
struct FateHeroRules {
    // In the masks below bit n stands for star n + 1: 22 is 2 + 4 + 16, so stars 2, 3 and 5.
    std::string_view Id;
    // Lit when the hero comes onto the board.
    int32_t ArrivalMask = 0;
    // Lit when it gains an orthogonal neighbour.
    int32_t LinkMask = 0;
    // Star 1 lights when a white-crane formation forms.
    bool LightsWhiteCrane = false;
    // When set, its result is final for a hit, even if it is 0; Legendary is then not consulted.
    HitMaskRule HitMask = nullptr;
    LegendaryStar Legendary = LegendaryStar::None;
    // A timed growth sets off the nodes of this condition (None: no node).
    Battle::FateCondition GrowthChange = Battle::FateCondition::None;
    // Lit when the hero's timed growth completes.
    int32_t GrowthMask = 0;
};

bool Critical(const Battle::ProjectileRuntime& shot) { return shot.Critical; }

int32_t TaijiHit(const Battle::ProjectileRuntime&, const Battle::EnemyRuntime&) { return 16; }

// Star 1 lights on each hit, a critical adds stars 2 and 4 (11 = 1 + 2 + 8), and a slowing shot on
// a target that is not fully resistant adds star 5. A critical, slowing shot gives 11 | 16 = 27.
int32_t RuzezireHit(const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime& target) {
    int32_t mask = Critical(shot) ? 11 : 1;
    if (shot.SlowDuration > 0.0f && target.StatusResistance < 1.0f) mask |= 16;
    return mask;
}

// A critical lights stars 1 and 5 (17), zeroed resistance star 2; both together give 19.
int32_t MoonfanHit(const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime&) {
    return (Critical(shot) ? 17 : 0) | (shot.MoonfanResistanceZero ? 2 : 0);
}

// Needs both a critical and a target that is already slowed; 10 lights stars 2 and 4.
int32_t SnowbellHit(const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime& target) {
    return Critical(shot) && target.SlowMultiplier < 1.0f ? 10 : 0;
}

// Heroes without a row get the shared default rules, whose masks are 0, so callers need no null
// check. The reference points to static storage and may be kept.
const FateHeroRules& RulesFor(std::string_view id) {
    // The array size must grow with the rows: an extra row would not compile, and a size set too
    // large would leave default rows at the end.
    static const std::array<FateHeroRules, 20> table{{
        {.Id = HeroIds::Ranger, .ArrivalMask = 16},
        {.Id = HeroIds::Mint, .ArrivalMask = 31, .GrowthMask = 2},
        {.Id = HeroIds::Taiji, .ArrivalMask = 12, .LightsWhiteCrane = true, .HitMask = TaijiHit},
        {.Id = HeroIds::Growth, .ArrivalMask = 1, .GrowthChange = Battle::FateCondition::Grow},
        {.Id = HeroIds::Pursue, .ArrivalMask = 22},
        {.Id = HeroIds::Moonfan, .ArrivalMask = 12, .HitMask = MoonfanHit},
        {.Id = HeroIds::Snowbell, .ArrivalMask = 21, .HitMask = SnowbellHit},
        {.Id = HeroIds::Ruzezire, .ArrivalMask = 2, .HitMask = RuzezireHit},
        {.Id = HeroIds::Starfall, .ArrivalMask = 10},
        {.Id = HeroIds::Bloom, .LinkMask = 31},
        {.Id = HeroIds::Firefly, .LinkMask = 2},
        {.Id = HeroIds::Eclipse, .Legendary = LegendaryStar::StatusTarget},
        {.Id = HeroIds::Hourglass, .Legendary = LegendaryStar::StatusTarget},
        {.Id = HeroIds::Iriscrown, .Legendary = LegendaryStar::StatusTarget},
        {.Id = HeroIds::Frostqueen, .Legendary = LegendaryStar::StatusTarget},
        {.Id = HeroIds::Dragonvein, .Legendary = LegendaryStar::Accent},
        {.Id = HeroIds::Dawnwarden, .Legendary = LegendaryStar::Accent},
        {.Id = HeroIds::Staranchor, .Legendary = LegendaryStar::Accent},
        {.Id = HeroIds::Judicator, .Legendary = LegendaryStar::Boss},
        {.Id = HeroIds::Nightveil, .Legendary = LegendaryStar::Powered},
    }};
    static const FateHeroRules none;
    if (id.empty()) return none;
    for (const FateHeroRules& rules : table) {
        if (rules.Id == id) return rules;
    }
    return none;
}

// A status resistance of 1 or more counts as immune, so StatusTarget stays dark for such a target,
// as it does for a dead one.
bool LegendaryStarLit(LegendaryStar star, const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime& target) {
    switch (star) {
    case LegendaryStar::StatusTarget: return target.IsAlive() && target.StatusResistance < 1.0f;
    case LegendaryStar::Accent: return shot.AccentAtImpact;
    case LegendaryStar::Boss: return target.Definition != nullptr && target.Definition->IsBoss();
    case LegendaryStar::Powered: return shot.ShowPoweredHit;
    case LegendaryStar::None:
    default: return false;
    }
}

constexpr int32_t PageSize = static_cast<int32_t>(std::tuple_size_v<Battle::StarFateBook::Page>);

// Clamping lets callers use the rank directly as a loop bound over a page and as a shift count.
int32_t RankOf(const Battle::BattleSession& battle, std::string_view id) {
    return std::clamp(battle.ConstellationRank(id), 0, PageSize);
}

// Accepts a negative slot, so the -1 from FateSlot can be passed straight in and simply yields
// false.
bool HoldsHero(const std::vector<Battle::BoardUnitPtr>& board, int32_t slot, std::string_view id) {
    if (slot < 0 || slot >= static_cast<int32_t>(board.size())) return false;
    const Battle::BoardUnitPtr& unit = board[static_cast<size_t>(slot)];
    return unit != nullptr && unit->Definition != nullptr && unit->Definition->Id() == id;
}

bool HasAny(const Battle::EnemyRuntime& target, Records::StatusEffectKind a, Records::StatusEffectKind b) {
    return target.StatusEffects.Has(a) || target.StatusEffects.Has(b);
}

} // namespace

void CombatRuntime::ShowStars(const UnitDefinitionPtr& unit, int32_t slot, int32_t mask) {
    if (slot < 0 || !StarFateTriggered.HasSubscribers() || mask == 0 || unit == nullptr) return;
    // Rank 3 gives (1 << 3) - 1 = 7, the bits of stars 1 to 3. A mask of 22 is cut to 22 & 7 = 6,
    // stars 2 and 3, and if nothing remains no event is raised.
    const int32_t owned = (1 << RankOf(*battle_, unit->Id())) - 1;
    const int32_t lit = mask & owned;
    if (lit != 0) StarFateTriggered.Raise(unit, slot, lit);
}

void CombatRuntime::ShowStar(const UnitDefinitionPtr& unit, int32_t slot, int32_t tier) {
    // Stars run from 1 to 5; any other tier names no star.
    if (tier < 1 || tier > PageSize) return;
    ShowStars(unit, slot, 1 << (tier - 1));
}

// Lights the star at the first board slot that holds the hero and stops there, however many copies
// stand on the board. The rank is tested first to spare the search when ShowStars would drop the
// star anyway.
void CombatRuntime::ShowFirstStar(std::string_view hero, int32_t tier) {
    if (!StarFateTriggered.HasSubscribers() || tier < 1 || tier > PageSize || RankOf(*battle_, hero) < tier) return;
    const auto& board = battle_->Board();
    for (size_t s = 0; s < board.size(); ++s) {
        if (!HoldsHero(board, static_cast<int32_t>(s), hero)) continue;
        const UnitDefinitionPtr unit = board[s]->Definition;
        ShowStars(unit, static_cast<int32_t>(s), 1 << (tier - 1));
        return;
    }
}

// Returns -1 when the unit is no longer on the board, which can happen while its shot is still in
// flight.
int32_t CombatRuntime::FateSlot(int32_t runtimeId) const {
    const auto& board = battle_->Board();
    for (size_t s = 0; s < board.size(); ++s) {
        if (board[s] != nullptr && board[s]->RuntimeId == runtimeId) return static_cast<int32_t>(s);
    }
    return -1;
}

// With `prime` set, records the present board without showing stars, so that units, links and
// formations already there do not light up on the next call. Without subscribers an ordinary call
// returns early and leaves the remembered state as it was.
void CombatRuntime::ObserveFateBoard(bool prime) {
    if (!prime && !StarFateTriggered.HasSubscribers()) return;
    const auto& board = battle_->Board();
    const size_t count = board.size();
    // A changed board size drops the memory of the slots, so in an ordinary call the units
    // standing there count as arrivals again.
    if (observedFateHero_.size() != count || observedFateDefinition_.size() != count || hasFateLink_.size() != count) {
        observedFateHero_.assign(count, 0);
        observedFateDefinition_.assign(count, nullptr);
        hasFateLink_.assign(count, false);
    }
    bool changed = false;
    for (size_t s = 0; s < count; ++s) {
        const Battle::BoardUnit* unit = board[s].get();
        // 0 stands for an empty slot, matching the value the lists are reset to.
        const int32_t id = unit != nullptr ? unit->RuntimeId : 0;
        const UnitDefinitionPtr definition = unit != nullptr ? unit->Definition : nullptr;
        // Comparing the definition as well catches a unit that changes its hero but keeps its
        // runtime id. A unit moved to another slot counts as an arrival there.
        if (observedFateHero_[s] == id && observedFateDefinition_[s] == definition) continue;
        observedFateHero_[s] = id;
        observedFateDefinition_[s] = definition;
        // The link belonged to the former occupant; clearing it lets the new one light its link
        // stars below.
        hasFateLink_[s] = false;
        changed = true;
        if (!prime && definition != nullptr && RankOf(*battle_, definition->Id()) != 0) {
            ShowStars(definition, static_cast<int32_t>(s), RulesFor(definition->Id()).ArrivalMask);
        }
    }
    // Formations and links are looked at again only after some slot changed or when priming.
    if (!prime && !changed) return;

    bool crane = false;
    // Without at least one star the formation search is skipped and the crane counts as absent.
    if (RankOf(*battle_, Battle::TaijiFormationRules::UnitId) >= 1) {
        for (int32_t b = 0; b < battle_->BoardCount() && !crane; ++b) {
            const Battle::TaijiFormationStatePtr formation = battle_->ResolveTaijiFormation(b);
            crane = formation != nullptr && formation->WhiteCraneActive();
        }
    }
    // `count` was taken before stars were raised; the smaller value keeps the index within both
    // the remembered lists and the board.
    for (size_t s = 0; s < std::min(count, board.size()); ++s) {
        if (board[s] == nullptr || board[s]->Definition == nullptr) continue;
        const UnitDefinitionPtr definition = board[s]->Definition;
        const FateHeroRules& rules = RulesFor(definition->Id());
        const int32_t slot = static_cast<int32_t>(s);
        if (!prime && crane && rules.LightsWhiteCrane && !whiteCraneShown_) ShowStars(definition, slot, 1);
        if (rules.LinkMask != 0) {
            const bool link = FateFormation(slot, Battle::FateCondition::Neighbor);
            // Lights on the step from no neighbour to at least one. Further neighbours change
            // nothing until the link has been lost and gained again.
            if (!prime && link && !hasFateLink_[s]) ShowStars(definition, slot, rules.LinkMask);
            hasFateLink_[s] = link;
        }
    }
    // Set after the loop, since setting it inside would keep a second slot with the same hero from
    // lighting its star.
    whiteCraneShown_ = crane;
}

// Judges the unit in `slot` against the other units on its own board; an empty or invalid slot
// matches nothing. The first switch settles star ranks and refuses conditions that are not about
// formation, so the slot scan runs only for those that need its counts.
bool CombatRuntime::FateFormation(int32_t slot, Battle::FateCondition condition) const {
    const auto& board = battle_->Board();
    const int32_t total = static_cast<int32_t>(board.size());
    if (slot < 0 || slot >= total) return false;
    const Battle::BoardUnit* unit = board[static_cast<size_t>(slot)].get();
    if (unit == nullptr || unit->Definition == nullptr) return false;
    switch (condition) {
    case Battle::FateCondition::Three: return unit->StarRank >= 3;
    case Battle::FateCondition::Five: return unit->StarRank >= 5;
    case Battle::FateCondition::Seven: return unit->StarRank >= 7;
    case Battle::FateCondition::Copy:
    case Battle::FateCondition::Trio:
    case Battle::FateCondition::Solitary:
    case Battle::FateCondition::Neighbor:
    case Battle::FateCondition::Linked:
    case Battle::FateCondition::Row:
    case Battle::FateCondition::FullRow: break;
    default: return false;
    }
    // The lower limit of 1 keeps the divisions below from dividing by zero.
    const int32_t columns = std::max(1, battle_->BoardColumns());
    const int32_t perBoard = std::max(1, battle_->SlotsPerBoard());
    // The slots of several boards lie one after another in a single list. With 12 slots per board
    // and 4 columns, slot 17 belongs to the board starting at 12 and sits at offset 5, which is
    // row 1, column 1.
    const int32_t start = (slot / perBoard) * perBoard;
    const int32_t end = std::min(total, start + perBoard);
    const int32_t row = (slot - start) / columns;
    const int32_t column = (slot - start) % columns;
    const std::string& id = unit->Definition->Id();
    int32_t copies = 0;
    int32_t rowmates = 0;
    int32_t neighbours = 0;
    for (int32_t other = start; other < end; ++other) {
        const Battle::BoardUnit* mate = board[static_cast<size_t>(other)].get();
        if (other == slot || mate == nullptr) continue;
        const int32_t mateRow = (other - start) / columns;
        const int32_t mateColumn = (other - start) % columns;
        // A mate without a definition is no copy but still counts as a rowmate and neighbour.
        if (mate->Definition != nullptr && mate->Definition->Id() == id) ++copies;
        if (mateRow == row) ++rowmates;
        // Diagonals do not count, nor do consecutive slots across a row break: with 4 columns,
        // offsets 3 and 4 are (0, 3) and (1, 0), a distance of 4.
        if (std::abs(mateRow - row) + std::abs(mateColumn - column) == 1) ++neighbours;
    }
    switch (condition) {
    case Battle::FateCondition::Copy: return copies > 0;
    case Battle::FateCondition::Trio: return copies > 1;
    case Battle::FateCondition::Solitary: return copies == 0;
    case Battle::FateCondition::Neighbor: return neighbours > 0;
    case Battle::FateCondition::Linked: return neighbours > 1;
    // The unit itself is not in `rowmates`, so this asks for three in the row, and FullRow adds 1
    // before comparing.
    case Battle::FateCondition::Row: return rowmates > 1;
    case Battle::FateCondition::FullRow: return rowmates + 1 == columns;
    default: return false;
    }
}

// Tests one node's condition at hit time. `population` is a cache shared by the nodes of one hit:
// the caller starts it at -1, and the first condition that needs the enemy count fills it.
bool CombatRuntime::FateMatch(Battle::FateCondition when, const Battle::EnemyRuntime& target,
                              const Battle::ProjectileRuntime& projectile, const Battle::DamageRequest& request,
                              int32_t slot, int32_t& population) const {
    const auto counted = [&]() {
        if (population < 0) {
            population = 0;
            ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
                // Counting stops at 6 because the highest question asked is "more than 5"; 9
                // enemies are recorded as 6.
                if (population < 6 && IsCombatTarget(enemy)) ++population;
            });
        }
        return population;
    };
    const Battle::StatusEffectCollection& statuses = target.StatusEffects;
    switch (when) {
    case Battle::FateCondition::Alone: return counted() == 1;
    case Battle::FateCondition::Group: return counted() > 1;
    case Battle::FateCondition::Crowd: return counted() > 2;
    case Battle::FateCondition::Horde: return counted() > 5;
    // Flat reduction is taken into account first: a defense of 30 against a reduction of 30 no
    // longer counts as armored.
    case Battle::FateCondition::Armored: return request.TargetDefense > request.FlatDefenseReduction;
    case Battle::FateCondition::Boss: return target.Definition != nullptr && target.Definition->IsBoss();
    case Battle::FateCondition::Broken: return statuses.Has(Records::StatusEffectKind::ArmorBreak);
    case Battle::FateCondition::Burn:
        return HasAny(target, Records::StatusEffectKind::Burn, Records::StatusEffectKind::RuzezireBlaze);
    case Battle::FateCondition::Chilled:
        return target.SlowMultiplier < 1.0f ||
               HasAny(target, Records::StatusEffectKind::Slow, Records::StatusEffectKind::Stun);
    case Battle::FateCondition::Clean: return !target.HasTakenDamage;
    case Battle::FateCondition::Crisis: return Lives() < 3;
    case Battle::FateCondition::Critical: return request.Critical;
    // Both limits are inclusive, and between 0.3 and 0.7 of the path neither Early nor Late holds.
    // High and Low leave a similar gap between 0.8 and 0.35 of health.
    case Battle::FateCondition::Early: return PathFraction(&target) <= 0.3f;
    case Battle::FateCondition::Late: return PathFraction(&target) >= 0.7f;
    case Battle::FateCondition::Empowered: return projectile.ShowPoweredHit;
    case Battle::FateCondition::Exposed: return statuses.Has(Records::StatusEffectKind::Vulnerable);
    case Battle::FateCondition::High: return target.HpRatio() >= 0.8f;
    case Battle::FateCondition::Low: return target.HpRatio() <= 0.35f;
    case Battle::FateCondition::Relay: return projectile.PreviousVolleyTargetId > 0;
    case Battle::FateCondition::Resisted: return request.TargetResistance > 0.0f;
    case Battle::FateCondition::Rooted:
        return target.MovementLockRemaining > 0.0f || statuses.Has(Records::StatusEffectKind::Stun);
    case Battle::FateCondition::Unsealed:
        return HasAny(target, Records::StatusEffectKind::ResistanceBreak, Records::StatusEffectKind::LunarBlessing) ||
               statuses.Has(Records::StatusEffectKind::MoonShatter);
    // A slot of -1 fails all of these, so a shot whose hero has left the board gets no formation
    // bonus.
    case Battle::FateCondition::Copy:
    case Battle::FateCondition::FullRow:
    case Battle::FateCondition::Linked:
    case Battle::FateCondition::Neighbor:
    case Battle::FateCondition::Row:
    case Battle::FateCondition::Solitary:
    case Battle::FateCondition::Trio:
    case Battle::FateCondition::Three:
    case Battle::FateCondition::Five:
    case Battle::FateCondition::Seven: return FateFormation(slot, when);
    // None, Grow, Growing, Kill and Merge never hold at hit time.
    default: return false;
    }
}

// Returns the matching nodes as a mask and works the direct gifts into `request`. An additional
// overclock attack or a target that still has shield hits gets 0 and an unchanged request.
int32_t CombatRuntime::PrepareFateHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                      Battle::DamageRequest& request) {
    const UnitDefinition* unit = projectile.SourceDefinition.get();
    if (unit == nullptr || projectile.IsOverclockAdditionalAttack || target.ShieldHitsRemaining > 0) return 0;
    const std::string& id = unit->Id();
    const int32_t rank = RankOf(*battle_, id);
    const Battle::StarFateBook::Page* page = Battle::StarFateBook::For(id);
    if (rank <= 0 || page == nullptr) return 0;
    int32_t slot = FateSlot(projectile.SourceUnitRuntimeId);
    // The unit may have become another hero since the shot was fired. Formation conditions then
    // fail, while the others are still tested.
    if (!HoldsHero(battle_->Board(), slot, id)) slot = -1;

    // Nodes are judged against the request as it came in, and their gifts are summed and applied
    // once after the loop, so the order of the nodes does not affect the result.
    const Battle::DamageRequest asked = request;
    int32_t pierce = 0;
    int32_t penetrate = 0;
    int32_t power = 0;
    int32_t population = -1;
    int32_t mask = 0;
    for (int32_t i = 0; i < rank; ++i) {
        const Battle::StarFate& node = (*page)[static_cast<size_t>(i)];
        if (!node.Active() || !FateMatch(node.When, target, projectile, asked, slot, population)) continue;
        switch (node.Gift) {
        case Battle::FateGift::Penetrate:
            // Nothing is left to go through.
            if (asked.TargetResistance <= asked.FlatResistanceReduction || asked.PercentResistancePenetration >= 1.0f) {
                // `continue` moves on to the next node and so skips the mask line below; a `break`
                // would mark a star that had no effect.
                continue;
            }
            penetrate += node.Value;
            break;
        case Battle::FateGift::Pierce:
            if (asked.TargetDefense <= asked.FlatDefenseReduction || asked.PercentDefenseReduction >= 1.0f) continue;
            pierce += node.Value;
            break;
        case Battle::FateGift::Power: power += node.Value; break;
        // Other gifts are merely marked here; ResolveFateHit applies them from the mask.
        default: break;
        }
        mask |= 1 << i;
    }
    if (pierce + penetrate + power != 0) request = FateRequest(asked, pierce, penetrate, power);
    return mask;
}

Battle::DamageRequest CombatRuntime::FateRequest(const Battle::DamageRequest& request, int32_t pierce,
                                                 int32_t penetrate, int32_t power) {
    Battle::DamageRequest changed = request;
    // Power adds percent of the existing multiplier: 1.5 with a power of 20 becomes 1.5 * 1.2 =
    // 1.8.
    changed.OutgoingMultiplier = request.OutgoingMultiplier * (1.0f + 0.01f * static_cast<float>(power));
    if (pierce >= 1) {
        const float r = request.PercentDefenseReduction;
        // Pierce removes a share of what the present reduction leaves, so a reduction below 1
        // cannot be pushed past 1: 0.4 with a pierce of 50 gives 0.4 + 0.5 * 0.6 = 0.7.
        // Penetration below works the same way.
        changed.PercentDefenseReduction = r + std::min(1.0f, 0.01f * static_cast<float>(pierce)) * (1.0f - r);
    }
    if (penetrate >= 1) {
        const float p = request.PercentResistancePenetration;
        changed.PercentResistancePenetration = p + std::min(1.0f, 0.01f * static_cast<float>(penetrate)) * (1.0f - p);
    }
    return changed;
}

// Expects the mask that PrepareFateHit returned for the same shot, since its bits are read against
// the same page.
void CombatRuntime::ResolveFateHit(Battle::ProjectileRuntime& shot, Battle::EnemyRuntime& target, int32_t mask,
                                   Records::DamageElement element) {
    const UnitDefinitionPtr unit = shot.SourceDefinition;
    // Written as a negation so that a NaN damage is turned away too.
    if (shot.IsOverclockAdditionalAttack || !(shot.Damage > 0.0f) || unit == nullptr) return;
    const std::string& id = unit->Id();
    const int32_t rank = RankOf(*battle_, id);
    if (rank < 1) return;
    int32_t lit = 0;
    if (const Battle::StarFateBook::Page* page = Battle::StarFateBook::For(id); page != nullptr) {
        for (int32_t i = 0; i < rank; ++i) {
            const Battle::StarFate& node = (*page)[static_cast<size_t>(i)];
            const int32_t bit = 1 << i;
            // Kill nodes cannot be in the mask, because FateMatch rejects them; they are let in
            // here once the target is dead.
            if ((mask & bit) == 0 && !(target.Dead && node.When == Battle::FateCondition::Kill)) continue;
            // A direct gift already acted on the damage.
            if (node.Direct() ||
                ApplyStarGift(node, unit, shot.SourceUnitRuntimeId, shot.RuntimeAttack, &target, element)) {
                lit |= bit;
            }
        }
    }
    // Comes after the loop because gifts must work even when nobody listens for the display event.
    if (!StarFateTriggered.HasSubscribers()) return;
    const int32_t slot = FateSlot(shot.SourceUnitRuntimeId);
    if (HoldsHero(battle_->Board(), slot, id)) ShowStars(unit, slot, lit | AuthoredFateMask(shot, target));
}

// Gives the stars that come from the hero's own mechanics rather than from its page. Legendary
// heroes light star 2 (mask 2), either because the effect reported itself on the shot or because
// the table's condition holds.
int32_t CombatRuntime::AuthoredFateMask(const Battle::ProjectileRuntime& shot,
                                        const Battle::EnemyRuntime& target) const {
    const UnitDefinition* unit = shot.SourceDefinition.get();
    if (unit == nullptr) return 0;
    const FateHeroRules& rules = RulesFor(unit->Id());
    if (rules.HitMask != nullptr) return rules.HitMask(shot, target);
    if (!Units::LegendaryRoster::IsLegendaryMechanic(unit->Mechanic().Kind())) return 0;
    return shot.LegendaryEffectApplied || LegendaryStarLit(rules.Legendary, shot, target) ? 2 : 0;
}

// Finds the enemy furthest along the path, or with `back` the one least far, leaving out up to
// three given enemies. Returns null when no other combat target remains. Equal fractions go to the
// lower runtime id, so the choice does not depend on the order of the visit.
Battle::EnemyRuntime* CombatRuntime::FateTarget(const Battle::EnemyRuntime* except, const Battle::EnemyRuntime* first,
                                                const Battle::EnemyRuntime* second, bool back) const {
    Battle::EnemyRuntime* best = nullptr;
    float bestFraction = 0.0f;
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if (enemy == except || enemy == first || enemy == second || !IsCombatTarget(enemy)) return;
        const float fraction = PathFraction(enemy);
        const bool better = best == nullptr || (back ? fraction < bestFraction : fraction > bestFraction) ||
                            (fraction == bestFraction && enemy->RuntimeId < best->RuntimeId);
        if (better) {
            best = enemy;
            bestFraction = fraction;
        }
    });
    return best;
}

// Reports whether the status was applied. A dead or fully resistant target refuses it, and so does
// one that holds a stronger status of the same kind from this source; an equal one is applied
// again.
bool CombatRuntime::ApplyStarStatus(Battle::EnemyRuntime& target, Records::StatusEffectKind kind, float amount) {
    if (!target.IsAlive() || target.StatusResistance >= 1.0f) return false;
    for (const Records::StatusEffectRuntime& held : target.StatusEffects.Active()) {
        // Statuses from other sources are passed over, so they do not block this one.
        if (held.Kind != kind || held.SourceId != ConstellationStatus) continue;
        // A lower movement multiplier is the stronger slow.
        const bool stronger =
            kind == Records::StatusEffectKind::Slow ? held.Magnitude < amount : held.Magnitude > amount;
        if (stronger) return false;
        break;
    }
    target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(kind, ConstellationStatus, 2.0f, amount,
                                                                     Records::StatusRefreshRule::Refresh, 1, 0.0f,
                                                                     Records::StatusDamageMode::Flat),
                               target.StatusResistance);
    return true;
}

// Carries out one gift and reports whether it had an effect, which decides if the star lights.
// `target` is the struck enemy and may be null; gifts meant for it then fail, while those that
// pick their own enemies still work.
bool CombatRuntime::ApplyStarGift(const Battle::StarFate& node, const UnitDefinitionPtr& unit, int32_t sourceId,
                                  float attack, Battle::EnemyRuntime* target, Records::DamageElement element) {
    if (unit == nullptr) return false;
    const float ratio = node.Ratio();
    const auto struck = [&](Records::StatusEffectKind kind, float amount) {
        return target != nullptr && ApplyStarStatus(*target, kind, amount);
    };
    // Picks one after another, each past the struck enemy and the earlier picks.
    const auto picks = [&](int32_t count, bool back, auto&& effect) {
        // Two places are enough for up to three picks, as the third has to avoid only the first
        // two. A larger count could pick the same enemy twice.
        const Battle::EnemyRuntime* picked[2] = {nullptr, nullptr};
        bool held = false;
        for (int32_t i = 0; i < count; ++i) {
            Battle::EnemyRuntime* pick = FateTarget(target, picked[0], picked[1], back);
            if (pick == nullptr) break;
            // One success is enough to light the star. An enemy that resists still uses up its
            // pick.
            if (effect(*pick)) held = true;
            if (i < 2) picked[i] = pick;
        }
        return held;
    };
    const auto status = [&](Records::StatusEffectKind kind, float amount) {
        // Captures by value because the returned function outlives these parameters.
        return [kind, amount](Battle::EnemyRuntime& enemy) { return ApplyStarStatus(enemy, kind, amount); };
    };
    const auto hit = [&](Battle::EnemyRuntime& enemy) {
        auto ability = starFateAbilityIds_.find(unit->Id());
        // The ability id is built once per hero and then found again, sparing a string join on
        // later hits.
        if (ability == starFateAbilityIds_.end()) {
            ability = starFateAbilityIds_.emplace(unit->Id(), unit->Id() + ".star-fate").first;
        }
        const int32_t shieldBefore = enemy.ShieldHitsRemaining;
        const Battle::DamageRequest request =
            CreateDamageRequest(attack, ratio, false, 1.0f, 1.0f, 1.0f, 1.0f, enemy, element, 1.0f);
        const float applied = ApplyDamageRequest(&enemy, request,
                                                 {.RuntimeId = sourceId,
                                                  .UnitId = unit->Id(),
                                                  .AbilityId = ability->second,
                                                  .Kind = Records::DamageSourceKind::Skill,
                                                  .Element = element,
                                                  .StyleKey = "damage.star-fate"});
        // A hit swallowed by a shield may deal no damage but still counts, seen by the shield
        // count falling, for example from 2 to 1.
        return applied > 0.0f || enemy.ShieldHitsRemaining < shieldBefore;
    };
    switch (node.Gift) {
    case Battle::FateGift::Armor: return struck(Records::StatusEffectKind::ArmorBreak, static_cast<float>(node.Value));
    // Slow takes the movement multiplier that remains, not the part removed: a ratio of 0.2 is
    // passed as 0.8.
    case Battle::FateGift::Chill: return struck(Records::StatusEffectKind::Slow, 1.0f - ratio);
    case Battle::FateGift::Ward: return struck(Records::StatusEffectKind::ResistanceBreak, ratio);
    case Battle::FateGift::Weak: return struck(Records::StatusEffectKind::Vulnerable, ratio);
    case Battle::FateGift::Control: return picks(3, false, status(Records::StatusEffectKind::Slow, 1.0f - ratio));
    case Battle::FateGift::Drag: return picks(2, false, status(Records::StatusEffectKind::Slow, 1.0f - ratio));
    case Battle::FateGift::Spread: return picks(2, false, status(Records::StatusEffectKind::Vulnerable, ratio));
    case Battle::FateGift::Front:
    case Battle::FateGift::Lead: return picks(1, false, hit);
    case Battle::FateGift::Pair: return picks(2, false, hit);
    case Battle::FateGift::Wave: return picks(3, false, hit);
    case Battle::FateGift::Rear: return picks(1, true, hit);
    // Empty, the direct gifts and Soon do nothing here.
    default: return false;
    }
}

// Runs the nodes for a change of the unit itself, outside a hit. There is no struck enemy, so
// gifts aimed at one do nothing and leave their stars dark, and the picking gifts may choose among
// all combat targets.
void CombatRuntime::ResolveFateChange(const UnitDefinitionPtr& unit, int32_t runtimeId, int32_t rankBefore,
                                      int32_t slot, Battle::FateCondition when) {
    if (unit == nullptr) return;
    const std::string& id = unit->Id();
    const Battle::StarFateBook::Page* page = Battle::StarFateBook::For(id);
    const int32_t rank = RankOf(*battle_, id);
    if (page == nullptr || rank <= 0) return;
    // The attack is resolved with the rank from before the change, as handed in by the caller.
    const float attack =
        battle_->ResolveAttack(unit.get(), rankBefore, runtimeId) * battle_->ConstellationAttackMultiplier(id);
    const Records::DamageElement element = ResolveDamageElement(unit.get());
    int32_t lit = 0;
    for (int32_t i = 0; i < rank; ++i) {
        const Battle::StarFate& node = (*page)[static_cast<size_t>(i)];
        if (node.When == when && ApplyStarGift(node, unit, runtimeId, attack, nullptr, element)) lit |= 1 << i;
    }
    ShowStars(unit, slot, lit);
}

// Works from the definition the unit had before it grew, so rules, page and displayed stars belong
// to that hero. The two table entries are independent: one runs page nodes with real gifts, the
// other just shows stars.
void CombatRuntime::ResolveFateGrowth(const UnitDefinitionPtr& previous, int32_t runtimeId, int32_t rankBefore,
                                      int32_t slot) {
    if (previous == nullptr) return;
    const FateHeroRules& rules = RulesFor(previous->Id());
    if (rules.GrowthChange != Battle::FateCondition::None) {
        ResolveFateChange(previous, runtimeId, rankBefore, slot, rules.GrowthChange);
    }
    if (rules.GrowthMask != 0) ShowStars(previous, slot, rules.GrowthMask);
}

} // namespace Pelloran::Core::Combat
