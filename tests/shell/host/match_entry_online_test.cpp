// The match entry against a real game server: a versus match found, played and settled against a
// second client, a co-op match played again with the same partner, the cancel during the queue, a failure in the modal,
// the challenge over the post-login probe and the draft practice's server start.
#include "shell/host/match_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "shell/signin/online_error_text.h"
#include "tests/support/app_boot.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::OnlineConnectionStage;
using Core::Records::MatchMode;

// A second player of the server, outside the app: its own session and match channel.
struct Rival {
    // The token comes straight from the test server, so a rival is signed in without going through
    // registration. The server reference is used only in this constructor; afterwards the rival
    // needs nothing but its own session and socket.
    Rival(const Testing::GameServer& server, std::string playerId) : id(std::move(playerId)) {
        Core::Online::RemoteBackendConfiguration configuration;
        configuration.ApiBaseUrl = server.HttpBase();
        configuration.WebSocketUrl = server.WebSocketBase();
        auto gateway = std::make_shared<Core::Online::RemoteOnlineHttpGateway>(
            configuration, std::make_shared<Core::Online::RemoteHttpTransport>());
        // The socket is ready here because its default initializer runs before the constructor
        // body. The session and the test then share the one channel.
        session = std::make_unique<Core::Online::RemoteOnlineGameSessionAdapter>(gateway, socket, 0.05);
        session->RestoreValidatedSession({id, server.GrantToken(id), id, "game-account"});
    }
    // The mode stays at the request's default, which must pair with the app's versus search. A
    // co-op test fills Mode in itself and calls the other overload.
    Platform::Task<Core::Online::OnlineMatchResult> Find(std::vector<std::string> team) {
        return Find(Request(std::move(team)));
    }
    Platform::Task<Core::Online::OnlineMatchResult> Find(Core::Online::OnlineMatchRequest request) {
        return session->FindMatchAsync(std::move(request), nullptr, {});
    }
    Core::Online::OnlineMatchRequest Request(std::vector<std::string> team) const {
        Core::Online::OnlineMatchRequest request;
        request.Player.DisplayName = id;
        request.Player.TeamUnitIds = std::move(team);
        return request;
    }
    std::string id;
    // Public and shared on purpose: the session finds the match over this channel, and a test
    // sends battle commands on the same one. It is declared before the session, so the session is
    // destroyed first.
    std::shared_ptr<Core::Online::RemoteMatchSocket> socket = std::make_shared<Core::Online::RemoteMatchSocket>();
    std::unique_ptr<Core::Online::RemoteOnlineGameSessionAdapter> session;
};

