// The harbor festival as the shell runs it: the last accepted snapshot of the player, the page, the one
// festival call at a time with its checks and the ledger reconciled into the profile; and the star wish
// voyage's opener.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/festival/festival_rewards.h"
#include "core/festival/festival_rules.h"
#include "core/online/remote_backend_gateway.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "platform/base/log.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/meta_art/harbor_relic.h"
#include "screens/wish/star_wish_view.h"
#include "shell/context/online_stack.h"
#include "shell/festival/festival_controller.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Festival::FestivalRequest;
using Core::Festival::FestivalRewards;
using Core::Festival::FestivalRules;
using Core::Festival::FestivalSnapshot;
using Core::Online::RemoteHttpMethod;
using Screens::Festival::HarborFestivalView;

namespace {

constexpr std::string_view HarborScreenName = "HarborFestivalScreen";
constexpr std::string_view WishScreenName = "WishVoyageScreen";
// A cached snapshot counts as current this long within its festival day.
constexpr double HarborFreshSeconds = 600;

} // namespace

// Clears the state first and cancels last, so anything that runs as a result of Cancel already
// finds no snapshot, no page and no call in flight. RunHarborCall then fails its identity test and
// leaves alone a newer call that has since taken the slot. A null call means nothing was running.
void FestivalController::ResetHarbor() {
    harbor_.reset();
    harborRead_ = 0;
    harborView_ = nullptr;
    const std::shared_ptr<Platform::CancellationSource> call = std::move(harborCall_);
    harborCall_ = nullptr;
    if (call) call->Cancel();
}

// Leaves early while a call is in flight, the app is paused or a hosted battle is live. Otherwise
// it falls through to a "visit" unless every cache condition holds: same player, a book, the same
// festival day, and an age below 600 seconds. A snapshot read at 1000 is still current at 1599 and
// is asked for again at 1600.
void FestivalController::VisitHarborIfNeeded() {
    if (harborCall_ || context_.AppPaused() || context_.HasLiveHostedBattle()) return;
    PlayerRuntime* runtime = context_.Runtime();
    // The profile is read by reference just below, so both the runtime and its player service must
    // exist first.
    if (!runtime || !runtime->playerService) return;
    const std::string& id = runtime->playerService->Profile().PlayerId;
    try {
        // The day is compared as well as the age: a snapshot two minutes old but read before the
        // festival day changed is stale.
        if (harbor_ && harbor_->PlayerId == id && harbor_->Book &&
            harbor_->Book->Day == FestivalRules::Date(Platform::Time::ToUnixSeconds(Platform::Time::Now())) &&
            context_.RealtimeNow() - harborRead_ < HarborFreshSeconds)
            return;
    } catch (const std::overflow_error&) {
        // A clock beyond the calendar asks the server rather than trusting the cache.
    }
    FestivalRequest visit;
    visit.Action = "visit";
    RequestHarbor(visit);
}

// Compares the remembered view's node with the shell's present screen, so a page that still exists
// but is no longer the screen yields null. Callers must test the result each time, since the
// screen may change across a suspension.
HarborFestivalView* FestivalController::CurrentHarborPage() const {
    HarborFestivalView* view = harborView_.Get();
    Ui::Node* screen = context_.Screens().Screen();
    return view && screen && &view->GetNode() == screen ? view : nullptr;
}

