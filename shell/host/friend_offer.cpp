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
#include "shell/context/online_stack.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Core::Match::MatchMode;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PublicPlayerData;
using Screens::Social::FriendOfferSheet;

namespace {

// One open sheet: what it was opened for, and whether a choice was made.
struct FriendOffer {
    PublicPlayerData player;
    OnlineSessionSnapshot session;
    Ui::Ref<Ui::Node> owner;
    Ui::Ref<Ui::Node> sheet;
    bool pending = false;
    // Set once the player accepts or declines, so a second tap cannot send another answer.
    bool busy = false;
};

// The sheet still speaks for the screen, the modal slot and the session it was opened on.
bool Owned(PelloranApp& app, const std::weak_ptr<bool>& life, const FriendOffer& offer) {
    // Must come first: once the life token has expired, app may no longer exist and must not be
    // touched.
    if (life.expired()) return false;
    Ui::Node* screen = app.Screens().Screen();
    Ui::Node* sheet = offer.sheet.Get();
    if (!screen || screen != offer.owner.Get() || !sheet || app.Screens().TransientModal() != sheet) return false;
    // A sign-out leaves no current session, which is passed on as null.
    const std::optional<OnlineSessionSnapshot> current = app.CurrentOnlineSession();
    return Core::Online::CommunityProfileRevisionTracker::OwnsSession(&offer.session, current ? &*current : nullptr);
}

// The offer and the life token are taken by value, because the coroutine goes on after the
// button's callback has returned.
Platform::Task<void> Decline(PelloranApp* app, std::weak_ptr<bool> life, std::shared_ptr<FriendOffer> offer) {
    auto sent = app->Online()->Community().Decline(offer->session.AccessToken, offer->player.InviteId);
    const auto reply = co_await sent;
    // During the wait the player may have closed the sheet, left the screen or changed session. In
    // that case the reply is dropped without a word.
    if (!Owned(*app, life, *offer)) co_return;
    app->CloseTransientModal();
    // An invitation already withdrawn or answered needs no word.
    if (!reply.Success && reply.ErrorCode != "invite-closed")
        app->ShowMessage("尚未送出回覆", "請確認連線，再試一次。", nullptr);
}

} // namespace

void PelloranApp::ShowFriendOffer(const PublicPlayerData& player) {
    if (tornDown_ || !canvas_ || entry_->LobbyMatchNavigationLocked() || screens_.TransientModal()) return;
    if (player.Relationship != "Friend") return;
    const std::optional<OnlineSessionSnapshot> session = CurrentOnlineSession();
    // Without a usable token no invitation could be sent, and players cannot invite themselves.
    if (!session || Platform::Text::IsBlank(session->AccessToken) || session->PlayerId == player.PlayerId) return;
    Ui::Node* screen = screens_.Screen();
    if (!screen) return;

    // Shared by all the sheet's actions, so they see the same busy flag and session.
    auto offer = std::make_shared<FriendOffer>();
    offer->player = player;
    offer->session = *session;
    offer->owner = screen;
    // Decides the set of buttons: a waiting invitation gets decline and later, a new offer gets
    // withdraw.
    offer->pending = FriendOfferSheet::Pending(player);
    const std::weak_ptr<bool> life = lobbyLife_;

    FriendOfferSheet::Actions actions;
    actions.choose = [this, life, offer](bool coop) {
        if (!Owned(*this, life, *offer) || offer->busy || entry_->LobbyMatchNavigationLocked()) return;
        offer->busy = true;
        entry_->ClearDraftTrainingRequest();
        CloseTransientModal();
        // The invite id goes along only when answering an invitation; a new offer passes an empty
        // one.
        entry_->ConnectSelected(coop ? MatchMode::Coop : MatchMode::Versus, false, false, offer->player.PlayerId,
                                offer->pending ? offer->player.InviteId : std::string());
    };
    if (offer->pending) {
        actions.decline = [this, life, offer] {
            if (!Owned(*this, life, *offer) || offer->busy) return;
            offer->busy = true;
            Decline(this, life, offer);
        };
        actions.later = [this, life, offer] {
            if (Owned(*this, life, *offer) && !offer->busy) CloseTransientModal();
        };
    } else {
        actions.withdraw = [this, life, offer] {
            if (Owned(*this, life, *offer)) CloseTransientModal();
        };
    }
    Ui::Node& sheet = FriendOfferSheet::Build(*canvas_, player, std::move(actions));
    // Owned needs both the modal slot and offer->sheet, so the actions do nothing until these two
    // lines have run.
    screens_.SetTransientModal(&sheet);
    offer->sheet = &sheet;
}

} // namespace Pelloran::Shell