class MatchEntryOnlineTest : public Testing::AppBootTest {
protected:
    // The server is a member and is already up when this runs, so its addresses can go into the
    // settings before Boot creates the app. The frame hook is set before the first wait, which is
    // why the trail begins with the earliest screens.
    void SetUp() override {
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-entry-online", .Connection = settings});
        // The server's matches tick once for every 0.1 s of the game's clock.
        eachFrame = [this, owed = 0.0](double seconds) mutable {
            // Time left over is carried to the next frame. A frame of 0.25 s steps the matches
            // twice and leaves 0.05 s owed, while a frame of 0.1 s steps them exactly once.
            // Without the carry, frames shorter than 0.1 s would never move the server.
            for (owed += seconds; owed >= 0.1; owed -= 0.1) serverTicks = server.StepMatches();
            const std::string screen = app->Screens().CurrentScreenName();
            if (screen != lastScreen) {
                lastScreen = screen;
                int64_t tick = 0;
                // The step may report several matches, so the trail notes the furthest tick among
                // them. A tick of 0 means nothing has been played yet and is left out of the
                // entry.
                for (const auto& [id, at] : serverTicks) tick = std::max(tick, at);
                trail.push_back(screen + (tick > 0 ? " (server tick " + std::to_string(tick) + ")" : ""));
            }
        };
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
    }
    // The order matters: the leave is asked for, its task is waited out, the remaining requests
    // drain, and only then does the base class take the app down. The guard covers a SetUp that
    // stopped before there was an app.
    void TearDown() override {
        // A match still open is left, so its channel's receive loop ends before the host goes.
        if (app) {
            app->Entry().LeaveOnlineMatchAsync();
            FramesUntil([&] { return app->Entry().LastLeave().IsCompleted(); });
            UntilNetworkIdle();
        }
        AppBootTest::TearDown();
        // The language is chosen through a static call and not on the app, so it is put back here
        // for the test that follows.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    // A new game account registered through the sign-in road; the post-login probe finds no match and
    // the commander card is answered, so the lobby shows.
    void Register(std::string_view account) {
        // The account name also makes the mail address, so each test registers a name of its own
        // and reads only its own code.
        const std::string email = std::string(account) + "@example.com";
        SignInRoads& roads = app->SignIn();
        Platform::Task<std::string> sent = roads.SendRegistrationCode(std::string(account), email);
        ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
        // The code can be read only once the send has completed. The length check stops the road
        // here, with the send's own answer as the message, instead of registering with a code that
        // never came.
        const std::string code = server.MailedCode(email);
        ASSERT_EQ(code.size(), 6u) << sent.Get();
        roads.RegisterVerifiedGameAccount(std::string(account), "password123", "password123", email, code);
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "CommanderProfileScreen"; }))
            << roads.Feedback();
        // With the flag down no login probe is still due, so the only match search in a test is
        // the one the test starts.
        EXPECT_FALSE(app->State().checkHostedMatchAfterLogin) << "the probe ran on the way";
        roads.SubmitCommanderProfile("星核指揮官", "zh-Hant");
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    }
    MatchEntry& Entry() { return app->Entry(); }
    // Valid only after Register, since it reads the signed-in session without a null check.
    std::string PlayerId() { return app->Online()->RemoteSession().Current()->PlayerId; }
    // Takes the first five units of the app's own definitions, so the team stays valid when heroes
    // are renamed or added.
    std::vector<std::string> SomeTeam() const {
        std::vector<std::string> ids;
        for (const auto& unit : app->Definitions().allUnits)
            if (ids.size() < 5) ids.push_back(unit->Id());
        return ids;
    }

    // The board's current authority. A loaded machine may let the board hear nothing for a while
    // (the rival not yet on its channel), and the board then rebuilds itself from the server's start
    // with a new authority: a test follows the board, never a pointer it kept.
    Core::Online::ServerOrderedBattleAuthority* Hosted() const {
        // The cast gives null both when the road has no authority and when the match is played on
        // the device by another kind of authority. Waits therefore test the pointer before they
        // read a revision from it.
        return dynamic_cast<Core::Online::ServerOrderedBattleAuthority*>(app->Road().Authority());
    }
    // What a wait on the match saw when it gave up: the server's side and the board's.
    std::string Seen() const {
        // Streamed after a failed assertion, so it is built only at the moment a wait gives up and
        // describes that moment. Match ids are cut to six characters, enough to tell them apart in
        // a message.
        std::string seen = "server ticks:";
        for (const auto& [id, tick] : serverTicks) seen += " " + id.substr(0, 6) + "=" + std::to_string(tick);
        seen += "; screens";
        for (const auto& screen : trail) seen += " > " + screen;
        for (const char* cover : {"BattleStateSync", "BattleDisconnected", "HostedMatchRecovery"})
            if (app->Canvas()->FindDescendant(cover, false)) seen += "; " + std::string(cover) + " shown";
        seen += "; requests in flight " + std::to_string(Core::Online::RemoteHttpTransport::RequestsInFlight());
        const auto& b = app->State().battle;
        // Adds a name only when its flag is set, so a flag missing from the message was false.
        const auto flag = [&](const char* name, bool on) {
            if (on) seen += std::string("; ") + name;
        };
        flag("restoring", b.restoring);
        flag("catching up", b.catchingUp);
        flag("replacing connection", b.replacingBattleConnection);
        flag("entry transition", b.battleEntryTransitionActive);
        flag("foreground check", app->State().foregroundCheckRunning);
        flag("disconnect check", app->State().checkingBattleDisconnect);
        flag("interrupted check", app->State().interruptedForegroundCheck);
        flag("no authority", b.authority == nullptr);
        flag("login probe due", app->State().checkHostedMatchAfterLogin);
        flag("online operation", app->Entry().OnlineOperation() != nullptr);
        // These values exist only for a match played through the server. Without such an authority
        // the message goes on with the socket's state.
        if (const auto* a = Hosted()) {
            seen += "; revision " + std::to_string(a->SnapshotRevision()) + ", " + std::to_string(a->RefusedFrames()) +
                    " frames refused (the last: " + a->LastRefusal() + ")";
            flag("authority restoring", a->Restoring());
            flag("input held", a->InputHeld());
            flag("diverged", a->Diverged());
            flag("opening pending", a->OpeningPending());
        }
        const auto& socket = app->Online()->MatchSocket();
        flag("socket connected", socket.IsConnected());
        flag("frames queued", socket.HasQueuedFrames());
        flag("recent frame", socket.HasRecentBattleFrame());
        seen += "; channels receiving " + std::to_string(Core::Online::RemoteMatchSocket::ReceivingChannels());
        // The server's own account of the match, without the test's steps.
        std::istringstream log(server.Log());
        // The fixture asks for a step every 0.1 s of game time, and those requests would bury the
        // rest, so they are dropped before the tail is taken. Of 75 remaining lines the last 60
        // are shown, from index 15; of 40 all are shown. Comparing the size first keeps the
        // unsigned subtraction from wrapping.
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (line.find("/dev/matches/step") == std::string::npos) lines.push_back(line);
        seen += "\nserver log:";
        for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) seen += "\n  " + lines[i];
        return seen;
    }

    // Matches move only when the frame hook steps them, so the server's ticks follow the test's
    // frames and not the wall clock. As a member it lives until TearDown has finished, which the
    // leave there needs.
    Testing::GameServer server{{.SteppedMatches = true}};
    // Match id to tick, replaced whole by each step's answer.
    std::map<std::string, int64_t> serverTicks;
    std::vector<std::string> trail;
    std::string lastScreen;
};

