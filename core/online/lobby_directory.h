#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

// One quick entry of the lobby: where it leads and when it shows.
struct LobbyEntry {
    std::string id;
    std::string title;
    std::string route;
    std::string body;
    std::string action;
    std::string target;
    std::string eventFilter;
    int32_t icon = 0;
    // Unix seconds; 0 = unset.
    int64_t startUtc = 0;
    int64_t endUtc = 0;

    // Started (or no start) and not yet ended (or no end) at that unix time.
    bool Visible(int64_t now) const;
};

// The lobby directory of a content release, or the built-in one.
struct LobbyDirectory {
    static constexpr size_t MaximumEntries = 32;
    // The home cards a directory may hide.
    static constexpr std::array<std::string_view, 3> Home = {"TrophyRoad", "AncientChest", "StarPass"};
    static constexpr std::array<std::string_view, 13> Routes = {"daily", "rookie", "growth",     "ranking", "trial",
                                                                "store", "team",   "collection", "pass",    "milestone",
                                                                "chest", "events", "monthly"};
    // The route of an entry that opens its own detail card instead of a destination.
    static constexpr std::string_view DetailRoute = "detail";

    std::vector<LobbyEntry> entries;
    std::vector<std::string> hiddenHome;

    // Used without a release: the daily, rookie, growth and timed-missions entries, hiding nothing.
    static std::shared_ptr<const LobbyDirectory> BuiltIn();

    // A directory from a release's file; null with the reason when any entry breaks the rules (the
    // whole directory is refused, never part of it).
    static std::shared_ptr<const LobbyDirectory> Parse(const Platform::Json::json& document, std::string& error);

    static bool IsRoute(std::string_view key);
};

} // namespace Pelloran::Core::Online
