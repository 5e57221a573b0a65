/*
 * Writes a match snapshot as JSON text straight into a string, either whole or as only what
 * differs from an earlier snapshot. The Fields overloads list the keys and values of each record,
 * and the templates Equal, Whole and Change choose a branch by type and recurse through those same
 * lists. In a change, a record holds just its changed keys, and a list becomes an object with a
 * shift, a length and the items that differ. Change reports whether it wrote anything, and its
 * callers use that to cut off a key already written. The text has meaning only to a reader that
 * holds the same earlier snapshot.
 */
#include "server/matches/frame_delta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/damage_applied_event.h"
#include "core/records/enemy_snapshot.h"
#include "core/records/lane_records.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_event.h"
#include "core/records/overclock_loadout.h"
#include "core/records/overclock_snapshots.h"
#include "core/records/projectile_snapshot.h"
#include "core/records/pvp_goal_records.h"
#include "core/records/status_effect_runtime.h"
#include "platform/base/base64.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Server::Matches {

namespace {

// Bytes that the records keep as base64 text.
struct Bytes {
    // A reference, so a Bytes must not outlive its record; the ones made in Fields last just for
    // the visit call. The separate type keeps the templates from treating the bytes as a list of
    // numbers.
    const std::vector<uint8_t>& Value;
};

// Each record's fields in the records' own order and with their own keys, visited in pairs (now,
// before). A field added to a record and not here is caught by the tests, which compare the whole
// snapshot written here with the records' own JSON.
#define PELLORAN_FRAME_FIELD(field) visit("\"" #field "\":", now.field, before.field);
// Makes a Fields overload that calls visit once for each name. A field Gold yields the key text
// "Gold": with quotes and colon included, so the writers append it as it stands. A record held as
// a field needs an overload of its own, or the templates below do not compile for it.
#define PELLORAN_FRAME_FIELDS(Type, ...)                                                                               \
    template <class F>                                                                                                 \
    void Fields(const Type& now, const Type& before, F&& visit) {                                                      \
        PELLORAN_JSON_FOR_EACH(PELLORAN_FRAME_FIELD, __VA_ARGS__)                                                      \
    }

PELLORAN_FRAME_FIELDS(Core::Records::MatchPlayerDescriptor, PlayerId, PlayerSlotIndex, DisplayName, AvatarId,
                      BattlefieldSkinId, Rank, TeamUnitIds, TeamUnitLevels, TeamUnitConstellations, OverclockLoadouts)
PELLORAN_FRAME_FIELDS(Core::Records::BattleMatchDescriptor, MatchId, OpeningManuals, ArenaShop, DuelTactics,
                      SevenLevelUpgrades, BossRework, ModeId, MapId, MapVersion, PathId, PathVersion, RulesetId,
                      RulesetVersion, Seed, BattlefieldSkinId, Players)
PELLORAN_FRAME_FIELDS(Core::Records::DamageAppliedEvent, Sequence, ServerTick, SourceRuntimeId, SourceUnitId, AbilityId,
                      TargetRuntimeId, AppliedAmount, DisplayAmount, Critical, Killed, SourceKind, Element, StyleKey,
                      LanePlayerId, TargetProgress, TargetPathProgressFixed)
PELLORAN_FRAME_FIELDS(Core::Records::EnemySnapshot, SnowCrest, StarRushUntil, RuntimeId, EnemyRuntimeId, EnemyId, Hp,
                      MaxHp, BaseMoveSpeed, CurrentMoveSpeed, Defense, PhysicalResistance, MagicResistance, HitRadius,
                      StatusResistance, SpawnSpacing, IsTargetable, HasTakenDamage, IsSplitOffspring,
                      ShieldHitsRemaining, MovementLockRemaining, SwiftBlade, SwiftBladeTickRemaining,
                      SwiftBladeHitCount, SwiftBladeSourceRuntimeId, EnemyTags, ElementResistances, ActiveEffects,
                      Progress, PathId, SegmentIndex, SegmentProgressFixed, PathProgressFixed, CoreDamageFixed,
                      ReachedGoal, TerminalState, IsBoss, LastBossCastTime, BossCastSlotMask, BossCastAtSeconds,
                      GeneratesPressure, IsShopDispatch, IsAutoTransfer)
PELLORAN_FRAME_FIELDS(Core::Records::PlayerCommandSequenceSnapshot, PlayerId, LastAcceptedSequence)
PELLORAN_FRAME_FIELDS(Core::Records::BoardUnitSnapshot, Slot, RuntimeId, UnitId, StarRank)
PELLORAN_FRAME_FIELDS(Core::Records::BattleUpgradeSnapshot, UnitId, Level, LevelCap, Cost, CanAfford, IsMaxLevel)
PELLORAN_FRAME_FIELDS(Core::Records::AttackTimerSnapshot, UnitRuntimeId, NextAttackAt, MoonfanAttackPhase)
PELLORAN_FRAME_FIELDS(Core::Records::PassiveTimerSnapshot, UnitRuntimeId, NextTriggerAt)
PELLORAN_FRAME_FIELDS(Core::Records::SkillCooldownSnapshot, UnitId, Remaining)
PELLORAN_FRAME_FIELDS(Core::Records::DarkBladeSnapshot, TargetRuntimeId, MarkedStarRank, SecondsRemaining)
PELLORAN_FRAME_FIELDS(Core::Records::HeroDamageSnapshot, UnitId, Damage)
PELLORAN_FRAME_FIELDS(Core::Records::LaneSnapshot, OverclockLoadouts, OverclockChoices, OverclockSuppressedWave,
                      OverclockStrategy, PlayerId, BoardRows, BoardColumns, BoardCount, Gold, FreeSummonsRemaining,
                      SummonCost, NextBoardUnitId, BossMagicMark, PetrifiedUnitRuntimeId, PetrifiedUpgradeLevel,
                      BossSummonHalfPrice, PaidSummonCount, Lives, Charge, Contributed, Relays, ControlHits, Rescues,
                      Interrupts, AssistedDamage, ReliefActive, StartingLives, Wave, Kills, Enemies, Shields, Finished,
                      Surrendered, BattleRandomState, CombatRandomState, NextLaneLocalEnemyRuntimeId,
                      NextProjectileRuntimeId, NextDamageEventSequence, CombatSimulationTick, CombatElapsedSeconds,
                      SpawnAccumulator, TotalDamage, PressureEligibleKills, TransferredEnemyCount, ShopDispatchCount,
                      DuelTacticId, DuelTacticStartedAt, DuelTacticRemaining, BossBreaches, BossBreachLoss, HeroDamage,
                      PressurePending, ReportedKills, BotActionTimer, BotUpgradeCounter, AttackPowerFieldRemaining,
                      AttackPowerFieldMultiplier, PursuitStacks, DarkBlades, PursuitPassiveElapsed,
                      PursuitPassiveActive, HunterActiveUnlocked, HunterActiveUsed, RangerCharge, RangerDamageDealt,
                      RangerClosed, RangerCritRemaining, AttackSuppressionRemaining, TaijiCloudHandsRemaining,
                      CombatLastEvent, Board, Upgrades, EnemyStates, ProjectileStates, RecentProjectileResolutions,
                      AttackTimers, PassiveTimers, SkillCooldowns, RecentDamageEvents)
PELLORAN_FRAME_FIELDS(Core::Records::MatchEvent, HunterEffectSequence, SourceSlot, TargetSlot, SourceRuntimeId,
                      TargetRuntimeId, TargetPlayerId, Tick, CommandSequence, PlayerId, EventId, Message, FailureCode,
                      Value)
PELLORAN_FRAME_FIELDS(Core::Records::MatchSnapshot, OverclockPreparationRemaining, OverclockSelectionRemaining,
                      OverclockSelectionPending, ServerTick, AuthorityEpoch, LastCommittedSequence, EventCursor,
                      HunterEffectSequenceCounter, Descriptor, Mode, Phase, Outcome, ElapsedSeconds, RoundIndex,
                      RoundSecondsRemaining, RoundBossId, NextRoundBossId, WinnerPlayerId, EndReason, SharedBursts,
                      SharedBreaks, JointLinks, WeeklyBossKills, VoyageSector, InVoyage, CoopResonance, RandomState,
                      PlayerCommandSequences, Lanes, RecentEvents, GoalTransitions)
PELLORAN_FRAME_FIELDS(Core::Records::OverclockChoiceSnapshot, UnitId, Options, SelectedModuleId)
PELLORAN_FRAME_FIELDS(Core::Records::OverclockStrategicSnapshot, SiegeKillCount, IncomingHealthBonus,
                      CriticalChancePenalty, CriticalDamagePenalty, WardBlockCount, WardRemainingRounds, LastStandUsed,
                      InvulnerableUntil, InvulnerableRemaining, PermanentAttackBonus)
PELLORAN_FRAME_FIELDS(Core::Records::ProjectileSnapshot, IsRangerRain, IsStarfall, IsOverclockAdditionalAttack,
                      ShowPoweredHit, AccentAtImpact, PreviousVolleyTargetId, OverclockIgnoreDefense,
                      OverclockIgnoreResistance, RuntimeId, SourceUnitRuntimeId, SourceUnitId, TargetEnemyRuntimeId,
                      Damage, SpawnAt, ImpactAt, TravelSeconds, Critical, SlowMultiplier, SlowDuration,
                      AimedPathProgress, PreviousPathProgress, CurrentPathProgress, PreviousTargetPathProgress,
                      HitRadius, UsesCanonicalPath, TravelCompleted, HitResolution, RuntimeAttack, SkillMultiplier,
                      CriticalDamage, OutgoingMultiplier, ModeModifier, FinalSpecialModifier, MoonfanResistanceZero,
                      LunarResistanceReduction, LunarDuration, MoonfanResistanceZeroDuration)
PELLORAN_FRAME_FIELDS(Core::Records::ProjectileResolutionSnapshot, SourceUnitRuntimeId, SpawnAt, FlightFraction,
                      Critical, IsRangerRain, IsStarfall, TargetPathProgress, ProjectileRuntimeId, TargetEnemyRuntimeId,
                      Kind, ResolvedAt)
PELLORAN_FRAME_FIELDS(Core::Records::PvpEnemyReachedGoalPayload, EnemyRuntimeId, PathId, PathVersion, GoalGateId,
                      PreviousProgressFixed, CurrentProgressFixed, CrossingXFixed, CrossingYFixed, CoreDamageFixed)
PELLORAN_FRAME_FIELDS(Core::Records::PvpGoalLedgerEntry, PlayerSlotIndex, EnemyRuntimeId, GoalEventId, Epoch,
                      CommittedSequence, ServerTick, Envelope, EnvelopeCanonicalHash)
PELLORAN_FRAME_FIELDS(Core::Records::PvpReachedGoalTombstone, PlayerSlotIndex, EnemyRuntimeId, SourceDefinitionId,
                      PreviousProgressFixed, CoreDamageFixed, ReachedGoal, TerminalState, LivesAfter,
                      ShieldChargesAfter)
PELLORAN_FRAME_FIELDS(Core::Records::PvpGoalTransitionSnapshot, AuthorityEpoch, LastCommittedSequence, EventCursor,
                      GoalTransitionLedger, CanonicalGoalOutbox, ReachedGoalTombstones)
PELLORAN_FRAME_FIELDS(Core::Records::StatusEffectRuntime, Kind, SourceId, SourceUnitId, Remaining, Magnitude, Stacks,
                      MaxStacks, RefreshRule, TickInterval, NextTick, DamageMode, MaxHealthFraction)

#undef PELLORAN_FRAME_FIELDS
#undef PELLORAN_FRAME_FIELD

template <class F>
void Fields(const Core::Records::OverclockLoadout& now, const Core::Records::OverclockLoadout& before, F&& visit) {
    visit("\"UnitId\":", now.UnitId, before.UnitId);
    visit("\"AttackModuleId\":", now.AttackModuleId, before.AttackModuleId);
    visit("\"BreachModuleId\":", now.BreachModuleId, before.BreachModuleId);
    visit("\"UniversalModuleId\":", now.UniversalModuleId, before.UniversalModuleId);
    visit("\"AmplifierModuleIds\":", now.AmplifierModuleIds, before.AmplifierModuleIds);
}

template <class F>
void Fields(const Core::Records::EnemyElementResistanceDefinition& now,
            const Core::Records::EnemyElementResistanceDefinition& before, F&& visit) {
    // Values come from accessors and the keys are in lower case, so the macro, which makes the key
    // from the member's name, cannot write this one. A value returned as a temporary lasts until
    // visit returns.
    visit("\"element\":", now.Element(), before.Element());
    visit("\"resistance\":", now.Resistance(), before.Resistance());
}

template <class F>
void Fields(const Core::Records::PvpGoalEventEnvelope& now, const Core::Records::PvpGoalEventEnvelope& before,
            F&& visit) {
    visit("\"SchemaVersion\":", now.SchemaVersion, before.SchemaVersion);
    visit("\"EventId\":", now.EventId, before.EventId);
    visit("\"EventTypeId\":", now.EventTypeId, before.EventTypeId);
    visit("\"PayloadTypeId\":", now.PayloadTypeId, before.PayloadTypeId);
    visit("\"PayloadSchemaVersion\":", now.PayloadSchemaVersion, before.PayloadSchemaVersion);
    visit("\"MatchId\":", now.MatchId, before.MatchId);
    visit("\"AuthorityEpoch\":", now.AuthorityEpoch, before.AuthorityEpoch);
    visit("\"ServerTick\":", now.ServerTick, before.ServerTick);
    visit("\"Sequence\":", now.Sequence, before.Sequence);
    visit("\"CorrelationId\":", now.CorrelationId, before.CorrelationId);
    visit("\"CausationId\":", now.CausationId, before.CausationId);
    visit("\"OriginEventId\":", now.OriginEventId, before.OriginEventId);
    visit("\"PlayerId\":", now.PlayerId, before.PlayerId);
    visit("\"SourceRuntimeId\":", now.SourceRuntimeId, before.SourceRuntimeId);
    visit("\"SourceDefinitionId\":", now.SourceDefinitionId, before.SourceDefinitionId);
    visit("\"TargetRuntimeId\":", now.TargetRuntimeId, before.TargetRuntimeId);
    visit("\"TargetDefinitionId\":", now.TargetDefinitionId, before.TargetDefinitionId);
    visit("\"SourceSlot\":", now.SourceSlot, before.SourceSlot);
    visit("\"TargetSlot\":", now.TargetSlot, before.TargetSlot);
    visit("\"EnemyReachedGoalPayload\":", now.EnemyReachedGoalPayload, before.EnemyReachedGoalPayload);
    // Wrapped so that it becomes one base64 string. A single changed byte therefore writes the
    // whole string again.
    visit("\"CanonicalBytes\":", Bytes{now.CanonicalBytes}, Bytes{before.CanonicalBytes});
    visit("\"CanonicalHash\":", now.CanonicalHash, before.CanonicalHash);
}

using Platform::Json::IsOptional;
using Platform::Json::IsVector;

template <class T>
constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
bool Equal(const T& a, const T& b);
template <class T>
void Whole(std::string& out, const T& value);
template <class T>
bool Change(std::string& out, const T& before, const T& now);

template <class T>
bool Equal(const T& a, const T& b) {
    // With a plain ==, a field that stays NaN would count as changed in each comparison, and a
    // step from 0.0 to -0.0 would be missed although the two are written differently.
    if constexpr (std::is_floating_point_v<T>) {
        // Bit for bit: a zero's sign is written, and a NaN is not equal to itself.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (IsScalar<T>) {
        return a == b;
    } else if constexpr (std::is_same_v<T, Bytes>) {
        return a.Value == b.Value;
    } else if constexpr (IsOptional<T>::value) {
        // Two empty optionals are equal. The values are read only when both sides have one, which
        // the first test and !a ensure together.
        return a.has_value() == b.has_value() && (!a || Equal(*a, *b));
    } else if constexpr (IsVector<T>::value) {
        // The sizes must agree before the loop, which uses the index of a for b as well.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    } else {
        // Fields cannot stop early, so the remaining fields are still visited after a difference,
        // but the && then skips their comparison.
        bool same = true;
        Fields(a, b, [&same](const char*, const auto& x, const auto& y) { same = same && Equal(x, y); });
        return same;
    }
}

void Put(std::string& out, std::string_view text) { out.append(text.data(), text.size()); }

// Writes a quoted JSON string. Plain characters are not copied one by one: run marks where the
// uncopied stretch begins, and it is appended in one piece when an escape or the end is reached.
// For a"b that means a, then the escaped quote, then b.
void Text(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed a byte above 0x7f would be negative and be taken
        // for a control character. Such bytes pass through unchanged, so UTF-8 text stays as it
        // is.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': Put(out, "\\\""); break;
        case '\\': Put(out, "\\\\"); break;
        case '\n': Put(out, "\\n"); break;
        case '\r': Put(out, "\\r"); break;
        case '\t': Put(out, "\\t"); break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
            // The array has no closing null, so sizeof is exactly the six characters of the
            // escape.
            out.append(escaped, sizeof escaped);
        }
        }
    }
    // Copies what follows the last escape, or the entire text when nothing needed one.
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