// The rival surrenders instead of the match being fought out, so the end, the winner and the
// reward are reached after a few of the server's frames.
TEST_F(MatchEntryOnlineTest, AVersusMatchIsFoundPlayedToItsEndAndSettledAgainstASecondClient) {
    Register("pilot21");
    Entry().RequestMatchStart(MatchMode::Versus);
    ASSERT_TRUE(Entry().ConnectionOverlayOpen());
    // The rival is created only after the app's search stands in the queue, so the checks on
    // ignored starts run while nobody can be paired with it.
    ASSERT_TRUE(FramesUntil([&] { return Entry().OverlayStage() == OnlineConnectionStage::Queue; }));
    // Kept to compare identity: had a later start replaced the search, the entry would hold
    // another operation even though the modal looked the same.
    const auto searching = Entry().OnlineOperation();
    ASSERT_NE(searching, nullptr);

    // While the search runs every other start is ignored.
    Entry().RequestMatchStart(MatchMode::Challenge);
    EXPECT_EQ(Entry().Curtain(), nullptr);
    Entry().JoinContest("mirror");
    Entry().RequestMatchStart(MatchMode::Coop);
    EXPECT_EQ(Entry().OnlineOperation(), searching);

    Rival rival(server, "rival-21");
    const auto joined = rival.Find(SomeTeam());
    ASSERT_TRUE(FramesUntil([&] { return app->Road().Match() != nullptr; }));
    EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen") << "a versus start is built at once";
    EXPECT_FALSE(Entry().ConnectionOverlayOpen());
    EXPECT_EQ(Entry().OnlineOperation(), nullptr);
    EXPECT_TRUE(app->Road().Hosted());
    ASSERT_NE(Hosted(), nullptr) << "the server's match is played through its channel";
    EXPECT_EQ(Hosted()->LocalPlayerId(), PlayerId());
    // The two clients hear of the pairing separately, so the rival's search may complete some
    // frames after the app has built its board. Its result is read only once it is there.
    ASSERT_TRUE(FramesUntil([&] { return joined.IsCompleted(); }));
    ASSERT_TRUE(joined.Get().Success) << joined.Get().ErrorCode;

    // Ten of the server's frames on a board that is playing (not one being rebuilt after a silence).
    ASSERT_TRUE(FramesUntil([&] {
        return Hosted() && Hosted()->SnapshotRevision() >= 10 && !app->Recovery().RecoveringHostedMatch() &&
               app->Screens().CurrentScreenName() == "BattleSandboxScreen";
    })) << Seen();
    // The command goes out under the rival's own id as the first of its sequence. The app is told
    // nothing directly: it learns of the surrender only through the server's frames.
    Core::Records::MatchCommand surrender;
    surrender.Type = Core::Records::MatchCommandType::Surrender;
    surrender.PlayerId = rival.id;
    surrender.Sequence = 1;
    const auto sent = rival.socket->SendCommandAsync(surrender);
    // The reward is recorded after the end has reached the board, so this one wait covers both.
    // The authority is looked up after it, because the board may have been rebuilt meanwhile.
    ASSERT_TRUE(FramesUntil([&] { return app->Road().MatchRewardRecorded(); })) << Seen();
    auto* authority = Hosted();
    ASSERT_NE(authority, nullptr);
    EXPECT_TRUE(authority->TerminalApplied());
    EXPECT_EQ(authority->WinnerPlayerId(), PlayerId());
    EXPECT_EQ(authority->RefusedFrames(), 0) << authority->LastRefusal();
    EXPECT_NE(app->Road().ResultContext(), nullptr) << "the result is shown once";
    // The rival's task is driven by the same frames, so it is waited for before the rival goes out
    // of scope.
    Platform::Task<void> left = rival.session->LeaveAsync({});
    FramesUntil([&] { return left.IsCompleted(); });
}

