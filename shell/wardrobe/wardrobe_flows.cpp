// The style wardrobe's visit: its tailor requests answered by the game server or on the device, its
// navigation and its way out; and the cosmetics entry of the lobby.
#include <charconv>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/units/ball_visual_definition.h"
#include "platform/async/cancellation.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "screens/heroes/sky_wardrobe_view.h"
#include "shell/context/online_stack.h"
#include "shell/wardrobe/wardrobe_controller.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::HarborWardrobe;
using Core::Online::TailorRequest;
using Screens::Heroes::SkyWardrobeView;

namespace {

// Opens the style wardrobe, answers the requests made on it and moves the player on from it.
// ShowWardrobe builds one visit that the controller owns and the view's callbacks hold weakly;
// Tailor takes one request at a time, through the server for an online visit and on a copy of the
// state otherwise. KeepCloset then decides whether the answer replaces closet_, from which
// CurrentStyle reads. As Tailor can suspend, it checks again afterwards: WardrobeCurrent asks
// whether player and session are the same, WardrobeActive also whether the screen still stands.
constexpr std::string_view WardrobeScreenName = "WardrobeScreen";
// Where the device keeps the worn appearance code while no server keeps it.
constexpr std::string_view GuestPortKey = "guest-port";

// The worn code the profile keeps; 0 when it keeps none or no number.
int32_t GuestPort(const Core::Profile::PlayerProfile& profile) {
    const std::string text = Platform::Text::Trim(profile.EquippedCosmeticFor(GuestPortKey));
    int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be the number: "12" gives 12, while "12a" stops the parse before the
    // letter and gives 0, as do empty text and a value too large for int32_t.
    return error == std::errc() && end == text.data() + text.size() ? code : 0;
}

std::string_view Caption(std::string_view status, std::string_view action) {
    if (status == "applied") return action == "equip" ? "外觀已更新" : "已加入收藏";
    if (status == "refresh") return "其他裝置已更新，請重新選擇";
    if (status == "locked") return "尚未取得此外觀";
    if (status == "invalid") return "請重新選擇";
    // Any other status, the empty one included, yields no caption.
    return {};
}

} // namespace

// One opening of the wardrobe: whose it is and how it is answered, the screen it stands on and the
// request in flight.
struct WardrobeController::WardrobeVisit {
    // WardrobeCurrent compares this pointer with the runtime's present service before reading a
    // profile through it.
    Core::Profile::PlayerService* owner = nullptr;
    std::string id;
    // Settled once in ShowWardrobe; a session that appears later does not turn a device visit into
    // an online one.
    bool online = false;
    std::string token;
    Ui::Ref<Ui::Node> host;
    Ui::Ref<SkyWardrobeView> view;
    // Set while a request is being answered; another one arriving meanwhile is dropped, not
    // queued.
    bool busy = false;
    HarborWardrobe state;
    bool fromShop = false;
};

int32_t WardrobeController::CurrentStyle() const {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService) return 0;
    const Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // Another player's closet, or none kept yet, shows no style.
    return closet_ && closet_->Owner == profile.PlayerId ? closet_->VisibleCode() : 0;
}

