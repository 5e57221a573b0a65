#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/matches/match_host.h"
#include "server/store/database.h"

namespace Pelloran::Server::Community {

// The community's view of the players the server keeps: their display names (from the accounts and
// sign-in identities), the public appearance, and the paid renames. Safe from any thread.
class CommunityStore final {
public:
    static constexpr int32_t RenameDiamonds = 20;

    explicit CommunityStore(Store::Database& database) : database_(database) {}

    // Every player with an account, a sign-in identity or a naming, by id, with the name the
    // community shows.
    std::map<std::string, std::string> Directory();
    // The name kept for one player; empty when the server has none.
    std::string NameOf(const std::string& playerId);
    // Whether the player is in the Directory.
    bool Known(const std::string& playerId);
    // How many players of the Directory hold more trophies than this.
    int64_t PlayersAbove(int64_t trophies);
    // How many players the Directory holds.
    int64_t DirectorySize();
    // The Directory's players in ranking order (most trophies first, then by name, then by id), from
    // the offset's place on: read from an index, never sorted from every player.
    std::vector<std::string> RankingPage(int64_t offset, int64_t count);
    // The whole ranking with each player's name, for a search by name.
    std::vector<std::pair<std::string, std::string>> RankedNames();
    // One player's recorded matches and trophies, as Matches::MatchRecords::Standings gives them.
    Matches::MatchRecords::Standing StandingOf(const std::string& playerId);
    struct Naming {
        int64_t Count = 0;
        // The last language a naming gave; empty when none did.
        std::string Language;
    };
    // Every named player's namings; their count goes into the public data's revision.
    std::map<std::string, Naming> Namings();
    Naming NamingOf(const std::string& playerId);

    // The player's saved profile, as stored; none before the first save.
    std::optional<nlohmann::json> SavedProfile(const std::string& playerId);

    struct Appearance {
        std::string AvatarUnitId;
        std::string Biography;
        std::string Region;
        int64_t Revision = 0;
    };
    // The kept appearance; before the first save through the community, the saved profile's (revision 0).
    Appearance AppearanceOf(const std::string& playerId);
    enum class AppearanceSave { Saved, Stale, NotOwned };
    // Keeps the (already normalised) appearance when expectedRevision is the current one and the
    // avatar is the default or one the saved profile has unlocked, in one transaction.
    AppearanceSave SaveAppearance(const std::string& playerId, const Appearance& wanted, int64_t expectedRevision);

    enum class RenameOutcome { Renamed, Repeated, NoProfile, TooFewDiamonds };
    // The player's first naming (the commander's setup) and a change of language alone are free;
    // any later new name takes the diamonds from the saved profile, in the same transaction that
    // writes the name into it, the account and the identities. A request id already applied changes
    // nothing and answers Repeated. An empty language keeps the one kept.
    RenameOutcome Rename(const std::string& playerId, const std::string& requestId, const std::string& name,
                         const std::string& language, int64_t nowUnix);

private:
    Store::Database& database_;
};

} // namespace Pelloran::Server::Community
