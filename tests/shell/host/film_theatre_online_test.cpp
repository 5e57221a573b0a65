// A match's film and a friend's running match against a real game server: the history lists a draft
// the player gave up and its film shows the match's own boards wherever it is sought, played or
// paused; a missing film says so and leads back; a film arriving after the screen changed is dropped;
// spectating follows a friend's draft every 2 s until it ends and starts again on retry; and opening
// the history settles the queued results without waiting for its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/online/remote_backend_gateway.h"
#include "core/online/session/pending_results_store.h"
#include "core/records/match_enums.h"
#include "core/records/match_snapshot.h"
#include "platform/canvas/text.h"
#include "platform/net/websocket_client.h"
#include "screens/replay/arena_film_view.h"
#include "server/matches/arena_tape.h"
#include "server/matches/match_host.h"
#include "server/matches/match_room.h"
#include "server/store/database.h"
#include "shell/guild/match_history_page.h"
#include "tests/shell/host/community_steps.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Core::Records::LaneSnapshot;
using Core::Records::MatchCommandType;
using Screens::Replay::ArenaFilmView;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> Team = {"flare", "frost", "arc", "volt", "nova"};
constexpr int64_t FilmTicks = Server::Matches::ArenaTape::FilmTicksPerSessionTick;

// A draft practice played over a raw match channel, as another device plays one: a summon at every
// tenth tick, a surrender at a given tick, and every snapshot the server sent kept by film tick.
struct RawDraft {
    std::string id;
    std::string token;
    std::string player;
    int64_t surrenderAt = 0;
    Platform::WebSocketClient channel;
    std::vector<Platform::Task<Platform::NetError>> sends;
    int64_t sequence = 0;
    bool ended = false;
    // The match's own state, as the server sent it to its player.
    std::map<int64_t, Core::Records::MatchSnapshot> own;

    void Send(const nlohmann::json& message) { sends.push_back(channel.SendTextAsync(message.dump())); }
    void Command(MatchCommandType type) {
        Send({{"Type", "command"},
              {"Command", {{"Sequence", ++sequence}, {"PlayerId", player}, {"Type", static_cast<int32_t>(type)}}}});
    }
    // Takes what came; true once the match ended.
    bool Pump() {
        std::string text;
        while (channel.TryReceive(text)) {
            const auto message = Platform::Json::json::parse(text, nullptr, false);
            if (!message.is_object() || message.value("Type", "") != "frame") continue;
            const int64_t tick = message.value("Tick", int64_t{0});
            Core::Records::MatchSnapshot snapshot;
            Core::Records::FromJson(message.at("Snapshot"), snapshot);
            own[snapshot.ServerTick * FilmTicks] = std::move(snapshot);
            if (tick == surrenderAt)
                Command(MatchCommandType::Surrender);
            else if (tick < surrenderAt && tick % 10 == 0)
                Command(MatchCommandType::Summon);
            ended = ended || message.value("Terminal", false);
        }
        return ended;
    }
    const LaneSnapshot* Lane(int64_t filmTick, bool mine) const {
        const auto it = own.find(filmTick);
        if (it == own.end()) return nullptr;
        for (const LaneSnapshot& lane : it->second.Lanes)
            if ((lane.PlayerId == player) == mine) return &lane;
        return nullptr;
    }
};

