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
#include "screens/wish/star_wish_view.h"
#include "shell/context/online_stack.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/harbor_relic.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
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

// Forgets the snapshot, its read time and the page, and cancels the running call.
void PelloranApp::ResetHarbor() {
    harbor_.reset();
    harborRead_ = 0;
    harborView_ = nullptr;
    // The call is taken out of harborCall_ before it is cancelled. If cancelling resumes the
    // coroutine at once, it already finds itself replaced and leaves the state alone; the local
    // pointer keeps the source alive meanwhile.
    const std::shared_ptr<Platform::CancellationSource> call = std::move(harborCall_);
    harborCall_ = nullptr;
    if (call) call->Cancel();
}

// Asks for the festival state in the background, unless a call is running, the app is paused or a
// hosted battle is live.
void PelloranApp::VisitHarborIfNeeded() {
    if (harborCall_ || AppPaused() || (recovery_ && recovery_->HasLiveHostedBattle())) return;
    if (!runtime_ || !runtime_->playerService) return;
    const std::string& id = runtime_->playerService->Profile().PlayerId;
    try {
        // The cache must belong to this player and to the current festival day, and be under 600 s
        // old. Read at 1000 s, it serves until just before 1600 s, or until the day changes.
        if (harbor_ && harbor_->PlayerId == id && harbor_->Book &&
            harbor_->Book->Day == FestivalRules::Date(Platform::Time::ToUnixSeconds(Platform::Time::Now())) &&
            RealtimeNow() - harborRead_ < HarborFreshSeconds)
            return;
    } catch (const std::overflow_error&) {
        // A clock beyond the calendar asks the server rather than trusting the cache.
    }
    FestivalRequest visit;
    visit.Action = "visit";
    RequestHarbor(visit);
}

// A living view is not enough: it must also sit on the node that is the current screen. Otherwise
// the answer is null.
HarborFestivalView* PelloranApp::CurrentHarborPage() const {
    HarborFestivalView* view = harborView_.Get();
    Ui::Node* screen = screens_.Screen();
    return view && screen && &view->GetNode() == screen ? view : nullptr;
}

void PelloranApp::OpenHarbor(bool timed, int32_t tab, int32_t selected) {
    if (!runtime_ || !runtime_->playerService || entry_->LobbyMatchNavigationLocked()) return;
    Ui::Node& host = BeginScreen(HarborScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    Core::Profile::PlayerService* owner = runtime_->playerService.get();
    HarborFestivalView& view = host.AddComponent<HarborFestivalView>();
    harborView_ = &view;
    // Every callback speaks only while this page is the screen and its player still plays.
    const auto current = [this, page = Ui::Ref<Ui::Node>(&host), owner] {
        return page && screens_.Screen() == page.Get() && runtime_ && runtime_->playerService.get() == owner;
    };
    // The cache is another player's after a switch that did not reset it: never show it here.
    const FestivalSnapshot* saved = harbor_ && harbor_->PlayerId == owner->Profile().PlayerId ? &*harbor_ : nullptr;
    view.Open(
        saved, tab, selected, definitions_.allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(unit); },
        [this, current, timed] {
            if (current()) Areas().Events().BuildEventScreen(timed);
        },
        [this, current](const FestivalRequest& request) {
            if (current()) RequestHarbor(request);
        },
        // The guest hero's free trial is its exhibition, which leads back to the guest card.
        [this, current, timed](const std::string& unitId) {
            if (current()) Areas().Events().OpenExhibition(unitId, "@weekly", timed, true, 0);
        },
        [this, current](Core::Match::MatchMode mode) {
            if (!current()) return;
            if (mode == Core::Match::MatchMode::Challenge)
                Areas().Growth().ShowChallengeLanding();
            else
                entry_->RequestMatchStart(mode);
        });
    // Only one call runs at a time. A page opened during one just shows the wait, and the end of
    // that call lifts it from whichever harbor page is then current.
    if (harborCall_)
        view.SetWaiting(true);
    else {
        FestivalRequest visit;
        visit.Action = "visit";
        RequestHarbor(visit);
    }
}

