/*
 * Reads and writes what the community shows about a player, straight from the database tables and
 * with nothing cached between calls. Names are chosen by one priority (account, then sign-in
 * identity, then latest rename), while ranking queries go to tables that already hold the name and
 * trophies side by side. Each method takes the database lock before its first statement. The two
 * writers, SaveAppearance and Rename, also open a transaction, make their checks before the first
 * write and commit last. The rows Rename adds are what NamingOf and Namings later count.
 */
#include "server/community/community_store.h"

#include <algorithm>

#include "core/profile/player_profile.h"
#include "platform/base/time.h"

namespace Pelloran::Server::Community {

namespace {

// A missing key and a value of another type both give an empty string. The type check matters
// because get<std::string>() throws on a null or a number.
std::string TextIn(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// emplace keeps the first name it gets for an id, so the order of the three queries is the
// priority. A player with account name "Ann" and identity name "Bob" is listed as "Ann"; running
// the identities first would turn that round.
std::map<std::string, std::string> CommunityStore::Directory() {
    std::map<std::string, std::string> names;
    auto lock = database_.Lock();
    // An account's name first, as the sign-in routes answer it.
    auto accounts = database_.Prepare("SELECT player_id, display_name FROM accounts");
    while (accounts.Step()) names.emplace(accounts.Text(0), accounts.Text(1));
    // A player may have several identities; sorted by creation, the earliest one's name is the one
    // emplace keeps.
    auto identities = database_.Prepare("SELECT player_id, display_name FROM identities ORDER BY created_utc");
    while (identities.Step()) names.emplace(identities.Text(0), identities.Text(1));
    // The subquery ties each row to its own player, so only the row with the highest sequence
    // survives: of renames 1, 2 and 3, the third gives the name.
    auto named = database_.Prepare("SELECT player_id, display_name FROM community_renames r WHERE sequence = "
                                   "(SELECT MAX(sequence) FROM community_renames WHERE player_id = r.player_id)");
    while (named.Step()) names.emplace(named.Text(0), named.Text(1));
    return names;
}

// Looks in the ranking first and works the name out from the source tables only for a player the
// ranking does not list.
std::string CommunityStore::NameOf(const std::string& playerId) {
    auto lock = database_.Lock();
    // The ranking keeps the name the community shows, by the same order as Directory().
    auto listed = database_.Prepare("SELECT display_name FROM community_ranking WHERE player_id = ?1");
    listed.Bind(1, playerId);
    if (listed.Step()) return listed.Text(0);
    // Only the first row is read, so the order of the arms carries the priority. The last arm is
    // wrapped in its own SELECT because SQLite would otherwise apply ORDER BY and LIMIT to the
    // whole union instead of to the renames.
    auto read =
        database_.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1 UNION ALL "
                          "SELECT display_name FROM identities WHERE player_id = ?1 UNION ALL "
                          "SELECT display_name FROM (SELECT display_name FROM community_renames WHERE player_id = ?1 "
                          "ORDER BY sequence DESC LIMIT 1)");
    read.Bind(1, playerId);
    return read.Step() ? read.Text(0) : std::string();
}

bool CommunityStore::Known(const std::string& playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT 1 FROM community_players WHERE player_id = ?1");
    read.Bind(1, playerId);
    return read.Step();
}

// The comparison is strict, so players with equal trophies get the same count. With totals 300,
// 200 and 200, both players on 200 have one above them, and adding one puts both in place 2.
int64_t CommunityStore::PlayersAbove(int64_t trophies) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT COUNT(*) FROM community_players WHERE trophies > ?1");
    read.Bind(1, trophies);
    return read.Step() ? read.Int(0) : 0;
}

int64_t CommunityStore::DirectorySize() {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT COUNT(*) FROM community_ranking");
    return read.Step() ? read.Int(0) : 0;
}

// Names may repeat and trophies often do, so player_id closes the sort and gives ties a fixed
// order; without it a player could show up on two pages or on none. An offset past the end gives
// an empty list.
std::vector<std::string> CommunityStore::RankingPage(int64_t offset, int64_t count) {
    std::vector<std::string> ids;
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT player_id FROM community_ranking ORDER BY trophies DESC, display_name, "
                                  "player_id LIMIT ?1 OFFSET ?2");
    // The count is bound first because LIMIT comes before OFFSET in the statement. Offset 60 with
    // count 30 gives places 61 to 90.
    read.Bind(1, count).Bind(2, offset);
    while (read.Step()) ids.push_back(read.Text(0));
    return ids;
}

