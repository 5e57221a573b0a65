// A server room on its own: who must come before it ticks, and what a channel that stops reading gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "server/matches/match_room.h"

namespace {

using namespace Pelloran::Server::Matches;
using Json = nlohmann::json;

std::shared_ptr<const MatchContent> Content() {
    static const auto content = MatchContent::Load(Pelloran::Platform::AssetDatabase::Default());
    return content;
}

Matchmaker::Match Versus() {
    Matchmaker::Match match;
    match.MatchId = "room-1";
    match.Mode = "versus";
    match.PvpRevision = "skyport-5";
    match.Seed = 77;
    for (const char* id : {"pa", "pb"}) {
        match.PlayerIds.push_back(id);
        match.Players.push_back({{"PlayerId", id}, {"TeamUnitIds", {"flare", "frost", "arc"}}});
    }
    return match;
}

// The game's client knows the heroes of both folders; a hero the server lacked was dropped from its
// team there, and the two sides' battles parted at the first frame.
TEST(MatchRoom, KnowsEveryHeroOfTheGameIncludingThoseBesideTheHeroFolder) {
    auto& db = Pelloran::Platform::AssetDatabase::Default();
    size_t heroes = 0;
    for (const char* folder : {"Definitions/Units", "Definitions"})
        for (const auto& unit : db.LoadAll<Pelloran::Core::Units::UnitDefinition>(folder)) {
            ++heroes;
            EXPECT_TRUE(Content()->UnitsById.contains(unit->Id())) << unit->Id();
        }
    EXPECT_TRUE(Content()->UnitsById.contains("ruzezire"));
    EXPECT_EQ(Content()->UnitsById.size(), heroes);
}

TEST(MatchRoom, APlayerWhoDoesNotComeForfeitsAndAMatchNobodyCameToEndsUnsettled) {
    {
        MatchRoom room(Versus(), Content());
        auto outbox = std::make_shared<ChannelOutbox>();
        room.Attach("pa", 0, outbox);
        EXPECT_FALSE(room.Advance(MatchRoom::NoShowSeconds - 1));
        EXPECT_EQ(room.Tick(), 0) << "no tick before every player came";
        std::optional<MatchSettlement> settled;
        for (int i = 0; i < 5 && !settled; ++i) settled = room.Advance(MatchRoom::NoShowSeconds);
        ASSERT_TRUE(settled);
        EXPECT_EQ(settled->WinnerPlayerId, "pa");
        EXPECT_TRUE(settled->Ranked);
        ASSERT_EQ(Json::parse(**outbox->Pop())["Type"], "start");
        Json last = Json::object();
        while (!last.value("Terminal", false)) last = Json::parse(**outbox->Pop());
        EXPECT_EQ(last["WinnerPlayerId"], "pa");
    }
    MatchRoom empty(Versus(), Content());
    EXPECT_FALSE(empty.Advance(1.0));
    const auto settled = empty.Advance(MatchRoom::NoShowSeconds);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->WinnerPlayerId, "");
    EXPECT_FALSE(settled->Ranked) << "nobody's trophies move";
    EXPECT_TRUE(empty.Finished());
}

// A co-op partner is not replaced: the match starts without them, their lane idle, and a partner who
// comes late is handed the match to replay.
TEST(MatchRoom, ACoopPartnerWhoDoesNotComeIsWaitedForNotReplaced) {
    auto coop = Versus();
    coop.Mode = "coop";
    MatchRoom room(coop, Content());
    auto outbox = std::make_shared<ChannelOutbox>();
    room.Attach("pa", 0, outbox);
    EXPECT_FALSE(room.Advance(MatchRoom::NoShowSeconds - 1));
    EXPECT_EQ(room.Tick(), 0);
    room.Offer("pa", {{"Sequence", 1}, {"PlayerId", "pa"}, {"Type", 0}});
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(room.Advance(MatchRoom::NoShowSeconds)) << "nobody gave up";
    EXPECT_EQ(room.Tick(), 10);
    ASSERT_EQ(Json::parse(**outbox->Pop())["Type"], "start");
    const Json first = Json::parse(**outbox->Pop());
    EXPECT_FALSE(first.contains("Snapshot")) << "outside versus a frame is its commands";
    ASSERT_EQ(first["Commands"].size(), 1u);
    EXPECT_EQ(first["Commands"][0]["PlayerId"], "pa");
    EXPECT_EQ(first["Check"].get<std::string>().size(), 16u);

    auto late = std::make_shared<ChannelOutbox>();
    room.Attach("pb", 0, late);
    const Json start = Json::parse(**late->Pop());
    EXPECT_EQ(start["Match"]["ServerTick"], 10);
    EXPECT_EQ(start["Match"]["Commands"], Json::array({{{"Tick", 1}, {"Command", first["Commands"][0]}}}));
    for (const auto& lane : start["Match"]["State"]["Lanes"]) EXPECT_FALSE(lane["Surrendered"]) << lane["PlayerId"];
}