template <class T>
void Number(std::string& out, T value) {
    char digits[64];
    char* end = digits;
    if constexpr (std::is_floating_point_v<T>) {
        // JSON has no notation for NaN or infinity, so both become null.
        if (!std::isfinite(value)) return Put(out, "null");
        // The records write a float as the double of its shortest digits, as here; a double as
        // the tree's own digits.
        if constexpr (std::is_same_v<T, float>) {
            // Formatting the float itself keeps it short: 0.1f gives 0.1, while the same value
            // widened to a double would give 0.10000000149011612.
            end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            // A whole number such as 3 comes out without a point, and .0 is added so that it still
            // reads as a floating-point value: 3.0. Text with an exponent, such as 1e+20, already
            // does and is left alone.
            if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
                *end++ = '.';
                *end++ = '0';
            }
        } else {
            // This is the function the JSON library uses for its own output, so the digits match
            // those of a dumped tree. It lives in the library's internal namespace, so check it
            // when the library is upgraded.
            end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
        }
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    }
    out.append(digits, static_cast<size_t>(end - digits));
}

template <class T>
void Whole(std::string& out, const T& value) {
    // bool has to be tested before the arithmetic branch, since it is an arithmetic type too and
    // would otherwise go to Number.
    if constexpr (std::is_same_v<T, bool>) {
        Put(out, value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are written as their number, so renumbering an enum changes the text while
        // renaming its members does not.
        Number(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        Number(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Text(out, value);
    } else if constexpr (std::is_same_v<T, Bytes>) {
        Text(out, Platform::Base64::Encode(value.Value));
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional is written as null rather than left out, so a whole record has the
        // same keys whatever its values.
        if (value)
            Whole(out, *value);
        else
            Put(out, "null");
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out.push_back(',');
            Whole(out, value[i]);
        }
        out.push_back(']');
    } else {
        out.push_back('{');
        bool first = true;
        // Fields visits pairs, so the value is passed as both sides and the second one is ignored.
        Fields(value, value, [&out, &first](const char* key, const auto& field, const auto&) {
            if (!first) out.push_back(',');
            first = false;
            Put(out, key);
            Whole(out, field);
        });
        out.push_back('}');
    }
}

// Where a list that lost items from its front (a window of recent events) starts again: the first
// old item equal to the new first one, or 0 when there is none.
template <class T>
size_t DroppedFront(const std::vector<T>& before, const std::vector<T>& now) {
    // An unchanged first item means that nothing left the front, which settles the usual case with
    // one comparison.
    if (now.empty() || before.empty() || Equal(before.front(), now.front())) return 0;
    // For [a, b, c, d] followed by [c, d, e] the answer is 2. It need only be a good guess: Change
    // still compares the items it lines up, so a poor match makes the text longer but not wrong.
    // If the first item itself was altered, no match may be found and the items are compared place
    // by place.
    for (size_t i = 1; i < before.size(); ++i)
        if (Equal(before[i], now.front())) return i;
    return 0;
}

template <class T>
bool Change(std::string& out, const T& before, const T& now) {
    // Appends the difference and returns true, or returns false with out as it was. This holds in
    // each branch, and the callers further up the recursion depend on it.
    if constexpr (IsScalar<T> || std::is_same_v<T, Bytes>) {
        if (Equal(before, now)) return false;
        Whole(out, now);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        // When both sides have a value, only the difference inside it is written. When one appears
        // or goes away, the new state is written whole, as the full value or null. So a reader
        // must know whether it held a value before to tell a partial record from a complete one.
        if (before && now) return Change(out, *before, *now);
        if (!before && !now) return false;
        Whole(out, now);
        return true;
    } else if constexpr (IsVector<T>::value) {
        const size_t dropped = DroppedFront(before, now);
        // The number of old items left after the shift. Old item dropped + i lines up with new
        // item i for each i below kept, which keeps the index into before within range.
        const size_t kept = before.size() - dropped;
        // A shift or another length is a change in itself, so the items need comparing only when
        // neither occurred.
        if (dropped == 0 && kept == now.size()) {
            bool same = true;
            for (size_t i = 0; i < kept && same; ++i) same = Equal(before[i], now[i]);
            if (same) return false;
        }
        // S is how many old items to drop from the front and N the new length; changed or added
        // items follow under their new index. From [a, b, c, d] to [c, d, e] this writes S 2, N 3
        // and item 2 as e. From [a, b, c] to [a, b] it writes S 0 and N 2 alone, so N is what
        // tells the reader to cut the tail.
        Put(out, "{\"S\":");
        Number(out, dropped);
        Put(out, ",\"N\":");
        Number(out, now.size());
        for (size_t i = 0; i < now.size(); ++i) {
            // Taken before the comma, so that an unchanged item can be removed together with its
            // comma and index. The comma needs no condition because S and N stand before it.
            const size_t mark = out.size();
            out.push_back(',');
            out.push_back('"');
            Number(out, i);
            Put(out, "\":");
            // Items from kept on have no old counterpart and are written whole, even when their
            // type is a record.
            if (i >= kept)
                Whole(out, now[i]);
            else if (!Change(out, before[dropped + i], now[i]))
                out.resize(mark);
        }
        out.push_back('}');
        return true;
    } else {
        // Remembers where the opening brace goes, so that a record without changes can be removed
        // entirely instead of leaving {} behind.
        const size_t start = out.size();
        out.push_back('{');
        bool any = false;
        // Fields receives the new record first, while Change takes the earlier value first, so the
        // two arguments swap places in the call below. Mixing them up would write the old values.
        Fields(now, before, [&out, &any](const char* key, const auto& field, const auto& earlier) {
            // The key is written before it is known whether the field changed, and an unchanged
            // one is cut back to here. The comma depends on any, not on the field's position: if
            // only Gold goes from 5 to 8, the record is {"Gold":8} without a stray comma.
            const size_t mark = out.size();
            if (any) out.push_back(',');
            Put(out, key);
            if (Change(out, earlier, field))
                any = true;
            else
                out.resize(mark);
        });
        // Returning false lets the enclosing record or list remove its key for this one, so an
        // unchanged branch of the snapshot leaves no text at any level.
        if (!any) {
            out.resize(start);
            return false;
        }
        out.push_back('}');
        return true;
    }
}

} // namespace

// Appends to out without clearing it, so a caller that reuses a string must empty it first or mean
// to add to it.
void WriteSnapshot(const Core::Records::MatchSnapshot& snapshot, std::string& out) { Whole(out, snapshot); }

bool WriteSnapshotChange(const Core::Records::MatchSnapshot& before, const Core::Records::MatchSnapshot& now,
                         std::string& out) {
    // Returns false and leaves out as it was when the snapshots are equal. As the earlier one
    // comes first, swapped arguments would still compile and describe the step backwards.
    return Change(out, before, now);
}

} // namespace Pelloran::Server::Matches
