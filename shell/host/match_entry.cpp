/*
 * Takes a player's request for a match to the built battle, either through the game server or
 * straight through a black entry curtain. ConnectContest opens an attempt and Run guards its
 * outcome, while Road signs in, syncs and asks for a match, then hands over to Succeeded or
 * Failed. The connection paths meet in onlineOperation_: whoever holds that pointer owns the flow,
 * so code that resumes after an await must check it again before touching anything. Successful
 * paths end in BuildFromStart, which keeps the server's match data alive for the battle. The draft
 * practice, co-op rematch and cup screens feed into the same road.
 */
#include "shell/host/match_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>

#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/online/hosted/battle_worker.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/profile/player_service.h"
#include "platform/async/main_thread.h"
#include "platform/base/errors.h"
#include "platform/base/guid.h"
#include "platform/base/hash.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/coop/draft_training_view.h"
#include "screens/league/sky_cup_view.h"
#include "shell/host/battle_road_binding.h"
#include "shell/host/capture_request.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/progress_uploads.h"
#include "shell/signin/online_error_text.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Online::OnlineConnectionStage;
using Core::Online::OnlineMatchMode;
using Core::Online::OnlineMatchSnapshot;
using Core::Records::MatchMode;

namespace {

constexpr std::string_view NoServiceText = "連線服務尚未設定完成。";
constexpr std::string_view StarFateText = "星命尚未同步。請確認網路連線後重試，或重新登入取得最新帳號資料。";
constexpr std::string_view RoadErrorText = "連線過程發生錯誤，請返回後再試一次。";
// Error code that Failed compares with the server's answer. It tells "there is nothing to resume"
// apart from a real failure, so a changed spelling would turn a normal login into repeated checks.
constexpr std::string_view NoActiveMatch = "no-active-match";

// Gives an empty string when there is no session. Road and Failed compare it with the token stored
// in the attempt, so a login that changed during an await is noticed and the late reply is
// dropped.
std::string CurrentAccess(const Core::Online::IOnlineGameSession& session) {
    const auto current = session.Current();
    return current ? current->AccessToken : std::string();
}

} // namespace

// One run of ConnectContest: its arguments and what the road learns on the way.
struct MatchEntry::Attempt {
    MatchMode mode = MatchMode::Versus;
    // Only rejoin a match that already exists. Such a run shows no connection overlay and skips
    // the star fate sync.
    bool resumeOnly = false;
    // Set for the check made right after login. Its failures stay quiet and lead to another check
    // rather than to a message.
    bool afterLogin = false;
    std::string friendId;
    std::string inviteId;
    std::string contest;
    // Match id of the finished co-op battle that a rematch follows; empty for any other start.
    std::string reunion;
    int reunionSeconds = 0;
    // The attempt holds its own reference, so the pointer can still be compared, and the token
    // read, after onlineOperation_ has been dropped or replaced.
    Operation operation;
    // True only for a resumeOnly run begun while a broken battle connection is being replaced. It
    // adds a time limit and turns failures into the disconnect notice.
    bool recovering = false;
    Core::Online::OnlineStageProgress progress;
    OnlineMatchMode onlineMode = OnlineMatchMode::Versus;
    // Token in use when the match was requested. Results count only while the session still
    // carries this same token.
    std::string access;

    Platform::CancellationToken Token() const { return operation->Token(); }
};

MatchEntry::MatchEntry(IHostParts& app) : app_(app) {}

// Clearing the flag comes first: coroutines and posted callbacks hold alive_ and test it before
// they use this object, so whatever the cancellation wakes already finds the entry gone.
MatchEntry::~MatchEntry() {
    *alive_ = false;
    if (onlineOperation_) onlineOperation_->Cancel();
    if (Platform::Engine* engine = app_.EngineOf(); engine && battleFadeOutRoutine_)
        engine->StopRoutine(battleFadeOutRoutine_);
}

// ---- Starts ----

void MatchEntry::RequestMatchStart(MatchMode mode) {
    // Everything except a challenge goes through the server. A challenge started here skips the
    // connection and goes directly to the curtain with no server start.
    if (mode != MatchMode::Challenge) {
        ConnectContest(mode, false, false, {}, {}, {}, {}, 0);
        return;
    }
    if (Curtain() || app_.Road().BattleEntryTransitionActive() || ConnectionOverlayOpen()) return;
    if (onlineOperation_) {
        // A running operation blocks the challenge unless it is the silent login probe, the one
        // kind that may be thrown away here.
        if (!loginMatchProbe_) return;
        // The challenge outranks the probe; the probe is asked for again later.
        ResetOnlineOperation();
        app_.Guard().RetryLoginMatchCheck();
    }
    if (ChallengeStageLocked()) {
        app_.RoadHost().ShowChallengeLanding();
        return;
    }
    draftTrainingRequested_ = false;
    BeginMatchTransition(MatchMode::Challenge, std::nullopt);
}

void MatchEntry::StartMatch(MatchMode mode) {
    // Drops the data of an earlier server match, so that a local battle is not built beside a
    // stale start.
    hostedStart_.reset();
    app_.BuildMatch(mode, nullptr);
}

void MatchEntry::JoinContest(std::string_view kind) {
    // Only the empty kind, "summit" and "mirror" pass; an unknown kind is ignored without a
    // message.
    if (!kind.empty() && kind != "summit" && kind != "mirror") return;
    // A contest must not go out as a draft run, which Road would make of it if the flag were still
    // set from the practice screen.
    draftTrainingRequested_ = false;
    ConnectContest(MatchMode::Versus, false, false, {}, {}, std::string(kind), {}, 0);
}

// Judges the stage now selected, by trial or by floor depending on the selection. When the
// matching progression service is absent, the stage counts as open.
bool MatchEntry::ChallengeStageLocked() const {
    const Screens::Battle::BattleRoadSelection& selection = app_.Road().Selection();
    Screens::Battle::IBattleRoadHost& host = app_.RoadHost();
    if (selection.PeriodicTrialSelected) {
        const auto* periodic = host.PeriodicProgression();
        return periodic && !periodic->IsUnlocked(selection.PeriodicTrialStage);
    }
    const auto* challenge = host.ChallengeProgression();
    return challenge && !challenge->IsUnlocked(selection.ChallengeFloor);
}

// ---- The online operation ----

bool MatchEntry::LobbyMatchNavigationLocked() const {
    // Unlike OnlineFlowRunning, this also counts the road's own entry transition. The result is
    // copied into the app state by SyncNavigationLock, so each change to the overlay, the
    // operation or the curtain has to be followed by that call.
    return ConnectionOverlayOpen() || onlineOperation_ != nullptr || app_.Road().BattleEntryTransitionActive() ||
           Curtain() != nullptr;
}

