// The sheet that offers a friend a friendly duel or a co-op match, or answers the friend's invitation.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "core/records/match_mode.h"
#include "platform/base/text.h"
#include "screens/social/friend_offer_sheet.h"
#include "shell/community/community_controller.h"
#include "shell/context/online_stack.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PublicPlayerData;
using Core::Records::MatchMode;
using Screens::Social::FriendOfferSheet;

namespace {

// One open sheet: what it was opened for, and whether a choice was made.
struct FriendOffer {
    // A copy, not a reference: the callbacks and the decline request read PlayerId and InviteId
    // after ShowFriendOffer has returned.
    PublicPlayerData player;
    OnlineSessionSnapshot session;
    Ui::Ref<Ui::Node> owner;
    // Empty until ShowFriendOffer has built the sheet, and Owned refuses an offer whose sheet is
    // empty.
    Ui::Ref<Ui::Node> sheet;
    // True when the sheet answers an invitation; it decides which buttons exist and whether
    // InviteId is passed on.
    bool pending = false;
    // Set by the first accepted choice and not cleared again, so a second press cannot start
    // another match or send another reply.
    bool busy = false;
};

// The sheet still speaks for the screen, the modal slot and the session it was opened on.
bool Owned(CommunityController& community, const std::weak_ptr<bool>& life, const FriendOffer& offer) {
    // Checked before community is touched, because an expired token means the controller may be
    // gone.
    if (life.expired()) return false;
    IAreaContext& app = community.Context();
    Ui::Node* screen = app.Screens().Screen();
    Ui::Node* sheet = offer.sheet.Get();
    // The modal slot must hold this very sheet: a different sheet on the same screen makes the
    // offer stale.
    if (!screen || screen != offer.owner.Get() || !sheet || app.Screens().TransientModal() != sheet) return false;
    const std::optional<OnlineSessionSnapshot> current = app.CurrentOnlineSession();
    return Core::Online::CommunityProfileRevisionTracker::OwnsSession(&offer.session, current ? &*current : nullptr);
}

// Takes its arguments by value because the coroutine outlives the button press that started it.
Platform::Task<void> Decline(CommunityController* community, std::weak_ptr<bool> life,
                             std::shared_ptr<FriendOffer> offer) {
    IAreaContext& app = community->Context();
    auto sent = app.Online()->Community().Decline(offer->session.AccessToken, offer->player.InviteId);
    const auto reply = co_await sent;
    // The reply may arrive after the player moved on; closing without this check could shut a
    // modal opened since.
    if (!Owned(*community, life, *offer)) co_return;
    app.Screens().CloseTransientModal();
    // An invitation already withdrawn or answered needs no word.
    if (!reply.Success && reply.ErrorCode != "invite-closed")
        app.Screens().ShowMessage("尚未送出回覆", "請確認連線，再試一次。", nullptr);
}

} // namespace

void CommunityController::ShowFriendOffer(const PublicPlayerData& player) {
    ScreenModel& screens = context_.Screens();
    // Only one modal may be open, so a request made while another is showing is dropped without a
    // message.
    if (context_.TornDown() || !screens.Canvas() || context_.MatchStarts().LobbyMatchNavigationLocked() ||
        screens.TransientModal())
        return;
    if (player.Relationship != "Friend") return;
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    // A signed-in session is needed, and the player cannot be offered a match with themselves.
    if (!session || Platform::Text::IsBlank(session->AccessToken) || session->PlayerId == player.PlayerId) return;
    Ui::Node* screen = screens.Screen();
    if (!screen) return;

    auto offer = std::make_shared<FriendOffer>();
    offer->player = player;
    offer->session = *session;
    offer->owner = screen;
    offer->pending = FriendOfferSheet::Pending(player);
    const std::weak_ptr<bool> life = alive_;

    FriendOfferSheet::Actions actions;
    actions.choose = [this, life, offer](bool coop) {
        if (!Owned(*this, life, *offer) || offer->busy || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
        offer->busy = true;
        context_.MatchStarts().ClearDraftTrainingRequest();
        context_.Screens().CloseTransientModal();
        // With a pending invitation its id goes along, so the choice answers it; otherwise the id
        // is empty and the friend's PlayerId alone names the opponent.
        context_.MatchStarts().ConnectSelected(coop ? MatchMode::Coop : MatchMode::Versus, false, false,
                                               offer->player.PlayerId,
                                               offer->pending ? offer->player.InviteId : std::string());
    };
    if (offer->pending) {
        actions.decline = [this, life, offer] {
            if (!Owned(*this, life, *offer) || offer->busy) return;
            offer->busy = true;
            Decline(this, life, offer);
        };
        actions.later = [this, life, offer] {
            // Ignored while a reply is under way, since Decline closes the sheet itself.
            if (Owned(*this, life, *offer) && !offer->busy) context_.Screens().CloseTransientModal();
        };
    } else {
        actions.withdraw = [this, life, offer] {
            if (Owned(*this, life, *offer)) context_.Screens().CloseTransientModal();
        };
    }
    Ui::Node& sheet = FriendOfferSheet::Build(*screens.Canvas(), player, std::move(actions));
    screens.SetTransientModal(&sheet);
    // Completes the offer: from here on Owned can succeed and the buttons respond.
    offer->sheet = &sheet;
}

} // namespace Pelloran::Shell