// One match is played out for its result screen, then a second is made from the rematch offer. The
// match ids tell the two apart, as mode, players and screen are the same in both.
TEST_F(MatchEntryOnlineTest, ACoopMatchPlayedToItsEndIsPlayedAgainWhenThePartnerAsksAndThePlayerAccepts) {
    Register("pilot26");
    Entry().RequestMatchStart(MatchMode::Coop);
    ASSERT_TRUE(FramesUntil([&] { return Entry().OverlayStage() == OnlineConnectionStage::Queue; }));
    Rival rival(server, "rival-26");
    Core::Online::OnlineMatchRequest coop = rival.Request(SomeTeam());
    coop.Mode = Core::Online::OnlineMatchMode::Coop;
    const auto joined = rival.Find(coop);
    ASSERT_TRUE(FramesUntil([&] { return app->Road().Match() != nullptr && joined.IsCompleted(); }));
    ASSERT_TRUE(joined.Get().Success) << joined.Get().ErrorCode;
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Coop);
    // Used twice: the partner names it as the match to reunite from, and the last wait uses it to
    // know that the current match is a different one.
    const std::string first = app->Online()->RemoteSession().Current()->MatchStart->MatchId;
    ASSERT_NE(Hosted(), nullptr);

    // Neither defends: the team's lines fall and the match is played to its end, each tick of the
    // server one 0.1 s frame. A long wait on a loaded machine, bounded by I/O only.
    ASSERT_TRUE(FramesUntil([&] { return app->Road().MatchRewardRecorded(); }, {.Step = 0.1, .IoSeconds = 900}))
        << Seen();
    // The end must come from the fallen core and not from a surrender or a lost connection, which
    // would also record a result.
    EXPECT_EQ(app->Road().Match()->EndReason(), Core::Records::MatchEndReason::CoreIntegrityDepleted);
    ASSERT_NE(Hosted(), nullptr);
    EXPECT_EQ(Hosted()->RefusedFrames(), 0) << Hosted()->LastRefusal();

    // The result offers the rematch while the server keeps its window open.
    const auto label = [&](Platform::Canvas::Node* button) {
        // A missing button or label gives a readable word instead of a null access, since this
        // also runs inside failure messages.
        Platform::Canvas::Node* text = button ? button->FindDescendant("Label", true) : nullptr;
        return text ? text->GetComponent<Platform::Canvas::Text>()->GetText() : std::string("<none>");
    };
    Platform::Canvas::Node* again = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        // Looked up again on each frame, because the button appears only with the result and can
        // be there before it is active or may be tapped.
        again = app->Canvas()->FindDescendant("InviteCrew", false);
        return again && again->ActiveInHierarchy() && again->GetComponent<Platform::Canvas::Button>()->Interactable();
    }));
    // A search backwards from position 0 can match only at the start, so this tests the prefix.
    // What follows the dot is left open.
    EXPECT_EQ(label(again).rfind("邀請再戰 · ", 0), 0u) << label(again);

    // The partner asks first; the next look at the window shows it, and the player's tap answers.
    Rival partner(server, rival.id);
    // A copy of the first request, so mode and team stay the same. The friend id and the first
    // match's id are what make it a rematch with this player and not a new search.
    Core::Online::OnlineMatchRequest rematch = coop;
    rematch.FriendId = PlayerId();
    rematch.Reunion = first;
    const auto paired = partner.Find(rematch);
    ASSERT_TRUE(FramesUntil([&] { return label(again).rfind("接受再戰 · ", 0) == 0; })) << label(again);
    // Raised through the button itself, so the test covers the button's own handler and not just
    // the entry behind it.
    again->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    // The finished match stays on the road until the new one replaces it, so a match being present
    // proves nothing. The session must hold a start with another id, and the board's match must
    // carry that same id.
    ASSERT_TRUE(FramesUntil([&] {
        const auto current = app->Online()->RemoteSession().Current();
        return paired.IsCompleted() && app->Road().Match() != nullptr && current && current->MatchStart &&
               current->MatchStart->MatchId != first &&
               app->Road().Match()->Descriptor().MatchId == current->MatchStart->MatchId;
    })) << Entry().OverlayDetail().value_or("");
    ASSERT_TRUE(paired.Get().Success) << paired.Get().ErrorCode;
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Coop);
    EXPECT_TRUE(app->Road().Hosted());
    EXPECT_FALSE(app->Road().MatchRewardRecorded()) << "a new match, not the old result";
    const std::vector<Core::Online::OnlineMatchPlayer> players =
        app->Online()->RemoteSession().Current()->MatchStart->Players;
    // The order of players in the start is not relied on, so the partner is searched for among all
    // of them.
    EXPECT_TRUE(std::any_of(players.begin(), players.end(), [&](const auto& p) { return p.PlayerId == rival.id; }))
        << "the same partner";
    // Both sessions stand for the same player, the first rival's and the partner's, and each has a
    // channel of its own to leave.
    Platform::Task<void> left = partner.session->LeaveAsync({});
    Platform::Task<void> gone = rival.session->LeaveAsync({});
    FramesUntil([&] { return left.IsCompleted() && gone.IsCompleted(); });
}

