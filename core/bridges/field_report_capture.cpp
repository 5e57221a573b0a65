/*
 * Builds one player's field report from the snapshot of a finished match. The player's own lane
 * supplies most figures, the snapshot and optional team supply the shared co-op ones, and
 * HeroLines condenses the board into one ranked line per hero. Nothing is stored here; the caller
 * gets the report, or none if the match or lane does not qualify.
 */
#include "core/bridges/field_report_capture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/match/coop_team.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Bridges {

using Profile::FieldHero;
using Profile::FieldReport;

namespace {

constexpr int32_t ResonanceKills = 25;

// Whole seconds toward zero; what does not fit an int32 is held at its ends.
int32_t WholeSeconds(float seconds) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0.0f)) return 0;
    // As a float this limit rounds up to 2147483648, so values that pass below it always fit the
    // cast.
    if (seconds >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

// A damage that is not a number sorts below every other.
float DamageKey(float damage) { return std::isnan(damage) ? -std::numeric_limits<float>::infinity() : damage; }

// Groups units by id. Two copies with 1 and 3 stars and damage entries of 100 and 50 become one
// line with star 3, count 2 and damage 150.
std::vector<FieldHero> HeroLines(const Records::LaneSnapshot& lane) {
    std::vector<FieldHero> heroes;
    for (const auto& unit : lane.Board) {
        if (unit.StarRank <= 0 || !FieldReport::ValidId(unit.UnitId)) continue;
        auto it =
            std::find_if(heroes.begin(), heroes.end(), [&](const FieldHero& h) { return h.UnitId == unit.UnitId; });
        if (it == heroes.end()) {
            FieldHero hero;
            hero.UnitId = unit.UnitId;
            // Damage is recorded by unit id, not by copy, so it is summed only when the hero is
            // first met; doing it for each copy would count it twice.
            for (const auto& damage : lane.HeroDamage) {
                if (damage.UnitId == unit.UnitId) hero.Damage += damage.Damage;
            }
            const auto upgrade =
                std::find_if(lane.Upgrades.begin(), lane.Upgrades.end(),
                             [&](const Records::BattleUpgradeSnapshot& u) { return u.UnitId == unit.UnitId; });
            hero.Upgrade = upgrade != lane.Upgrades.end() ? upgrade->Level : 0;
            heroes.push_back(std::move(hero));
            // push_back may move the storage, so the iterator is taken again before it is used
            // below.
            it = heroes.end() - 1;
        }
        it->Star = std::max(it->Star, unit.StarRank);
        ++it->Count;
    }
    // Most damage first, then the higher star; full ties keep board order. Comparing through
    // DamageKey keeps the ordering consistent when a damage is NaN.
    std::stable_sort(heroes.begin(), heroes.end(), [](const FieldHero& x, const FieldHero& y) {
        const float dx = DamageKey(x.Damage);
        const float dy = DamageKey(y.Damage);
        if (dx != dy) return dx > dy;
        return x.Star > y.Star;
    });
    return heroes;
}

} // namespace

std::optional<FieldReport> CaptureFieldReport(const Records::MatchSnapshot* snapshot, std::string_view playerId,
                                              Records::MatchOutcome outcome, std::chrono::system_clock::time_point time,
                                              int32_t stage, bool periodic, const Match::CoopTeam* team) {
    // Only a finished match with a decided outcome and a named player gives a report.
    if (snapshot == nullptr || outcome == Records::MatchOutcome::Playing ||
        snapshot->Phase != Records::MatchPhase::Finished || playerId.empty()) {
        return std::nullopt;
    }
    const auto lane = std::find_if(snapshot->Lanes.begin(), snapshot->Lanes.end(),
                                   [&](const Records::LaneSnapshot& l) { return l.PlayerId == playerId; });
    if (lane == snapshot->Lanes.end()) return std::nullopt;

    const bool coop = snapshot->Mode == Records::MatchMode::Coop;
    FieldReport report;
    // Floors rather than truncates, so times before 1970 round to the earlier second.
    report.AtUnix = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    report.Mode = static_cast<int32_t>(snapshot->Mode);
    report.Outcome = static_cast<int32_t>(outcome);
    report.Reason = static_cast<int32_t>(snapshot->EndReason);
    report.Stage = stage;
    report.Periodic = periodic;
    // Co-op uses the round shared by all lanes, other modes the player's own wave; the report
    // never shows less than 1.
    report.Wave = std::max(1, coop ? snapshot->RoundIndex : lane->Wave);
    report.Seconds = WholeSeconds(snapshot->ElapsedSeconds);
    report.Kills = lane->Kills;
    report.Surrendered = lane->Surrendered;
    report.Lives = lane->Lives;
    report.StartLives = lane->StartingLives;
    report.Damage = lane->TotalDamage;
    report.BossLeaks = lane->BossBreaches;
    report.TacticUsed = !lane->DuelTacticId.empty();
    report.Dispatches = lane->ShopDispatchCount;
    if (coop) {
        // Summed over all lanes in 64 bits. With 130 reported kills and 30 subtracted, 100 / 25
        // gives 4; a negative result is held at 0.
        int64_t reported = 0;
        for (const auto& each : snapshot->Lanes) reported += each.ReportedKills;
        const int64_t resonance = (reported - snapshot->CoopResonance) / ResonanceKills;
        report.Resonance = static_cast<int32_t>(std::clamp<int64_t>(resonance, 0, std::numeric_limits<int32_t>::max()));
    }
    if (team != nullptr) {
        const Match::CoopTeam::Side* side = team->For(playerId);
        // -1 marks a player the team has no side for, as distinct from one with no assists.
        report.Assists = side != nullptr ? side->Assists : -1;
        report.Combinations = team->Links();
        report.Interrupts = team->Interrupted();
    }
    report.Heroes = HeroLines(*lane);
    return report;
}

} // namespace Pelloran::Core::Bridges