std::vector<std::pair<std::string, std::string>> CommunityStore::RankedNames() {
    std::vector<std::pair<std::string, std::string>> ranked;
    auto lock = database_.Lock();
    // Keep this ORDER BY equal to the one in RankingPage, so that a search lists players in the
    // same order as the pages.
    auto read = database_.Prepare(
        "SELECT player_id, display_name FROM community_ranking ORDER BY trophies DESC, display_name, player_id");
    while (read.Step()) ranked.emplace_back(read.Text(0), read.Text(1));
    return ranked;
}

// Joins two sources that may each be absent: the recorded matches and the current trophies row.
// Whatever has no record keeps the default of Standing.
Matches::MatchRecords::Standing CommunityStore::StandingOf(const std::string& playerId) {
    using Matches::MatchRecords;
    MatchRecords::Standing standing;
    auto lock = database_.Lock();
    auto read = database_.Prepare(
        "SELECT COUNT(*), SUM(p.won), SUM(CASE WHEN m.mode = 'versus' AND p.won = 1 THEN 1 ELSE 0 END), "
        "MAX(p.trophies_after) FROM match_players p JOIN matches m ON m.match_id = p.match_id WHERE p.player_id = ?1");
    read.Bind(1, playerId);
    // An aggregate without GROUP BY returns a row even when no match is found, with a count of 0
    // and NULL sums. The count is therefore tested too, so that those NULLs are not taken as
    // results.
    if (read.Step() && read.Int(0) > 0) {
        standing.Matches = read.Int(0);
        standing.Wins = read.Int(1);
        standing.VersusWins = read.Int(2);
        // The peak is never put below the starting trophies, even if every recorded match ended
        // lower.
        standing.HighestTrophies = std::max(MatchRecords::StartingTrophies, read.Int(3));
    }
    auto trophies = database_.Prepare("SELECT trophies FROM trophies WHERE player_id = ?1");
    trophies.Bind(1, playerId);
    if (trophies.Step()) {
        standing.Trophies = trophies.Int(0);
        // The current total can be above what any match recorded, so the peak is raised to it: a
        // recorded best of 340 with 360 held now gives 360.
        standing.HighestTrophies = std::max(standing.HighestTrophies, standing.Trophies);
    }
    return standing;
}

// Every row counts, but only a non-empty language replaces the one before. Languages "en", "",
// "de", "" in sequence order give Count 4 and Language "de".
CommunityStore::Naming CommunityStore::NamingOf(const std::string& playerId) {
    Naming naming;
    auto lock = database_.Lock();
    auto read = database_.Prepare(
        "SELECT commander_language FROM community_renames WHERE player_id = ?1 ORDER BY player_id, sequence");
    read.Bind(1, playerId);
    while (read.Step()) {
        ++naming.Count;
        if (std::string language = read.Text(0); !language.empty()) naming.Language = std::move(language);
    }
    return naming;
}

// Does for all players in one pass what NamingOf does for one, so the two must keep the same
// rules. A player's entry starts at zero on the first row, and the sort by sequence is what makes
// the latest language win.
std::map<std::string, CommunityStore::Naming> CommunityStore::Namings() {
    std::map<std::string, Naming> namings;
    auto lock = database_.Lock();
    auto read =
        database_.Prepare("SELECT player_id, commander_language FROM community_renames ORDER BY player_id, sequence");
    while (read.Step()) {
        Naming& naming = namings[read.Text(0)];
        ++naming.Count;
        if (std::string language = read.Text(1); !language.empty()) naming.Language = std::move(language);
    }
    return namings;
}

std::optional<nlohmann::json> CommunityStore::SavedProfile(const std::string& playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT profile_json FROM profiles WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return std::nullopt;
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object. Unreadable JSON and JSON of another kind thus both answer as no profile.
    auto profile = nlohmann::json::parse(read.Text(0), nullptr, false);
    if (!profile.is_object()) return std::nullopt;
    return profile;
}

