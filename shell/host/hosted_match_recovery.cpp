/*
 * Brings a hosted battle back after a pause, a silent channel or a lost session, by the mildest
 * means that works. StepHostedFrame and OnResumed first try to go on with the live board; failing
 * that, a status call decides between the replaced-login path, the board and a full recovery. The
 * full recovery swaps in its own screen, retries the session with growing delays and then has the
 * match entry reconnect. The long steps are coroutines: after each wait they must see that this
 * object, and mostly the screen or the check they began with, still stands.
 */
#include "shell/host/hosted_match_recovery.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "core/bridges/field_report_capture.h"
#include "core/match/local_battle_authority.h"
#include "core/online/hosted/battle_worker.h"
#include "core/profile/field_report.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "screens/battle/hud/battle_link_card.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/resume_decision.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Screens::Battle::BattleLinkCard;
using UI::GameLanguage;

namespace {

constexpr std::string_view SessionReplacedCode = "session-replaced";

// The error's own type, as the warnings name it.
template <class T>
bool Replaced(const Core::Online::RemoteCallResult<T>& reply) {
    return reply.ErrorCode == SessionReplacedCode;
}

// A community reply can report the replacement in its body as well as in the error code. Overload
// resolution prefers this function to the template for that reply type.
bool Replaced(const Core::Online::RemoteCallResult<Core::Online::CommunityReply>& reply) {
    return (reply.Value && reply.Value->Replaced) || reply.ErrorCode == SessionReplacedCode;
}

// Clears the reference too, so a later null test reads the layer as gone. An empty reference is
// accepted.
void DestroyLayer(Ui::Ref<Ui::Node>& layer) {
    if (Ui::Node* node = layer.Get()) {
        node->SetActive(false);
        node->Destroy();
    }
    layer = nullptr;
}

} // namespace

HostedMatchRecovery::HostedMatchRecovery(IHostParts& app)
    : app_(app), link_(std::make_unique<RoadHostedBattleLink>(app)) {}

// The routines hold their own copy of the shared flag, so they can read it after this object is
// gone and return before touching a member.
HostedMatchRecovery::~HostedMatchRecovery() {
    *alive_ = false;
    if (foregroundCheck_) foregroundCheck_->Cancel();
}

bool HostedMatchRecovery::HasLiveHostedBattle() const { return link_->Hosted() && !app_.Road().MatchRewardRecorded(); }

// The current screen's name is the only mark of a running recovery. The answer therefore turns
// true when RecoverHostedMatch begins its screen, and false when another screen replaces it.
bool HostedMatchRecovery::RecoveringHostedMatch() const {
    return app_.Screens().Screen() && app_.Screens().CurrentScreenName() == HostedRecoveryScreen;
}

bool HostedMatchRecovery::PlayingLocalTrial() const {
    Screens::Battle::BattleRoadController& road = app_.Road();
    return road.ActiveMode() == MatchMode::Challenge && road.Match() &&
           dynamic_cast<Core::Match::LocalBattleAuthority*>(road.Authority()) != nullptr;
}

bool HostedMatchRecovery::IsRestoringBattle() const { return link_->Hosted() && link_->Restoring(); }

// Doubles from one second and stops at eight: attempts 0, 1, 2, 3, 4 and 5 wait 0, 1, 2, 4, 8 and
// 8 seconds.
double HostedMatchRecovery::AttemptDelay(int32_t attempt) {
    if (attempt <= 0) return 0;
    return std::pow(2.0, std::min(attempt - 1, 3));
}

// An empty string stands for no online stack or no session. The checks below compare this value
// with the token they started with, to notice that the session changed during a wait.
std::string HostedMatchRecovery::CurrentAccessToken() const {
    OnlineStack* online = app_.Online();
    if (!online) return {};
    const auto current = online->RemoteSession().Current();
    return current ? current->AccessToken : std::string();
}

// Null once the cover has gone, so callers test the result at each use and do not keep it across a
// wait.
Screens::Battle::BattleLinkCard* HostedMatchRecovery::RecoveryCard() const {
    Ui::Node* cover = battleRestoreOverlay_.Get();
    return cover ? cover->GetComponent<BattleLinkCard>() : nullptr;
}

// ---- Resuming in place ----