bool MatchEntry::OnlineFlowRunning() const {
    return onlineOperation_ != nullptr || ConnectionOverlayOpen() || Curtain() != nullptr;
}

void MatchEntry::SyncNavigationLock() { app_.State().lobbyMatchNavigationLocked = LobbyMatchNavigationLocked(); }

// The test to repeat after every await: the entry lives, the operation is still the current one
// and it was not cancelled. It reads alive_ itself, so a coroutine that may outlive the entry must
// check its own copy of the flag first.
bool MatchEntry::OwnsOnlineOperation(const Operation& operation) const {
    return *alive_ && operation && operation == onlineOperation_ && !operation->IsCancellationRequested();
}

void MatchEntry::ResetOnlineOperation() {
    // Cancel must come before the dispose, which drops the pointer that the cancel needs.
    if (onlineOperation_) onlineOperation_->Cancel();
    DisposeOnlineOperation();
}

// Lets go without cancelling. The attempt's token stays valid, yet OwnsOnlineOperation now fails
// for it, so a coroutine still on its way stops at its next check. The login probe marker goes
// too, since it points at the same operation.
void MatchEntry::DisposeOnlineOperation() {
    onlineOperation_.reset();
    loginMatchProbe_.reset();
    SyncNavigationLock();
}

void MatchEntry::CompleteOnlineOperation(const Operation& operation) {
    // Does nothing when a newer operation has taken the place, so a late finisher cannot release
    // somebody else's lock.
    if (operation && operation == onlineOperation_) DisposeOnlineOperation();
}

// Gives up the current attempt and leaves the match on the server. With closeOverlay false it ends
// there: the overlay and the screen stay as they are. With true it also closes the overlay and may
// navigate away from a finished battle.
void MatchEntry::CancelOnlineOperation(bool closeOverlay) {
    if (onlineOperation_) onlineOperation_->Cancel();
    DisposeOnlineOperation();
    if (!closeOverlay) {
        LeaveOnlineMatchAsync();
        return;
    }
    CloseConnectionOverlay();
    LeaveOnlineMatchAsync();
    // A modal opened from a match result returns to where that result leads.
    Screens::Battle::BattleRoadController& road = app_.Road();
    // Only a battle whose reward is recorded and whose result is showing leads away. Cancelling
    // over any other screen leaves the player where they were.
    if (road.MatchRewardRecorded() && road.ResultStatus()) {
        if (road.ActiveMode() == MatchMode::Challenge)
            app_.RoadHost().ShowChallengeLanding();
        else
            app_.ShowLobby();
    }
}

void MatchEntry::CloseConnectionOverlay() {
    if (matchConnectionOverlay_) matchConnectionOverlay_->Close();
    matchConnectionOverlay_.reset();
    SyncNavigationLock();
}

bool MatchEntry::ConnectionOverlayOpen() const { return matchConnectionOverlay_ != nullptr; }

// Builds the callback that the network calls use to report progress. It holds only weak
// references, so a reporter kept for long extends neither the entry's flag nor the operation, and
// a stage from an abandoned attempt fails the ownership test and is dropped.
Core::Online::OnlineStageProgress MatchEntry::StageReporter(const Operation& operation) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Platform::CancellationSource> weak = operation;
    return [this, alive, weak](OnlineConnectionStage stage) {
        // Posted, so that the stages reach the modal in order and after the step that reported them.
        Platform::MainThreadQueue::Default().Post([this, alive, weak, stage] {
            const auto living = alive.lock();
            if (!living || !*living || !OwnsOnlineOperation(weak.lock())) return;
            if (!matchConnectionOverlay_) return;
            overlayStage_ = stage;
            // A new stage wipes the detail text of the one before, which keeps the remembered
            // state equal to what the overlay shows.
            overlayDetail_.reset();
            matchConnectionOverlay_->SetStage(stage, std::nullopt);
        });
    };
}

// ---- The connection road ----

void MatchEntry::ConnectBattle(MatchMode mode, bool resumeOnly, bool afterLogin) {
    ConnectContest(mode, resumeOnly, afterLogin, {}, {}, {}, {}, 0);
}

void MatchEntry::ConnectSelected(MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                                 std::string inviteId) {
    ConnectContest(mode, resumeOnly, afterLogin, std::move(friendId), std::move(inviteId), {}, {}, 0);
}

// The single entrance for online starts; the shorter Connect methods only fill in blanks. It
// returns silently when another flow is running. Otherwise it registers the operation before Run
// begins, because Run's ownership checks compare against onlineOperation_.
void MatchEntry::ConnectContest(MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                                std::string inviteId, std::string contest, std::string reunion, int reunionSeconds) {
    if (ConnectionOverlayOpen() || onlineOperation_ || Curtain() || app_.Road().BattleEntryTransitionActive()) return;
    ResetOnlineOperation();
    auto attempt = std::make_shared<Attempt>();
    attempt->mode = mode;
    attempt->resumeOnly = resumeOnly;
    attempt->afterLogin = afterLogin;
    attempt->friendId = std::move(friendId);
    attempt->inviteId = std::move(inviteId);
    attempt->contest = std::move(contest);
    attempt->reunion = std::move(reunion);
    attempt->reunionSeconds = reunionSeconds;
    attempt->operation = std::make_shared<Platform::CancellationSource>();
    onlineOperation_ = attempt->operation;
    // Marks this operation as the one RequestMatchStart may discard in favour of a challenge.
    if (afterLogin) loginMatchProbe_ = attempt->operation;
    if (resumeOnly) {
        attempt->recovering = app_.Recovery().ReplacingBattleConnection();
        // Running out of time cancels the token while onlineOperation_ still points here. Run uses
        // exactly that combination to tell a timeout from a cancel by the player.
        if (attempt->recovering) attempt->operation->CancelAfter(RecoveringSeconds);
    } else {
        Platform::Canvas::Node* parent = app_.Screens().Screen();
        // Falls back to the root canvas when no screen is up. With neither there is no overlay,
        // and failures are shown through ShowStartFailure instead.
        if (!parent) parent = app_.Canvas();
        if (parent) {
            const int trophies = app_.Runtime() ? app_.Runtime()->playerService->Profile().PvPRating : 0;
            OnlineStack* online = app_.Online();
            Screens::Online::MatchConnectionOverlayView::SnapshotSource snapshots =
                [online]() -> std::optional<Core::Online::OnlineSessionSnapshot> {
                return online ? online->RemoteSession().Current() : std::nullopt;
            };
            matchConnectionOverlay_ = Screens::Online::MatchConnectionOverlayView::Build(
                *parent, OnlineConnectionStage::Idle, [this] { CancelOnlineOperation(true); }, trophies,
                mode == MatchMode::Versus, std::move(snapshots), !attempt->friendId.empty(), attempt->contest,
                reunionSeconds);
            overlayStage_ = OnlineConnectionStage::Idle;
            overlayDetail_.reset();
        }
    }
    attempt->progress = StageReporter(attempt->operation);
    SyncNavigationLock();
    // The returned task is not kept, so nobody sees an exception from it. Run therefore has to
    // catch and settle each outcome itself.
    Run(this, alive_, attempt);
}