void FestivalController::OpenHarbor(bool timed, int32_t tab, int32_t selected) {
    PlayerRuntime* runtime = context_.Runtime();
    // Refusing before BeginScreen leaves the present screen untouched. Callers such as the wish
    // route therefore look up CurrentHarborPage afterwards instead of assuming that a page was
    // opened.
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    Ui::Node& host = context_.BeginScreen(HarborScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    Core::Profile::PlayerService* owner = runtime->playerService.get();
    HarborFestivalView& view = host.AddComponent<HarborFestivalView>();
    // Must be set before RequestHarbor below, because RunHarborCall finds the page to update
    // through CurrentHarborPage.
    harborView_ = &view;
    // Every callback speaks only while this page is the screen and its player still plays.
    const auto current = [this, page = Ui::Ref<Ui::Node>(&host), owner] {
        // The page reference is tested before its node is compared, and the runtime before its
        // player service is read. Comparing the service pointer stops a page opened for one player
        // from acting for the next.
        return page && context_.Screens().Screen() == page.Get() && context_.Runtime() &&
               context_.Runtime()->playerService.get() == owner;
    };
    // The cache is another player's after a switch that did not reset it: never show it here.
    const FestivalSnapshot* saved = harbor_ && harbor_->PlayerId == owner->Profile().PlayerId ? &*harbor_ : nullptr;
    view.Open(
        saved, tab, selected, context_.Definitions().allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); },
        [this, current, timed] {
            if (current()) context_.Areas().Events().BuildEventScreen(timed);
        },
        [this, current](const FestivalRequest& request) {
            if (current()) RequestHarbor(request);
        },
        // The guest hero's free trial is its exhibition, which leads back to the guest card.
        [this, current, timed](const std::string& unitId) {
            if (current()) context_.Areas().Events().OpenExhibition(unitId, "@weekly", timed, true, 0);
        },
        [this, current](Core::Records::MatchMode mode) {
            if (!current()) return;
            if (mode == Core::Records::MatchMode::Challenge)
                context_.Areas().Growth().ShowChallengeLanding();
            else
                context_.MatchStarts().RequestMatchStart(mode);
        });
    // A second request would be dropped while a call runs, so the new page only shows that it
    // waits. The running call clears that state when it ends, and its reply fills this page too,
    // though without the prize tray, because the call began under another page.
    if (harborCall_)
        view.SetWaiting(true);
    else {
        FestivalRequest visit;
        visit.Action = "visit";
        RequestHarbor(visit);
    }
}