bool HostedMatchRecovery::TryResumeBoard() {
    IHostedBattleLink& link = *link_;
    // A refusal leaves all state as it was, so the caller can go on to another way. A result that
    // can be shown does not need a channel able to catch up, though the channel must still exist.
    if (!link.Hosted() || replacingBattleConnection_ || battleDisconnectNotice_ || !link.HasChannel() ||
        (!link.CanShowResult() && !link.CanCatchUpInPlace()))
        return false;
    BattleReferences& battle = app_.State().battle;
    // Ends the grace at once, so from here on silence alone is enough for StepHostedFrame to start
    // a disconnect check.
    battle.foregroundGraceUntil = 0;
    // The match is decided, so there is nothing to catch up with and the player needs input back
    // to leave the board.
    if (link.CanShowResult()) {
        battle.catchingUp = false;
        link.SetInputHeld(false);
        return true;
    }
    // A restore counts as catching up even with an empty queue, because the authority is still
    // rebuilding the state.
    if (link.Restoring()) {
        battle.catchingUp = true;
    } else {
        battle.catchingUp = link.HasQueuedFrames();
        // Nothing queued: the board simply goes on.
        if (!battle.catchingUp) {
            link.SetInputHeld(false);
            return true;
        }
    }
    // Input stays held until EndCatchUp. The flag above must be set before the cover is made,
    // because ShowBattleSync reads it to choose the cover's look.
    link.SetInputHeld(true);
    if (app_.Canvas()) ShowBattleSync("正在同步最新戰況…");
    return true;
}

// Puts the layer one above the highest canvas that sorts on its own and lies outside the layer.
// With the layer at 10 and others at 5 and 40 it goes to 41; with 5 alone it stays at 10, as the
// order is never lowered.
void HostedMatchRecovery::RaiseAboveSortingCanvases(Ui::Node& layer) {
    Ui::Canvas* own = layer.GetComponent<Ui::Canvas>();
    Ui::Node* root = app_.Canvas();
    if (!own || !root) return;
    std::vector<Ui::Canvas*> canvases;
    root->GetComponentsInChildren(canvases, true);
    int32_t order = own->SortingOrder();
    for (const Ui::Canvas* canvas : canvases) {
        // The layer's own children are left out, since counting them would lift the layer above
        // its own content.
        if (canvas == own || !canvas->OverrideSorting() || &canvas->GetNode() == root ||
            canvas->GetNode().IsChildOf(layer))
            continue;
        order = std::max(order, canvas->SortingOrder() + 1);
    }
    own->SetSortingOrder(order);
}

void HostedMatchRecovery::ShowBattleSync(std::string_view status) {
    // Can be called every frame: a cover already on the current screen is kept as it is, including
    // its first status text.
    Ui::Node* screen = app_.Screens().Screen();
    // A cover left on a screen that has since gone counts no longer.
    if (Ui::Node* cover = battleRestoreOverlay_.Get(); cover && screen && cover->IsChildOf(*screen)) return;
    battleRestoreOverlay_ = nullptr;
    if (!screen) return;
    // Only a catch-up from queued frames is brief. A restore, or a check made while the channel is
    // silent, gets the more opaque cover and a card without the initial delay.
    const bool brief = app_.State().battle.catchingUp && link_->Hosted() && !link_->Restoring();
    const float alpha = brief ? 0.75f : RecoveringHostedMatch() ? 0.95f : 1.0f;
    Platform::Color color = CoverColor;
    color.a = alpha;
    Ui::Node& cover = UI::UiFactory::Panel("BattleStateSync", *screen, color, {0, 0}, {1, 1}).GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(&cover);
    RaiseAboveSortingCanvases(cover);
    cover.SetAsLastSibling();
    battleRestoreOverlay_ = &cover;
    // A brief card stays hidden for its first moments, so a quick catch-up shows only the dim cover.
    BattleLinkCard::Attach(cover, status, LastBattlePlace(), brief);
}

void HostedMatchRecovery::DestroyRestoreOverlay() { DestroyLayer(battleRestoreOverlay_); }

std::string HostedMatchRecovery::LastBattlePlace() const {
    Screens::Battle::BattleRoadController& road = app_.Road();
    const Core::Match::MatchSession* match = road.Match();
    // During a recovery the match may already be gone, so the place saved before the screen
    // changed stands in for it.
    if (!match) return RecoveringHostedMatch() ? recoveryRoute_ : std::string(ProductTitle);
    switch (road.ActiveMode()) {
    case MatchMode::Coop: return GameLanguage::Format("合作 · 第 {0} 波", match->RoundIndex());
    case MatchMode::Versus: return GameLanguage::Format("對戰 · 第 {0} 回合", match->RoundIndex());
    default: break;
    }
    const Core::Combat::CombatRuntime* combat = road.Combat();
    // A wave below 1, or no combat at all, is shown as wave 1.
    return GameLanguage::Format("試煉 · 第 {0} 波", combat ? std::max(1, combat->Wave()) : 1);
}