// Wraps Road and decides what its end means. It is static and takes the alive flag by value, so
// the flag can be read even when self has been destroyed during an await. Exceptions are only
// recorded in the handlers and dealt with once the flag has been checked.
Platform::Task<void> MatchEntry::Run(MatchEntry* self, std::shared_ptr<const bool> alive,
                                     std::shared_ptr<Attempt> attempt) {
    bool cancelled = false;
    std::exception_ptr failure;
    try {
        Platform::Task<void> road = Road(self, alive, attempt);
        co_await road;
        co_return;
    } catch (const Platform::OperationCancelledError&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    if (cancelled) {
        // Compares the pointers rather than calling OwnsOnlineOperation, which is false for any
        // cancelled token and would hide the timeout. When the player cancels, onlineOperation_ is
        // already empty or replaced, so neither branch runs.
        if (attempt->recovering && self->onlineOperation_ == attempt->operation) {
            // The reconnection's time ran out.
            self->DisposeOnlineOperation();
            self->app_.Recovery().ShowBattleDisconnectNotice();
        } else if (self->OwnsOnlineOperation(attempt->operation)) {
            // Reached when a call below threw a cancellation although this operation's own token
            // was never cancelled. The attempt is closed as if the player had dismissed it.
            self->CancelOnlineOperation(true);
        }
        co_return;
    }
    // A failure of an attempt that is no longer current is neither logged nor shown.
    if (!self->OwnsOnlineOperation(attempt->operation)) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Platform::Log::Exception(e);
    } catch (...) {
        Platform::Log::Error("The match connection failed with an unknown error.");
    }
    // Three ways to report a failure: a broken battle gets the disconnect notice, a start by the
    // player gets an error text, and the login check stays silent and is asked for again.
    if (attempt->recovering) {
        self->DisposeOnlineOperation();
        self->app_.Recovery().ShowBattleDisconnectNotice();
    } else if (!attempt->afterLogin) {
        self->FailMatchConnection(std::string(RoadErrorText));
    } else {
        self->DisposeOnlineOperation();
        self->app_.Guard().RetryLoginMatchCheck();
    }
}

// The steps in order: sign in if needed, sync star fate, build the request, find the match. Each
// await can outlast the attempt, so ownership is checked before the next step has any effect.
Platform::Task<void> MatchEntry::Road(MatchEntry* self, std::shared_ptr<const bool> alive,
                                      std::shared_ptr<Attempt> attempt) {
    const Platform::CancellationToken token = attempt->Token();
    // The flag is read first, because self may only be used while it is true.
    const auto owning = [&] { return *alive && self->OwnsOnlineOperation(attempt->operation); };
    attempt->onlineMode = OnlineModeOf(attempt->mode);
    OnlineStack* online = self->app_.Online();
    if (!online) {
        self->FailMatchConnection(std::string(NoServiceText));
        co_return;
    }
    Core::Online::RemoteOnlineGameSessionAdapter& session = online->RemoteSession();

    const auto current = session.Current();
    const auto& credential = self->app_.SignIn().ActiveCredential();
    // Signs in only when the session has no player id and a credential is at hand. Without a
    // credential the road goes on, and the answer to the match request decides.
    if ((!current || Platform::Text::IsBlank(current->PlayerId)) && credential) {
        Platform::Task<Core::Online::OnlineSignInResult> signIn =
            session.SignInAsync(*credential, attempt->progress, token);
        const Core::Online::OnlineSignInResult signedIn = co_await signIn;
        if (!owning()) co_return;
        if (!signedIn.Success) {
            self->FailMatchConnection(LocalizeOnlineError(signedIn.ErrorCode, signedIn.Message));
            co_return;
        }
    }

    // A new match waits until local star fate changes have reached the server. A resume skips
    // this, as its match exists already.
    if (!attempt->resumeOnly) {
        Platform::Task<bool> synced = self->SyncStarFateChanges(token);
        const bool fateSynced = co_await synced;
        if (!fateSynced) {
            // A sync that failed because the attempt was cancelled shows no text; the message
            // appears only while the attempt is still owned.
            if (owning()) self->FailMatchConnection(std::string(StarFateText));
            co_return;
        }
    }
    if (!owning()) co_return;

    Core::Online::OnlineMatchRequest request = self->BuildOnlineMatchRequest(attempt->onlineMode);
    // The practice team is used only for a plain new versus start. A resume or a friend's match
    // ignores it, even if the request flag is set.
    const bool draftRun = attempt->mode == MatchMode::Versus && !attempt->resumeOnly && attempt->friendId.empty() &&
                          self->draftTrainingRequested_ && self->draftTraining_;
    request.Contest = attempt->contest;
    request.FriendId = attempt->friendId;
    // The ids themselves: the server pairs an answer with the friend's invitation, a rematch with its
    // match. (Empty strings, never a flag's one character, when there is none.)
    request.AcceptInvite = attempt->inviteId;
    request.Reunion = attempt->reunion;
    request.ResumeOnly = attempt->resumeOnly;
    const Screens::Battle::BattleRoadSelection& selection = self->app_.Road().Selection();
    // The stage is filled in for every mode, from the trial or the challenge selection. The period
    // is added below only for a challenge on a periodic trial.
    request.Stage = selection.PeriodicTrialSelected ? selection.PeriodicTrialStage : selection.ChallengeFloor;
    if (selection.PeriodicTrialSelected && attempt->mode == MatchMode::Challenge)
        if (auto* periodic = self->app_.RoadHost().PeriodicProgression()) request.Period = periodic->CurrentCycle().Id;
    // OnlineModeOf sends an endless run as Versus, so this field is what sets it apart in the
    // request.
    if (attempt->mode == MatchMode::Endless)
        request.RunMode = "endless";
    else if (draftRun)
        request.RunMode = "draft";
    if (draftRun) {
        // The seed travels with the picks, and Succeeded rebuilds the same practice from the seed
        // and team in the server's start.
        request.DraftSeed = self->draftTraining_->Seed();
        request.Player.TeamUnitIds = self->draftTraining_->Selected();
    }

    // Taken just before the request, so that the check after the await can tell whether the login
    // changed meanwhile.
    attempt->access = CurrentAccess(session);
    Platform::Task<Core::Online::OnlineMatchResult> found =
        session.FindMatchAsync(std::move(request), attempt->progress, token);
    Core::Online::OnlineMatchResult result = co_await found;
    if (!*alive) co_return;
    // Compares the pointer only, not the cancelled state. A recovery that timed out during the
    // search has to get past this line to reach its disconnect notice; the full ownership test
    // follows after that.
    if (self->onlineOperation_ != attempt->operation || CurrentAccess(session) != attempt->access) co_return;
    if (attempt->recovering && token.IsCancellationRequested()) {
        self->DisposeOnlineOperation();
        self->app_.Recovery().ShowBattleDisconnectNotice();
        co_return;
    }
    if (!owning()) co_return;
    if (result.Success) {
        Platform::Task<void> next = Succeeded(self, alive, attempt, std::move(result));
        co_await next;
    } else {
        Platform::Task<void> next = Failed(self, alive, attempt, std::move(result));
        co_await next;
    }
}

