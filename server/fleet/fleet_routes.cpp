/*
 * Serves one POST route through which a player reads their fleet deck or changes it with an order.
 * The handler checks the caller and the order's ranges, asks the peers about guild and friendship,
 * and then takes the database lock for the rest. Under it, FleetBook loads the player's row and
 * builds the deck from that row and the guild, race and gift tables. Carry judges the order
 * against this deck, changes the row and saves it, after which the deck is built again for the
 * answer. Two small readers at the end give out the sharing flag and the shelf.
 */
#include "server/fleet/fleet_routes.h"

#include <algorithm>
#include <vector>

#include "core/online/cloud_fleet.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Fleet {

namespace {

using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using Core::Online::FleetOrder;
using Core::Online::RegattaLine;
using Http::HttpReply;
using Http::HttpRequest;

constexpr int32_t DailyGifts = 5;
constexpr size_t RaceLines = 10;

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 7) is -1, not 0. Plain division
// would put days -6 to 6 all in week 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Unix day 0 was a Thursday, so adding 3 makes Mondays divide by 7. Second 345600 is Monday 5
// January 1970: 4 + 3 gives day 7, the first day of week 1.
int64_t DayOf(int64_t unixSeconds) { return FloorDiv(unixSeconds, 86400) + 3; }
int64_t WeekOf(int64_t day) { return FloorDiv(day, 7); }

// One player's stored deck. The daily and weekly counts belong to `day` and `week` and start again
// when either has passed.
struct DeckRow {
    // Stays 0 until the first Save writes 1. An order must name the current value to be carried
    // out.
    int64_t Revision = 0;
    int32_t Medals = 0;
    // Wood already delivered by "build". Stock below is what strikes earned and has not been
    // delivered yet.
    int32_t Wood = 0;
    int32_t Stock = 0;
    // One bit per keepsake: keepsake 0 is bit 0, keepsake 8 is bit 8 (256).
    int32_t Owned = 0;
    // Four bits per slot, slot 0 lowest. A slot holds the keepsake's number plus one, so that 0
    // can mean empty.
    int32_t Shelf = 0;
    bool Sharing = false;
    int32_t LastPower = 0;
    int64_t Day = 0;
    int32_t Strikes = 0;
    bool Built = false;
    int64_t Week = 0;
    // One bit per weekly task already claimed, cleared with the other weekly counts.
    int32_t Quests = 0;
    int32_t WeekStrikes = 0;
    int32_t WeekWood = 0;
    // The last week whose race prize was taken, -1 before the first. It is not reset with the
    // week, because Deck compares it with the week before the current one.
    int64_t PrizedWeek = -1;
};

// One guild's place in a week's race. Sail counts the players pledged to it, and Rank is filled in
// only after sorting.
struct Standing {
    std::string Seat;
    int32_t Banner = 0;
    int32_t Sail = 0;
    int32_t Score = 0;
    int32_t Rank = 0;
};

// The answers of one order, worked out under the database lock.
class FleetBook {
public:
    FleetBook(Store::Database& database, int64_t now) : db_(database), day_(DayOf(now)), week_(WeekOf(day_)) {}

    int64_t Day() const { return day_; }

    // A player without a stored row gets the defaults at revision 0. The row returned is always
    // turned to today and this week, but the reset reaches the database only if Save follows, so a
    // visit writes nothing.
    DeckRow Load(const std::string& player) {
        DeckRow row;
        row.Day = day_;
        row.Week = week_;
        auto read = db_.Prepare("SELECT revision, medals, wood, stock, owned, shelf, sharing, last_power, day, "
                                "strikes, built, week, quests, week_strikes, week_wood, prized_week "
                                "FROM fleet_decks WHERE player_id = ?1");
        read.Bind(1, player);
        if (read.Step()) {
            row.Revision = read.Int(0);
            row.Medals = Int(read, 1);
            row.Wood = Int(read, 2);
            row.Stock = Int(read, 3);
            row.Owned = Int(read, 4);
            row.Shelf = Int(read, 5);
            row.Sharing = read.Int(6) != 0;
            row.LastPower = Int(read, 7);
            row.Day = read.Int(8);
            row.Strikes = Int(read, 9);
            row.Built = read.Int(10) != 0;
            row.Week = read.Int(11);
            row.Quests = Int(read, 12);
            row.WeekStrikes = Int(read, 13);
            row.WeekWood = Int(read, 14);
            row.PrizedWeek = read.Int(15);
        }
        if (row.Day != day_) {
            row.Day = day_;
            row.Strikes = 0;
            row.Built = false;
        }
        if (row.Week != week_) {
            row.Week = week_;
            row.Quests = 0;
            row.WeekStrikes = 0;
            row.WeekWood = 0;
        }
        return row;
    }