namespace {

// Carries one festival call from sending to showing its outcome. The arguments are owned copies
// because they are used after the wait; owner is a bare pointer and is compared before it is read.
Platform::Task<void> RunHarborCall(PelloranApp* app, std::weak_ptr<bool> life, FestivalRequest request,
                                   std::shared_ptr<Platform::CancellationSource> call,
                                   Core::Profile::PlayerService* owner, std::string id,
                                   std::optional<Core::Online::OnlineSessionSnapshot> session, bool online) {
    const std::string token = session ? session->AccessToken : std::string();
    // Whether this call still speaks for the shell, its player, its session and its generation.
    const auto still = [&] {
        if (life.expired() || call->IsCancellationRequested() || app->HarborCall() != call) return false;
        if (!app->Runtime() || app->Runtime()->playerService.get() != owner || owner->Profile().PlayerId != id)
            return false;
        // A call made offline had no remote session to lose, so only the checks above apply.
        if (!online) return true;
        const auto now = app->Areas().Modules().CurrentModuleSession();
        return now && now->AccessToken == token;
    };
    // Held by reference: a page closed during the call must not pass for a new one at its address.
    const Ui::Ref<HarborFestivalView> previous(app->CurrentHarborPage());
    // A visit is the shell's own doing, so it brings up neither a refusal note nor a prize tray.
    const bool user = request.Action != "visit";
    try {
        if (HarborFestivalView* page = previous.Get()) page->SetWaiting(true);
        std::optional<FestivalSnapshot> received;
        // Offline nothing is sent, and received stays empty, as it does after a failed reply.
        if (online) {
            const std::shared_ptr<Core::Online::RemoteBackendGateway> gateway = app->RewardGateway();
            auto send = gateway->SendAsync<FestivalSnapshot>(
                RemoteHttpMethod::Post, "/profiles/" + Core::Online::EscapeUriDataString(id) + "/harbor",
                ToJson(request).dump(), token, call->Token());
            auto reply = co_await send;
            if (reply.Success && reply.Value) received = std::move(*reply.Value);
        }
        if (still()) {
            HarborFestivalView* view = app->CurrentHarborPage();
            const std::optional<FestivalSnapshot>& cached = app->Harbor();
            std::vector<Core::Rewards::RewardDefinition> rewards;
            int32_t ornaments = 0;
            Core::Economy::TransactionResult reconciled;
            // Replies can arrive out of date. With revision 7 cached, a 6 is refused, while
            // another 7 is let through.
            const bool older = received && cached && cached->PlayerId == id && cached->Book && received->Book &&
                               received->Book->Revision < cached->Book->Revision;
            // Reconcile comes last because it works on the player's profile: the snapshot must
            // first pass the safety and age checks. It also fills in the rewards and ornaments
            // shown below.
            if (!FestivalRewards::Safe(received ? &*received : nullptr, id) || older ||
                !(reconciled = FestivalRewards::Reconcile(*owner, &*received, rewards, ornaments)).Success) {
                if (view) view->Unavailable();
            } else {
                int32_t crystals = 0;
                // The gain in Frost within one season, measured before AcceptHarbor replaces the
                // cached book. From 40 to 55 gives 15; a drop after spending, or a new season,
                // gives 0.
                if (cached && cached->Book && cached->Book->Season == received->Book->Season)
                    crystals = std::max(0, received->Book->Frost - cached->Book->Frost);
                // Stored even when no harbor page is open. A copy is passed, since received is
                // still read below.
                app->AcceptHarbor(*received);
                bool presented = false;
                if (view) {
                    // A page opened during the call gets the new book, but not the refusal note or
                    // prize tray meant for the page that asked.
                    const bool same = previous.Get() == view;
                    const bool applied = received->Status == "applied";
                    view->UpdateBook(*app->Harbor(), applied && same);
                    // The player's action was not applied and brought nothing, so a note explains
                    // it instead of a tray.
                    if (same && user && !applied && rewards.empty()) {
                        view->Note(received->Status == "refresh" ? "進度已同步，請確認後再操作" : "目前未達成條件");
                        presented = true;
                    } else {
                        if (ornaments != 0) view->Note(HarborFestivalView::Keepsake(ornaments));
                        if (same && user && (!rewards.empty() || ornaments != 0)) {
                            std::function<void(Ui::Node&)> body;
                            // The receipt body is made only for fewer than two rewards; with more,
                            // the tray gets an empty body and the list alone.
                            if (rewards.size() < 2)
                                body = [rewards, ornaments, crystals](Ui::Node& page) {
                                    UI::HarborRelic::Receipt(page, rewards, ornaments, crystals);
                                };
                            app->PresentPrizeTray(
                                true, request.Action == "exchange" ? "兌換完成" : "領取成功", "",
                                Core::Rewards::RewardReceiptFormatter::Format(rewards),
                                [app, life] {
                                    // The tray may outlive the app's lobby, hence the life check
                                    // before the currency is refreshed.
                                    if (!life.expired()) app->RefreshPersistentCurrency();
                                },
                                &rewards, std::move(body));
                            presented = true;
                        }
                    }
                }
                // With no note or tray shown, the currency is refreshed here, unless the ledger
                // had already counted this result.
                if (!presented && !reconciled.Duplicate) app->RefreshPersistentCurrency();
            }
        }
    } catch (const std::exception& error) {
        // Nothing is rethrown: the page only turns offline, and the cause is left for whoever looks.
        Platform::Log::Warning(std::string("The harbor festival call failed: ") + error.what());
        if (still())
            if (HarborFestivalView* view = app->CurrentHarborPage()) view->Unavailable();
    }
    // Checked without still(), so that a call whose session changed also frees the slot; otherwise
    // harborCall_ would block later requests. A call that was replaced must not clear its
    // successor.
    if (!life.expired() && app->HarborCall() == call) {
        app->EndHarborCall();
        if (HarborFestivalView* view = app->CurrentHarborPage()) view->SetWaiting(false);
    }
}

} // namespace