// Handles a found match in one of two ways: a battle already finished on the device is
// acknowledged and left, and anything else is built from the server's description.
Platform::Task<void> MatchEntry::Succeeded(MatchEntry* self, std::shared_ptr<const bool> alive,
                                           std::shared_ptr<Attempt> attempt, Core::Online::OnlineMatchResult result) {
    const auto owning = [&] { return *alive && self->OwnsOnlineOperation(attempt->operation); };
    IHostParts& app = self->app_;
    Core::Online::RemoteOnlineGameSessionAdapter& session = app.Online()->RemoteSession();
    std::optional<OnlineMatchSnapshot> start;
    if (result.Snapshot) start = result.Snapshot->MatchStart;
    // Collecting a finished battle is allowed on a recovery, on the login check, or when the road
    // holds no match.
    const bool collect = attempt->recovering || attempt->afterLogin || app.Road().Match() == nullptr;
    const auto current = session.Current();
    const std::string playerId = current ? current->PlayerId : std::string();
    if (app.Recovery().TryCollectFinishedLoginBattle(collect, start ? &*start : nullptr, playerId)) {
        // Settled on the device already: the server hears that its result was shown.
        const std::string matchId = start ? start->MatchId : std::string();
        Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> acknowledged =
            app.Online()->Community().AcknowledgeBattle(attempt->access, matchId);
        const auto reply = co_await acknowledged;
        if (!owning()) co_return;
        // A 404 is accepted as done. Any other failed acknowledgement asks for the login check
        // again, so the same battle can be acknowledged later.
        if (!reply.Success && reply.StatusCode != 404) app.Guard().RetryLoginMatchCheck();
        Platform::Task<void> left = session.LeaveAsync(attempt->Token());
        co_await left;
        if (!owning()) co_return;
        self->DisposeOnlineOperation();
        // After a recovery or a login check the lobby is always opened. Otherwise it is only
        // refreshed if it is already showing, so another screen is not pulled away.
        if (attempt->recovering || attempt->afterLogin || app.Screens().CurrentScreenName() == "LobbyScreen")
            app.ShowLobby();
        co_return;
    }

    MatchMode mode = attempt->mode;
    if (start && !start->Mode.empty()) {
        // The server's mode outranks the requested one, since a resumed match may be of another
        // kind than the one asked for.
        mode = Core::Online::BattleWorker::Mode(start->Mode);
        self->draftTrainingRequested_ = start->Mode == "draft";
        if (self->draftTrainingRequested_) {
            std::vector<std::string> ids;
            for (const auto& [id, unit] : app.Definitions().unitsById) ids.push_back(id);
            // The practice is rebuilt by replaying: the same unit ids and seed, then each pick of
            // the first player's team in its order. Without this a resumed draft would show
            // whatever picks were left on the device.
            self->draftTraining_ =
                std::make_unique<Core::Match::DraftTrainingSession>(ids, static_cast<int32_t>(start->Seed));
            if (!start->Players.empty())
                for (const auto& id : start->Players.front().TeamUnitIds) self->draftTraining_->Choose(id);
        }
        Screens::Battle::BattleRoadSelection& selection = app.Road().Selection();
        // The road's selection is moved to the stage of the server's match before the build. A
        // challenge with a period is a periodic trial and sets PeriodicTrialStage; one without
        // sets ChallengeFloor; other modes leave both stage numbers alone.
        selection.PeriodicTrialSelected = mode == MatchMode::Challenge && !start->Period.empty();
        if (selection.PeriodicTrialSelected)
            selection.PeriodicTrialStage = start->Stage;
        else if (mode == MatchMode::Challenge)
            selection.ChallengeFloor = start->Stage;
    }
    self->CompleteMatchConnection(mode);
}

// Sorts a refused match request. Invitation errors are shown at once. For the rest the server is
// first asked whether this login was replaced, because that outranks the error itself.
Platform::Task<void> MatchEntry::Failed(MatchEntry* self, std::shared_ptr<const bool> alive,
                                        std::shared_ptr<Attempt> attempt, Core::Online::OnlineMatchResult result) {
    IHostParts& app = self->app_;
    const std::string& code = result.ErrorCode;
    if (!attempt->friendId.empty() && code.starts_with("invite-")) {
        self->FailMatchConnection(LocalizeOnlineError(code, result.Message));
        co_return;
    }
    Core::Online::RemoteOnlineGameSessionAdapter& session = app.Online()->RemoteSession();
    Core::Online::RemoteCallResult<Core::Online::CommunityReply> status;
    // Without a token there is no session for the server to judge.
    if (!attempt->access.empty()) {
        Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> asked =
            app.Online()->Community().SessionStatus(attempt->access, attempt->Token(), false);
        status = co_await asked;
        if (!*alive || !self->OwnsOnlineOperation(attempt->operation)) co_return;
        if (CurrentAccess(session) != attempt->access) co_return;
    }
    // Any one of three signs is enough: the match error, the status reply's flag, or the status
    // call's own error code.
    const bool replaced = code == "session-replaced" || (status.Success && status.Value && status.Value->Replaced) ||
                          status.ErrorCode == "session-replaced";
    if (replaced) {
        app.Guard().HandleReplacedLogin(attempt->access);
        co_return;
    }
    if (!attempt->resumeOnly) {
        self->FailMatchConnection(LocalizeOnlineError(code, result.Message));
        co_return;
    }
    // From here on only resumes are left. The operation is released first, so the navigation lock
    // is lifted before a screen changes or another check is requested.
    self->DisposeOnlineOperation();
    // The ordinary end of a login check: no match is waiting, so the player goes on to the lobby.
    if (attempt->afterLogin && code == NoActiveMatch && app.Screens().CurrentScreenName() == "LoginMatchCheck") {
        app.ShowLobby();
        co_return;
    }
    // Covers the other login outcomes, including "no match" when a different screen is showing by
    // now.
    if (attempt->afterLogin) app.Guard().RetryLoginMatchCheck();
    // The battle being reconnected no longer exists on the server, so the player is sent to the
    // lobby with an explanation in place of the disconnect notice.
    if (app.Recovery().ReplacingBattleConnection() && code == NoActiveMatch) {
        app.ShowLobby();
        app.Screens().ShowMessage("戰局已關閉", "伺服器上已找不到這場戰鬥。", [&app] { app.ShowLobby(); });
        co_return;
    }
    if (attempt->recovering) app.Recovery().ShowBattleDisconnectNotice();
}