// ---- The frame loop's hosted steps ----

void HostedMatchRecovery::EndCatchUp() {
    app_.State().battle.catchingUp = false;
    link_->SetInputHeld(false);
    app_.Road().ResetCatchUpPresentation();
    DestroyRestoreOverlay();
    app_.Road().RefreshOverclockOpeningPresentation();
}

// True means the link still claims this frame, through a catch-up, a replacement, silence or a
// restore. False means the battle is not hosted or nothing stands in its way.
bool HostedMatchRecovery::StepHostedFrame() {
    IHostedBattleLink& link = *link_;
    HostState& state = app_.State();
    BattleReferences& battle = state.battle;
    if (!link.Hosted()) return false;
    const bool rewardRecorded = app_.Road().MatchRewardRecorded();

    // Back from the background: the queued or restored frames first, with input held.
    if (!battle.catchingUp && link.InputHeld() && !state.interruptedForegroundCheck && !rewardRecorded)
        TryResumeBoard();
    if (battle.catchingUp) {
        link.Catch();
        // A result ready to show ends the wait for queued frames, but not the wait for a restore.
        if (link.Restoring() || (!link.CanShowResult() && link.HasQueuedFrames())) return true;
        EndCatchUp();
    }

    // The frame stream: a battle that hears nothing after the grace asks whether it was cut off.
    if (!rewardRecorded && !link.CanShowResult() && link.HasChannel()) {
        if (battleDisconnectNotice_) return true;
        // A rebuilt connection is asked for again whenever the entry has no operation running and
        // no battle transition is active. This is how a replacement cut short by a pause starts
        // anew.
        if (replacingBattleConnection_) {
            if (!app_.Entry().OnlineOperation() && !battle.battleEntryTransitionActive)
                app_.Entry().ConnectBattle(app_.Road().ActiveMode(), true, false);
            return true;
        }
        if (!link.HasRecentBattleFrame() && link.MonotonicSeconds() >= battle.foregroundGraceUntil) {
            // Waiting frames are applied before the channel is judged, since they may bring the
            // result. If work still remains after that, the link is not taken for cut and the next
            // frame looks again.
            if (link.Restoring() || link.HasQueuedFrames()) link.Catch();
            if (!link.CanShowResult()) {
                if (!link.Restoring() && !link.HasQueuedFrames()) ShowBattleDisconnectNotice();
                return true;
            }
        }
    }

    // Reached when a restore begins without a catch-up, for instance while frames still arrive.
    // Even the frame that completes it returns true, so the board goes on with the next one.
    if (link.Restoring()) {
        ShowBattleSync("正在同步戰況…");
        link.Catch();
        if (link.Restoring()) return true;
        app_.Road().ResetCatchUpPresentation();
        app_.Road().RefreshOverclockOpeningPresentation();
        DestroyRestoreOverlay();
        return true;
    }
    return false;
}

// ---- Pause and return ----

void HostedMatchRecovery::OnPaused() {
    HostState& state = app_.State();
    // Holding input here is also the signal that makes StepHostedFrame look for queued frames
    // after the return.
    if (link_->Hosted()) link_->SetInputHeld(true);
    // Must come before CancelForegroundRecovery, which clears the check this line tests.
    if (foregroundCheck_) state.interruptedForegroundCheck = true;
    // Frees the entry's operation so that the replacement branch of StepHostedFrame can connect
    // again after the pause.
    if (replacingBattleConnection_ && !RecoveringHostedMatch()) app_.Entry().ResetOnlineOperation();
    CancelForegroundRecovery();
}

void HostedMatchRecovery::OnResumed(double awaySeconds) {
    HostState& state = app_.State();
    OnlineStack* online = app_.Online();
    const std::string access = CurrentAccessToken();
    ResumeState resume;
    resume.RecoveringHostedMatch = RecoveringHostedMatch();
    resume.StartupReady = state.startupReady;
    resume.LoginBusy = state.loginBusy;
    resume.CheckingBattleDisconnect = state.checkingBattleDisconnect;
    resume.LiveHostedBattle = HasLiveHostedBattle();
    resume.InterruptedForegroundCheck = state.interruptedForegroundCheck;
    resume.AwaySeconds = awaySeconds;
    resume.RemoteSessionWithToken =
        online && online->Current().Transport == SessionTransport::RemoteServer && !access.empty();
    resume.PlayingLocalTrial = PlayingLocalTrial();
    resume.CanvasExists = app_.Canvas() != nullptr;
    // The decision is made from a snapshot of plain values. If it chooses the board and the board
    // cannot resume, the same snapshot is judged again with that failure marked, which gives the
    // fallback.
    ResumeAction action = ResumeDecision::Decide(resume);
    if (action == ResumeAction::ResumeBoard) {
        if (TryResumeBoard()) return;
        action = ResumeDecision::Decide(resume, true);
    }
    // Returning here leaves the interrupted mark set, so a later return can still act on it.
    if (action == ResumeAction::Nothing) return;
    if (link_->Hosted() && link_->CanShowResult()) link_->SetInputHeld(false);
    state.interruptedForegroundCheck = false;
    if (action == ResumeAction::Reconnect) ReconnectOnForeground(access);
}

