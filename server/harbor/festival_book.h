#pragma once

#include <cstdint>
#include <string>

#include "core/festival/festival_records.h"

namespace Pelloran::Server::Harbor {

// What the server's match records hold of one player for the festival, counted for the book's
// day and week. Longest is the highest wave one match of the week reached.
struct FestivalTally {
    int32_t Sails = 0;
    int32_t Matches = 0;
    int32_t Wins = 0;
    int32_t Kills = 0;
    int32_t Coop = 0;
    int32_t Ranked = 0;
    int32_t Longest = 0;
    int32_t TodayMatches = 0;
    int32_t TodayKills = 0;
    int32_t TodayWins = 0;
    int32_t TodayCoop = 0;
    int32_t TodayRanked = 0;
    int32_t HomeMatches = 0;
    int32_t HomeWins = 0;
    int32_t WhaleDamage = 0;
};

// The unix second a festival day begins at.
int64_t FestivalDayStart(int32_t day);

// Brings a stored book to the festival day: a new day clears today's counters and daily flags, a
// new week the week's counters, wish, tiers and whale, a new window key the season's crystals; then
// counts the day's visit and opens the returning week for a player back after seven days or more.
void RollFestivalBook(Core::Festival::FestivalBook& book, int32_t day, const Core::Festival::FestivalWindow& window);

// Takes the counters the match records give.
void CountFestivalBook(Core::Festival::FestivalBook& book, const FestivalTally& tally);

// Applies one action to a rolled and counted book and answers its status: "applied" (Revision
// raised, payments in the ledger), "refresh" (the request was made on another revision, day or
// season), "disabled" (the activity is switched off), "locked" (its condition is not met) or
// "invalid" (no such action). "visit" answers "ok" and changes nothing.
std::string ApplyFestivalAction(Core::Festival::FestivalBook& book, const Core::Festival::FestivalRequest& request,
                                const Core::Festival::FestivalWindow& window, int64_t nowUnix, int32_t sharedDamage);

} // namespace Pelloran::Server::Harbor