    // Stores the row as the next revision.
    void Save(const std::string& player, DeckRow& row) {
        // Raises the caller's copy too, so a deck built from the same row afterwards carries the
        // revision just stored.
        ++row.Revision;
        db_.Prepare("INSERT OR REPLACE INTO fleet_decks (player_id, revision, medals, wood, stock, owned, shelf, "
                    "sharing, last_power, day, strikes, built, week, quests, week_strikes, week_wood, prized_week) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)")
            .Bind(1, player)
            .Bind(2, row.Revision)
            .Bind(3, row.Medals)
            .Bind(4, row.Wood)
            .Bind(5, row.Stock)
            .Bind(6, row.Owned)
            .Bind(7, row.Shelf)
            .Bind(8, row.Sharing ? 1 : 0)
            .Bind(9, row.LastPower)
            .Bind(10, row.Day)
            .Bind(11, row.Strikes)
            .Bind(12, row.Built ? 1 : 0)
            .Bind(13, row.Week)
            .Bind(14, row.Quests)
            .Bind(15, row.WeekStrikes)
            .Bind(16, row.WeekWood)
            .Bind(17, row.PrizedWeek)
            .Run();
    }

    // The guild the player sails for in a week; empty before their first strike of it.
    std::string Pledge(const std::string& player, int64_t week) {
        auto read = db_.Prepare("SELECT seat FROM fleet_pledges WHERE player_id = ?1 AND week = ?2");
        read.Bind(1, player).Bind(2, week);
        return read.Step() ? read.Text(0) : std::string();
    }

    // A guild has no row for the week until its first strike, so a missing row means full armour.
    int32_t Shell(const std::string& seat) {
        auto read = db_.Prepare("SELECT shell FROM fleet_guilds WHERE seat = ?1 AND week = ?2");
        read.Bind(1, seat).Bind(2, week_);
        return read.Step() ? Int(read, 0) : CloudFleet::Armor;
    }

    // A strike of `power` for the guild: its armour, its best of the day, and the player's pledge.
    void Strike(const std::string& player, const FleetGuild& guild, int32_t power) {
        // The pledge of the first strike stands for the whole week. Carry has already refused a
        // player pledged to another guild, so an ignored insert names the same seat.
        db_.Prepare("INSERT OR IGNORE INTO fleet_pledges (player_id, week, seat) VALUES (?1, ?2, ?3)")
            .Bind(1, player)
            .Bind(2, week_)
            .Bind(3, guild.Seat)
            .Run();
        // The first strike of the week creates the row at full armour less the power; later ones
        // lower what is left. The floor at 0 matters because Deck takes exactly 0 as cleared: 30
        // left, hit with 48, must give 0 and not -18. Each strike also refreshes the banner.
        db_.Prepare("INSERT INTO fleet_guilds (seat, week, banner, shell) VALUES (?1, ?2, ?3, max(0, ?4 - ?5)) "
                    "ON CONFLICT (seat, week) DO UPDATE SET banner = ?3, shell = max(0, shell - ?5)")
            .Bind(1, guild.Seat)
            .Bind(2, week_)
            .Bind(3, guild.Banner)
            .Bind(4, CloudFleet::Armor)
            .Bind(5, power)
            .Run();
        // Keeps one row per guild and day with the highest power, so weaker strikes do not add
        // distance. The week is stored beside the day so that Standings can sum by it directly.
        db_.Prepare("INSERT INTO fleet_courses (seat, day, week, best) VALUES (?1, ?2, ?3, ?4) "
                    "ON CONFLICT (seat, day) DO UPDATE SET best = max(best, ?4)")
            .Bind(1, guild.Seat)
            .Bind(2, day_)
            .Bind(3, week_)
            .Bind(4, power)
            .Run();
    }