// ---- The foreground check ----

void HostedMatchRecovery::CancelForegroundRecovery() {
    // The member is emptied before the source is cancelled, so whatever the cancellation wakes
    // already finds that its check is no longer the current one.
    Check old = std::move(foregroundCheck_);
    foregroundCheck_ = nullptr;
    app_.State().foregroundCheckRunning = false;
    DestroyLayer(foregroundReconnectCover_);
    // Its pending status call then ends without effect.
    if (old) old->Cancel();
}

// A check loses its say when the app pauses, a newer check takes its place or the session's token
// changes. Running out of time is not among these: a timed-out check is still current and must
// decide what follows.
bool HostedMatchRecovery::ForegroundCheckCurrent(const Check& check, const std::string& access) const {
    return *alive_ && !app_.Clock().AppPaused() && foregroundCheck_ == check && CurrentAccessToken() == access;
}

void HostedMatchRecovery::EndForegroundCheck(const Check& check) {
    // An older check may end after a newer one has begun. Without this test it would clear the
    // newer check and take down its cover.
    if (foregroundCheck_ != check) return;
    foregroundCheck_ = nullptr;
    app_.State().foregroundCheckRunning = false;
    DestroyLayer(foregroundReconnectCover_);
}

void HostedMatchRecovery::ReconnectOnForeground(std::string access) {
    CancelForegroundRecovery();
    auto check = std::make_shared<Platform::CancellationSource>();
    // One time limit covers the status call and the short looks at the channel together.
    check->CancelAfter(ForegroundCheckSeconds);
    foregroundCheck_ = check;
    app_.State().foregroundCheckRunning = true;
    if (Ui::Node* canvas = app_.Canvas()) {
        Platform::Color color = CoverColor;
        color.a = 0.75f;
        Ui::Node& cover = UI::UiFactory::Panel("ForegroundReconnect", *canvas, color, {0, 0}, {1, 1}).GetNode();
        UI::CombatVisualLayers::ConfigureModalLayer(&cover);
        RaiseAboveSortingCanvases(cover);
        foregroundReconnectCover_ = &cover;
        BattleLinkCard::Attach(cover, "正在確認連線…", LastBattlePlace(), true);
    }
    // The routine gets its own share of the check, so it can still compare and query it after the
    // member has moved on.
    app_.EngineOf()->StartRoutine(RunForegroundCheck(std::move(access), check), alive_);
}