namespace {

// Carries one festival action from request to page: send, check that the call still counts,
// reconcile the rewards into the profile, store the snapshot, then show the outcome. The
// parameters are taken by value because the coroutine outlives its caller's frame. The two raw
// pointers may be used after the co_await only once the weak life pointer has been seen to hold.
Platform::Task<void> RunHarborCall(FestivalController* festival, IAreaContext* host, std::weak_ptr<bool> life,
                                   FestivalRequest request, std::shared_ptr<Platform::CancellationSource> call,
                                   Core::Profile::PlayerService* owner, std::string id,
                                   std::optional<Core::Online::OnlineSessionSnapshot> session, bool online) {
    const std::string token = session ? session->AccessToken : std::string();
    // Whether this call still speaks for the shell, its player, its session and its generation.
    const auto still = [&] {
        // Life is tested first because the festival pointer may be read only while the host
        // stands. The comparison with HarborCall drops a call that was reset and replaced, even
        // when its reply still arrives.
        if (life.expired() || call->IsCancellationRequested() || festival->HarborCall() != call) return false;
        // The owner is dereferenced only after it proves to be the runtime's present service. The
        // id is then compared too, since the same service could come to hold another profile.
        if (!host->Runtime() || host->Runtime()->playerService.get() != owner || owner->Profile().PlayerId != id)
            return false;
        // An offline call was started without a usable session, so there is none to compare.
        if (!online) return true;
        // The session is read again rather than kept: a sign-out or a changed token during the
        // call makes the reply void.
        const auto now = host->Areas().Modules().CurrentModuleSession();
        return now && now->AccessToken == token;
    };
    // Held by reference: a page closed during the call must not pass for a new one at its address.
    const Ui::Ref<HarborFestivalView> previous(festival->CurrentHarborPage());
    // A "visit" is a silent refresh. Only other actions may bring up a refusal note or the prize
    // tray.
    const bool user = request.Action != "visit";
    try {
        if (HarborFestivalView* page = previous.Get()) page->SetWaiting(true);
        // Stays empty when offline or when the reply failed or carried no value. All these cases
        // meet in the one refusal branch below.
        std::optional<FestivalSnapshot> received;
        if (online) {
            // The local shared pointer keeps the gateway alive while the coroutine is suspended.
            const std::shared_ptr<Core::Online::RemoteBackendGateway> gateway = host->RewardGateway();
            auto send = gateway->SendAsync<FestivalSnapshot>(
                RemoteHttpMethod::Post, "/profiles/" + Core::Online::EscapeUriDataString(id) + "/harbor",
                ToJson(request).dump(), token, call->Token());
            auto reply = co_await send;
            if (reply.Success && reply.Value) received = std::move(*reply.Value);
        }
        // Nothing from the reply touches the profile, the cache or the page before this check,
        // because all of them may have changed during the wait.
        if (still()) {
            HarborFestivalView* view = festival->CurrentHarborPage();
            const std::optional<FestivalSnapshot>& cached = festival->Harbor();
            std::vector<Core::Rewards::RewardDefinition> rewards;
            int32_t ornaments = 0;
            Core::Profile::TransactionResult reconciled;
            // Guards against replies that arrive out of order. With revision 12 cached, a received
            // 11 is refused, while another 12 passes and is reconciled again. Without a cached
            // book of this player nothing counts as older.
            const bool older = received && cached && cached->PlayerId == id && cached->Book && received->Book &&
                               received->Book->Revision < cached->Book->Revision;
            // The order of the terms matters. Reconcile works on the player's profile and
            // dereferences the snapshot, so it must run last, after Safe has refused a null
            // snapshot and an older one has been ruled out. It also fills rewards and ornaments
            // for the receipt.
            if (!FestivalRewards::Safe(received ? &*received : nullptr, id) || older ||
                !(reconciled = FestivalRewards::Reconcile(*owner, &*received, rewards, ornaments)).Success) {
                if (view) view->Unavailable();
            } else {
                // Must be worked out before AcceptHarbor, because cached refers to the very
                // snapshot that call overwrites; afterwards the difference would be zero. Within
                // one season Frost going from 40 to 55 gives 15, and going from 55 to 40 gives 0.
                // A first snapshot or a new season also gives 0.
                int32_t crystals = 0;
                if (cached && cached->Book && cached->Book->Season == received->Book->Season)
                    crystals = std::max(0, received->Book->Frost - cached->Book->Frost);
                // Passes a copy, since the received status is still read below.
                festival->AcceptHarbor(*received);
                bool presented = false;
                if (view) {
                    // True only if the page that sent the action is still the one shown. A page
                    // opened meanwhile gets the new book but no message about an action it did not
                    // send.
                    const bool same = previous.Get() == view;
                    const bool applied = received->Status == "applied";
                    view->UpdateBook(*festival->Harbor(), applied && same);
                    // An action that was not applied and brought no rewards gets a short
                    // explanation. If rewards were reconciled all the same, the other branch shows
                    // them.
                    if (same && user && !applied && rewards.empty()) {
                        view->Note(received->Status == "refresh" ? "進度已同步，請確認後再操作" : "目前未達成條件");
                        presented = true;
                    } else {
                        if (ornaments != 0) view->Note(HarborFestivalView::Keepsake(ornaments));
                        if (same && user && (!rewards.empty() || ornaments != 0)) {
                            std::function<void(Ui::Node&)> body;
                            // The relic receipt is drawn for at most one reward. With two or more
                            // the body stays empty and the tray gets just the formatted list. The
                            // lambda copies its values because the locals end with the coroutine.
                            if (rewards.size() < 2)
                                body = [rewards, ornaments, crystals](Ui::Node& page) {
                                    Screens::MetaArt::HarborRelic::Receipt(page, rewards, ornaments, crystals);
                                };
                            host->Screens().PresentPrizeTray(
                                true, request.Action == "exchange" ? "兌換完成" : "領取成功", "",
                                Core::Rewards::RewardReceiptFormatter::Format(rewards),
                                [host, life] {
                                    // The tray can outlast the host, so its callback tests life
                                    // before using the raw pointer.
                                    if (!life.expired()) host->RefreshPersistentCurrency();
                                },
                                &rewards, std::move(body));
                            presented = true;
                        }
                    }
                }
                // The tray's callback refreshes the currency itself, so it is not done here as
                // well. A duplicate reconciliation also skips the refresh.
                if (!presented && !reconciled.Duplicate) host->RefreshPersistentCurrency();
            }
        }
    } catch (const std::exception& error) {
        // Nothing is rethrown: the page only turns offline, and the cause is left for whoever looks.
        Platform::Log::Warning(std::string("The harbor festival call failed: ") + error.what());
        if (still())
            if (HarborFestivalView* view = festival->CurrentHarborPage()) view->Unavailable();
    }
    // Runs after success, refusal and failure alike, since a slot left occupied would block every
    // later request. It does not use the fuller check: a call whose player or session changed must
    // still free its slot, while one already replaced must not clear its successor's.
    if (!life.expired() && festival->HarborCall() == call) {
        festival->EndHarborCall();
        if (HarborFestivalView* view = festival->CurrentHarborPage()) view->SetWaiting(false);
    }
}

} // namespace