// Starts a festival call, or does nothing if one is running or the player has no id.
void PelloranApp::RequestHarbor(const FestivalRequest& request) {
    if (!runtime_ || !runtime_->playerService) return;
    Core::Profile::PlayerService* owner = runtime_->playerService.get();
    const std::string id = owner->Profile().PlayerId;
    if (id.empty() || harborCall_) return;
    const std::optional<ModuleSession> session = Areas().Modules().CurrentModuleSession();
    // Only a remote session of this same player with a token goes to the server; otherwise the
    // call runs offline.
    const bool online = session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer &&
                        session->PlayerId == id && !session->AccessToken.empty();
    // Set before the coroutine starts, because it compares itself with harborCall_ to learn
    // whether it is still the current call.
    harborCall_ = std::make_shared<Platform::CancellationSource>();
    RunHarborCall(this, lobbyLife_, request, harborCall_, owner, id, session, online);
}

// The read time is stamped together with the snapshot, since VisitHarborIfNeeded judges freshness
// by it.
void PelloranApp::AcceptHarbor(FestivalSnapshot snapshot) {
    harbor_ = std::move(snapshot);
    harborRead_ = RealtimeNow();
}

// ---- The star wish voyage ----

void PelloranApp::OpenWishVoyage(bool timed) {
    if (!runtime_ || !runtime_->playerService || entry_->LobbyMatchNavigationLocked()) return;
    Core::Profile::PlayerService* players = runtime_->playerService.get();
    // A puzzle left unfinished by another player is dropped before the page can show it.
    if (inProgressWish_ && inProgressWish_->Owner() != players->Profile().PlayerId) inProgressWish_.reset();
    Ui::Node& root = BeginScreen(WishScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    const auto current = [this, page = Ui::Ref<Ui::Node>(&root)] { return page && screens_.Screen() == page.Get(); };
    root.AddComponent<Screens::Wish::StarWishView>().Open(
        players, definitions_.allUnits,
        [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(unit); }, wishHeroId_,
        inProgressWish_,
        [this, current](const std::string& heroId, std::shared_ptr<Core::Profile::StarWishPuzzle> puzzle) {
            if (!current()) return;
            wishHeroId_ = heroId;
            inProgressWish_ = std::move(puzzle);
        },
        [this] { return ServerUtcNow(); },
        [this, current, timed] {
            if (current()) Areas().Events().BuildEventScreen(timed);
        },
        [this, current] {
            if (current()) Areas().Pass().ShowBattlePass();
        });
}

} // namespace Pelloran::Shell