Platform::Routine HostedMatchRecovery::RunForegroundCheck(std::string access, Check check) {
    const std::shared_ptr<bool> alive = alive_;
    OnlineStack* online = app_.Online();
    bool alivePlayer = false;
    bool failed = false;
    if (!online) {
        failed = true;
    } else {
        Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> status =
            online->Community().SessionStatus(access, check->Token(), false);
        while (!status.IsCompleted()) co_await Platform::NextFrame();
        // Comes before any use of a member, since the object may have been destroyed during the
        // wait.
        if (!*alive) co_return;
        try {
            const auto reply = status.Get();
            if (!ForegroundCheckCurrent(check, access)) {
                EndForegroundCheck(check);
                co_return;
            }
            if (Replaced(reply)) {
                EndForegroundCheck(check);
                app_.Guard().HandleReplacedLogin(access);
                co_return;
            }
            // Both levels must succeed: the call itself, and the answer inside its body.
            alivePlayer = reply.Success && reply.Value && reply.Value->Success;
        } catch (const std::exception&) {
            // A status call that throws, as on a timeout, counts as a failed check and goes on to
            // the recovery decision below.
            failed = true;
        }
    }
    if (!ForegroundCheckCurrent(check, access)) {
        EndForegroundCheck(check);
        co_return;
    }
    if (alivePlayer && !failed) {
        // Without a live hosted battle the confirmed session is all that was needed. With one, the
        // board must also be able to go on.
        if (!HasLiveHostedBattle() || TryResumeBoard()) {
            EndForegroundCheck(check);
            co_return;
        }
        // The channel may still be catching its breath: a few short looks before a full recovery.
        if (link_->HasChannel() && link_->ChannelConnected() && !replacingBattleConnection_ &&
            !battleDisconnectNotice_) {
            for (int32_t round = 0; round < InPlacePolls && link_->ChannelConnected(); ++round) {
                co_await Platform::WaitRealSeconds(InPlacePollSeconds);
                if (!*alive) co_return;
                // Leaves the loop without ending the check, because the test after it must tell a
                // timeout from a pause or a newer check.
                if (check->IsCancellationRequested()) break;
                if (!ForegroundCheckCurrent(check, access) || !HasLiveHostedBattle()) {
                    EndForegroundCheck(check);
                    co_return;
                }
                if (TryResumeBoard()) {
                    EndForegroundCheck(check);
                    co_return;
                }
            }
            // Cancelled and no longer current means someone else took over, so the routine ends
            // quietly. Cancelled but current means time ran out, and the recovery at the end
            // follows.
            if (check->IsCancellationRequested() && !ForegroundCheckCurrent(check, access)) {
                EndForegroundCheck(check);
                co_return;
            }
        }
        if (!check->IsCancellationRequested()) {
            DestroyLayer(battleDisconnectNotice_);
            EndForegroundCheck(check);
            RecoverHostedMatch();
            co_return;
        }
    }
    // Reached when the session was not confirmed or the time ran out. A live battle is recovered;
    // otherwise the session guard handles the lost server.
    EndForegroundCheck(check);
    if (HasLiveHostedBattle())
        RecoverHostedMatch();
    else
        app_.Guard().HandleServerDisconnected();
}

// ---- The disconnect check ----

void HostedMatchRecovery::ShowBattleDisconnectNotice() {
    HostState& state = app_.State();
    // StepHostedFrame calls this on every silent frame, so the flag set below keeps it to one
    // check at a time.
    if (state.checkingBattleDisconnect || battleDisconnectNotice_ || !app_.Screens().Screen() ||
        app_.Screens().CurrentScreenName() == "SessionReplaced")
        return;
    state.checkingBattleDisconnect = true;
    app_.EngineOf()->StartRoutine(RunDisconnectCheck(), alive_);
}

Platform::Routine HostedMatchRecovery::RunDisconnectCheck() {
    const std::shared_ptr<bool> alive = alive_;
    HostState& state = app_.State();
    const Ui::Ref<Ui::Node> owner(app_.Screens().Screen());
    const std::string access = CurrentAccessToken();
    OnlineStack* online = app_.Online();
    // The result counts only for the screen and token the check began with. A screen change or a
    // new sign-in during the call makes it void.
    auto stillOwner = [this, owner, access] {
        return owner && app_.Screens().Screen() == owner.Get() && CurrentAccessToken() == access;
    };
    if (!access.empty() && online) {
        const auto current = online->RemoteSession().Current();
        if (app_.Canvas() && !RecoveringHostedMatch() && current && !current->PlayerId.empty() &&
            online->Current().Transport == SessionTransport::RemoteServer)
            ShowBattleSync("網路中斷，正在確認戰局…");
        auto limit = std::make_shared<Platform::CancellationSource>();
        limit->CancelAfter(DisconnectCheckSeconds);
        Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> status =
            online->Community().SessionStatus(access, limit->Token(), false);
        while (!status.IsCompleted()) co_await Platform::NextFrame();
        if (!*alive) co_return;
        try {
            const auto reply = status.Get();
            if (!stillOwner()) {
                state.checkingBattleDisconnect = false;
                co_return;
            }
            // A replaced session is the only reply acted on here. Any other answer, a timeout or
            // an error leads to the decision below, which goes by whether frames are heard again.
            if (Replaced(reply)) {
                state.checkingBattleDisconnect = false;
                app_.Guard().HandleReplacedLogin(access);
                co_return;
            }
        } catch (const Platform::OperationCancelledError&) {
        } catch (const std::exception& error) {
            // untranslated-text: a line of the engine's log, which no player reads.
            Platform::Log::Warning("無法確認戰局連線狀態：" + Platform::Log::TypeName(error));
        }
    }
    // Cleared before the ownership test, so that a check whose screen has gone does not block
    // later ones.
    state.checkingBattleDisconnect = false;
    if (!stillOwner()) co_return;
    // The frames came back while the check ran (a rival slow to its channel, a loaded machine): the
    // board plays on. Rebuilding it now would lose the live board and a result about to arrive.
    if (!RecoveringHostedMatch() && !app_.Clock().AppPaused() && link_->Hosted() && link_->HasRecentBattleFrame()) {
        DestroyRestoreOverlay();
        co_return;
    }
    // On the recovery screen a pause is no obstacle, since RunRecovery waits it out itself. On the
    // board the work is put off until the return.
    if (!app_.Clock().AppPaused() || RecoveringHostedMatch())
        RecoverHostedMatch();
    else
        state.interruptedForegroundCheck = true; // the next return runs a foreground check
}