Platform::Task<bool> MatchEntry::SyncStarFateChanges(Platform::CancellationToken cancellation) {
    return app_.Uploads().SyncStarFateChanges(std::move(cancellation));
}

// Closes the connection phase and picks the way into the battle. The overlay and operation must go
// first, because an open overlay or a live operation keeps navigation locked.
void MatchEntry::CompleteMatchConnection(MatchMode mode) {
    if (matchConnectionOverlay_) {
        matchConnectionOverlay_->SetStage(OnlineConnectionStage::Ready, std::nullopt);
        overlayStage_ = OnlineConnectionStage::Ready;
        matchConnectionOverlay_->Close();
        matchConnectionOverlay_.reset();
    }
    DisposeOnlineOperation();
    std::optional<OnlineMatchSnapshot> start;
    if (OnlineStack* online = app_.Online())
        if (const auto current = online->RemoteSession().Current()) start = current->MatchStart;
    // Tick 1 or later means the match is under way, so it is built at once with no curtain. At
    // tick 0 a versus match is also built directly, while a co-op or challenge match gets the
    // curtain.
    if (start && start->ServerTick >= 1) {
        // A match already running on the server does not play its module intro again.
        app_.Road().SetOverclockIntroMatch(start->MatchId);
        BuildFromStart(mode, start);
    } else if (mode == MatchMode::Versus) {
        BuildFromStart(mode, start);
    } else {
        BeginMatchTransition(mode, start);
    }
}

// With an overlay, the text appears in it and it stays open until dismissed, which keeps
// navigation locked even though the operation is gone. Without one, a message box leads to the
// challenge landing.
void MatchEntry::FailMatchConnection(std::string message) {
    if (matchConnectionOverlay_) {
        matchConnectionOverlay_->SetStage(OnlineConnectionStage::Failed, message);
        overlayStage_ = OnlineConnectionStage::Failed;
        overlayDetail_ = message;
        matchConnectionOverlay_->SetDismissMode([this] { CancelOnlineOperation(true); });
        DisposeOnlineOperation();
        return;
    }
    DisposeOnlineOperation();
    ShowStartFailure(message);
}

void MatchEntry::ShowStartFailure(std::string_view message) {
    app_.Screens().ShowMessage("無法開始試煉", message, [this] { app_.RoadHost().ShowChallengeLanding(); });
}

// Starts leaving and returns at once; the latest task is kept in lastLeave_.
void MatchEntry::LeaveOnlineMatchAsync() { lastLeave_ = Leave(this, alive_); }

Platform::Task<void> MatchEntry::Leave(MatchEntry* self, std::shared_ptr<const bool> alive) {
    OnlineStack* online = *alive ? self->app_.Online() : nullptr;
    if (!online) co_return;
    try {
        // The empty token is deliberate in effect: leaving usually follows a cancel, and the
        // operation's own token would already be cancelled. Nothing after the awaits uses self, so
        // the entry may be destroyed while they run.
        Platform::Task<void> remote = online->RemoteSession().LeaveAsync({});
        Platform::Task<void> local = online->LocalSession().LeaveAsync({});
        co_await remote;
        co_await local;
    } catch (const std::exception& e) {
        Platform::Log::Warning(std::string("Could not close the online session: ") + e.what());
    }
}

// ---- The entry curtain ----

void MatchEntry::BeginMatchTransition(MatchMode mode, std::optional<OnlineMatchSnapshot> start) {
    if (Curtain() || app_.Road().BattleEntryTransitionActive()) return;
    Platform::Canvas::Node* canvas = app_.Canvas();
    Platform::Engine* engine = app_.EngineOf();
    if (!canvas || !engine) {
        BuildFromStart(mode, start);
        return;
    }
    Platform::Canvas::Image& panel =
        UI::UiFactory::Panel(std::string(CurtainName), *canvas, {0, 0, 0, 1}, {0, 0}, {1, 1});
    Platform::Canvas::Node& node = panel.GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(&node);
    // Starts invisible and on top of its siblings; otherwise the first frame would flash black, or
    // later siblings would show above the curtain.
    node.GetOrAddComponent<Platform::Canvas::CanvasGroup>().SetAlpha(0);
    node.SetAsLastSibling();
    battleFadeOutRoot_ = &node;
    battleFadeOutRoutine_ = engine->StartRoutine(Fade(this, mode, std::move(start)), alive_);
    SyncNavigationLock();
}

// Raises the curtain and then builds behind it. Unscaled time is used, so a changed game speed
// does not alter the length of the fade.
Platform::Routine MatchEntry::Fade(MatchEntry* self, MatchMode mode, std::optional<OnlineMatchSnapshot> start) {
    const double began = self->app_.UnscaledTimeNow();
    for (;;) {
        const double elapsed = self->app_.UnscaledTimeNow() - began;
        // Clamped so that a long frame ends at exactly 1. The alpha then eases in and out by t * t
        // * (3 - 2 * t): t = 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives about 0.84.
        const float t = static_cast<float>(std::clamp(elapsed / CurtainSeconds, 0.0, 1.0));
        if (Platform::Canvas::Node* curtain = self->Curtain())
            curtain->GetOrAddComponent<Platform::Canvas::CanvasGroup>().SetAlpha(t * t * (3 - 2 * t));
        if (elapsed >= CurtainSeconds) break;
        co_await Platform::NextFrame();
    }
    // One more frame passes at full black before the build, which may hold up the main thread.
    co_await Platform::NextFrame();
    Platform::Canvas::Ref<Platform::Canvas::Node> curtain = self->battleFadeOutRoot_;
    // Forgotten before the build, whose BeginScreen would otherwise stop this very routine.
    self->battleFadeOutRoot_ = {};
    self->battleFadeOutRoutine_ = {};
    self->SyncNavigationLock();
    try {
        self->BuildFromStart(mode, start);
    } catch (...) {
        // The curtain is already forgotten by the members, so CancelBattleFadeOut can no longer
        // remove it. It has to be destroyed here before the exception goes on, or the screen would
        // stay black.
        if (Platform::Canvas::Node* node = curtain.Get()) node->Destroy();
        throw;
    }
    if (Platform::Canvas::Node* node = curtain.Get()) node->Destroy();
}

