/*
 * Works out what the strip shows from a directory and a time, keeping no state of its own. The
 * number from LastPage feeds both Turn and Layout.
 */
#include "screens/lobby/live_lobby_plan.h"

#include <algorithm>

#include "core/online/game_content_release.h"

namespace Pelloran::Screens::Lobby {

using Core::Online::LobbyDirectory;
using Core::Online::LobbyEntry;

std::shared_ptr<const LobbyDirectory> LiveLobbyPlan::Current() {
    if (const auto updates = Core::Online::WorkshopContentUpdates::Instance())
        if (const auto release = updates->Current())
            if (auto lobby = release->SharedLobby()) return lobby;
    return LobbyDirectory::BuiltIn();
}

// The pointers lead into the directory's own entries, so the caller must keep the directory alive
// while using them.
std::vector<const LobbyEntry*> LiveLobbyPlan::Visible(const LobbyDirectory& directory, int64_t now) {
    std::vector<const LobbyEntry*> visible;
    for (const LobbyEntry& entry : directory.entries)
        if (entry.Visible(now)) visible.push_back(&entry);
    return visible;
}

// Hidden entries count too, since a future start changes the set as much as an end does.
int64_t LiveLobbyPlan::NextBoundary(const LobbyDirectory& directory, int64_t now) {
    int64_t next = Never;
    for (const LobbyEntry& entry : directory.entries) {
        if (entry.startUtc > now) next = std::min(next, entry.startUtc);
        if (entry.endUtc > now) next = std::min(next, entry.endUtc);
    }
    return next;
}

// Zero entries still give page 0, as -1 / 4 truncates to 0; five entries give 1.
int32_t LiveLobbyPlan::LastPage(int32_t visibleCount) { return std::max(0, (visibleCount - 1) / PerPage); }

int32_t LiveLobbyPlan::Turn(int32_t page, int32_t delta, int32_t last) {
    const int32_t pages = last + 1;
    // Adding pages mends C++'s negative remainder: from page 0 of 3, a step of -1 gives 2.
    return ((page + delta) % pages + pages) % pages;
}

LiveLobbyPlan::Slot LiveLobbyPlan::Layout(int32_t last) {
    // The narrow row runs from 0.077 to 0.909, between arrows that end at 0.069 and start at
    // 0.931.
    return last == 0 ? Slot{0.035f, 0.241f, 0.21f} : Slot{0.077f, 0.212f, 0.196f};
}

std::string LiveLobbyPlan::ShortcutName(std::string_view id) {
    if (id == "daily") return "DailyMissionQuick";
    if (id == "rookie") return "NewPlayerMissionQuick";
    if (id == "growth") return "GrowthJourneyQuick";
    if (id == "ranking") return "Leaderboard";
    return "LobbyEntry_" + std::string(id);
}

} // namespace Pelloran::Screens::Lobby