// ---- The recovery screen ----

void HostedMatchRecovery::ShowDisconnectedNotice() {
    Ui::Node* screen = app_.Screens().Screen();
    if (!screen || battleDisconnectNotice_) return;
    Ui::Node& notice = UI::UiFactory::Panel("BattleDisconnected", *screen, NoticeColor, {0, 0}, {1, 1}).GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(&notice);
    RaiseAboveSortingCanvases(notice);
    notice.SetAsLastSibling();
    UI::UiFactory::Text("Title", notice, "與伺服器斷開連線", 36, {1, 1, 1, 1}, Ui::TextAnchor::MiddleCenter,
                        {0.04f, 0.52f}, {0.96f, 0.61f});
    UI::UiFactory::Text("Hint", notice, "請重新登入以確認戰局狀態", 26, {1, 1, 1, 1}, Ui::TextAnchor::MiddleCenter,
                        {0.04f, 0.45f}, {0.96f, 0.52f});
    // The kit's framed button in the inset colour, its gold rim lifting it off the dark panel.
    UI::UiFactory::FlatButton(
        "Return", notice, "確定", UI::OrluneUi::Inset(), UI::OrluneUi::Gold(), [this] { app_.ShowLogin(); },
        {0.32f, 0.34f}, {0.68f, 0.415f}, {}, {}, 32);
    // While this reference is set, StepHostedFrame stops at its silence branch and TryResumeBoard
    // refuses, so the board does not go on behind the notice.
    battleDisconnectNotice_ = &notice;
}

void HostedMatchRecovery::RecoverHostedMatch() {
    // Read before BeginScreen below, which makes the answer true in every case.
    const bool again = RecoveringHostedMatch();
    OnlineStack* online = app_.Online();
    // Only the game server's session can be validated again; the local one cannot.
    const bool remote = online && online->Current().Transport == SessionTransport::RemoteServer;
    const auto current = remote ? online->RemoteSession().Current() : std::nullopt;
    const std::string access = current ? current->AccessToken : std::string();
    const std::string player = current ? current->PlayerId : std::string();
    // Without a token and a player id there is nothing to resume with. The notice is shown before
    // anything is torn down, and its button leads to the login.
    if (access.empty() || player.empty()) {
        ShowDisconnectedNotice();
        return;
    }
    CancelForegroundRecovery();
    app_.Entry().ResetOnlineOperation();
    // A recovery keeps the watchdog from reporting the same cut itself.
    app_.Guard().StopServerWatchdog();
    app_.State().checkHostedMatchAfterLogin = false;
    if (again) {
        // Only a recovery begun from the recovery screen raises the count, up to the cap, so
        // repeated failures start with longer waits. A fresh one starts at 0 and tries at once.
        roomRecoveryFailures_ = std::min(MaximumStartingAttempt, roomRecoveryFailures_ + 1);
    } else {
        // Must be taken before the screen changes, while the match can still name its mode and
        // round.
        recoveryRoute_ = LastBattlePlace();
        roomRecoveryFailures_ = 0;
    }
    DestroyRestoreOverlay();
    DestroyLayer(battleDisconnectNotice_);
    Ui::Node& owner = app_.BeginScreen(HostedRecoveryScreen);
    ShowBattleSync(HostedRecoveryMessage);
    BattleLinkCard* card = RecoveryCard();
    if (!card) return;
    const Ui::Ref<Ui::Node> screen(&owner);
    // The button only sets a flag, which the countdown in RunRecovery reads after each of its
    // short steps. Both buttons start hidden and are revealed by that routine.
    card->Action(
            "Retry", "立即重試", [this] { retryRequested_ = true; }, true)
        .GetNode()
        .SetActive(false);
    card->Action(
            "Login", "回到登入",
            [this, screen] {
                if (screen && app_.Screens().Screen() == screen.Get()) app_.ShowLogin();
            },
            false)
        .GetNode()
        .SetActive(false);
    app_.SignIn().HoldAuthenticatedToken(access);
    // Token and player id are passed by value because the routine signs the session out before it
    // uses them.
    app_.EngineOf()->StartRoutine(RunRecovery(screen, access, player, roomRecoveryFailures_), alive_);
}