    // The week's race, best distance first; equal distances share a rank.
    std::vector<Standing> Standings(int64_t week) {
        std::vector<Standing> standings;
        // Starts from the courses, so only guilds that have struck in the week appear. The left
        // join keeps a guild without a row in fleet_guilds, with banner 0.
        auto read = db_.Prepare("SELECT c.seat, SUM(c.best), COALESCE(g.banner, 0), "
                                "(SELECT COUNT(*) FROM fleet_pledges p WHERE p.week = ?1 AND p.seat = c.seat) "
                                "FROM fleet_courses c LEFT JOIN fleet_guilds g ON g.seat = c.seat AND g.week = ?1 "
                                "WHERE c.week = ?1 GROUP BY c.seat");
        read.Bind(1, week);
        while (read.Step()) standings.push_back({read.Text(0), Int(read, 2), Int(read, 3), Int(read, 1), 0});
        // Banner and then seat settle equal scores. Seats are unique here, so the order is the
        // same on every read.
        std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
            if (a.Score != b.Score) return a.Score > b.Score;
            if (a.Banner != b.Banner) return a.Banner < b.Banner;
            return a.Seat < b.Seat;
        });
        // Must run front to back after the sort, since a tie copies the rank before it. Scores 90,
        // 80, 80, 70 get ranks 1, 2, 2, 4.
        for (size_t i = 0; i < standings.size(); ++i)
            standings[i].Rank = i > 0 && standings[i].Score == standings[i - 1].Score ? standings[i - 1].Rank
                                                                                      : static_cast<int32_t>(i + 1);
        return standings;
    }

    int32_t GiftsSent(const std::string& player) {
        auto read = db_.Prepare("SELECT COUNT(*) FROM fleet_gifts WHERE giver = ?1 AND day = ?2");
        read.Bind(1, player).Bind(2, day_);
        return read.Step() ? Int(read, 0) : 0;
    }

    int32_t GiftsReceived(const std::string& player) {
        auto read = db_.Prepare("SELECT COUNT(*) FROM fleet_gifts WHERE receiver = ?1 AND day = ?2");
        read.Bind(1, player).Bind(2, day_);
        return read.Step() ? Int(read, 0) : 0;
    }

    // Looks in one direction only, for today; Deck calls it twice with the players swapped.
    bool Gave(const std::string& giver, const std::string& receiver) {
        auto read = db_.Prepare("SELECT 1 FROM fleet_gifts WHERE giver = ?1 AND receiver = ?2 AND day = ?3");
        read.Bind(1, giver).Bind(2, receiver).Bind(3, day_);
        return read.Step();
    }

    // Checks no limit itself. Carry does that first, from a deck read under the same lock.
    void Gift(const std::string& giver, const std::string& receiver) {
        db_.Prepare("INSERT INTO fleet_gifts (giver, receiver, day) VALUES (?1, ?2, ?3)")
            .Bind(1, giver)
            .Bind(2, receiver)
            .Bind(3, day_)
            .Run();
    }

    // The deck as the player sees it now.
    FleetDeck Deck(const std::string& player, const DeckRow& row, const std::optional<FleetGuild>& guild,
                   const std::string& friendId, bool mutual) {
        FleetDeck deck;
        deck.Owner = player;
        deck.Friend = friendId;
        deck.Day = day_;
        deck.Revision = row.Revision;
        deck.Medals = row.Medals;
        deck.Wood = row.Wood;
        deck.Stock = row.Stock;
        deck.Owned = row.Owned;
        deck.Shelf = row.Shelf;
        deck.Sharing = row.Sharing;
        deck.LastPower = row.LastPower;
        deck.Built = row.Built;
        deck.Quests = row.Quests;
        // Depends on the strikes already made today, so the deck built after a strike can show a
        // different target from the one just struck.
        deck.Target = CloudFleet::Target(day_, row.Strikes);
        // One strike a day plus one for the beaten boss. The floor covers a player who struck
        // twice and then left the guild: 1 + 0 - 2 would be -1.
        deck.Tries = std::max(0, 1 + (guild && guild->ClearedToday ? 1 : 0) - row.Strikes);
        if (guild) {
            deck.Seat = guild->Seat;
            deck.Banner = guild->Banner;
        }
        // The week belongs to the guild of the player's first strike; before it, to the guild they sit in.
        const std::string pledge = Pledge(player, week_);
        const std::string sailing = pledge.empty() ? deck.Seat : pledge;
        // Also true for a pledged player who now sits in no guild; Carry answers "membership"
        // before it looks at this.
        deck.Charted = !pledge.empty() && pledge != deck.Seat;
        if (!sailing.empty()) {
            deck.Shell = Shell(sailing);
            deck.Cleared = deck.Shell == 0;
        }
        deck.Progress = {row.WeekStrikes, row.WeekWood, guild ? guild->Points : 0, deck.Cleared ? 1 : 0};

        std::vector<RegattaLine> race;
        for (const Standing& standing : Standings(week_)) {
            const bool home = standing.Seat == sailing;
            if (home) {
                deck.Rank = standing.Rank;
                deck.Score = standing.Score;
            }
            // The player's own guild is added even beyond the tenth line: in 14th place it makes
            // an eleventh line. The loop therefore cannot stop at ten.
            if (race.size() < RaceLines || home)
                race.push_back({standing.Rank, standing.Banner, standing.Sail, standing.Score, home});
        }
        deck.Race = std::move(race);

        // Only the week just ended can pay a prize, and it goes by that week's pledge, not by the
        // guild the player sits in now. Once PrizedWeek names that week, LastRank is left unset
        // and a second "prize" is refused.
        if (row.PrizedWeek != week_ - 1) {
            const std::string last = Pledge(player, week_ - 1);
            const auto previous = last.empty() ? std::vector<Standing>{} : Standings(week_ - 1);
            if (previous.size() >= 2)
                for (const Standing& standing : previous)
                    if (standing.Seat == last) deck.LastRank = standing.Rank;
        }

        deck.GiftCount = GiftsSent(player);
        deck.Incoming = GiftsReceived(player);
        if (!friendId.empty()) {
            deck.Mutual = mutual;
            deck.Gave = Gave(player, friendId);
            deck.Received = Gave(friendId, player);
            deck.Full = GiftsReceived(friendId) >= DailyGifts;
        }
        return deck;
    }