// Thousands grouped with commas.
std::string Grouped(int32_t value) {
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// What a shown board differs in from a lane of the match's own snapshot; empty when it shows that lane.
std::string Difference(const ArenaFilmView::Table& table, const LaneSnapshot& lane, bool counters, bool spectating) {
    std::vector<std::string> ids(15);
    std::vector<int32_t> stars(15, 0);
    for (const auto& unit : lane.Board)
        if (unit.Slot >= 0 && unit.Slot < 15 && unit.StarRank >= 1) {
            ids[static_cast<size_t>(unit.Slot)] = unit.UnitId;
            stars[static_cast<size_t>(unit.Slot)] = std::min(unit.StarRank, 7);
        }
    for (int32_t i = 0; i < 15; ++i) {
        const auto cell = static_cast<size_t>(i);
        const std::string where = "cell " + std::to_string(i) + ": ";
        if (table.Painted(i) != ids[cell]) return where + "'" + table.Painted(i) + "' for '" + ids[cell] + "'";
        if (table.Cell(i)->ActiveSelf() != !ids[cell].empty()) return where + "shown wrongly";
        if (!ids[cell].empty() && table.Rank(i)->GetText() != std::to_string(stars[cell]))
            return where + table.Rank(i)->GetText() + " stars for " + std::to_string(stars[cell]);
    }
    if (!counters) return {};
    const std::string lives = std::to_string(std::max(0, lane.Lives));
    const std::string kills = std::to_string(std::max(0, lane.Kills));
    const std::string stats = table.Stats()->GetText();
    if (spectating) {
        if (stats != "生命 " + lives + "\u3000·\u3000擊敗 " + kills) return "stats " + stats;
        const std::string ace = "場上怪物\u3000" + std::to_string(std::max(0, lane.Enemies));
        if (table.Ace()->GetText() != ace) return "ace " + table.Ace()->GetText();
    } else {
        if (stats.rfind("生命 " + lives + "\u3000擊敗 " + kills + "\u3000", 0) != 0) return "stats " + stats;
        const std::string ace =
            "金幣 " + Grouped(std::max(0, lane.Gold)) + "\u3000場上 " + std::to_string(std::max(0, lane.Enemies));
        if (table.Ace()->GetText().rfind(ace, 0) != 0) return "ace " + table.Ace()->GetText();
    }
    return {};
}

class FilmTheatreOnlineTest : public CommunitySteps {
protected:
    GuildController& Guild() const { return PelloranAppTestAccess::Guild(*app); }
    // A draft of the player with that token, connected and ready; the server plays it from now on.
    std::unique_ptr<RawDraft> Play(const std::string& token, const std::string& player, int64_t surrenderAt) {
        auto draft = std::make_unique<RawDraft>();
        draft->token = token;
        draft->player = player;
        draft->surrenderAt = surrenderAt;
        const nlohmann::json ticket =
            server
                .Call("POST", "/matchmaking/tickets",
                      nlohmann::json{{"Mode", "draft"},
                                     {"PvpRevision", Server::Matches::MatchRoom::RulesWord},
                                     {"Player", {{"DisplayName", "Ann"}, {"TeamUnitIds", Team}}}}
                          .dump(),
                      token)
                .Json();
        EXPECT_EQ(ticket.value("State", ""), "matched") << ticket.dump();
        draft->id = ticket.value("MatchId", "");
        auto opened = draft->channel.ConnectAsync(
            server.WebSocketBase() + "/matches/" + draft->id + "?revision=" + Server::Matches::MatchRoom::RulesWord,
            {{"Authorization", "Bearer " + token}, {"X-Match-Token", ticket.value("MatchToken", "")}});
        EXPECT_TRUE(FramesUntil([&] { return opened.IsCompleted(); }));
        EXPECT_TRUE(opened.IsCompleted() && opened.Get().Ok());
        draft->Send({{"Type", "ready"}, {"LastTick", 0}});
        return draft;
    }
    // Played to its end and recorded by the server.
    void Finish(RawDraft& draft) {
        ASSERT_TRUE(FramesUntil([&] { return draft.Pump(); }));
        const std::string ack = "/matchmaking/finished/" + draft.id + "/ack";
        ASSERT_TRUE(FramesUntil([&] { return server.Call("POST", ack, "{}", draft.token).Status == 200; }));
    }
    // A draft of the app's own player, given up at that tick and recorded.
    std::unique_ptr<RawDraft> OwnDraft(int64_t surrenderAt) {
        auto draft = Play(Token(), MyId(), surrenderAt);
        Finish(*draft);
        return draft;
    }
    void OpenHistoryOf(const std::string& matchId) {
        Guild().ShowMatchHistory();
        ASSERT_TRUE(FramesUntil([&] { return OnScreen("History_" + matchId) != nullptr; }))
            << ScreenText("HistoryStatus");
        ASSERT_NE(OnScreen("History_" + matchId)->FindDescendant("Watch", false), nullptr) << "its film was kept";
    }
    void Hold(const std::string& route, int32_t milliseconds) {
        server.InjectFault(
            {{"Method", "GET"}, {"PathPrefix", route}, {"DelayMilliseconds", milliseconds}, {"Times", 1}});
    }
    static std::string FilmRoute(const std::string& matchId) { return "/community/history/" + matchId + "/film"; }
    ArenaFilmView* View() const {
        Ui::Node* screen = app->Screens().Screen();
        return screen ? screen->GetComponent<ArenaFilmView>() : nullptr;
    }
    static std::string Shown(Ui::Text* text) { return text ? text->GetText() : "<none>"; }
    // Presses a button of the shown screen (not of one still leaving), within a named node of it.
    void Choose(std::string_view name, std::string_view within = {}) {
        Ui::Node* scope = within.empty() ? app->Screens().Screen() : OnScreen(within);
        ASSERT_NE(scope, nullptr) << within;
        Ui::Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        Tap(node);
        Frames(20);
    }

    // Both boards of the film's frame on show against the match's own snapshot at that tick.
    void ExpectFrameOfTheMatch(const RawDraft& draft, const std::string& when) {
        ArenaFilmView* view = View();
        ASSERT_NE(view, nullptr) << when;
        const auto& frames = view->Reel().Frames;
        ASSERT_GE(view->Frame(), 0) << when;
        const int64_t tick = frames[static_cast<size_t>(view->Frame())].Tick;
        for (const bool mine : {true, false}) {
            const LaneSnapshot* lane = draft.Lane(tick, mine);
            ASSERT_NE(lane, nullptr) << when << ": the channel had no frame at film tick " << tick;
            EXPECT_EQ(Difference(mine ? *view->Near() : *view->Far(), *lane, !view->Briefing(), false), "")
                << when << ", film tick " << tick << (mine ? ", own board" : ", rival's board");
        }
    }
};

TEST_F(FilmTheatreOnlineTest, TheFilmOfAServerMatchShowsTheMatchsOwnBoardsSoughtPlayedAndPaused) {
    SignInAs("filmgoer");
    const auto draft = OwnDraft(80);
    ASSERT_NO_FATAL_FAILURE(OpenHistoryOf(draft->id));

    // Held a moment, so that the page shows while the film is on its way.
    Hold(FilmRoute(draft->id), 1000);
    Choose("Watch", "History_" + draft->id);
    ASSERT_EQ(app->Screens().CurrentScreenName(), GuildController::FilmScreenName);
    ASSERT_NE(OnScreen("Preparing"), nullptr);
    EXPECT_NE(OnScreen("Preparing")->FindDescendant("LoadingDots", false), nullptr);
    EXPECT_EQ(ScreenText("PageTitle"), "棋盤重播");
    ASSERT_TRUE(FramesUntil([&] { return View() != nullptr; }));
    EXPECT_EQ(OnScreen("Preparing"), nullptr) << "the film takes the box's place";

    ArenaFilmView& view = *View();
    const auto& reel = view.Reel();
    EXPECT_EQ(reel.Id, draft->id);
    EXPECT_EQ(reel.A, Team);
    ASSERT_GE(reel.Frames.size(), 60u) << "a frame for every tick of a short match";
    EXPECT_EQ(reel.Frames.back().Tick, draft->own.rbegin()->first) << "the film runs to the match's last frame";

    // The channel's snapshots are the match's own: the server filmed its frames from those very
    // snapshots, so the film as the community client brought it is what is being checked.
    const struct {
        const char* name;
        double tick;
    } seeks[] = {{"the start", 0}, {"the middle", static_cast<double>(view.Last()) / 2}, {"the end", 1e9}};
    for (const auto& seek : seeks) {
        view.Seek(seek.tick);
        const int64_t shown = reel.Frames[static_cast<size_t>(view.Frame())].Tick;
        // The film's first frame is the earliest a seek can show.
        EXPECT_LE(static_cast<double>(shown), std::max(seek.tick, static_cast<double>(reel.Frames.front().Tick)))
            << seek.name;
        ExpectFrameOfTheMatch(*draft, seek.name);
    }
    EXPECT_EQ(view.Frame(), static_cast<int32_t>(reel.Frames.size()) - 1);
    EXPECT_EQ(Shown(view.Ticker()).rfind("戰敗\u3000·\u3000", 0), 0u) << Shown(view.Ticker());
    EXPECT_EQ(Shown(view.Moment()), "我方投降");

    view.Seek(0);
    Choose("Toggle", "Controls");
    EXPECT_TRUE(view.Playing());
    Frames(25);
    Choose("Toggle", "Controls");
    EXPECT_FALSE(view.Playing());
    EXPECT_NEAR(view.Cursor(), 45 * 20 / 30.0, 0.01) << "played for 45 frames of 1/30 s";
    ExpectFrameOfTheMatch(*draft, "paused after playing");
    const double paused = view.Cursor();
    Frames(15);
    EXPECT_EQ(view.Cursor(), paused);

    Choose("Back");
    EXPECT_EQ(app->Screens().CurrentScreenName(), MatchHistoryPage::ScreenName);
}

TEST_F(FilmTheatreOnlineTest, AMissingFilmSaysSoAndLeadsBackToTheHistory) {
    SignInAs("misser");
    const auto draft = OwnDraft(10);
    ASSERT_NO_FATAL_FAILURE(OpenHistoryOf(draft->id));
    const struct {
        const char* name;
        bool fault;
    } cases[] = {{"an unknown match", false}, {"a server error", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            server.InjectFault(
                {{"Method", "GET"}, {"PathPrefix", FilmRoute(draft->id)}, {"Status", 503}, {"Times", 1}});
            Choose("Watch", "History_" + draft->id);
        } else {
            Guild().ShowFilm("no-such-match", 0, false);
        }
        ASSERT_TRUE(FramesUntil([&] { return OnScreen("Missing") != nullptr; }));
        EXPECT_EQ(app->Screens().CurrentScreenName(), GuildController::FilmScreenName);
        EXPECT_EQ(View(), nullptr);
        EXPECT_EQ(TextIn("Missing", "Reason"), GuildController::FilmMissing);
        Ui::Node* back = OnScreen("Missing")->FindDescendant("Back", false);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Shown(back->FindDescendant("Label", false)->GetComponent<Ui::Text>()), "對戰紀錄");
        Choose("Back", "Missing");
        ASSERT_EQ(app->Screens().CurrentScreenName(), MatchHistoryPage::ScreenName);
        ASSERT_TRUE(FramesUntil([&] { return OnScreen("History_" + draft->id) != nullptr; }));
    }
    // Without the fault the same film plays: it was the answer that was missing.
    Choose("Watch", "History_" + draft->id);
    EXPECT_TRUE(FramesUntil([&] { return View() != nullptr; }));
}