// The watchdog belongs to the session guard, which offers no stop of its own yet.
Platform::Routine HostedMatchRecovery::RunRecovery(Ui::Ref<Ui::Node> owner, std::string access, std::string player,
                                                   int32_t attempt) {
    const std::shared_ptr<bool> alive = alive_;
    OnlineStack* online = app_.Online();
    // True only while this object lives and the recovery screen it was started for is still shown.
    // Leaving for the login or starting another recovery thus ends this routine at its next test.
    auto current = [this, alive, owner] { return *alive && owner && app_.Screens().Screen() == owner.Get(); };
    auto paused = [this] { return app_.Clock().AppPaused(); };
    auto statusLine = [this](std::string_view text) {
        if (BattleLinkCard* card = RecoveryCard())
            if (Ui::Text* status = card->Status()) status->SetText(text);
    };
    auto show = [this](bool retry, bool login) {
        if (BattleLinkCard* card = RecoveryCard()) {
            if (Ui::Node* node = card->Retry()) node->SetActive(retry);
            if (Ui::Node* node = card->Leave()) node->SetActive(login);
        }
    };

    // The old connection goes first, whatever it still holds.
    Platform::Task<void> signedOut = online->RemoteSession().SignOutAsync({});
    while (!signedOut.IsCompleted()) co_await Platform::NextFrame();
    if (!*alive) co_return;
    // A failed sign-out is only logged, since the old connection is being given up anyway.
    try {
        signedOut.Get();
    } catch (const std::exception& error) {
        // untranslated-text: a line of the engine's log, which no player reads.
        Platform::Log::Warning("戰局連線清理：" + Platform::Log::TypeName(error));
    }
    co_await Platform::WaitRealSeconds(SignOutSettleSeconds);

    while (current()) {
        const double delay = AttemptDelay(attempt);
        retryRequested_ = false;
        // The retry button appears whenever there is a delay to skip. The way to the login appears
        // from attempt 2, so a fresh recovery offers it only after two tries have failed.
        show(delay > 0, attempt > 1);
        int32_t left = static_cast<int32_t>(delay);
        // A pause holds the loop even with no seconds left, so no resume call is made while the
        // app is away.
        while (left > 0 || paused()) {
            if (!paused() && !retryRequested_)
                statusLine(GameLanguage::Translate("連線暫時中斷") + "\n" +
                           GameLanguage::Format("{0} 秒後重試 · 第 {1} 次", left, attempt + 1));
            bool retryNow = false;
            // Each wait runs to its own mark of the second, so slow frames do not stretch the second.
            const double secondStart = app_.RealtimeNow();
            for (int32_t step = 1; step <= 10; ++step) {
                co_await Platform::WaitRealSeconds(secondStart + step * CountdownStepSeconds - app_.RealtimeNow());
                if (!current()) co_return;
                if (retryRequested_ && !paused()) {
                    retryNow = true;
                    break;
                }
            }
            if (retryNow) break;
            // Seconds spent paused do not count, so the player returns to the same number.
            if (!paused()) --left;
        }
        show(false, attempt > 1);
        const bool first = attempt == 0;
        // Raised before the text is built, so both lines name the same try: with attempt at 1 the
        // countdown announces number 2, and the status then shows number 2.
        ++attempt;
        statusLine(first ? std::string(HostedRecoveryMessage)
                         : GameLanguage::Format("正在恢復戰局 · 第 {0} 次", attempt));

        auto limit = std::make_shared<Platform::CancellationSource>();
        limit->CancelAfter(ResumeCallSeconds);
        Platform::Task<Core::Online::RemoteCallResult<Core::Online::OnlineAuthenticationEnvelope>> resumed =
            online->Community().Resume(access, limit->Token(), false);
        while (!resumed.IsCompleted()) co_await Platform::NextFrame();
        if (!current()) co_return;
        try {
            const auto reply = resumed.Get();
            if (Replaced(reply)) {
                app_.Guard().HandleReplacedLogin(access);
                co_return;
            }
            // The server refuses the token, so trying again cannot help. The stored login is
            // dropped and the player signs in anew.
            if (reply.StatusCode == 401) {
                app_.SignIn().ForgetLogin(access);
                app_.SignIn().SetFeedback("登入已失效，請重新登入。");
                app_.ShowLogin();
                co_return;
            }
            // A call cut off by its time limit may come back as an error code. Throwing here sends
            // it down the same path as other failures: log, then the next attempt.
            if (reply.ErrorCode == "cancelled") throw Platform::OperationCancelledError();
            const auto* envelope = reply.Success && reply.Value ? &*reply.Value : nullptr;
            // A session for another player is not accepted. It counts as a failed attempt and the
            // loop goes on.
            if (envelope && envelope->Session && envelope->Session->PlayerId == player) {
                const Core::Online::OnlineSignInResult restored =
                    online->RemoteSession().RestoreValidatedSession(*envelope->Session);
                if (restored.Snapshot) {
                    app_.SignIn().RememberAuthenticated(*restored.Snapshot);
                    online->AdoptRemoteSession(*restored.Snapshot);
                }
                // The resume answered the session's next token and retired the one it was given.
                access = envelope->Session->AccessToken;
                app_.SignIn().HoldAuthenticatedToken(access);
                // Paused just as the session came back: the loop starts over and waits for the
                // return, then resumes with the new token, as the old one is spent.
                if (paused()) continue;
                show(false, false);
                statusLine("連線已恢復，正在同步戰況…");
                app_.Guard().StartServerWatchdog();
                // Set before connecting, so StepHostedFrame asks for the connection again if this
                // operation ends without a battle. TryResumeBoard refuses while it is set.
                replacingBattleConnection_ = true;
                ++connectionRebuildsStarted_;
                app_.Entry().ConnectBattle(app_.Road().ActiveMode(), true, false);
                co_return;
            }
        } catch (const std::exception& error) {
            // untranslated-text: a line of the engine's log, which no player reads.
            Platform::Log::Warning("恢復戰局登入：" + Platform::Log::TypeName(error));
        }
    }
}