// May be called at any time, also when no fade is running. The routine is stopped before its
// curtain is destroyed, and the lock is refreshed last, once both members are empty.
void MatchEntry::CancelBattleFadeOut() {
    if (battleFadeOutRoutine_)
        if (Platform::Engine* engine = app_.EngineOf()) engine->StopRoutine(battleFadeOutRoutine_);
    battleFadeOutRoutine_ = {};
    if (Platform::Canvas::Node* curtain = battleFadeOutRoot_.Get()) curtain->Destroy();
    battleFadeOutRoot_ = {};
    SyncNavigationLock();
}

// Every new screen ends a pending fade, so a battle cannot start on top of a screen the player has
// moved to.
void MatchEntry::OnBeginScreen(std::string_view name) {
    CancelBattleFadeOut();
    if (name == Screens::Battle::BattleRoadController::ScreenName) {
        // The request flag is consumed when the battle screen opens: it becomes the state of the
        // running battle and is cleared, so the next battle does not inherit it. Other screens
        // leave it untouched.
        activeDraftTraining_ = draftTrainingRequested_;
        draftTrainingRequested_ = false;
    }
}

// Keeps the converted start in hostedStart_ and passes a pointer to that member, not to a
// temporary. The pointer holds until the next build or StartMatch replaces the value; a null
// pointer means a battle without server data.
void MatchEntry::BuildFromStart(MatchMode mode, const std::optional<OnlineMatchSnapshot>& start) {
    if (start)
        hostedStart_ = ToHostedStart(*start);
    else
        hostedStart_.reset();
    app_.BuildMatch(mode, hostedStart_ ? &*hostedStart_ : nullptr);
}

// ---- Rosters and requests ----

MatchEntry::Units MatchEntry::ResolveOnlineRoster(const Core::Online::OnlineMatchPlayer* player,
                                                  const Units& allUnits) {
    Units roster;
    if (!player || player->TeamUnitIds.empty()) return roster;
    std::map<std::string_view, std::shared_ptr<const Core::Units::UnitDefinition>> index;
    // When two definitions share an id the first one wins, because emplace does not overwrite.
    for (const auto& unit : allUnits)
        if (unit && !Platform::Text::IsBlank(unit->Id())) index.emplace(unit->Id(), unit);
    for (const auto& id : player->TeamUnitIds) {
        if (roster.size() >= static_cast<size_t>(Screens::Battle::BattleRoadController::MaximumTeam)) break;
        if (const auto it = index.find(id); it != index.end()) roster.push_back(it->second);
    }
    return roster;
}

MatchEntry::Units MatchEntry::ResolveOnlineRoster(const Core::Online::OnlineMatchPlayer* player) const {
    return ResolveOnlineRoster(player, app_.Definitions().allUnits);
}

// Describes the local player for the server. Without a runtime or player service only the mode is
// filled in and the team stays empty.
Core::Online::OnlineMatchRequest MatchEntry::BuildOnlineMatchRequest(OnlineMatchMode mode) const {
    Core::Online::OnlineMatchRequest request;
    request.Mode = mode;
    Core::Online::OnlineMatchPlayer& player = request.Player;
    PlayerRuntime* runtime = app_.Runtime();
    if (!runtime || !runtime->playerService) return request;
    const Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    std::string name;
    if (OnlineStack* online = app_.Online())
        if (const auto current = online->RemoteSession().Current()) name = current->DisplayName;
    // The session's display name is preferred, and the name in the local profile is used when that
    // is blank.
    player.DisplayName = Platform::Text::IsBlank(name) ? profile.DisplayName : name;
    player.Rank = std::max(1, profile.AccountLevel);
    player.Trophies = std::max(0, profile.PvPRating);
    // Ids, levels and constellations are parallel lists: entry i of each belongs to the same unit,
    // so all three must be extended together. A unit the profile has no entry for is sent with
    // level 1 and constellation 0.
    for (const auto& unit : runtime->playerService->CurrentTeam()) {
        if (!unit) continue;
        if (player.TeamUnitIds.size() >= static_cast<size_t>(Screens::Battle::BattleRoadController::MaximumTeam)) break;
        player.TeamUnitIds.push_back(unit->Id());
        const auto entry = std::find_if(profile.Units.begin(), profile.Units.end(),
                                        [&](const auto& u) { return u.UnitId == unit->Id(); });
        player.TeamUnitLevels.push_back(entry == profile.Units.end() ? 1 : std::max(1, entry->Level));
        player.TeamUnitConstellations.push_back(entry == profile.Units.end() ? 0 : std::max(0, entry->Constellation));
    }
    return request;
}

// Endless and any other mode fall under Versus here. Road adds the run mode to the request to keep
// endless apart.
OnlineMatchMode MatchEntry::OnlineModeOf(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return OnlineMatchMode::Trial;
    case MatchMode::Coop: return OnlineMatchMode::Coop;
    default: return OnlineMatchMode::Versus;
    }
}

std::string MatchEntry::ModeTitle(MatchMode mode) { return BattleRoadBinding::TitleOf(mode); }

// Copies the network form of a match start into the form the battle reads; a field missing here
// does not reach the battle. The seed keeps its low 32 bits and may turn negative: 4294967295
// becomes -1 and 4294967297 becomes 1.
Screens::Battle::HostedMatchStart MatchEntry::ToHostedStart(const OnlineMatchSnapshot& start) {
    Screens::Battle::HostedMatchStart hosted;
    hosted.Friendly = start.Friendly;
    hosted.PvpRevision = start.PvpRevision;
    hosted.CoopSpeedAvailable = start.CoopSpeedAvailable;
    hosted.CoopWeek = start.CoopWeek;
    hosted.Snowfall = start.Snowfall;
    hosted.OpeningManuals = start.OpeningManuals;
    hosted.ArenaShop = start.ArenaShop;
    hosted.SevenLevelUpgrades = start.SevenLevelUpgrades;
    hosted.BossRework = start.BossRework;
    hosted.MatchId = start.MatchId;
    hosted.ServerTick = start.ServerTick;
    hosted.Mode = start.Mode;
    hosted.Period = start.Period;
    // The server deals 32-bit seeds; a wider one is kept to its low bits rather than overflowing.
    hosted.Seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(start.Seed)));
    for (const auto& p : start.Players) {
        Screens::Battle::HostedMatchPlayer player;
        player.PlayerId = p.PlayerId;
        player.PlayerSlotIndex = p.PlayerSlotIndex;
        player.DisplayName = p.DisplayName;
        player.Rank = p.Rank;
        player.TeamUnitIds = p.TeamUnitIds;
        player.TeamUnitLevels = p.TeamUnitLevels;
        player.TeamUnitConstellations = p.TeamUnitConstellations;
        // Each loadout is cloned rather than shared with the session's snapshot.
        for (const auto& loadout : p.OverclockLoadouts) player.OverclockLoadouts.push_back(loadout.Clone());
        hosted.Players.push_back(std::move(player));
    }
    return hosted;
}