void WardrobeController::ShowWardrobe(bool fromShop, bool fund) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    Core::Profile::PlayerService* owner = runtime->playerService.get();
    const Core::Profile::PlayerProfile& profile = owner->Profile();
    Ui::Node& host = context_.BeginScreen(WardrobeScreenName);
    SkyWardrobeView& view = host.AddComponent<SkyWardrobeView>();
    auto visit = std::make_shared<WardrobeVisit>();
    visit->owner = owner;
    visit->id = profile.PlayerId;
    const std::optional<Core::Online::OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    // All the conditions must hold for the server to answer; a session of another player or with a
    // blank token leaves the visit on the device.
    visit->online = session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer &&
                    session->PlayerId == visit->id && !Platform::Text::IsBlank(session->AccessToken);
    if (visit->online) visit->token = session->AccessToken;
    visit->host = &host;
    visit->view = &view;
    visit->fromShop = fromShop;
    // A closet already held for this player is shown at once, before the server has answered.
    if (closet_ && closet_->Owner == visit->id)
        visit->state = *closet_;
    else
        visit->state.Owner = visit->id;
    if (!visit->online) {
        HarborWardrobe local;
        local.Owner = visit->id;
        local.Code = GuestPort(profile);
        // The code read from the profile is replaced by what VisibleCode makes of it, so both the
        // visit and closet_ start from that result. This path overwrites closet_ without
        // KeepCloset's revision check.
        local.Code = local.VisibleCode();
        visit->state = local;
        closet_ = std::move(local);
    }
    wardrobeVisit_ = visit;
    // The callbacks do not prolong the visit. Once the controller has replaced it and no request
    // still holds it, lock() gives null and a press does nothing.
    const std::weak_ptr<WardrobeVisit> weak = visit;
    view.Show(
        visit->state, profile.DisplayName, profile.AvatarUnitId, context_.Definitions().allUnits,
        [this](const Core::Units::UnitDefinition& hero) {
            const Core::Units::BallVisualDefinition* look = context_.Road().ResolveUnitVisual(&hero);
            return look ? look->Id() : std::string();
        },
        [this, weak](const TailorRequest& request) {
            if (const auto open = weak.lock()) Tailor(open, request);
        },
        [this, weak](std::string_view page) {
            const auto open = weak.lock();
            if (open && WardrobeActive(*open)) WardrobeNavigate(page);
        },
        [this, weak] {
            const auto open = weak.lock();
            if (!open || !WardrobeActive(*open)) return;
            if (open->fromShop)
                context_.Areas().Store().ShowStore();
            else
                context_.Areas().Community().ShowPlayerProfile();
        },
        visit->online, fund);
    // Asked only after Show has filled the view, because Tailor calls Wait on it.
    if (visit->online) {
        TailorRequest request;
        request.Action = "visit";
        Tailor(visit, request);
    }
}

// A page name outside this chain leaves the player where they are.
void WardrobeController::WardrobeNavigate(std::string_view page) {
    if (page == "cup")
        context_.MatchStarts().ShowSkyCup();
    else if (page == "pass")
        context_.Areas().Pass().ShowBattlePass();
    else if (page == "road")
        context_.Areas().Pass().ShowTrophyRoad();
    else if (page == "snow")
        context_.Areas().Festival().OpenHarbor(false, 2, 8);
    else if (page == "checkin")
        context_.Areas().Festival().OpenHarbor(false, 0, 0);
    else if (page == "return")
        context_.Areas().Festival().OpenHarbor(false, 2, 7);
}

void WardrobeController::RequestTailor(const TailorRequest& request) {
    if (wardrobeVisit_) Tailor(wardrobeVisit_, request);
}

SkyWardrobeView* WardrobeController::WardrobeShown() const {
    return wardrobeVisit_ && WardrobeActive(*wardrobeVisit_) ? wardrobeVisit_->view.Get() : nullptr;
}

bool WardrobeController::WardrobeBusy() const { return wardrobeVisit_ && wardrobeVisit_->busy; }

// Returns true only when the offered closet was taken. With Revision 5 held, an offer of 4 is
// refused, while 5 or 6 replaces it. A closet of another player is dropped first, even when the
// offer is null or refused.
bool WardrobeController::KeepCloset(std::string_view playerId, const HarborWardrobe* offered) {
    if (closet_ && closet_->Owner != playerId) closet_.reset();
    if (!offered || offered->Owner != playerId) return false;
    if (closet_ && closet_->Revision > offered->Revision) return false;
    closet_ = *offered;
    return true;
}

bool WardrobeController::WardrobeCurrent(const WardrobeVisit& visit) const {
    const PlayerRuntime* runtime = context_.Runtime();
    // The order matters: the profile is read through the owner only after it proved to be the
    // runtime's own service.
    if (!runtime || runtime->playerService.get() != visit.owner || visit.owner->Profile().PlayerId != visit.id)
        return false;
    if (!visit.online) return true;
    const std::optional<Core::Online::OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    // Signing out or receiving another token ends an online visit, even for the same player.
    return session && session->AccessToken == visit.token;
}