// Gathers what RunHarborCall later compares against: the service, the player id and the session.
// Without a remote session for this player and a non-empty token the call still runs, but sends
// nothing and ends with the page marked unavailable.
void FestivalController::RequestHarbor(const FestivalRequest& request) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService) return;
    Core::Profile::PlayerService* owner = runtime->playerService.get();
    // A copy, not a reference, so that a later change of the profile's id can be noticed.
    const std::string id = owner->Profile().PlayerId;
    if (id.empty() || harborCall_) return;
    const std::optional<IModuleArea::ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    const bool online = session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer &&
                        session->PlayerId == id && !session->AccessToken.empty();
    // Must be stored before the coroutine starts, because it recognises itself by comparing its
    // own copy of this pointer with the stored one.
    harborCall_ = std::make_shared<Platform::CancellationSource>();
    RunHarborCall(this, &context_, alive_, request, harborCall_, owner, id, session, online);
}

// The snapshot and its time are set together, since VisitHarborIfNeeded judges the age of one by
// the other. The checks belong to the caller; nothing is verified here.
void FestivalController::AcceptHarbor(FestivalSnapshot snapshot) {
    harbor_ = std::move(snapshot);
    harborRead_ = context_.RealtimeNow();
}

// ---- The star wish voyage ----

void FestivalController::OpenWishVoyage(bool timed) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    Core::Profile::PlayerService* players = runtime->playerService.get();
    // A puzzle belongs to the player who began it. After a change of player it is dropped before
    // the view could resume it.
    if (inProgressWish_ && inProgressWish_->Owner() != players->Profile().PlayerId) inProgressWish_.reset();
    Ui::Node& root = context_.BeginScreen(WishScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    const auto current = [this, page = Ui::Ref<Ui::Node>(&root)] {
        return page && context_.Screens().Screen() == page.Get();
    };
    root.AddComponent<Screens::Wish::StarWishView>().Open(
        players, context_.Definitions().allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); },
        wishHeroId_, inProgressWish_,
        [this, current](const std::string& heroId, std::shared_ptr<Core::Profile::StarWishPuzzle> puzzle) {
            // A page that has been left can no longer overwrite the hero and puzzle kept for the
            // next opening.
            if (!current()) return;
            wishHeroId_ = heroId;
            // Handing both values back is what lets the voyage resume: the next OpenWishVoyage
            // passes them into the view again.
            inProgressWish_ = std::move(puzzle);
        },
        [this] { return context_.ServerUtcNow(); },
        [this, current, timed] {
            if (current()) context_.Areas().Events().BuildEventScreen(timed);
        },
        [this, current] {
            if (current()) context_.Areas().Pass().ShowBattlePass();
        });
}

} // namespace Pelloran::Shell