CommunityStore::Appearance CommunityStore::AppearanceOf(const std::string& playerId) {
    {
        // The braces end the lock and the statement before SavedProfile below takes the lock
        // itself.
        auto lock = database_.Lock();
        auto read = database_.Prepare(
            "SELECT avatar_unit_id, biography, region, revision FROM community_appearance WHERE player_id = ?1");
        read.Bind(1, playerId);
        // The values fill Appearance by position, so the column order in the SELECT must match the
        // field order in the struct.
        if (read.Step()) return {read.Text(0), read.Text(1), read.Text(2), read.Int(3)};
    }
    // Revision 0 is also what SaveAppearance assumes for a player without a row, so a first save
    // made from this answer is accepted.
    Appearance appearance{"flare", "", "", 0};
    if (const auto profile = SavedProfile(playerId)) {
        // A blank or missing avatar in the profile leaves the default in place; biography and
        // region may be blank.
        if (const std::string avatar = TextIn(*profile, "AvatarUnitId"); !avatar.empty())
            appearance.AvatarUnitId = avatar;
        appearance.Biography = TextIn(*profile, "Biography");
        appearance.Region = TextIn(*profile, "Region");
    }
    return appearance;
}

// The revision guards against overwriting a change the caller has not seen. Two clients both read
// revision 0: the first save writes revision 1, and the second, still expecting 0, gets Stale. The
// read and the write must stay under the same lock and transaction for this to hold.
CommunityStore::AppearanceSave CommunityStore::SaveAppearance(const std::string& playerId, const Appearance& wanted,
                                                              int64_t expectedRevision) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto current = database_.Prepare("SELECT revision FROM community_appearance WHERE player_id = ?1");
    current.Bind(1, playerId);
    const int64_t revision = current.Step() ? current.Int(0) : 0;
    if (revision != expectedRevision) return AppearanceSave::Stale;
    // The starter avatar needs no proof, so a player without a saved profile can still save a
    // biography or region with it.
    if (wanted.AvatarUnitId != Core::Profile::StarterAvatarUnitId) {
        // Only what the account's own saved progress has unlocked, never what the request claims.
        auto read = database_.Prepare("SELECT profile_json FROM profiles WHERE player_id = ?1");
        read.Bind(1, playerId);
        // No row gives a null value and broken text a discarded one. Neither is an object, so both
        // count as having unlocked nothing.
        const auto profile = read.Step() ? nlohmann::json::parse(read.Text(0), nullptr, false) : nlohmann::json();
        const auto unlocked = profile.is_object() ? profile.find("UnlockedUnits") : profile.end();
        // The tests run left to right, so the list is only searched once it is known to exist and
        // to be an array. Entries that are not strings simply compare unequal.
        const bool owned = profile.is_object() && unlocked != profile.end() && unlocked->is_array() &&
                           std::find(unlocked->begin(), unlocked->end(), wanted.AvatarUnitId) != unlocked->end();
        if (!owned) return AppearanceSave::NotOwned;
    }
    // The first save inserts the row and later ones overwrite it, so a player has one appearance
    // with a rising revision.
    database_
        .Prepare("INSERT INTO community_appearance (player_id, avatar_unit_id, biography, region, revision) "
                 "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id) DO UPDATE SET "
                 "avatar_unit_id = excluded.avatar_unit_id, biography = excluded.biography, "
                 "region = excluded.region, revision = excluded.revision")
        .Bind(1, playerId)
        .Bind(2, wanted.AvatarUnitId)
        .Bind(3, wanted.Biography)
        .Bind(4, wanted.Region)
        .Bind(5, revision + 1)
        .Run();
    transaction.Commit();
    return AppearanceSave::Saved;
}