TEST_F(FilmTheatreOnlineTest, AFilmArrivingAfterTheScreenChangedIsDropped) {
    SignInAs("leaver");
    const auto draft = OwnDraft(10);
    ASSERT_NO_FATAL_FAILURE(OpenHistoryOf(draft->id));
    Hold(FilmRoute(draft->id), 1200);
    Choose("Watch", "History_" + draft->id);
    ASSERT_NE(OnScreen("Preparing"), nullptr);
    Community().ShowPlayerProfile();
    ASSERT_EQ(app->Screens().CurrentScreenName(), CommunityController::PlayerProfileScreenName);
    const std::string answered = "GET " + FilmRoute(draft->id) + " 200";
    ASSERT_TRUE(FramesUntil([&] { return Logged(answered) == 1; }));
    Frames(30);
    EXPECT_EQ(app->Screens().CurrentScreenName(), CommunityController::PlayerProfileScreenName);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(At("Timeline"), nullptr) << "no film page anywhere";
    EXPECT_EQ(At("Missing"), nullptr);
}

// The fleet's "permit" for the player, sent with the deck's current revision, day and seat.
void ShareMatches(Testing::GameServer& server, const std::string& token, const std::string& id) {
    const std::string route = "/profiles/" + Core::Online::EscapeUriDataString(id) + "/fleet";
    const auto visit = server.Call("POST", route, R"({"Action":"visit"})", token);
    ASSERT_EQ(visit.Status, 200) << visit.Body;
    const nlohmann::json deck = nlohmann::json::parse(visit.Body);
    const nlohmann::json& state = deck.contains("Value") ? deck["Value"] : deck;
    const auto permit = server.Call("POST", route,
                                    nlohmann::json{{"Action", "permit"},
                                                   {"Choice", 1},
                                                   {"Revision", state.value("Revision", int64_t{0})},
                                                   {"Day", state.value("Day", int64_t{0})},
                                                   {"Seat", state.value("Seat", "")}}
                                        .dump(),
                                    token);
    ASSERT_EQ(permit.Status, 200) << permit.Body;
}