TEST(MatchRoom, AChannelThatFallsTooFarBehindIsClosed) {
    ChannelOutbox outbox;
    const auto message = std::make_shared<const std::string>("frame");
    for (size_t i = 0; i < ChannelOutbox::MostQueued; ++i) outbox.Push(message);
    EXPECT_TRUE(outbox.Pop());
    outbox.Push(message);
    outbox.Push(message);
    EXPECT_FALSE(outbox.Pop()) << "closed and emptied: its writer ends and the client catches up anew";
}

// The settlement keeps, in slot order, each lane's kills and wave as the final frame showed them.
TEST(MatchRoom, ASettledMatchKeepsEachPlayersKillsAndWaveFromTheFinalSnapshot) {
    // Twenty seconds of play: long enough for the summoned heroes to strike enemies down.
    constexpr int GiveUpTick = 200;
    MatchRoom room(Versus(), Content());
    std::map<std::string, std::shared_ptr<ChannelOutbox>> outboxes;
    for (const char* id : {"pa", "pb"}) {
        outboxes[id] = std::make_shared<ChannelOutbox>();
        room.Attach(id, 0, outboxes[id]);
        ASSERT_EQ(Json::parse(**outboxes[id]->Pop())["Type"], "start");
    }
    std::optional<MatchSettlement> settled;
    std::shared_ptr<const std::string> frame;
    for (int tick = 1; tick <= GiveUpTick + 100 && !settled; ++tick) {
        if (tick % 20 == 0)
            for (const char* id : {"pa", "pb"}) room.Offer(id, {{"Sequence", tick}, {"PlayerId", id}, {"Type", 0}});
        if (tick == GiveUpTick) {
            EXPECT_TRUE(room.GiveUp("pb"));
        }
        const int64_t before = room.Tick();
        settled = room.Advance(MatchRoom::NoShowSeconds);
        // Each tick queues one frame a channel; read them so that neither channel falls behind.
        if (room.Tick() == before) continue;
        frame = *outboxes["pa"]->Pop();
        outboxes["pb"]->Pop();
    }
    ASSERT_TRUE(settled);
    ASSERT_TRUE(frame);
    const Json last = Json::parse(*frame);
    EXPECT_TRUE(settled->Ranked);
    ASSERT_TRUE(last.value("Terminal", false));
    const Json& lanes = last["Snapshot"]["Lanes"];
    ASSERT_EQ(settled->Kills.size(), 2u);
    ASSERT_EQ(settled->Waves.size(), 2u);
    for (size_t slot = 0; slot < 2; ++slot) {
        const std::string id = settled->PlayerIds[slot];
        SCOPED_TRACE(id);
        const auto lane =
            std::find_if(lanes.begin(), lanes.end(), [&id](const Json& l) { return l["PlayerId"] == id; });
        ASSERT_NE(lane, lanes.end());
        EXPECT_EQ(settled->Kills[slot], (*lane)["Kills"].get<int32_t>());
        EXPECT_EQ(settled->Waves[slot], (*lane)["Wave"].get<int32_t>());
        EXPECT_GT(settled->Waves[slot], 0);
    }
    EXPECT_GT(settled->Kills[0] + settled->Kills[1], 0) << "the heroes struck enemies down";
}