// ---- Draft practice ----

int32_t MatchEntry::NewDraftSeed() const {
    const std::vector<std::string>& args = app_.Args();
    if (CaptureRequest::Requested(args)) {
        const auto value = CaptureRequest::Value(args, PreviewDraftSeedSwitch);
        if (value) {
            const std::string text = Platform::Text::Trim(*value);
            char* end = nullptr;
            // strtol reports overflow only through errno and never resets it, so an old error
            // would otherwise reject a good number.
            errno = 0;
            const long parsed = std::strtol(text.c_str(), &end, 10);
            // The whole text must be a number within 32 bits. " 42 " is trimmed and gives 42,
            // while "42x" and an empty value fall back to the default. The explicit range matters
            // where long has 64 bits.
            if (!text.empty() && end && *end == '\0' && errno == 0 && parsed >= INT32_MIN && parsed <= INT32_MAX)
                return static_cast<int32_t>(parsed);
        }
        return DefaultPreviewDraftSeed;
    }
    return static_cast<int32_t>(Platform::Hash::Fnv1a32(Platform::Guid::NewGuid()));
}

// Draws the practice screen from draftTraining_. With restart, or with no practice yet, a new one
// is dealt; otherwise the current picks are shown again.
void MatchEntry::ShowDraftTraining(bool restart) {
    const auto& units = app_.Definitions().unitsById;
    if (restart || !draftTraining_) {
        std::vector<std::string> ids;
        for (const auto& [id, unit] : units) ids.push_back(id);
        draftTraining_ = std::make_unique<Core::Match::DraftTrainingSession>(ids, NewDraftSeed());
    }
    Platform::Canvas::Node& screen = app_.BeginScreen(DraftScreenName);
    app_.Screens().AddHeader(
        "選秀練習", true, [this] { app_.ShowLobby(); }, "Back", "‹");
    Screens::Battle::DraftTrainingView::Build(
        screen, *draftTraining_, units,
        [this](std::string_view id) {
            // Each accepted pick rebuilds the whole screen from the same session. A refused pick
            // changes nothing.
            if (draftTraining_ && draftTraining_->Choose(id)) ShowDraftTraining(false);
        },
        [this] { StartDraftTraining(); });
}

void MatchEntry::StartDraftTraining() {
    if (!draftTraining_ || !draftTraining_->IsComplete()) return;
    // Set before the request, because Road reads the flag to decide whether the chosen team and
    // seed go along.
    draftTrainingRequested_ = true;
    RequestMatchStart(MatchMode::Versus);
}

// ---- The co-op rematch ----

struct MatchEntry::ReunionOffer {
    Platform::Canvas::Ref<Platform::Canvas::Button> Again;
    Platform::Canvas::Ref<Platform::Canvas::Text> Caption;
    Platform::Canvas::Ref<Platform::Canvas::Node> Screen;
    std::string MatchId;
    std::string PartnerId;
    // The session the offer was made under. RunReunion ends the offer when this is no longer the
    // session in use.
    Core::Online::OnlineSessionSnapshot Session;
    // On the RealtimeNow clock. Server replies can bring it nearer but never push it back.
    double Deadline = 0;
    // Turns true with the first usable reply and stays so; until then a click does nothing.
    bool Ready = false;
    // Whether the partner has already asked. It selects the button text and lets the glint play
    // once per invitation.
    bool Invited = false;
};

// Offers another co-op match with the same partner after a battle. Nothing is offered without a
// session token, an engine, a button or a partner other than the player. The button stays disabled
// until RunReunion hears from the server.
void MatchEntry::ShowReunion(Screens::Battle::CoopBattleHud& crew, std::string matchId, std::string partnerId) {
    OnlineStack* online = app_.Online();
    Platform::Engine* engine = app_.EngineOf();
    Platform::Canvas::Button* again = crew.Again();
    const auto session = online ? online->RemoteSession().Current() : std::nullopt;
    if (!online || !engine || !again || partnerId.empty() || !session || session->AccessToken.empty() ||
        session->PlayerId == partnerId)
        return;
    auto offer = std::make_shared<ReunionOffer>();
    offer->Again = again;
    offer->Caption = crew.IdleCaption();
    offer->Screen = app_.Screens().Screen();
    offer->MatchId = std::move(matchId);
    offer->PartnerId = std::move(partnerId);
    offer->Session = *session;
    offer->Deadline = app_.RealtimeNow() + ReunionOfferSeconds;
    again->SetInteractable(false);
    again->AddClickListener([this, offer, alive = std::weak_ptr<const bool>(alive_)] {
        const auto live = alive.lock();
        const int remaining = static_cast<int>(std::ceil(offer->Deadline - app_.RealtimeNow()));
        if (!live || !offer->Ready || remaining <= 0 || OnlineOperationRunning()) return;
        // The partner goes in as the friend and the old match id as the reunion, which is how the
        // server pairs both sides. The seconds left are rounded up, so 7.2 is passed as 8.
        ConnectContest(MatchMode::Coop, false, false, offer->PartnerId, "", "", offer->MatchId, remaining);
    });
    engine->StartRoutine(RunReunion(this, offer), alive_);
}