// The first checks run without a frame after the cancel, so closing the modal must happen inside
// the call. The leave itself goes on in the background.
TEST_F(MatchEntryOnlineTest, CancelDuringTheQueueClosesTheModalLeavesAndLateReportsChangeNothing) {
    Register("pilot22");
    Entry().RequestMatchStart(MatchMode::Versus);
    ASSERT_TRUE(FramesUntil([&] { return Entry().OverlayStage() == OnlineConnectionStage::Queue; }));
    // The queue stage alone does not show that the session holds a ticket. Without one, the later
    // check that the ticket is gone would pass for nothing.
    ASSERT_TRUE(FramesUntil([&] { return !app->Online()->RemoteSession().Current()->TicketId.empty(); }));

    Entry().CancelOnlineOperation(true); // the modal's cancel button
    EXPECT_FALSE(Entry().ConnectionOverlayOpen()) << "closed at once";
    EXPECT_EQ(Entry().OnlineOperation(), nullptr);
    EXPECT_FALSE(Entry().LobbyMatchNavigationLocked());
    ASSERT_TRUE(FramesUntil([&] { return Entry().LastLeave().IsCompleted(); }));
    // Gives answers still on their way time to arrive, so the checks below would catch a late
    // report that reopened or changed something.
    QuietFor(1.0);
    const auto current = app->Online()->RemoteSession().Current();
    EXPECT_TRUE(current->TicketId.empty()) << "the session left the queue";
    EXPECT_FALSE(current->MatchStart.has_value());
    EXPECT_EQ(Entry().OverlayStage(), OnlineConnectionStage::Queue) << "the search's last report went nowhere";
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_EQ(app->Screens().TransientModal(), nullptr) << "nothing else is shown";

    // The cancelled ticket is gone from the queue: a second player waits alone.
    Rival rival(server, "rival-22");
    // Both ask for a versus match, so a ticket left in the queue would be paired with this search
    // and complete it within the quiet second.
    const auto joined = rival.Find(SomeTeam());
    QuietFor(1.0);
    EXPECT_FALSE(joined.IsCompleted());
    EXPECT_EQ(app->Road().Match(), nullptr);
    Platform::Task<void> left = rival.session->LeaveAsync({});
    // Leaving also ends the rival's open search. Both tasks are waited for, so none is pending
    // when the rival is destroyed.
    FramesUntil([&] { return left.IsCompleted() && joined.IsCompleted(); });
}