bool WardrobeController::WardrobeActive(const WardrobeVisit& visit) const {
    return WardrobeCurrent(visit) && visit.host && context_.Screens().Screen() == visit.host.Get() && visit.view;
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait; the
// callers' locals and references may be gone by then.
Platform::Task<void> WardrobeController::Tailor(std::shared_ptr<WardrobeVisit> visit, TailorRequest request) {
    if (visit->busy || !WardrobeActive(*visit)) co_return;
    // Tells after the wait whether the controller still exists; no member may be touched before it
    // has been asked.
    const std::weak_ptr<bool> life = alive_;
    visit->busy = true;
    if (SkyWardrobeView* view = visit->view.Get()) view->Wait();
    std::optional<HarborWardrobe> answer;
    try {
        if (visit->online) {
            auto dressed = context_.Online()->Community().Dress(visit->token, visit->id, request);
            auto reply = co_await dressed;
            if (reply.Success && reply.Value) answer = std::move(*reply.Value);
        } else {
            // Changes are tried on a copy, so a failed save leaves the visit's state as it was.
            HarborWardrobe copy = visit->state.Copy();
            if (request.Action == "equip") {
                if (copy.TryApply(request)) {
                    const std::string code = std::to_string(copy.Code);
                    // The code is stored as text under the key GuestPort reads, so the next visit
                    // on the device finds it again. If the save fails, answer stays empty and the
                    // failure path below is taken.
                    const Core::Profile::TransactionResult stored = visit->owner->Transactions().Execute(
                        Platform::Guid::NewGuid(), "guest-outfit", [&code](Core::Profile::PlayerProfile& profile) {
                            profile.SetEquippedCosmetic(GuestPortKey, code);
                            return true;
                        });
                    if (stored.Success) answer = std::move(copy);
                } else {
                    // A refused outfit is still an answer: its status goes on to Caption.
                    answer = std::move(copy);
                }
            } else {
                // The device has nothing to claim or read afresh; an earlier answer's word is not repeated.
                copy.Status.clear();
                answer = std::move(copy);
            }
        }
    } catch (const Platform::OperationCancelledError&) {
        // Caught apart from other errors so that a cancelled call is not logged.
        answer.reset();
    } catch (const std::exception& error) {
        answer.reset();
        if (!life.expired() && WardrobeCurrent(*visit))
            Platform::Log::Warning("Wardrobe sync: " + Platform::Log::TypeName(error));
    }
    // The flag lives in the visit, which this coroutine shares ownership of, so it can be cleared
    // before asking whether the controller is alive.
    visit->busy = false;
    // The host went while the call was out: nothing of it is left to answer.
    if (life.expired()) co_return;
    // An answer for a former player or session is discarded before it can reach closet_.
    if (!WardrobeCurrent(*visit)) co_return;
    if (!answer || answer->Owner != visit->id) {
        if (WardrobeActive(*visit)) visit->view->Receive(nullptr, {}, true);
        co_return;
    }
    // closet_ is never empty after this call: the owners match, so a refusal means that a newer
    // closet is held. If revision 8 is held and 7 arrives, the visit shows 8.
    const bool fresh = KeepCloset(visit->id, &*answer);
    visit->state = *closet_;
    // When only the screen was left, the closet has still been kept, but the view is not touched.
    if (!WardrobeActive(*visit)) co_return;
    if (fresh && answer->Status == "applied" && request.Action == "claim")
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::RewardClaim);
    visit->view->Receive(&visit->state, Caption(answer->Status, request.Action), false);
}

void WardrobeController::ShowCosmetics() {
    context_.Areas().Formation().ShowFormationPage(Screens::Lobby::LobbyPage::Team, "backpack");
}

} // namespace Pelloran::Shell