TEST_F(FilmTheatreOnlineTest, SpectatingFollowsAFriendsDraftEveryTwoSecondsUntilItEndsAndRetryStartsAgain) {
    SignInAs("watcher");
    const Player mate = Make("mate100");
    Befriend(mate);
    // Both allow spectating through the fleet's privacy page.
    ASSERT_NO_FATAL_FAILURE(ShareMatches(server, Token(), MyId()));
    ASSERT_NO_FATAL_FAILURE(ShareMatches(server, mate.token, mate.id));
    // Given up after 6 s: watched 20 s behind, it shows live from about 20 s to 26 s after it began.
    auto draft = Play(mate.token, mate.id, 60);
    Guild().OpenTheatre(mate.id, std::nullopt);
    ASSERT_EQ(app->Screens().CurrentScreenName(), GuildController::TheatreScreenName);

    struct Seen {
        std::string text;
        Clock::time_point at;
    };
    std::vector<Seen> seen;
    int32_t live = 0;
    const std::string balcony = "GET /community/balcony/" + Core::Online::EscapeUriDataString(mate.id) + " 200";
    // Each poll's projection once, a live one against the friend's own lane at a moment of the second
    // it names (the spectators' view is sampled once a second).
    const auto watch = [&] {
        draft->Pump();
        ArenaFilmView* view = View();
        Ui::Text* ticker = view ? view->Ticker() : nullptr;
        const bool closed = OnScreen("Closed") != nullptr;
        const std::string text = closed ? "closed" : ticker ? ticker->GetText() : "";
        if (text.empty() || (!seen.empty() && seen.back().text == text)) return closed;
        seen.push_back({text, Clock::now()});
        if (closed || text.rfind("觀戰準備中", 0) == 0) return closed;
        ++live;
        const size_t colon = text.rfind(':');
        EXPECT_NE(colon, std::string::npos) << text;
        if (colon == std::string::npos || colon < 2) return false;
        const int64_t second = std::stoll(text.substr(colon - 2, 2)) * 60 + std::stoll(text.substr(colon + 1, 2));
        std::string why = "no moment of that second";
        for (int64_t tick = second * 20; tick < second * 20 + 20 && !why.empty(); ++tick) {
            const LaneSnapshot* friendLane = draft->Lane(tick, true);
            const LaneSnapshot* other = draft->Lane(tick, false);
            if (!friendLane || !other) continue;
            const int32_t round = std::max(1, draft->own.at(tick).RoundIndex);
            why =
                text == "第 " + std::to_string(round) + " 回合\u3000·\u3000" + ArenaFilmView::Clock(tick)
                    ? Difference(*view->Near(), *friendLane, true, true) + Difference(*view->Far(), *other, true, true)
                    : "ticker " + text;
        }
        EXPECT_EQ(why, "") << "live at " << text;
        return false;
    };
    ASSERT_TRUE(FramesUntil(watch)) << (seen.empty() ? "" : seen.back().text);
    EXPECT_TRUE(draft->ended) << "the match had ended";
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().text.rfind("觀戰準備中\u3000·\u3000約 ", 0), 0u) << seen.front().text;
    EXPECT_GE(live, 2) << "a few polls of the match itself";
    // A poll comes 2 s after the last answer: over the whole watch, not more than one every 2 s (a
    // slow frame may show two answers close together, so the span is judged whole, with one to spare).
    const double span = std::chrono::duration<double>(seen.back().at - seen.front().at).count();
    EXPECT_LE(static_cast<double>(seen.size() - 1), span / 2.0 + 1.0) << seen.size() << " polls in " << span << " s";
    EXPECT_EQ(Logged(balcony), static_cast<int>(seen.size())) << "one projection for every poll";
    EXPECT_EQ(TextIn("Closed", "Unavailable"), "目前沒有可觀戰的對局");

    // Stopped by itself: no more polls come.
    QuietFor(2.5);
    EXPECT_EQ(Logged(balcony), static_cast<int>(seen.size()));
    EXPECT_NE(OnScreen("Closed"), nullptr);

    // The friend plays again; the retry watches anew.
    ASSERT_NO_FATAL_FAILURE(Finish(*draft));
    const auto again = Play(mate.token, mate.id, 600);
    Ui::Node* closedOn = app->Screens().Screen();
    Choose("Retry", "Closed");
    EXPECT_NE(app->Screens().Screen(), closedOn) << "a new theatre";
    ASSERT_TRUE(FramesUntil([&] {
        again->Pump();
        return View() && Shown(View()->Ticker()).rfind("觀戰準備中\u3000·\u3000約 ", 0) == 0;
    }));
    EXPECT_EQ(Logged(balcony), static_cast<int>(seen.size()) + 1);
}