// ---- A match that finished while away ----

bool HostedMatchRecovery::TryCollectFinishedLoginBattle(bool afterLogin, const Core::Online::OnlineMatchSnapshot* start,
                                                        const std::string& playerId) {
    // False means there is no finished match to collect after this login, and nothing has been
    // changed.
    if (!afterLogin || !start || !start->State || start->State->Phase != Core::Records::MatchPhase::Finished)
        return false;
    const Core::Records::MatchSnapshot& snapshot = *start->State;
    const Core::Records::LaneSnapshot* lane = nullptr;
    for (const auto& candidate : snapshot.Lanes) {
        if (candidate.PlayerId != playerId) continue;
        // Rewards are read from the player's lane, so an ambiguous or absent lane stops the
        // collection instead of granting from the wrong one.
        if (lane) throw Platform::InvalidOperationError("The finished match names the player in more than one lane.");
        lane = &candidate;
    }
    if (!lane) throw Platform::InvalidOperationError("The finished match has no lane of the player.");
    const MatchMode mode = Core::Online::BattleWorker::Mode(start->Mode);
    // A practice or a friendly match is acknowledged without rewards.
    if (start->Mode == "draft" || start->Friendly) return true;
    MatchOutcome outcome = snapshot.Outcome;
    // In versus the winner's id decides from this player's side. With no winner named, the
    // snapshot's own outcome stands.
    if (mode == MatchMode::Versus && !snapshot.WinnerPlayerId.empty())
        outcome = snapshot.WinnerPlayerId == playerId ? MatchOutcome::Victory : MatchOutcome::Defeat;
    const PlayerRuntime* runtime = app_.Runtime();
    const Core::Online::ILiveOpsService* liveOps = runtime && runtime->backend ? runtime->backend->LiveOps() : nullptr;
    // The report is dated by the server's clock when the live service is there, else by the
    // device's.
    const auto report = Core::Bridges::CaptureFieldReport(&snapshot, playerId, outcome,
                                                          liveOps ? liveOps->ServerUtcNow() : Platform::Time::Now(),
                                                          start->Stage, !start->Period.empty(), nullptr);
    app_.Road().GrantBattleLoot(mode, outcome, lane->Wave, lane->Kills, snapshot.ElapsedSeconds, lane->Surrendered,
                                start->MatchId, mode == MatchMode::Versus, start->Stage, start->Period,
                                report ? &*report : nullptr);
    // Versus results also go to the community area; an empty winner id is passed on as no winner.
    if (mode == MatchMode::Versus)
        app_.Areas().Community().QueueOnlineResult(
            start->MatchId,
            snapshot.WinnerPlayerId.empty() ? std::nullopt : std::optional<std::string>(snapshot.WinnerPlayerId));
    return true;
}

} // namespace Pelloran::Shell