// What a channel that comes now is sent first.
Json StartOf(MatchRoom& room, const std::string& playerId) {
    auto outbox = std::make_shared<ChannelOutbox>();
    room.Attach(playerId, 0, outbox);
    return Json::parse(**outbox->Pop());
}

// Seven Mondays in a row: the whole boss rotation. A boss missing from the co-op monsters would
// refuse every co-op match of its week.
TEST(MatchRoom, EveryWeekOfTheRotationOpensACoopMatchWhoseStartNamesTheWeek) {
    auto coop = Versus();
    coop.Mode = "coop";
    for (const char* week :
         {"2026-01-05", "2026-01-12", "2026-01-19", "2026-01-26", "2026-02-02", "2026-02-09", "2026-02-16"}) {
        EXPECT_NO_THROW({
            MatchRoom room(coop, Content(), week);
            EXPECT_EQ(StartOf(room, "pa")["Match"]["CoopWeek"], week);
        }) << week;
    }
    MatchRoom versus(Versus(), Content(), "2026-01-05");
    EXPECT_EQ(StartOf(versus, "pa")["Match"]["CoopWeek"], "") << "only co-op hunts the week's boss";
}

// The settlement of a co-op match counts the team's kills of its week's boss as the final snapshot
// has them: what the guild's points are made of.
TEST(MatchRoom, ACoopSettlementCountsTheTeamsKillsOfTheWeeksBoss) {
    // Past the fifth wave, whose boss is the week's, and before the tenth.
    constexpr int LeaveTick = 900;
    constexpr const char* Week = "2026-01-05";
    auto coop = Versus();
    coop.Mode = "coop";
    for (auto& player : coop.Players) player["TeamUnitIds"] = {"flare", "frost", "arc", "ruzezire", "moonfan"};
    MatchRoom room(coop, Content(), Week);
    for (const char* id : {"pa", "pb"}) {
        auto outbox = std::make_shared<ChannelOutbox>();
        room.Attach(id, 0, outbox);
        // Nobody reads the frames: a closed outbox takes none.
        outbox->Close();
    }
    std::optional<MatchSettlement> settled;
    for (int tick = 1; tick <= LeaveTick + 10 && !settled; ++tick) {
        if (tick % 10 == 0)
            for (const char* id : {"pa", "pb"}) room.Offer(id, {{"Sequence", tick}, {"PlayerId", id}, {"Type", 0}});
        if (tick == LeaveTick) {
            for (const char* id : {"pa", "pb"}) EXPECT_TRUE(room.Leave(id));
        }
        settled = room.Advance(MatchRoom::NoShowSeconds);
    }
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->CoopWeek, Week);
    const Json ending = StartOf(room, "pa")["Match"]["State"];
    EXPECT_EQ(settled->WeeklyBossKills, ending["WeeklyBossKills"].get<int32_t>());
    EXPECT_EQ(settled->JointLinks, ending["JointLinks"].get<int32_t>());
    EXPECT_GE(settled->WeeklyBossKills, 1) << "the heroes struck the week's boss down";
}

TEST(MatchRoom, RefusesModesItDoesNotRunAndTeamsOfNoKnownHero) {
    auto other = Versus();
    other.Mode = "ranked";
    EXPECT_THROW(MatchRoom(other, Content()), std::invalid_argument);
    auto crowded = Versus();
    crowded.Mode = "trial";
    EXPECT_THROW(MatchRoom(crowded, Content()), std::invalid_argument) << "a trial seats one player";
    auto unknown = Versus();
    unknown.Players[1]["TeamUnitIds"] = {"nobody"};
    EXPECT_THROW(MatchRoom(unknown, Content()), std::invalid_argument);
}

} // namespace