TEST_F(FilmTheatreOnlineTest, OpeningTheHistorySettlesTheQueuedResultsWithoutWaitingForItsPage) {
    SignInAs("settler");
    // A ranked duel the player won, recorded as the server's match host records one.
    {
        Server::Store::Database database(server.DatabasePath());
        Server::Matches::MatchSettlement settled;
        settled.MatchId = "m-won";
        settled.Mode = "versus";
        settled.WinnerPlayerId = MyId();
        settled.PlayerIds = {MyId(), "rival-m-won"};
        settled.PlayerNames = {"w", "l"};
        settled.Ranked = true;
        settled.Descriptor = nlohmann::json::object();
        settled.Commands = nlohmann::json::array();
        Server::Matches::MatchRecords(database).Record(settled, 1797336000);
    }
    Core::Online::PendingCommunityResults queue;
    queue.Results = {{"m-won", MyId()}};
    Community().WriteResults(MyId(), queue);
    Frames(10);
    EXPECT_EQ(Logged("GET /community/results/m-won"), 0) << "nothing else sends the queue";

    Hold("/community/history", 1500);
    Guild().ShowMatchHistory();
    const auto empty = [&] { return Community().ReadResults(MyId()).Results.empty(); };
    ASSERT_TRUE(FramesUntil(empty));
    EXPECT_NE(OnScreen("LoadingDots"), nullptr) << "the page is still on its way";
    EXPECT_EQ(Profile().PvPRating, 1030) << "the settled trophies are taken";
    ASSERT_TRUE(FramesUntil([&] { return OnScreen("History_m-won") != nullptr; }));
    EXPECT_EQ(ScreenText("HistoryStatus"), "共 1 場對戰");
}

} // namespace
} // namespace Pelloran::Shell