TEST_F(MatchEntryOnlineTest, AServerFailureKeepsTheModalAtFailedUntilItsButton) {
    Register("pilot23");
    // Set after Register, so nothing on the way through the sign-in can use up the failure. It
    // answers one request with 503, and later ones are served as usual.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/matchmaking/tickets"}, {"Status", 503}, {"Times", 1}});
    Entry().RequestMatchStart(MatchMode::Versus);
    // The session reports Failed itself; the road then checks the session and words the failure.
    ASSERT_TRUE(FramesUntil([&] { return Entry().OverlayDetail().has_value(); }));
    EXPECT_EQ(Entry().OverlayStage(), OnlineConnectionStage::Failed);
    EXPECT_EQ(*Entry().OverlayDetail(), LocalizeOnlineError("queue-failed", ""));
    EXPECT_TRUE(Entry().ConnectionOverlayOpen()) << "the modal waits for its button";
    EXPECT_EQ(Entry().OnlineOperation(), nullptr) << "the next start after the button is accepted";
    QuietFor(0.5);
    EXPECT_TRUE(Entry().ConnectionOverlayOpen());
    // No operation is running any more, so it is the open modal alone that turns this start away.
    Entry().RequestMatchStart(MatchMode::Challenge);
    EXPECT_EQ(Entry().Curtain(), nullptr);

    // The test closes the modal by its real button and not by calling the cancel, so the wiring
    // from button to entry is covered too.
    Screens::Online::MatchConnectionOverlayHandle* overlay = Entry().ConnectionOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->ActionButton(), nullptr);
    ASSERT_NE(overlay->DetailLabel(), nullptr);
    EXPECT_EQ(overlay->DetailLabel()->GetText(), LocalizeOnlineError("queue-failed", "")) << "the modal words it";
    Platform::Canvas::Node* label = overlay->ActionButton()->GetNode().FindDescendant("Label", true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Platform::Canvas::Text>()->GetText(), "返回");
    overlay->ActionButton()->OnClick().Raise();
    EXPECT_FALSE(Entry().ConnectionOverlayOpen());
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
}

