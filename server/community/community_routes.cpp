/*
 * Serves the HTTP routes under "/community": player cards and rankings, friend links, declined
 * invitations, appearance and name changes, and match results. A handler takes the player from the
 * token, checks the input, applies its change, and then gathers a fresh Look from which the JSON
 * is built. LookAt fills a Look for a few ids and LookFor for the whole directory; the static
 * helpers read it without further queries. The players route can hold a request open, rebuilding
 * its page until the digest differs from the one the client sent.
 */
#include "server/community/community_routes.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/profile/player_name_policy.h"
#include "core/profile/player_presentation_policy.h"
#include "platform/base/hash.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "server/community/community_store.h"
#include "server/community/friendships.h"

namespace Pelloran::Server::Community {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

// Page numbers start at 0, so page 2 covers positions 60 to 89 of a list.
constexpr int64_t PageSize = 30;
// The list's long poll: held this long at most, looked at again this often.
constexpr std::chrono::milliseconds ListWait{8000};
// Within an 8000 ms wait this allows at most 32 looks, and each of them builds the page again from
// the store.
constexpr std::chrono::milliseconds ListLook{250};

HttpReply NotAuthenticated() { return HttpReply::Error(401, "not-authenticated", "A signed-in session is required."); }
HttpReply NotJson() { return HttpReply::Error(400, "invalid-json", "The body is not a JSON object."); }

// A missing key and a value that is not a string both read as empty, so handlers need to test for
// blank text and not for the JSON type.
std::string Field(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// FNV-1a over the page's text: the same page gives the same version in every process.
std::string Digest(std::string_view text) { return Platform::Hash::Fnv1a64Hasher().Add(text).Hex(); }

// Counts go out as 32-bit numbers: a negative value becomes 0 and one above INT32_MAX becomes
// INT32_MAX, so the narrowing cannot wrap.
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

std::string Iso(int64_t unix) { return Platform::Time::FormatRoundTrip(Platform::Time::FromUnixSeconds(unix)); }

// An empty winner means a draw in "versus" and "draft" alone. In other modes it says nothing, and
// Won decides between victory and defeat.
std::string OutcomeOf(const Matches::MatchRecords::Receipt& receipt) {
    const bool duel = receipt.Mode == "versus" || receipt.Mode == "draft";
    if (duel && receipt.WinnerPlayerId.empty()) return "Draw";
    return receipt.Won ? "Victory" : "Defeat";
}

// The trophy change is taken between the two clamped numbers, so it agrees with the before and
// after shown and cannot overflow: 30 before and 12 after give -18.
json ReceiptJson(const std::string& matchId, const Matches::MatchRecords::Receipt& receipt) {
    return {{"MatchId", matchId},
            {"Settled", true},
            {"Outcome", OutcomeOf(receipt)},
            {"HasTrophyChange", receipt.TrophiesBefore != receipt.TrophiesAfter},
            {"Streak", Clamp32(receipt.Streak)},
            {"TrophiesBefore", Clamp32(receipt.TrophiesBefore)},
            {"TrophiesAfter", Clamp32(receipt.TrophiesAfter)},
            {"TrophyChange", Clamp32(receipt.TrophiesAfter) - Clamp32(receipt.TrophiesBefore)},
            {"FinishedAtUtc", Iso(receipt.FinishedUnix)},
            {"RulesVersion", Matches::MatchRoom::RulesWord},
            {"Authority", "server"}};
}

// Reads a number from a saved profile without throwing: a missing key, text or a fractional number
// such as 3.5 gives 0, and integers are clamped like the other counts.
int32_t IntIn(const json& profile, const char* key) {
    const auto it = profile.find(key);
    return it != profile.end() && it->is_number_integer() ? Clamp32(it->get<int64_t>()) : 0;
}

// Everything a set of cards is made from, read once for the caller.
struct Look {
    // Relationships and invitations are seen from this player's side, so a Look must not be reused
    // for another viewer.
    std::string Viewer;
    // Having a key here is what marks a player as known to this Look; the name itself may be
    // empty.
    std::map<std::string, std::string> Names;
    // A player without an entry counts as having the starting trophies, see TrophiesOf.
    std::map<std::string, Matches::MatchRecords::Standing> Standings;
    // Players without an entry show an empty commander language and add nothing to their card's
    // revision.
    std::map<std::string, CommunityStore::Naming> Namings;
    // Must be filled before Invites, because an invitation is kept only when these links make its
    // sender a friend.
    Friendships::Links Links;
    // A friend's open invitation to the viewer: its id and mode.
    std::map<std::string, std::pair<std::string, std::string>> Invites;
    // Every known player, best trophies first, with their places.
    std::vector<std::string> Ranking;
    // Places start at 1 and players with equal trophies share one; a card without an entry shows
    // rank 0.
    std::map<std::string, int32_t> Places;
};

// One instance serves all the routes. Its methods keep their results in local Looks and leave its
// fields as they are, so nothing is carried from one request to the next through them.
class Community {
public:
    Community(Store::Database& database, Auth::AccessTokens& tokens, Matches::MatchRecords& records,
              Matches::Matchmaker& matchmaker, std::function<int64_t()> clock, CommunityShowcase showcase)
        : tokens(tokens), records(records), matchmaker(matchmaker), clock(std::move(clock)),
          showcase(std::move(showcase)), store(database), friends(database) {}

    // This and the next two are references owned elsewhere, so their objects must outlive the
    // routes that use this instance.
    Auth::AccessTokens& tokens;
    Matches::MatchRecords& records;
    Matches::Matchmaker& matchmaker;
    std::function<int64_t()> clock;
    // Either of its functions may be empty; Details tests each before the call and shows 0 in its
    // place.
    CommunityShowcase showcase;
    CommunityStore store;
    Friendships friends;

    // Reads the whole directory with all standings and namings, so its cost grows with the number
    // of players. Page falls back to it for a viewer the directory does not list.
    Look LookFor(const std::string& viewer) {
        Look look;
        look.Viewer = viewer;
        look.Names = store.Directory();
        // Gives an unlisted viewer a place in the ranking under an empty name; a name the
        // directory already holds is left alone.
        look.Names.try_emplace(viewer, std::string());
        look.Standings = records.Standings();
        look.Namings = store.Namings();
        // Loaded before the invitations, since Relationship reads the links. Tickets from players
        // who are not friends are dropped, and of several from one friend the first is kept.
        look.Links = friends.LinksOf(viewer);
        for (const auto& ticket : matchmaker.InvitationsTo(viewer, clock()))
            if (Relationship(look, ticket.PlayerId) == "Friend")
                look.Invites.try_emplace(ticket.PlayerId, ticket.InviteId, ticket.Mode);
        // The map yields ids in ascending order, and the stable sort below keeps that order for
        // players equal in both trophies and name, so pages do not shuffle between requests.
        for (const auto& [id, name] : look.Names) look.Ranking.push_back(id);
        std::stable_sort(look.Ranking.begin(), look.Ranking.end(), [&look](const auto& a, const auto& b) {
            const int64_t ta = TrophiesOf(look, a), tb = TrophiesOf(look, b);
            if (ta != tb) return ta > tb;
            return look.Names.at(a) < look.Names.at(b);
        });
        // Ties share the place of the first among them and the next player skips ahead: trophies
        // 50, 40, 40, 30 give places 1, 2, 2, 4.
        for (size_t i = 0; i < look.Ranking.size(); ++i) {
            const bool tied = i > 0 && TrophiesOf(look, look.Ranking[i]) == TrophiesOf(look, look.Ranking[i - 1]);
            look.Places[look.Ranking[i]] = tied ? look.Places[look.Ranking[i - 1]] : static_cast<int32_t>(i + 1);
        }
        return look;
    }

    // The cards of a few players only, each looked up by its own keys; a place is one more than the
    // players with more trophies, counted on the directory's index.
    Look LookAt(const std::string& viewer, const std::vector<std::string>& ids) {
        // Ranking stays empty in a Look made here; the caller has its own order of ids and needs
        // just the places.
        Look look;
        look.Viewer = viewer;
        // The links come first here too, because the friend test on each invitation depends on
        // them.
        look.Links = friends.LinksOf(viewer);
        for (const auto& ticket : matchmaker.InvitationsTo(viewer, clock()))
            if (Relationship(look, ticket.PlayerId) == "Friend")
                look.Invites.try_emplace(ticket.PlayerId, ticket.InviteId, ticket.Mode);
        const bool viewerListed = store.Known(viewer);
        const int64_t viewerTrophies = store.StandingOf(viewer).Trophies;
        for (const std::string& id : ids) {
            // Repeated ids are looked up once, and an unknown id is left out of Names, which is
            // how Details recognises it. The viewer is kept even when the directory does not list
            // them.
            if (look.Names.contains(id) || (id != viewer && !store.Known(id))) continue;
            look.Names[id] = store.NameOf(id);
            const auto standing = store.StandingOf(id);
            look.Standings[id] = standing;
            if (const auto naming = store.NamingOf(id); naming.Count > 0) look.Namings[id] = naming;
            // The viewer is on the ranking even before the directory lists them.
            const bool viewerAbove = !viewerListed && id != viewer && viewerTrophies > standing.Trophies;
            // With 4 listed players above and an unlisted viewer who also has more trophies, the
            // place is 1 + 4 + 1 = 6. Players with equal trophies are not counted, so ties share a
            // place as in LookFor.
            look.Places[id] = Clamp32(1 + store.PlayersAbove(standing.Trophies) + (viewerAbove ? 1 : 0));
        }
        return look;
    }

    // Sorting, places and cards all take trophies from here, so a player who has no standing is
    // ranked by the same number their card shows.
    static int64_t TrophiesOf(const Look& look, const std::string& id) {
        const auto it = look.Standings.find(id);
        return it == look.Standings.end() ? Matches::MatchRecords::StartingTrophies : it->second.Trophies;
    }

    // Needs just Viewer and Links, so it can be called while the rest of the Look is still being
    // filled.
    static std::string Relationship(const Look& look, const std::string& id) {
        return Friendships::Relationship(look.Links, look.Viewer, id);
    }

    // The friends list's order: what waits for an answer first, then friends, then requests sent.
    static void AwaitingAnswerFirst(const Look& look, std::vector<std::string>& listed) {
        // An open invitation outranks the relationship: a friend who has sent one goes ahead of a
        // received friend request, however few trophies the friend has.
        const auto order = [&look](const std::string& id) {
            if (look.Invites.contains(id)) return 0;
            const std::string relationship = Relationship(look, id);
            return relationship == "Received" ? 1 : relationship == "Friend" ? 2 : 3;
        };
        // The sort must be stable, as the callers pass a list already ordered by trophies and that
        // order has to survive inside each group.
        std::stable_sort(listed.begin(), listed.end(),
                         [&order](const auto& a, const auto& b) { return order(a) < order(b); });
    }

    // Builds the JSON of one player from the Look alone. Each lookup has a fallback, so an id with
    // gaps in its data still gives a complete card.
    static json Card(const Look& look, const std::string& id) {
        const auto standing = look.Standings.find(id);
        const auto naming = look.Namings.find(id);
        const auto invite = look.Invites.find(id);
        const auto name = look.Names.find(id);
        const auto place = look.Places.find(id);
        // Feeds Revision, the sum of matches and namings: 12 matches and a naming count of 2 give
        // 14. A changed relationship or invitation does not move it.
        const int64_t matches = standing == look.Standings.end() ? 0 : standing->second.Matches;
        return {{"PlayerId", id},
                {"DisplayName", name == look.Names.end() ? std::string() : name->second},
                {"CommanderLanguage", naming == look.Namings.end() ? std::string() : naming->second.Language},
                {"Trophies", Clamp32(TrophiesOf(look, id))},
                {"VersusWins", standing == look.Standings.end() ? 0 : Clamp32(standing->second.VersusWins)},
                {"Rank", place == look.Places.end() ? 0 : place->second},
                {"Relationship", Relationship(look, id)},
                {"InviteId", invite == look.Invites.end() ? std::string() : invite->second.first},
                {"InviteMode", invite == look.Invites.end() ? std::string() : invite->second.second},
                {"Revision", matches + (naming == look.Namings.end() ? 0 : naming->second.Count)}};
    }

    // The common answer after a read or a change. The card is about the given player, while
    // PendingInvites counts the friends with an open invitation to the viewer, one per friend. The
    // results route overwrites Settled where it applies.
    json Reply(const Look& look, const std::string& about) const {
        return {{"Success", true},
                {"Replaced", false},
                {"Settled", false},
                {"PendingInvites", static_cast<int64_t>(look.Invites.size())},
                {"Player", Card(look, about)}};
    }

    // A page of the ranking, of the friends or of a name search, with only the page's players (and the
    // viewer) looked up by their keys. A viewer the directory does not list yet is placed among
    // everyone, as the ranking shows them too.
    json Page(const std::string& viewer, int64_t page, const std::string& name, bool onlyFriends) {
        if (!store.Known(viewer)) return PageOfEveryone(viewer, page, name, onlyFriends);
        // The trimmed text keeps its letter case for the comparison with an id, which must match
        // exactly; the lower-case copy is for names.
        const std::string trimmed = Platform::Text::Trim(name);
        const std::string wanted = Platform::Text::ToLowerInvariant(trimmed);
        // Empty text lets everyone through. Otherwise a name matches on any part of it: " Ann "
        // finds "Joanna".
        const auto named = [&](const std::string& id, const std::string& shown) {
            return wanted.empty() || id == trimmed ||
                   Platform::Text::ToLowerInvariant(shown).find(wanted) != std::string::npos;
        };
        // The route accepts pages of up to nine digits, and 999999999 * 30 does not fit in 32
        // bits, hence the 64-bit arithmetic.
        const int64_t first = page * PageSize;
        std::vector<std::string> shown;
        int64_t total = 0;
        Look look;
        if (onlyFriends) {
            const auto links = friends.LinksOf(viewer);
            // The viewer goes in first so that the Look holds the data for the "Me" card; they are
            // left out of the list below. An id found among both sent and received links is taken
            // once.
            std::vector<std::string> ids{viewer};
            for (const auto* side : {&links.Sent, &links.Received})
                for (const auto& id : *side)
                    if (id != viewer && std::find(ids.begin(), ids.end(), id) == ids.end() && store.Known(id))
                        ids.push_back(id);
            // Covers all linked players and not just one page of them, since the name filter, the
            // order and the total need the names and trophies of all.
            look = LookAt(viewer, ids);
            std::vector<std::string> listed;
            for (const auto& id : ids)
                if (id != viewer && named(id, look.Names[id])) listed.push_back(id);
            // Names can repeat, so the id settles what trophies and name leave equal, the same
            // order LookFor reaches.
            std::sort(listed.begin(), listed.end(), [&look](const auto& a, const auto& b) {
                const int64_t ta = TrophiesOf(look, a), tb = TrophiesOf(look, b);
                if (ta != tb) return ta > tb;
                if (look.Names.at(a) != look.Names.at(b)) return look.Names.at(a) < look.Names.at(b);
                return a < b;
            });
            // Has to follow the sort by trophies, which would otherwise undo the grouping.
            AwaitingAnswerFirst(look, listed);
            total = static_cast<int64_t>(listed.size());
            // A page past the end skips the loop and gives an empty list, with the true total
            // still reported.
            for (int64_t i = first; i < std::min(total, first + PageSize); ++i)
                shown.push_back(listed[static_cast<size_t>(i)]);
        } else {
            if (wanted.empty()) {
                total = store.DirectorySize();
                shown = store.RankingPage(first, PageSize);
            } else {
                // A part of a name matches anywhere in it, which no index orders: the one narrow
                // table is read, and only the page's players are looked up.
                for (const auto& [id, shownName] : store.RankedNames()) {
                    // Matches are counted through to the end because the total covers all pages.
                    // On page 1 those that find total at 30 to 59 are shown, which are the 31st to
                    // the 60th match.
                    if (!named(id, shownName)) continue;
                    if (total >= first && total < first + PageSize) shown.push_back(id);
                    ++total;
                }
            }
            // A copy takes the extra id, as adding the viewer to the shown list itself would put
            // their card at the end of the page. If they are already on the page, LookAt skips the
            // repeat.
            std::vector<std::string> ids = shown;
            ids.push_back(viewer);
            look = LookAt(viewer, ids);
        }
        json players = json::array();
        for (const auto& id : shown) players.push_back(Card(look, id));
        json body = {{"Players", std::move(players)}, {"Total", total}, {"Page", page}, {"Me", Card(look, viewer)}};
        // Taken before Version and Success are added, so it covers the players, the total, the
        // page and the viewer's own card. A value that differs on each call, such as the current
        // time, must stay out of this body or the long poll would end at its first look.
        body["Version"] = Digest(body.dump());
        body["Success"] = true;
        return body;
    }

    // The same answer as Page, made from a Look of the whole directory. The filters must stay in
    // step with those in Page, so that a search means the same for listed and unlisted viewers.
    json PageOfEveryone(const std::string& viewer, int64_t page, const std::string& name, bool onlyFriends) {
        const Look look = LookFor(viewer);
        std::vector<std::string> listed;
        const std::string wanted = Platform::Text::ToLowerInvariant(Platform::Text::Trim(name));
        // Walking the ranking in order leaves the filtered list sorted by trophies, so no further
        // sort is needed before the friends are grouped.
        for (const std::string& id : look.Ranking) {
            const std::string relationship = Relationship(look, id);
            if (onlyFriends && relationship != "Friend" && relationship != "Sent" && relationship != "Received")
                continue;
            if (!wanted.empty() && id != Platform::Text::Trim(name) &&
                Platform::Text::ToLowerInvariant(look.Names.at(id)).find(wanted) == std::string::npos)
                continue;
            listed.push_back(id);
        }
        if (onlyFriends) {
            AwaitingAnswerFirst(look, listed);
        }
        json players = json::array();
        const int64_t total = static_cast<int64_t>(listed.size());
        for (int64_t i = page * PageSize; i < std::min(total, (page + 1) * PageSize); ++i)
            players.push_back(Card(look, listed[static_cast<size_t>(i)]));
        // The fields match those in Page. When the directory starts to list the viewer during a
        // long poll, equal content therefore still gives an equal digest.
        json body = {{"Players", std::move(players)}, {"Total", total}, {"Page", page}, {"Me", Card(look, viewer)}};
        body["Version"] = Digest(body.dump());
        body["Success"] = true;
        return body;
    }

    // Gives nothing for a target the directory does not know. The viewer's own id is accepted even
    // when unlisted, so asking for oneself yields a value each time.
    std::optional<json> Details(const std::string& viewer, const std::string& target) {
        const Look look = LookAt(viewer, {target});
        if (!look.Names.contains(target)) return std::nullopt;
        const auto appearance = store.AppearanceOf(target);
        const auto profile = store.SavedProfile(target);
        const auto standing = look.Standings.find(target);
        // Stands in for a missing standing. It is a named object because the reference below must
        // stay valid until the JSON is built.
        const Matches::MatchRecords::Standing none;
        const auto& s = standing == look.Standings.end() ? none : standing->second;
        json details = {{"Success", true},
                        {"Player", Card(look, target)},
                        {"AvatarUnitId", appearance.AvatarUnitId},
                        {"Biography", appearance.Biography},
                        {"Region", appearance.Region},
                        {"Shelf", showcase.Shelf ? showcase.Shelf(target) : 0},
                        {"StyleCode", showcase.StyleCode ? showcase.StyleCode(target) : 0},
                        {"AppearanceRevision", appearance.Revision},
                        {"AccountLevel", 0},
                        {"AccountExperience", 0},
                        {"BestWave", 0},
                        {"DiscoveredUnits", 0},
                        {"HasSavedProgress", profile.has_value()},
                        {"HighestTrophies", Clamp32(s.HighestTrophies)},
                        {"RecordedMatches", Clamp32(s.Matches)},
                        {"RecordedWins", Clamp32(s.Wins)}};
        // Without a saved profile the zeros above remain, and HasSavedProgress tells them apart
        // from a saved profile that really holds zeros.
        if (profile) {
            details["AccountLevel"] = IntIn(*profile, "AccountLevel");
            details["AccountExperience"] = IntIn(*profile, "AccountExperience");
            // The best of the three modes: waves 12, 40 and 7 give 40, and a mode missing from the
            // profile counts as 0.
            details["BestWave"] = std::max({IntIn(*profile, "ChallengeBestWave"), IntIn(*profile, "EndlessBestWave"),
                                            IntIn(*profile, "CoopBestWave")});
            // The number of entries in the array is reported; a key that is missing or is not an
            // array gives 0.
            const auto unlocked = profile->find("UnlockedUnits");
            details["DiscoveredUnits"] =
                unlocked != profile->end() && unlocked->is_array() ? static_cast<int64_t>(unlocked->size()) : 0;
        }
        return details;
    }
};

} // namespace

// Registers the handlers. Each captures the shared instance, which so lives as long as any handler
// does, but the database, tokens, records and matchmaker are held by reference and must outlive
// them.
void AddCommunityRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                        Matches::MatchRecords& records, Matches::Matchmaker& matchmaker, std::function<int64_t()> clock,
                        CommunityShowcase showcase) {
    auto community =
        std::make_shared<Community>(database, tokens, records, matchmaker, std::move(clock), std::move(showcase));

    // Asking for the caller's own id gives a full card even before the directory lists them.
    router.Add("GET", "/community/me", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        return HttpReply::Json(200, community->Reply(community->LookAt(*player, {*player}), *player));
    });

    router.Add("GET", "/community/players", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        int64_t page = 0;
        if (const auto text = Http::QueryValue(request.Query, "page"); text && !text->empty()) {
            // At most nine digits keeps std::stoll from throwing and the later multiplication
            // within 64 bits. A sign is refused, so "-1" cannot lead to a position before the
            // start of the list. An absent or empty page means 0.
            const bool digits = text->size() <= 9 &&
                                std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) return HttpReply::Error(400, "invalid-page", "The page is not a number.");
            page = std::stoll(*text);
        }
        const std::string name = Http::QueryValue(request.Query, "name").value_or("");
        const bool onlyFriends = Http::QueryValue(request.Query, "friends").value_or("") == "true";
        const std::string since = Http::QueryValue(request.Query, "since").value_or("");
        // Built before any waiting, so there is an answer ready whether or not the request is
        // held.
        json body = community->Page(*player, page, name, onlyFriends);
        // Declared outside the condition, so it lives until the handler returns. If it tests false
        // the request is not held and the page goes out at once.
        const Http::HoldSlot hold;
        // The client sends back the Version it already has. With no "since", or with one that is
        // out of date, there is nothing to wait for.
        if (hold && !since.empty() && body["Version"] == since) {
            const auto until = std::chrono::steady_clock::now() + ListWait;
            // The coming sleep is counted in the test, so none starts that would pass the
            // deadline. A stopping server is noticed between sleeps, about one look later at
            // worst. When the time runs out the unchanged page is answered with the same Version.
            while (std::chrono::steady_clock::now() + ListLook <= until && !request.ServerStopping()) {
                std::this_thread::sleep_for(ListLook);
                // A session that ended meanwhile learns it at once rather than after the wait.
                if (!community->tokens.PlayerOf(request)) return NotAuthenticated();
                body = community->Page(*player, page, name, onlyFriends);
                if (body["Version"] != since) break;
            }
        }
        return HttpReply::Json(200, body);
    });

    router.Add("GET", "/community/profiles/{}", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        // The 404 below cannot happen for the player's own id, which Details accepts even when
        // unlisted.
        const auto details = community->Details(*player, request.Params[0]);
        if (!details) return HttpReply::Error(404, "player-not-found", "The server knows no such player.");
        return HttpReply::Json(200, *details);
    });

    router.Add("POST", "/community/friends", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return NotJson();
        const std::string target = Field(*body, "PlayerId");
        const std::string action = Field(*body, "Action");
        // The action is checked before any link is touched, which lets the last branch below treat
        // whatever is neither "request" nor "accept" as "remove".
        if (action != "request" && action != "accept" && action != "remove")
            return HttpReply::Error(400, "invalid-action", "Action is \"request\", \"accept\" or \"remove\".");
        if (Platform::Text::IsBlank(target) || target == *player)
            return HttpReply::Error(400, "invalid-target", "Name another player.");
        // Checked for all three actions before the first write, so a request made here cannot
        // create a link to an id the directory does not know.
        if (!community->store.Known(target))
            return HttpReply::Error(404, "player-not-found", "The server knows no such player.");
        const int64_t now = community->clock();
        if (action == "request") {
            community->friends.Request(*player, target, now);
        } else if (action == "accept") {
            // The one action whose failure is reported: accepting needs a request from that
            // player. What became of the others shows in the Relationship of the reply.
            if (!community->friends.Accept(*player, target, now))
                return HttpReply::Error(409, "no-friend-request", "That player has not asked to be friends.");
        } else {
            community->friends.Remove(*player, target);
        }
        // The Look is gathered after the change, so the card of the other player already shows the
        // new relationship.
        return HttpReply::Json(200, community->Reply(community->LookAt(*player, {target}), target));
    });

    router.Add("POST", "/community/decline", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return NotJson();
        const std::string invite = Field(*body, "InviteId");
        if (Platform::Text::IsBlank(invite)) return HttpReply::Error(400, "invalid-request", "InviteId is missing.");
        // The caller's id goes along with the invitation's, and a refusal gives the same 404
        // whatever its reason.
        if (!community->matchmaker.Decline(*player, invite, community->clock()))
            return HttpReply::Error(404, "invite-closed", "The invitation is withdrawn, answered or expired.");
        return HttpReply::Json(200, {{"Success", true}});
    });

    router.Add("POST", "/community/profile", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return NotJson();
        // The revision the client last loaded. Saving with an older one is answered as stale, so
        // that two devices do not silently overwrite each other.
        const auto expected = body->find("ExpectedRevision");
        if (expected == body->end() || !expected->is_number_integer())
            return HttpReply::Error(400, "invalid-appearance", "ExpectedRevision is missing.");
        CommunityStore::Appearance wanted;
        wanted.AvatarUnitId = Field(*body, "AvatarUnitId");
        // TryNormalize writes the cleaned biography and region straight into the record to be
        // saved. A missing text reads as empty and goes through the same test.
        if (!Core::Profile::PlayerPresentationPolicy::IsAvatarKey(wanted.AvatarUnitId) ||
            !Core::Profile::PlayerPresentationPolicy::TryNormalize(Field(*body, "Biography"), Field(*body, "Region"),
                                                                   wanted.Biography, wanted.Region))
            return HttpReply::Error(400, "invalid-appearance", "The avatar, biography or region is not acceptable.");
        // JSON can carry unsigned numbers beyond the signed range. 18446744073709551615 would turn
        // into -1 if read as int64_t, so such values are capped at INT64_MAX instead.
        const int64_t revision = expected->is_number_unsigned() && expected->get<uint64_t>() > INT64_MAX
                                     ? INT64_MAX
                                     : expected->get<int64_t>();
        switch (community->store.SaveAppearance(*player, wanted, revision)) {
        case CommunityStore::AppearanceSave::Stale:
            return HttpReply::Error(409, "stale-revision", "The profile was changed elsewhere; load it again.");
        case CommunityStore::AppearanceSave::NotOwned:
            return HttpReply::Error(403, "avatar-not-owned", "The account has not unlocked that hero.");
        case CommunityStore::AppearanceSave::Saved: break;
        }
        // Read without a test because Details has a value for the viewer's own id. It reads the
        // appearance again after the save, which gives the client the revision to send next time.
        return HttpReply::Json(200, *community->Details(*player, *player));
    });

    router.Add("POST", "/community/name", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return NotJson();
        std::string name, code, message;
        // On refusal the policy supplies the code and the message; "invalid-name" fills in when
        // the code is left empty.
        if (!Core::Profile::PlayerNamePolicy::TryNormalize(Field(*body, "DisplayName"), name, code, message))
            return HttpReply::Error(400, code.empty() ? "invalid-name" : code, message);
        const std::string language = Platform::Text::Trim(Field(*body, "CommanderLanguage"));
        // The language is optional, since empty text passes both tests. "pt-BR" is accepted, while
        // "es-419" is refused for its digits.
        const bool languageOk = language.size() <= 16 && std::all_of(language.begin(), language.end(), [](char c) {
                                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
                                });
        if (!languageOk) return HttpReply::Error(400, "invalid-language", "The commander language is not a code.");
        // Identifies this one attempt to rename, so a client that lost the answer should send the
        // same value again and not a new one.
        const std::string requestId = Platform::Text::Trim(Field(*body, "RequestId"));
        if (requestId.empty() || requestId.size() > 128)
            return HttpReply::Error(400, "invalid-request", "RequestId must be 1 to 128 characters.");
        switch (community->store.Rename(*player, requestId, name, language, community->clock())) {
        case CommunityStore::RenameOutcome::NoProfile:
            return HttpReply::Error(409, "profile-not-found", "The server has no saved profile to charge.");
        case CommunityStore::RenameOutcome::TooFewDiamonds:
            return HttpReply::Error(409, "insufficient-diamonds", "A new name costs 20 diamonds.");
        // A repeated request is answered like the first, with the player's current card, so a
        // retry looks like a success to the client.
        case CommunityStore::RenameOutcome::Renamed:
        case CommunityStore::RenameOutcome::Repeated: break;
        }
        return HttpReply::Json(200, community->Reply(community->LookAt(*player, {*player}), *player));
    });

    router.Add("POST", "/community/results", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return NotJson();
        const std::string matchId = Field(*body, "MatchId");
        if (Platform::Text::IsBlank(matchId)) return HttpReply::Error(400, "invalid-result", "MatchId is missing.");
        // A recorded receipt decides the answer. The winner the client names is compared for the
        // log and changes nothing in the reply.
        if (const auto receipt = community->records.ReceiptOf(matchId, *player)) {
            if (Field(*body, "WinnerPlayerId") != receipt->WinnerPlayerId)
                Platform::Log::Warning("A match result named another winner than the server recorded; the server's "
                                       "settlement stands.");
            json reply = community->Reply(community->LookAt(*player, {*player}), *player);
            // Reply sets this to false by default, so it has to be overwritten once a receipt is
            // at hand.
            reply["Settled"] = true;
            reply["Receipt"] = ReceiptJson(matchId, *receipt);
            return HttpReply::Json(200, reply);
        }
        // Reached when no receipt was found. The match must be known and must list the caller,
        // otherwise the result is rejected.
        const auto match = community->matchmaker.FindMatch(matchId);
        const bool plays =
            match && std::find(match->PlayerIds.begin(), match->PlayerIds.end(), *player) != match->PlayerIds.end();
        if (!plays) return HttpReply::Error(400, "result-rejected", "The server has no such match of this player.");
        json reply = community->Reply(community->LookAt(*player, {*player}), *player);
        // The match runs on the server but has no receipt for this player yet, so Settled stays
        // false and the client can ask again later.
        if (Matches::MatchRoom::RunsOnServer(match->Mode)) return HttpReply::Json(200, reply);
        // Played on the device: nothing the server can check, so nothing moves.
        reply["Settled"] = true;
        // This receipt is made up for the reply and not stored. It carries no outcome or trophy
        // counts, and "device" sets it apart from the "server" receipts.
        reply["Receipt"] = {
            {"MatchId", matchId}, {"Settled", true}, {"HasTrophyChange", false}, {"Authority", "device"}};
        return HttpReply::Json(200, reply);
    });

    // Consults the records alone. A match still being played gives 404 here, whereas posting its
    // result answers 200 with Settled false.
    router.Add("GET", "/community/results/{}", [community](HttpRequest& request) {
        const auto player = community->tokens.PlayerOf(request);
        if (!player) return NotAuthenticated();
        const std::string& matchId = request.Params[0];
        const auto receipt = community->records.ReceiptOf(matchId, *player);
        if (!receipt)
            return HttpReply::Error(404, "result-not-found", "The server has settled no such match of this player.");
        // The receipt's fields stand at the top level here, while the POST route nests them under
        // "Receipt".
        json body = ReceiptJson(matchId, *receipt);
        body["Success"] = true;
        return HttpReply::Json(200, body);
    });
}

} // namespace Pelloran::Server::Community