namespace {

Matchmaker::Request Ask(const std::string& player, const std::string& mode, const std::string& friendId = "",
                        const std::string& reunion = "") {
    Matchmaker::Request request;
    request.PlayerId = player;
    request.Mode = mode;
    request.PvpRevision = MatchRoom::RulesWord;
    request.Player = {{"TeamUnitIds", {"flare"}}};
    request.FriendId = friendId;
    request.Reunion = reunion;
    return request;
}

// A co-op match of "pa" and "pb" that has ended at `now`.
std::string FinishedCoop(Matchmaker& queue, int64_t now) {
    queue.Create(Ask("pa", "coop"), now);
    const auto paired = queue.Create(Ask("pb", "coop"), now);
    queue.EndMatch(paired.Made->MatchId);
    queue.OpenReunion(paired.Made->MatchId, now);
    return paired.Made->MatchId;
}

} // namespace

TEST(Matchmaker, BothPlayersOfAFinishedCoopMatchSeeItsRematchWindowAndMeetAgainInIt) {
    Matchmaker queue;
    const std::string played = FinishedCoop(queue, 1000);
    for (const char* id : {"pa", "pb"}) {
        const auto window = queue.Reunion(played, id, 1010);
        ASSERT_TRUE(window) << id;
        EXPECT_EQ(window->Seconds, Matchmaker::ReunionSeconds - 10) << id;
        EXPECT_FALSE(window->Invited) << id;
    }
    EXPECT_FALSE(queue.Reunion(played, "pc", 1010)) << "not a player of it";

    const auto asked = queue.Create(Ask("pa", "coop", "pb", played), 1020);
    ASSERT_TRUE(asked.Made);
    EXPECT_EQ(asked.Made->ShownState(), "invite-pending");
    EXPECT_TRUE(queue.Reunion(played, "pb", 1021)->Invited) << "the partner sees the ask";
    EXPECT_FALSE(queue.Reunion(played, "pa", 1021)->Invited);
    EXPECT_EQ(queue.Create(Ask("pb", "coop"), 1022).Made->State, "queued") << "an open search takes no rematch";
    const auto met = queue.Create(Ask("pb", "coop", "pa", played), 1030);
    ASSERT_TRUE(met.Made);
    EXPECT_EQ(met.Made->State, "matched");
    EXPECT_NE(met.Made->MatchId, played);
    EXPECT_EQ(queue.Find("pa", asked.Made->TicketId, 1030)->MatchId, met.Made->MatchId);

    // The window shuts, and only its own two players ever had it.
    const std::string later = FinishedCoop(queue, 5000);
    struct Case {
        const char* name;
        Matchmaker::Request request;
        int64_t at;
        std::string code;
    };
    const std::vector<Case> cases = {
        {"after the window", Ask("pa", "coop", "pb", later), 5000 + Matchmaker::ReunionSeconds, "invite-expired"},
        {"someone else", Ask("pc", "coop", "pa", later), 5010, "invite-closed"},
        {"the wrong partner", Ask("pa", "coop", "pc", later), 5010, "invite-closed"},
        {"an unknown match", Ask("pa", "coop", "pb", "none"), 5010, "invite-closed"},
    };
    for (const auto& c : cases) {
        const auto refused = queue.Create(c.request, c.at);
        EXPECT_FALSE(refused.Made) << c.name;
        EXPECT_EQ(refused.ErrorCode, c.code) << c.name;
    }
    EXPECT_EQ(queue.Reunion(later, "pb", 5000 + Matchmaker::ReunionSeconds)->Seconds, 0);
}