// The probe's answer is held back on the server, so the challenge surely starts while the probe is
// open and the answer comes in when the battle is already on screen.
TEST_F(MatchEntryOnlineTest, AChallengeStartOutranksThePostLoginProbe) {
    Register("pilot24");
    server.InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/matchmaking/tickets"}, {"DelayMilliseconds", 2500}, {"Times", 1}});
    app->ShowLobby();
    // Register's own probe has already run, so a second one is started by hand, from a lobby shown
    // anew.
    Entry().ConnectBattle(MatchMode::Versus, true, true);
    ASSERT_TRUE(Entry().LoginProbeRunning());
    EXPECT_FALSE(Entry().ConnectionOverlayOpen()) << "a resume-only attempt opens no modal";

    // The checks that follow run before any frame: the start drops the probe and raises the
    // curtain in the same call instead of waiting for the server's answer.
    Entry().RequestMatchStart(MatchMode::Challenge);
    EXPECT_FALSE(Entry().LoginProbeRunning());
    EXPECT_EQ(Entry().OnlineOperation(), nullptr);
    ASSERT_NE(Entry().Curtain(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return app->Road().Match() != nullptr; }));
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
    // Longer than the 2.5 s delay set above. A shorter quiet could end before the answer arrives,
    // and the checks below would prove nothing.
    QuietFor(3.0); // the probe's late answer
    EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
    EXPECT_FALSE(Entry().ConnectionOverlayOpen());
}

// The draft exists twice here: the one picked on the device, which supplies the team, and the one
// built again from the server's start. The two have different seeds, so their picks may differ.
TEST_F(MatchEntryOnlineTest, ADraftStartFromTheServerRebuildsTheDraftFromItsSeedAndTeam) {
    Register("pilot25");
    Entry().ShowDraftTraining(false);
    for (int round = 0; round < 5; ++round) {
        const std::string pick = Entry().DraftTraining()->Offers().back();
        // The screen is built again after a pick, so the button is searched for in each round and
        // never kept.
        Platform::Canvas::Node* choose = app->Screens().Screen()->FindDescendant("DraftChoose_" + pick, false);
        ASSERT_NE(choose, nullptr);
        choose->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    }
    // A copy, because the draft this reads from is replaced once the server's start arrives.
    const std::vector<std::string> drafted = Entry().DraftTraining()->Selected();
    Entry().StartDraftTraining();
    ASSERT_TRUE(Entry().ConnectionOverlayOpen());
    ASSERT_TRUE(FramesUntil([&] { return app->Road().Match() != nullptr; })) << Entry().OverlayDetail().value_or("");
    const auto start = app->Online()->RemoteSession().Current()->MatchStart;
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->Mode, "draft");
    ASSERT_FALSE(start->Players.empty());
    EXPECT_EQ(start->Players.front().TeamUnitIds, drafted) << "the request carried the drafted team";
    ASSERT_NE(Entry().DraftTraining(), nullptr);
    // The draft holds its seed as int32_t, so the server's value is converted the same way before
    // the two are compared.
    EXPECT_EQ(Entry().DraftTraining()->Seed(), static_cast<int32_t>(start->Seed));
    // The server deals its own seed: the rebuilt draft takes, in order, those of the server's team it
    // offers under that seed.
    const auto& team = start->Players.front().TeamUnitIds;
    const auto& picked = Entry().DraftTraining()->Selected();
    // The index only moves forward, so the picks must stand in the team's order. With a team a b c
    // d e, the picks b d stop at 1 and 3 and pass; the picks d b stop at 3, run on to 5 and fail.
    size_t at = 0;
    for (const auto& id : picked) {
        while (at < team.size() && team[at] != id) ++at;
        EXPECT_LT(at, team.size()) << id << " is not of the server's team, in order";
    }
    EXPECT_TRUE(Entry().ActiveDraftTraining()) << "the battle screen took the draft request";
    EXPECT_FALSE(Entry().DraftTrainingRequested());
    // The server calls the match a draft, but the road has no such mode and plays it as versus.
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Versus);
}

} // namespace
} // namespace Pelloran::Shell