// Works in a fixed order: spot a repeated request, decide on the price, take it, write the name
// everywhere, then record the naming. Every refusal returns before the first write, and the single
// commit keeps the price and the name together.
CommunityStore::RenameOutcome CommunityStore::Rename(const std::string& playerId, const std::string& requestId,
                                                     const std::string& name, const std::string& language,
                                                     int64_t nowUnix) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    // This test comes before any charge, so a client that lost the answer can send the same
    // request again without paying twice. The player is part of the key: the same request id from
    // someone else does not match.
    auto earlier = database_.Prepare("SELECT 1 FROM community_renames WHERE player_id = ?1 AND request_id = ?2");
    earlier.Bind(1, playerId).Bind(2, requestId);
    if (earlier.Step()) return RenameOutcome::Repeated;

    auto count = database_.Prepare("SELECT COUNT(*) FROM community_renames WHERE player_id = ?1");
    count.Bind(1, playerId);
    const int64_t namings = count.Step() ? count.Int(0) : 0;
    // The old name has to be read before the updates below replace it, since the price depends on
    // whether the name changes.
    auto current =
        database_.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1 UNION ALL "
                          "SELECT display_name FROM identities WHERE player_id = ?1 UNION ALL "
                          "SELECT display_name FROM (SELECT display_name FROM community_renames WHERE player_id = ?1 "
                          "ORDER BY sequence DESC LIMIT 1)");
    current.Bind(1, playerId);
    const std::string currentName = current.Step() ? current.Text(0) : std::string();
    // With no earlier naming, any name is free. With two earlier namings, sending the current name
    // with another language is free, and sending a new name costs the diamonds.
    const bool charged = namings > 0 && name != currentName;

    if (charged) {
        auto read = database_.Prepare("SELECT revision, profile_json FROM profiles WHERE player_id = ?1");
        read.Bind(1, playerId);
        // Only a charged rename can end in NoProfile; a free naming skips this block and works
        // before the first save.
        if (!read.Step()) return RenameOutcome::NoProfile;
        const int64_t revision = read.Int(0);
        auto profile = nlohmann::json::parse(read.Text(1), nullptr, false);
        if (!profile.is_object()) return RenameOutcome::NoProfile;
        // The subscript adds the member when it is missing, and the next line makes it an object,
        // so a profile without a wallet reads as 0 diamonds. This changes only the parsed copy
        // until the UPDATE runs.
        auto& currencies = profile["Currencies"];
        if (!currencies.is_object()) currencies = nlohmann::json::object();
        const auto held = currencies.find("Diamonds");
        // Only an integer counts as a balance; a missing value, a string or a fraction such as
        // 25.0 is taken as 0.
        const int64_t diamonds = held != currencies.end() && held->is_number_integer() ? held->get<int64_t>() : 0;
        // A balance equal to the price is enough: 20 diamonds leave 0, and 19 are refused.
        if (diamonds < RenameDiamonds) return RenameOutcome::TooFewDiamonds;
        // The saved profile is the server's copy of the wallet: the price leaves it here, in a new
        // revision, so the game's next save builds on it.
        currencies["Diamonds"] = diamonds - RenameDiamonds;
        profile["DisplayName"] = name;
        if (!language.empty()) profile["CommanderLanguage"] = language;
        // The revision inside the JSON has to match the one in the row's column: from revision 7,
        // both become 8.
        profile["AppliedServerProfileRevision"] = revision + 1;
        database_.Prepare("UPDATE profiles SET revision = ?2, profile_json = ?3, updated_utc = ?4 WHERE player_id = ?1")
            .Bind(1, playerId)
            .Bind(2, revision + 1)
            .Bind(3, profile.dump())
            .Bind(4, Platform::Time::FormatRoundTrip(Platform::Time::FromUnixSeconds(nowUnix)))
            .Run();
    }
    // Either of these updates may match no row, which is no error. For a player with neither an
    // account nor an identity, the row added to community_renames carries the name.
    database_.Prepare("UPDATE accounts SET display_name = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, name)
        .Run();
    database_.Prepare("UPDATE identities SET display_name = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, name)
        .Run();
    // The row does three jobs: its request id marks the request as applied, its sequence orders
    // the names, and its presence ends the free first naming. An empty language is stored as it
    // is, and the readers skip it.
    database_
        .Prepare("INSERT INTO community_renames (player_id, request_id, display_name, commander_language, sequence, "
                 "diamonds_spent, renamed_unix) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, playerId)
        .Bind(2, requestId)
        .Bind(3, name)
        .Bind(4, language)
        .Bind(5, namings + 1)
        .Bind(6, int64_t{charged ? RenameDiamonds : 0})
        .Bind(7, nowUnix)
        .Run();
    transaction.Commit();
    return RenameOutcome::Renamed;
}

} // namespace Pelloran::Server::Community