private:
    // Clamps instead of cutting off high bits, so an oversized stored number or sum stays at the
    // limit and cannot change sign.
    static int32_t Int(const Store::Statement& statement, int column) {
        return static_cast<int32_t>(std::clamp<int64_t>(statement.Int(column), INT32_MIN, INT32_MAX));
    }

    Store::Database& db_;
    int64_t day_;
    int64_t week_;
};

// Runs before anything is loaded. Its ranges also keep the bit shifts in Carry valid, as those use
// Choice and Index unchecked.
bool ChoiceFits(const FleetOrder& order) {
    const std::string& a = order.Action;
    if (a == "visit" || a == "build" || a == "prize" || a == "gift") return true;
    // Only a code of three different balls has a tone.
    if (a == "strike") return CloudFleet::Tone(order.Choice) > 0;
    if (a == "claim") return order.Choice >= 0 && order.Choice < CloudFleet::Tasks;
    if (a == "trade") return order.Choice >= 0 && order.Choice < CloudFleet::Keepsakes;
    // Unlike "trade", the upper bound is included: "show" takes keepsake numbers from 1, with 0 to
    // empty the slot.
    if (a == "show")
        return order.Choice >= 0 && order.Choice <= CloudFleet::Keepsakes && order.Index >= 0 &&
               order.Index < CloudFleet::ShelfSlots;
    if (a == "permit") return order.Choice == 0 || order.Choice == 1;
    return false;
}

// Carries out an order the deck is current for; the status it answers.
std::string Carry(FleetBook& book, const std::string& player, DeckRow& row, const FleetDeck& deck,
                  const FleetOrder& order, const std::optional<FleetGuild>& guild, bool mutual) {
    // Each refusal returns before the row is touched or saved, so the revision stays as it was.
    // Orders that get through share the one Save at the end.
    const std::string& action = order.Action;
    if (action == "strike") {
        if (!guild) return "membership";
        if (deck.Charted) return "pledged";
        if (deck.Tries < 1) return "empty";
        // Uses the target from the deck built before this strike, the one the player was shown, so
        // Strikes may be raised only in the row.
        const int32_t power = CloudFleet::Power(order.Choice, deck.Target);
        row.Medals += power == 48 ? 3 : 2;
        row.Stock += 1;
        row.Strikes += 1;
        row.WeekStrikes += 1;
        row.LastPower = power;
        book.Strike(player, *guild, power);
    } else if (action == "build") {
        if (!guild) return "membership";
        if (row.Stock < 1 || row.Built) return "refresh";
        row.Stock -= 1;
        row.Wood += 1;
        row.Medals += 1;
        row.WeekWood += 1;
        row.Built = true;
    } else if (action == "claim") {
        if (!deck.CanClaim(order.Choice)) return "refresh";
        row.Medals += CloudFleet::TaskValue(order.Choice);
        row.Quests |= 1 << order.Choice;
    } else if (action == "prize") {
        if (deck.LastRank < 1) return "refresh";
        row.Medals += CloudFleet::Prize(deck.LastRank);
        row.PrizedWeek = WeekOf(book.Day()) - 1;
    } else if (action == "trade") {
        if (!guild) return "membership";
        if (!deck.CanBuy(order.Choice)) return "refresh";
        row.Medals -= CloudFleet::Price(order.Choice);
        row.Owned |= 1 << order.Choice;
    } else if (action == "show") {
        // Shelf numbers start at 1 and ownership bits at 0, hence the minus one.
        if (order.Choice > 0 && !deck.Has(order.Choice - 1)) return "refresh";
        if (CloudFleet::PlaceAt(row.Shelf, order.Index) == order.Choice) return "unchanged";
        const int32_t shift = 4 * order.Index;
        // Clears the slot's four bits, then writes the new number. With shelf 0x321, Index 1 and
        // Choice 9, the shift is 4: 0x321 becomes 0x301, then 0x391.
        row.Shelf = (row.Shelf & ~(15 << shift)) | (order.Choice << shift);
    } else if (action == "permit") {
        if (row.Sharing == (order.Choice == 1)) return "unchanged";
        row.Sharing = order.Choice == 1;
    } else if (action == "gift") {
        if (!mutual) return "not-friends";
        if (deck.Gave) return "already";
        if (deck.GiftCount >= DailyGifts || deck.Full) return "limit";
        book.Gift(player, order.Friend);
        // The friend's row is a separate copy, which works because mutual is false for a gift to
        // oneself. Otherwise the final Save of the player's row would overwrite this medal. The
        // friend's revision rises too, so an order they prepared earlier is answered with
        // "refresh".
        DeckRow other = book.Load(order.Friend);
        other.Medals += 1;
        book.Save(order.Friend, other);
    }
    book.Save(player, row);
    return "applied";
}

} // namespace