// Polls the server about the offer and counts down on the button until the deadline, the server's
// refusal or a change of screen or session. The offer's widgets may vanish at any frame, so live()
// is tested again after each wait.
Platform::Routine MatchEntry::RunReunion(MatchEntry* self, std::shared_ptr<ReunionOffer> offer) {
    IHostParts& app = self->app_;
    const auto live = [&] {
        OnlineStack* online = app.Online();
        const auto current = online ? online->RemoteSession().Current() : std::nullopt;
        return offer->Again.Get() && offer->Screen.Get() && app.Screens().Screen() == offer->Screen.Get() &&
               Core::Online::CommunityProfileRevisionTracker::OwnsSession(&offer->Session,
                                                                          current ? &*current : nullptr);
    };
    const auto label = [&]() -> Platform::Canvas::Text* {
        Platform::Canvas::Button* again = offer->Again.Get();
        Platform::Canvas::Node* node = again ? again->GetNode().FindChild("Label") : nullptr;
        return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
    };
    bool ended = false;
    while (!ended && live() && app.RealtimeNow() < offer->Deadline) {
        // While a connection is running the server is not asked, but the countdown below goes on.
        if (!self->OnlineOperationRunning()) {
            auto asked = app.Online()->Community().Reunion(offer->Session.AccessToken, offer->MatchId);
            while (!asked.IsCompleted()) co_await Platform::NextFrame();
            if (!live()) co_return;
            try {
                const auto reply = asked.Get();
                // A 404 or less than one second left closes the offer. Other failed replies are
                // passed over, and the next round asks again.
                if (reply.StatusCode == 404 || (reply.Success && reply.Value && reply.Value->Seconds < 1)) {
                    ended = true;
                } else if (reply.Success && reply.Value) {
                    // Takes the earlier of the two ends: with 20 seconds left here and 12 in the
                    // reply, the deadline moves to 12 seconds from now.
                    offer->Deadline = std::min(offer->Deadline, app.RealtimeNow() + reply.Value->Seconds);
                    if (!offer->Ready) {
                        offer->Ready = true;
                        if (Platform::Canvas::Text* caption = offer->Caption.Get()) caption->GetNode().SetActive(false);
                        offer->Again->GetNode().SetActive(true);
                        offer->Again->SetInteractable(true);
                    }
                    // Plays only on the change from not invited to invited, so that later polls do
                    // not repeat it.
                    if (reply.Value->Invited && !offer->Invited) UI::EnamelGlint::Appear(offer->Again->GetNode());
                    offer->Invited = reply.Value->Invited;
                }
            } catch (const std::exception& error) {
                Platform::Log::Warning(std::string("Co-op rematch poll: ") + error.what());
            }
        }
        // Three waits of 0.9 seconds refresh the countdown between two polls, so the server is
        // asked about every 2.7 seconds plus the time of the call.
        for (int tick = 0; tick < 3 && !ended && live(); ++tick) {
            const int remaining = static_cast<int>(std::ceil(offer->Deadline - app.RealtimeNow()));
            if (remaining <= 0) break;
            if (offer->Ready)
                if (Platform::Canvas::Text* text = label())
                    text->SetText(UI::GameLanguage::Format(offer->Invited ? "接受再戰 · {0} 秒" : "邀請再戰 · {0} 秒",
                                                           remaining));
            co_await Platform::WaitRealSeconds(0.9);
        }
    }
    if (!live()) co_return;
    // The offer has ended while its screen is still up, so the button gives way to the caption it
    // had replaced.
    offer->Again->GetNode().SetActive(false);
    if (Platform::Canvas::Text* caption = offer->Caption.Get()) caption->GetNode().SetActive(true);
}

// ---- The league ----

void MatchEntry::ShowSkyCup() {
    PlayerRuntime* runtime = app_.Runtime();
    if (!runtime || !runtime->playerService || LobbyMatchNavigationLocked()) return;
    Platform::Canvas::Node& screen = app_.BeginScreen(SkyCupScreenName);
    Core::Profile::PlayerService* owner = runtime->playerService.get();
    const std::string id = owner->Profile().PlayerId;
    std::optional<Core::Online::OnlineSessionSnapshot> snapshot;
    if (OnlineStack* online = app_.Online()) snapshot = online->RemoteSession().Current();
    Screens::League::SkyCupView& view = screen.AddComponent<Screens::League::SkyCupView>();
    Platform::Canvas::Ref<Platform::Canvas::Node> root = &screen;
    // True while this very screen is showing for the same player. The owner pointer is compared
    // with the current service before it is used, so an account change does not lead to a read
    // through an old pointer.
    const auto live = [this, root, owner, id] {
        PlayerRuntime* now = app_.Runtime();
        return root.Get() && app_.Screens().Screen() == root.Get() && now && now->playerService.get() == owner &&
               owner->Profile().PlayerId == id;
    };
    view.Open([this] { app_.ShowLobby(); }, [this] { ShowSkyCup(); },
              [this] { app_.Areas().Guild().LoadMatchHistory(0, true); },
              [this, live](std::string_view kind) {
                  if (live()) JoinContest(kind);
              });
    LoadSkyCup(this, alive_, root, owner, id, std::move(snapshot));
}

// Fetches the board and paints it if the screen and player are unchanged. The owner comes as a
// bare address that is only compared, never read through.
Platform::Task<void> MatchEntry::LoadSkyCup(MatchEntry* self, std::shared_ptr<const bool> alive,
                                            Platform::Canvas::Ref<Platform::Canvas::Node> screen, void* owner,
                                            std::string id,
                                            std::optional<Core::Online::OnlineSessionSnapshot> snapshot) {
    const auto live = [&] {
        // The alive flag has to be the first test, since the following ones reach through self.
        if (!*alive || !screen.Get() || self->app_.Screens().Screen() != screen.Get()) return false;
        PlayerRuntime* runtime = self->app_.Runtime();
        return runtime && runtime->playerService.get() == owner && runtime->playerService->Profile().PlayerId == id;
    };
    std::optional<Core::Online::CupBoard> board;
    OnlineStack* online = self->app_.Online();
    if (online && snapshot && snapshot->PlayerId == id && !snapshot->AccessToken.empty()) {
        try {
            Platform::Task<Core::Online::RemoteCallResult<Core::Online::CupBoard>> asked =
                online->Community().League(snapshot->AccessToken);
            const auto reply = co_await asked;
            if (!live()) co_return;
            // The reply counts only while the session it was asked for is still the current one.
            const auto current = online->RemoteSession().Current();
            if (!current || current->PlayerId != snapshot->PlayerId || Platform::Text::IsBlank(current->AccessToken) ||
                current->AccessToken != snapshot->AccessToken)
                co_return;
            // A board that belongs to another player is ignored. The view is then painted with
            // null, just as after a failed call or without a session.
            if (reply.Success && reply.Value && reply.Value->Owner == id) board = reply.Value;
        } catch (const std::exception& e) {
            Platform::Log::Exception(e);
            if (!live()) co_return;
        }
    }
    if (!live()) co_return;
    if (auto* view = screen.Get()->GetComponent<Screens::League::SkyCupView>()) view->Paint(board ? &*board : nullptr);
}

} // namespace Pelloran::Shell