namespace {

// A long versus match whose lanes fill up: the frames kept for reconnecting channels stay within
// their byte budget however large the frames grow, a channel one frame behind still continues in
// place, and at the end only the last few frames are kept.
TEST(MatchRoom, KeptFramesStayWithinTheirBudgetOverALongMatchAndGoAtItsEnd) {
    constexpr int Ticks = 1000;
    MatchRoom room(Versus(), Content());
    std::map<std::string, std::shared_ptr<ChannelOutbox>> outboxes;
    for (const char* id : {"pa", "pb"}) {
        outboxes[id] = std::make_shared<ChannelOutbox>();
        room.Attach(id, 0, outboxes[id]);
        outboxes[id]->Pop();
    }
    std::deque<size_t> window;
    size_t windowBytes = 0;
    size_t largestWindow = 0;
    size_t largestKept = 0;
    std::optional<MatchSettlement> settled;
    for (int tick = 1; tick <= Ticks && !settled; ++tick) {
        if (tick % 10 == 0)
            for (const char* id : {"pa", "pb"}) room.Offer(id, {{"Sequence", tick}, {"PlayerId", id}, {"Type", 0}});
        if (tick == Ticks) room.GiveUp("pb");
        settled = room.Advance(MatchRoom::NoShowSeconds);
        const size_t bytes = (*outboxes["pa"]->Pop())->size();
        outboxes["pb"]->Pop();
        window.push_back(bytes);
        windowBytes += bytes;
        if (window.size() > MatchRoom::KeptFrames) {
            windowBytes -= window.front();
            window.pop_front();
        }
        largestWindow = std::max(largestWindow, windowBytes);
        largestKept = std::max(largestKept, room.KeptBytes());
        if (tick % 100 == 0) {
            // One frame behind: continued in place, not restarted.
            auto late = std::make_shared<ChannelOutbox>();
            room.Attach("pa", room.Tick() - 1, late);
            ASSERT_EQ(Json::parse(**late->Pop())["Tick"], room.Tick()) << "tick " << tick;
            outboxes["pa"] = late;
        }
    }
    EXPECT_GT(largestWindow, MatchRoom::KeptFrameBytes) << "the frames grew past what the budget holds";
    EXPECT_LE(largestKept, MatchRoom::KeptFrameBytes);
    ASSERT_TRUE(settled);
    EXPECT_LE(room.KeptFrameCount(), MatchRoom::KeptFramesAtEnd);
    EXPECT_LE(room.KeptBytes(), MatchRoom::KeptFramesAtEnd * window.back() * 2);
}

} // namespace

namespace {

// Every message a channel was sent, each of which must read back as JSON.
std::vector<Json> Parsed(ChannelOutbox& outbox) {
    std::vector<Json> messages;
    while (auto text = outbox.TryPop()) messages.push_back(Json::parse(**text, nullptr, false));
    return messages;
}

} // namespace

// Names that are not UTF-8 (a lone continuation byte, a cut-off sequence, an overlong form, an encoded
// surrogate) once made a start or a frame throw in the tick, and the match was dropped unsettled.
TEST(MatchRoom, ARoomHoldingNamesThatAreNotUtf8TicksSettlesAndWritesEveryMessage) {
    const std::vector<std::pair<std::string, std::string>> names = {{"\x80pilot", "\xE6\x98"},
                                                                    {"\xC0\xAF", "star\xED\xA0\x80"}};
    for (const auto& [first, second] : names) {
        auto match = Versus();
        match.Players[0]["DisplayName"] = first;
        match.Players[1]["DisplayName"] = second;
        MatchRoom room(match, Content());
        // One channel takes changes and one whole frames, so that both writers run.
        auto changes = std::make_shared<ChannelOutbox>();
        auto whole = std::make_shared<ChannelOutbox>();
        room.Attach("pa", 0, changes, true);
        room.Attach("pb", 0, whole, false);
        std::optional<MatchSettlement> settled;
        std::vector<Json> sent;
        for (int tick = 1; tick <= 200 && !settled; ++tick) {
            if (tick == 40) {
                EXPECT_TRUE(room.GiveUp("pb"));
            }
            settled = room.Advance(MatchRoom::NoShowSeconds);
            for (auto* outbox : {changes.get(), whole.get()})
                for (auto& message : Parsed(*outbox)) sent.push_back(std::move(message));
        }
        ASSERT_TRUE(settled) << "the match settles";
        EXPECT_EQ(settled->WinnerPlayerId, "pa");
        ASSERT_EQ(settled->PlayerNames.size(), 2u);
        for (const auto& name : settled->PlayerNames) {
            EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos) << name;
        }
        EXPECT_NO_THROW(MessageText(settled->ToJson()));
        ASSERT_GT(sent.size(), 2u);
        for (const auto& message : sent) {
            EXPECT_FALSE(message.is_discarded());
        }
        EXPECT_EQ(sent.front()["Type"], "start");
        EXPECT_TRUE(room.Finished());
    }
}