// The handler keeps references to the database and tokens, which must outlive the router; peers
// and clock are copied.
void AddFleetRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens, FleetPeers peers,
                    std::function<int64_t()> clock) {
    router.Add("POST", "/profiles/{}/fleet", [&database, &tokens, peers, clock](HttpRequest& request) {
        const std::string& player = request.Params[0];
        if (!Profiles::IsValidKey(player))
            return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, player)) return refusal->Reply();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        FleetOrder order;
        FromJson(*body, order);
        if (!ChoiceFits(order))
            return HttpReply::Error(400, "invalid-order", "The fleet has no such action or choice.");
        if (!order.Friend.empty() && !Profiles::IsValidKey(order.Friend))
            return HttpReply::Error(400, "invalid-friend", "The friend's player id is not valid.");

        // Read once, so the guild's answer and the book's day and week rest on the same moment
        // even around midnight.
        const int64_t now = clock();
        // Asked before the lock: the guild and the friendships keep their own tables.
        std::optional<FleetGuild> guild = peers.GuildOf ? peers.GuildOf(player, now) : std::nullopt;
        // An empty seat counts as no guild, since Deck uses an empty seat to mean just that.
        if (guild && guild->Seat.empty()) guild.reset();
        const bool mutual = !order.Friend.empty() && order.Friend != player && peers.AreFriends &&
                            peers.AreFriends(player, order.Friend);

        // Held until the answer is built, so no other holder of the lock can change the row
        // between the revision check and the save. Declared before the transaction, it is released
        // after it.
        auto lock = database.Lock();
        Store::Transaction transaction(database);
        FleetBook book(database, now);
        DeckRow row = book.Load(player);
        FleetDeck deck = book.Deck(player, row, guild, order.Friend, mutual);
        if (order.Action == "visit") {
            deck.Status = "ok";
        } else if (order.Revision != deck.Revision || order.Day != deck.Day || order.Seat != deck.Seat) {
            // Makes a repeated order harmless: one sent at revision 5 leaves the deck at 6, and
            // the same order sent again no longer matches. The answer carries the current deck to
            // retry from.
            deck.Status = "refresh";
        } else {
            const std::string status = Carry(book, player, row, deck, order, guild, mutual);
            // The first deck shows the state before the order. Building it again reads back the
            // new row, armour, race and gifts inside the same transaction.
            if (status == "applied") deck = book.Deck(player, row, guild, order.Friend, mutual);
            deck.Status = status;
        }
        transaction.Commit();
        return HttpReply::Json(200, ToJson(deck));
    });
}

// A player with no stored deck does not share. Reading the column directly is enough, as sharing
// does not reset with the day or week.
bool SharesMatches(Store::Database& database, const std::string& player) {
    auto lock = database.Lock();
    auto read = database.Prepare("SELECT sharing FROM fleet_decks WHERE player_id = ?1");
    read.Bind(1, player);
    return read.Step() && read.Int(0) != 0;
}

// Returns the slots still packed, four bits each: 0x391 means 1 in slot 0, 9 in slot 1 and 3 in
// slot 2.
int64_t ShelfOf(Store::Database& database, const std::string& player) {
    auto lock = database.Lock();
    auto read = database.Prepare("SELECT shelf FROM fleet_decks WHERE player_id = ?1");
    read.Bind(1, player);
    return read.Step() ? read.Int(0) : 0;
}

} // namespace Pelloran::Server::Fleet
