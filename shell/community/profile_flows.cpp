// Public profiles: one's own public data and appearance kept in step with the community server, the
// profile page of oneself or another player, its friend button, the appearance editors and the paid
// rename.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "core/profile/player_identity_service.h"
#include "core/profile/player_name_policy.h"
#include "core/profile/player_presentation_policy.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/device/system_clipboard.h"
#include "screens/meta_art/dialogue_view.h"
#include "screens/social/player_profile_screen_view.h"
#include "shell/community/community_controller.h"
#include "shell/context/online_stack.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityProfileRevisionTracker;
using Core::Online::CommunityReply;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PlayerProfileDetails;
using Core::Online::PublicPlayerData;
using Core::Online::RemoteCallResult;
using Core::Profile::PlayerNamePolicy;
using Core::Profile::PlayerPresentationPolicy;
using Screens::Social::ProfileEditDialog;

// One open profile page, shared by its callbacks and its replies.
struct ProfilePage {
    // The player whose page this is; replies about another id are refused.
    std::string target;
    // The list card that opened the page, if there was one. It supplies the name, wins and
    // relationship until the server's details arrive, and after a failed load.
    std::optional<PublicPlayerData> seed;
    // The device's player when the page opened. If the runtime later holds another player, loading
    // and drawing both stop.
    std::string localId;
    bool self = false;
    // Signed in with a game account: the page asks the community server.
    bool remote = false;
    // The session at opening time, compared with the current one after each wait so that a reply
    // for an earlier sign-in is not shown.
    std::optional<OnlineSessionSnapshot> session;
    // The screen node the page was built on; the page counts as shown only while this is still the
    // current screen.
    Ui::Ref<Ui::Node> owner;
    // The container RenderProfilePage empties and refills, while the header outside it stays.
    Ui::Ref<Ui::Node> body;
    // Another player's stand-in profile, from the list card that opened the page.
    Core::Profile::PlayerProfile visited;
};

namespace {

constexpr std::string_view ProfileTitle = "個人資訊";
constexpr std::string_view SignInStatus = "登入遊戲帳號後可同步個人資訊";
constexpr std::string_view OwnSyncedStatus = "個人資訊已同步";
constexpr std::string_view VisitedSyncedStatus = "等級、回合與收集數依帳號存檔顯示";
constexpr std::string_view LoadFailedStatus = "個人資訊讀取失敗，請重新整理。";
constexpr std::string_view FriendFailedStatus = "好友更新失敗，請稍後再試。";
constexpr std::string_view FriendUpdatedStatus = "好友狀態已更新";
constexpr std::string_view SaveFailed = "儲存失敗，內容已保留，請稍後重試。";
constexpr std::string_view RenameFailedTitle = "無法變更名字";
// Stands in for an empty avatar from the server, and may be chosen without being among the
// unlocked units.
constexpr std::string_view DefaultAvatar = PlayerPresentationPolicy::DefaultAvatar;

using Render = std::function<void(std::optional<PlayerProfileDetails> details, std::string status)>;

// Wraps the tracker's check for optional sessions; callers holding a plain snapshot pass it too,
// through the implicit conversion.
bool OwnsSession(const IAreaContext& app, const std::optional<OnlineSessionSnapshot>& session) {
    return CommunityProfileRevisionTracker::OwnsSession(session, app.CurrentOnlineSession());
}

// Throws when there is no online stack, so each caller here makes the call inside its try block
// and treats it like a failed request.
Core::Online::PlayerCommunityClient& CommunityClient(const IAreaContext& app) {
    OnlineStack* online = app.Online();
    if (!online) throw Platform::InvalidOperationError("The community server needs the online services.");
    return online->Community();
}

// The friend action a relationship offers, with its question and its button.
struct FriendOffer {
    // The three views point at string literals in OfferFor, so copies kept by callbacks stay
    // valid. Only action goes to the server; the other two are shown to the player.
    std::string_view action;
    std::string_view question;
    std::string_view label;
};

// Matches the relationship text exactly. Any other value, the empty string included, yields no
// offer and therefore no friend button.
std::optional<FriendOffer> OfferFor(std::string_view relationship) {
    if (relationship == "None") return FriendOffer{"request", "送出好友申請？", "加入好友"};
    if (relationship == "Received") return FriendOffer{"accept", "接受好友申請？", "接受好友申請"};
    if (relationship == "Friend") return FriendOffer{"remove", "移除此好友？", "移除好友"};
    return std::nullopt;
}

// Passing false leaves inactive nodes out of the search, which matters while a redraw has switched
// the old content off.
Ui::ScrollRect* FirstActiveScrollView(Ui::Node& root) {
    std::vector<Ui::ScrollRect*> views;
    root.GetComponentsInChildren(views, false);
    return views.empty() ? nullptr : views.front();
}

// Loads the details for a page that is already drawn and draws it again. It dereferences
// page->session, so it may be started only for a page marked remote. Parameters are held by value
// in the coroutine frame, which is what lets the lambda below capture them by reference across the
// wait.
Platform::Task<void> LoadProfilePage(CommunityController* community, std::weak_ptr<bool> life,
                                     std::shared_ptr<ProfilePage> page, Render render, std::function<void()> reopen) {
    IAreaContext& app = community->Context();
    // Tests life first, since app belongs to the controller. The rest asks whether the same
    // screen, session and local player are still there; if any has changed, the reply is dropped
    // silently.
    const auto current = [&] {
        return !life.expired() && page->owner && app.Screens().Screen() == page->owner.Get() &&
               OwnsSession(app, page->session) && app.Runtime() && app.Runtime()->playerService &&
               app.Runtime()->playerService->Profile().PlayerId == page->localId;
    };
    try {
        auto asked = CommunityClient(app).Profile(page->session->AccessToken, page->target);
        const RemoteCallResult<PlayerProfileDetails> reply = co_await asked;
        if (!current()) co_return;
        // An unsuccessful reply, one without a player or one about somebody else does not return
        // here: it falls out of the try block to the same failure path as an exception.
        if (reply.Success && reply.Value && reply.Value->Player && reply.Value->Player->PlayerId == page->target) {
            if (page->self) {
                // The local profile is updated before drawing, because one's own page is drawn
                // from that profile and not only from the details.
                community->ApplyCommunityProfile(&*reply.Value->Player, page->localId);
                community->ApplyProfileAppearance(&*reply.Value, page->localId);
            }
            render(*reply.Value, std::string(page->self ? OwnSyncedStatus : VisitedSyncedStatus));
            co_return;
        }
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("A public profile could not be loaded: ") + error.what());
    }
    // Asked again because an exception can arrive after the wait, when the page may already have
    // been left.
    if (!current()) co_return;
    // Drawing without details also locks editing on one's own page, since a remote page is
    // editable only once its details are there.
    render(std::nullopt, std::string(LoadFailedStatus));
    // Only one's own page asks whether to reload; another player's page just shows the failure
    // line.
    if (page->self)
        app.Screens().ShowConfirmation("個人資訊讀取失敗", "要重新載入個人資訊嗎？", std::move(reopen), nullptr);
}

// The friend button's action, then the page drawn again from the server's answer.
Platform::Task<void> UpdateProfileFriend(CommunityController* community, std::weak_ptr<bool> life, std::string target,
                                         std::string action, Ui::Ref<Ui::Node> owner,
                                         std::optional<OnlineSessionSnapshot> session, Render render) {
    IAreaContext& app = community->Context();
    // Two levels of check: shown() covers the controller and the screen, while current() also
    // wants the same session. Server data is used only under current(), whereas the failure line
    // after an exception needs no more than shown().
    const auto shown = [&] { return !life.expired() && owner && app.Screens().Screen() == owner.Get(); };
    const auto current = [&] { return shown() && OwnsSession(app, session); };
    // Copied up front and used for both requests; without a session it is empty.
    const std::string token = session ? session->AccessToken : std::string();
    bool failed = false;
    try {
        auto sent = CommunityClient(app).Friend(token, target, action);
        const RemoteCallResult<CommunityReply> reply = co_await sent;
        if (!current()) co_return;
        if (!reply.Success) {
            // Redraws with the details already on the page, so a refused action changes the status
            // line and not the content.
            render(community->VisibleProfileDetails(), std::string(FriendFailedStatus));
            co_return;
        }
        // Comes before the second request, so the lists are dropped even when fetching the profile
        // afterwards fails.
        community->ClearCommunityLists();
        auto fetched = CommunityClient(app).Profile(token, target);
        const RemoteCallResult<PlayerProfileDetails> details = co_await fetched;
        if (!current()) co_return;
        // The friend action has succeeded by now, so the status says updated either way; if the
        // new details did not come, the previous ones stay on the page.
        render(details.Success && details.Value ? details.Value : community->VisibleProfileDetails(),
               std::string(FriendUpdatedStatus));
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("A friend action failed: ") + error.what());
        failed = true;
    }
    if (failed && shown()) render(community->VisibleProfileDetails(), std::string(FriendFailedStatus));
}

} // namespace

// ---- One's own public data ----

Platform::Task<void> CommunityController::SyncProfileAfterSignIn(OnlineSessionSnapshot session,
                                                                 Platform::CancellationToken cancellation) {
    // Copied before the first wait: once the coroutine resumes, reading alive_ through a destroyed
    // controller would be invalid.
    std::weak_ptr<bool> life = alive_;
    std::optional<RemoteCallResult<CommunityReply>> reply;
    try {
        auto asked = CommunityClient(context_).Me(session.AccessToken, cancellation);
        // Stays empty if the request throws, which CompleteProfileSync takes as no answer at all.
        reply = co_await asked;
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The signed-in player's public data could not be read: ") + error.what());
    }
    // Has to precede the member call below, because nothing keeps the controller alive during the
    // wait.
    if (life.expired()) co_return;
    try {
        CompleteProfileSync(std::move(session), std::move(reply), cancellation);
    } catch (const Platform::OperationCancelledError&) {
        // A newer sign-in took over; it syncs for itself.
    }
}

void CommunityController::CompleteProfileSync(OnlineSessionSnapshot session,
                                              std::optional<RemoteCallResult<CommunityReply>> result,
                                              Platform::CancellationToken cancellation) {
    // Throws if the sign-in was cancelled, before anything is written; SyncProfileAfterSignIn
    // swallows that exception.
    cancellation.ThrowIfCancellationRequested();
    // No answer, or a session that is no longer current, ends the sync without touching the
    // profile or flushing results.
    if (!result || !OwnsSession(context_, session)) return;
    if (result->Success && result->Value) {
        const std::optional<PublicPlayerData>& player = result->Value->Player;
        // A successful reply may carry no player; ApplyCommunityProfile is then handed null.
        ApplyCommunityProfile(player ? &*player : nullptr, session.PlayerId);
        // Started but not awaited, so the flush below does not wait for the appearance to arrive.
        RefreshProfileAppearance(session);
    }
    // Also reached when the server answered with a failure: only a missing answer or a changed
    // session holds the results back.
    FlushCommunityResults(session);
}

// Runs on its own after the sync, so it keeps its own life token and catches its own exceptions;
// no caller awaits it to receive them.
Platform::Task<void> CommunityController::RefreshProfileAppearance(OnlineSessionSnapshot session) {
    std::weak_ptr<bool> life = alive_;
    try {
        auto asked = CommunityClient(context_).Profile(session.AccessToken, session.PlayerId);
        const RemoteCallResult<PlayerProfileDetails> reply = co_await asked;
        // life.expired() stands first so that context_ is not read through a controller that has
        // gone.
        if (life.expired() || !OwnsSession(context_, session) || !reply.Success || !reply.Value) co_return;
        ApplyProfileAppearance(&*reply.Value, session.PlayerId);
        // The appearance is already stored at this point; only a lobby that is on screen needs
        // refreshing.
        if (context_.Screens().CurrentScreenName() == "LobbyScreen") context_.RefreshPersistentCurrency();
    } catch (const std::exception& error) {
        // The lobby keeps the appearance it has; the next sign-in asks again.
        Platform::Log::Warning(std::string("The profile appearance could not be refreshed: ") + error.what());
    }
}

// The one place where a server's appearance is written to the local profile. It does nothing on
// null details, so callers may pass a reply on without checking its player.
void CommunityController::ApplyProfileAppearance(const PlayerProfileDetails* details, std::string_view owner) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !details || !details->Player) return;
    Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // Both the local profile and the reply must belong to owner, and the reply must not be older
    // than what is stored. With revision 7 stored, a late reply at 6 is dropped, while 7 or 8 is
    // applied.
    if (profile.PlayerId != owner || details->Player->PlayerId != owner ||
        details->AppearanceRevision < profile.ProfileAppearanceRevision)
        return;
    profile.AvatarUnitId = details->AvatarUnitId.empty() ? std::string(DefaultAvatar) : details->AvatarUnitId;
    profile.Biography = details->Biography;
    profile.Region = details->Region;
    // Stored together with the fields it describes; the editors hand it back as the expected
    // revision of the next save.
    profile.ProfileAppearanceRevision = details->AppearanceRevision;
    runtime->playerService->Save();
}

// ---- The profile page ----

void CommunityController::ShowPlayerProfile() {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService) return;
    OpenPlayerProfile(runtime->playerService->Profile().PlayerId, std::nullopt);
}

// Draws the page at once from what is known locally, then starts the server request if there is an
// account to ask with. A retry comes through here again and gets a new ProfilePage, which leaves
// replies to the old one without a current screen.
void CommunityController::OpenPlayerProfile(std::string target, std::optional<PublicPlayerData> seed) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService) return;
    auto page = std::make_shared<ProfilePage>();
    page->target = std::move(target);
    page->seed = std::move(seed);
    page->localId = runtime->playerService->Profile().PlayerId;
    // Decided by id alone, so opening one's own card from a list shows the editable page too.
    page->self = page->target == page->localId;
    page->session = context_.CurrentOnlineSession();
    // Decides whether a request is sent, which first status is shown and whether editing must wait
    // for the details.
    page->remote = CanLoadFriends(page->session);

    Ui::Node& screen = context_.BeginScreen(PlayerProfileScreenName);
    screen.AddComponent<UI::SafeAreaFitter>();
    const bool self = page->self;
    // The way back differs: one's own page returns to the lobby, another player's to the community
    // page.
    context_.Screens().AddHeader(
        ProfileTitle, true,
        [this, self] {
            if (self)
                context_.ShowLobby();
            else
                LoadCommunityPage();
        },
        "Back", "‹");
    // Must be set before the first draw, since RenderProfilePage returns without drawing when
    // owner or body is empty.
    page->owner = &screen;
    page->body = &context_.Screens().ScreenContent("ProfileContent");
    // Clears the previous page's details, so a failed action on this page cannot fall back to
    // another player's data.
    visibleProfileDetails_.reset();
    if (!page->self) {
        // Without a card the name stays empty and the wins 0 until details arrive; the id is known
        // in either case.
        page->visited.PlayerId = page->target;
        page->visited.DisplayName = page->seed ? page->seed->DisplayName : std::string();
        page->visited.VersusWins = page->seed ? page->seed->VersusWins : 0;
    }

    // Shares ownership of the page, so its state lasts as long as a pending reply may still draw
    // it.
    Render render = [this, page](std::optional<PlayerProfileDetails> details, std::string status) {
        RenderProfilePage(page, std::move(details), std::move(status));
    };
    // The first draw does not wait for the network. A remote page starts with an empty status
    // line, a local one with the hint to sign in.
    render(std::nullopt, page->remote ? std::string() : std::string(SignInStatus));
    if (!page->remote) return;
    // The reload callback copies target and seed instead of the page, because OpenPlayerProfile
    // makes a new page from them.
    LoadProfilePage(this, alive_, page, render,
                    [this, target = page->target, seed = page->seed] { OpenPlayerProfile(target, seed); });
}

// Replaces the whole body on each call and puts the scroll position back. The first draw, the
// server's reply and the friend action all come through here, so the checks below protect each of
// them from drawing on a screen that was left.
void CommunityController::RenderProfilePage(const std::shared_ptr<ProfilePage>& page,
                                            std::optional<PlayerProfileDetails> details, std::string status) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !page->owner || context_.Screens().Screen() != page->owner.Get() ||
        runtime->playerService->Profile().PlayerId != page->localId)
        return;
    Ui::Node* body = page->body.Get();
    if (!body) return;
    // Read before the old content goes. On the first draw there is no scroll view yet and the
    // value stays 1.
    float position = 1;
    if (Ui::ScrollRect* view = FirstActiveScrollView(*body)) position = view->VerticalNormalizedPosition();
    // Collected first, so that destroying children cannot disturb the loop that walks them by
    // index.
    std::vector<Ui::Node*> children;
    for (size_t i = 0; i < body->ChildCount(); ++i) children.push_back(&body->Child(i));
    for (Ui::Node* child : children) {
        // Switched off as well as destroyed, so the search for an active scroll view below finds
        // the new one even if the old nodes are still attached.
        child->SetActive(false);
        child->Destroy();
    }
    // Remembered for the friend action, which redraws with these details when its own request
    // brings none.
    visibleProfileDetails_ = details;

    // The server's word comes before the list card's. If the card says "None" and the details say
    // "Friend", the button offers removal; with neither there is no button.
    const std::string relationship = details && details->Player ? details->Player->Relationship
                                     : page->seed               ? page->seed->Relationship
                                                                : std::string();
    const std::optional<FriendOffer> offer = page->self ? std::nullopt : OfferFor(relationship);
    const Ui::Ref<Ui::Node> owner = page->owner;
    const std::string target = page->target;

    Screens::Social::PlayerProfileScreenContext context;
    context.Profile = page->self ? runtime->playerService->Profile() : page->visited;
    context.Details = details;
    context.Units = context_.Definitions().allUnits;
    context.ResolveVisual = [this](const Core::Units::UnitDefinition& hero) { return context_.ResolveUnitLook(hero); };
    context.IsSelf = page->self;
    // Without an account one's own page is editable at once. With one it waits for the details:
    // remote and no details gives false, so an edit does not start from a revision that has not
    // been compared with the server's.
    context.CanEdit = page->self && (!page->remote || details.has_value());
    context.Status = std::move(status);
    context.OpenRename = [this] { ShowRenamePlayerModal(); };
    context.OpenMatchHistory = [this] { context_.Areas().Guild().ShowMatchHistory(); };
    if (page->self)
        context.OpenCabinet = [this] {
            context_.Areas().Guild().OpenFleet(Screens::Fleet::CloudFleetView::Tab::Display);
        };
    // Gifts are offered to friends only. The card handed to the mail tab follows the same
    // preference as the relationship: the details, then the list card.
    if (!page->self && relationship == "Friend") {
        PublicPlayerData friendCard;
        if (details && details->Player)
            friendCard = *details->Player;
        else if (page->seed)
            friendCard = *page->seed;
        else
            friendCard.PlayerId = target;
        context.OpenGift = [this, target, friendCard] {
            context_.Areas().Guild().OpenFleet(Screens::Fleet::CloudFleetView::Tab::Mail, target, friendCard);
        };
    }
    context.OpenWardrobe = [this] { context_.Areas().Wardrobe().ShowWardrobe(false, false); };
    // The equipped style belongs to the local player, so another player's page gets 0.
    context.StyleCode = page->self ? context_.Areas().Wardrobe().CurrentStyle() : 0;
    context.OpenAvatar = [this] { ShowProfileAvatarEditor(); };
    context.OpenBiography = [this] { ShowProfileBiographyEditor(); };
    // Opens a dialog showing the id; the clipboard is written only when the player presses its
    // copy button.
    context.CopyId = [this, target] {
        // Frees the modal slot before the new dialog is put into it below.
        context_.Screens().CloseTransientModal();
        Ui::Node* canvas = context_.Screens().Canvas();
        if (!canvas) return;
        Ui::Node& dialog = Screens::MetaArt::DialogueView::Build(
            *canvas, "PlayerIdDialog", "玩家 ID", target, false,
            [this, target] {
                Platform::Device::SystemClipboard::SetText(target);
                context_.Screens().ShowMessage("已複製", "玩家 ID 已複製。", nullptr);
            },
            nullptr, [this](Ui::Node* overlay) { context_.Screens().DismissTransientModal(overlay); }, true, "複製");
        context_.Screens().SetTransientModal(&dialog);
    };
    context.Retry = [this, target, seed = page->seed] { OpenPlayerProfile(target, seed); };
    if (offer) {
        // Made anew for each draw, yet it refers to the same page, so the friend action's result
        // lands in this body.
        Render render = [this, page](std::optional<PlayerProfileDetails> shown, std::string line) {
            RenderProfilePage(page, std::move(shown), std::move(line));
        };
        // The offer is captured by value, so the question asked and the action sent always match
        // the button that was pressed, even if the page is redrawn in between.
        context.FriendAction = [this, page, offer, render] {
            context_.Screens().ShowConfirmation(
                "好友", offer->question,
                [this, page, offer, render] {
                    // Runs only after the player confirms; declining the question sends nothing.
                    // The page's original session is passed, not the one current at confirmation.
                    UpdateProfileFriend(this, alive_, page->target, std::string(offer->action), page->owner,
                                        page->session, render);
                },
                nullptr);
        };
        context.FriendActionLabel = std::string(offer->label);
    }
    Screens::Social::PlayerProfileScreenView::Build(*body, context);
    // The whole canvas pass, so that the new page's size fitters settle before the scroll goes back.
    if (Ui::Node* canvas = context_.Screens().Canvas()) canvas->GetScene().UpdateCanvas();
    // Comes after the canvas pass, as a position set before the content has its final size could
    // end up somewhere else.
    if (Ui::ScrollRect* view = FirstActiveScrollView(*body)) view->SetVerticalNormalizedPosition(position);
}

// ---- The appearance editors ----

void CommunityController::ShowProfileAvatarEditor() {
    Ui::Node* screen = context_.Screens().Screen();
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !screen) return;
    const Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // Biography, region and revision are taken when the editor opens and sent back unchanged with
    // the new avatar, since the request carries all three fields. Reading them at save time could
    // pair newer text with a choice made before it.
    const std::string biography = profile.Biography;
    const std::string region = profile.Region;
    const int64_t revision = profile.ProfileAppearanceRevision;
    // The callbacks are needed to create the dialog they refer to, so they share this box, which
    // is filled afterwards. It holds a weak pointer because a strong one would let the dialog keep
    // itself alive through its own callbacks.
    auto dialog = std::make_shared<std::weak_ptr<ProfileEditDialog>>();
    std::shared_ptr<ProfileEditDialog> made = ProfileEditDialog::Avatar(
        *screen, profile, context_.Definitions().allUnits,
        [this](const Core::Units::UnitDefinition& hero) { return context_.ResolveUnitLook(hero); },
        [dialog] {
            // If the dialog has already gone, lock() gives null and cancelling does nothing.
            if (const auto open = dialog->lock())
                if (Ui::Node* root = open->Root.Get()) root->Destroy();
        },
        [this, dialog, biography, region, revision](const std::string& avatar) {
            // A dialog that no longer exists arrives as null, and SaveProfileAppearance returns at
            // once.
            SaveProfileAppearance(dialog->lock(), avatar, biography, region, revision);
        });
    *dialog = made;
    // Keeps the dialog alive after this method returns; without it the weak pointer in the box
    // could expire and both buttons would stop working.
    profileEditor_ = std::move(made);
}

void CommunityController::ShowProfileBiographyEditor() {
    Ui::Node* screen = context_.Screens().Screen();
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !screen) return;
    const Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // The counterpart of the avatar editor: here the avatar is the field carried along unchanged,
    // while biography and region come from the dialog.
    const std::string avatar = profile.AvatarUnitId;
    const int64_t revision = profile.ProfileAppearanceRevision;
    // Weak for the same reason as in the avatar editor, and filled once the dialog exists.
    auto dialog = std::make_shared<std::weak_ptr<ProfileEditDialog>>();
    std::shared_ptr<ProfileEditDialog> made = ProfileEditDialog::Biography(
        *screen, profile,
        [dialog] {
            if (const auto open = dialog->lock())
                if (Ui::Node* root = open->Root.Get()) root->Destroy();
        },
        [this, dialog, avatar, revision](const std::string& biography, const std::string& region) {
            SaveProfileAppearance(dialog->lock(), avatar, biography, region, revision);
        });
    *dialog = made;
    profileEditor_ = std::move(made);
}

namespace {

// Sends an appearance that SaveProfileAppearance has already validated, with the dialog marked
// busy. The shared pointer keeps the dialog alive during the request even if profileEditor_ is
// replaced meanwhile.
Platform::Task<void> SaveAppearanceOnServer(CommunityController* community, std::weak_ptr<bool> life,
                                            std::shared_ptr<ProfileEditDialog> dialog, Ui::Ref<Ui::Node> screen,
                                            OnlineSessionSnapshot session,
                                            Core::Online::ProfileAppearanceRequest request) {
    IAreaContext& app = community->Context();
    const auto shown = [&] { return !life.expired() && screen && app.Screens().Screen() == screen.Get(); };
    bool failed = false;
    try {
        auto sent = CommunityClient(app).SaveAppearance(session.AccessToken, std::move(request));
        const RemoteCallResult<PlayerProfileDetails> reply = co_await sent;
        // shown() is asked first because it tests life; only then may app be read. A reply for a
        // changed session or player is dropped without a message.
        if (!shown() || !OwnsSession(app, session) || !app.Runtime() || !app.Runtime()->playerService ||
            app.Runtime()->playerService->Profile().PlayerId != session.PlayerId)
            co_return;
        if (reply.Success && reply.Value && reply.Value->Player && reply.Value->Player->PlayerId == session.PlayerId) {
            // Stores the server's version, including its new revision, before the page is rebuilt
            // from the local profile.
            community->ApplyProfileAppearance(&*reply.Value, session.PlayerId);
            community->ShowPlayerProfile();
            co_return;
        }
        // Each refusal unlocks the dialog and leaves the input in place. A 409 answers an outdated
        // ExpectedRevision: with the editor opened at revision 4 and the server at 5, pressing
        // save again would send 4 again, so the player is told to reopen the page.
        if (reply.StatusCode == 409)
            dialog->SetBusy(false, "資料已在其他裝置更新，請取消並重新開啟個人資訊。");
        else if (reply.ErrorCode == "avatar-not-owned")
            dialog->SetBusy(false, "此英雄尚未同步到帳號，請先選擇其他頭像。");
        else
            dialog->SetBusy(false, SaveFailed);
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The profile appearance could not be saved: ") + error.what());
        failed = true;
    }
    // Does not ask for the session, so a dialog still on screen is unlocked after an exception
    // even if the sign-in has changed.
    if (failed && shown()) dialog->SetBusy(false, SaveFailed);
}

} // namespace

// Both editors end here, each supplying the fields it did not edit from the moment it opened. The
// input is validated, then stored on the device or sent to the server, depending on the session.
void CommunityController::SaveProfileAppearance(std::shared_ptr<ProfileEditDialog> dialog, std::string avatar,
                                                std::string biography, std::string region, int64_t revision) {
    PlayerRuntime* runtime = context_.Runtime();
    // The busy test turns a second press into nothing while the first save is still running.
    if (!dialog || dialog->Busy() || !runtime || !runtime->playerService) return;
    Ui::Node* screen = context_.Screens().Screen();
    Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    const std::vector<std::string>& unlocked = profile.UnlockedUnits;
    std::string bio, place;
    // The avatar must be a valid key and either the default or an unlocked unit. TryNormalize runs
    // last and fills bio and place; from here on those are used, not the raw text.
    const bool valid =
        PlayerPresentationPolicy::IsAvatarKey(avatar) &&
        (avatar == DefaultAvatar || std::find(unlocked.begin(), unlocked.end(), avatar) != unlocked.end()) &&
        PlayerPresentationPolicy::TryNormalize(biography, region, bio, place);
    if (!valid) {
        // Passing false leaves the dialog open for correction; nothing has been stored or sent
        // yet.
        dialog->SetBusy(false, "請選擇已解鎖頭像，並確認自介與地區字數。");
        return;
    }
    dialog->SetBusy(true, "正在儲存…");
    // Without an account the device's profile is the only copy, so it is saved directly.
    // ProfileAppearanceRevision is not raised here, as it counts the server's versions.
    if (!CanLoadFriends(session)) {
        profile.AvatarUnitId = avatar;
        profile.Biography = bio;
        profile.Region = place;
        runtime->playerService->Save();
        ShowPlayerProfile();
        return;
    }
    Core::Online::ProfileAppearanceRequest request;
    request.AvatarUnitId = std::move(avatar);
    request.Biography = std::move(bio);
    request.Region = std::move(place);
    // The revision from the opening of the editor, not the current one, so that a change made in
    // between is noticed by the server.
    request.ExpectedRevision = revision;
    // The page is not shown again here; the coroutine does that once the server has accepted the
    // change.
    SaveAppearanceOnServer(this, alive_, std::move(dialog), screen, *session, std::move(request));
}

// ---- The paid rename ----

void CommunityController::ShowRenamePlayerModal() {
    Ui::Node* screen = context_.Screens().Screen();
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !screen) return;
    Core::Profile::PlayerService& players = *runtime->playerService;
    // One id for the life of the modal: a repeated confirmation replays the same paid change.
    const std::string requestId = Core::Profile::TransactionService::NewId("profile-rename");
    Screens::Social::PlayerNameModalContext context;
    // Name and balance are read once for display. RenamePlayer checks the balance again before it
    // asks the server.
    context.CurrentName = players.Profile().DisplayName;
    context.CurrentDiamonds = players.Wallet().Balance(Core::Economy::CurrencyKind::Diamond);
    context.Cancel = [this] { ShowPlayerProfile(); };
    context.Confirm = [this, requestId](const std::string& name) { RenamePlayer(name, requestId); };
    Screens::Social::PlayerNameModalView::Build(*screen, std::move(context));
}

// With an account the server renames first and the device follows; without one the device's
// identity service does it alone. The same requestId goes to both, and each message leads back to
// the profile page.
Platform::Task<void> CommunityController::RenamePlayer(std::string requestedName, std::string requestId) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || !runtime->playerIdentity) co_return;
    std::weak_ptr<bool> life = alive_;
    const auto back = [this] { ShowPlayerProfile(); };
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    // The server's own record of the rename: once it exists the new name stands, whatever the device says.
    std::optional<PublicPlayerData> renamed;
    // The name and balance checks in this branch spare a request that would be refused. The
    // device-only path skips them and relies on the result of its own Rename.
    if (CanLoadFriends(session)) {
        std::string name, code, message;
        // The normalized name is what the server receives; on failure, message holds the reason
        // shown to the player.
        if (!PlayerNamePolicy::TryNormalize(requestedName, name, code, message)) {
            context_.Screens().ShowMessage(RenameFailedTitle, message, back);
            co_return;
        }
        if (runtime->playerService->Wallet().Balance(Core::Economy::CurrencyKind::Diamond) <
            PlayerNamePolicy::RenameDiamondCost) {
            context_.Screens().ShowMessage(RenameFailedTitle, "鑽石不足。", back);
            co_return;
        }
        // Remains empty when the request throws, and is then handled together with the refused
        // replies below.
        std::optional<RemoteCallResult<CommunityReply>> reply;
        try {
            auto sent = CommunityClient(context_).Rename(session->AccessToken, name, std::string(), requestId);
            reply = co_await sent;
        } catch (const std::exception& error) {
            Platform::Log::Warning(std::string("The rename did not reach the server: ") + error.what());
        }
        // Must come before any use of context_, as the controller may have been destroyed during
        // the wait.
        if (life.expired()) co_return;
        // The runtime may have been replaced while the request ran.
        runtime = context_.Runtime();
        // The reply concerns the account that asked. If the player or session has changed since,
        // nothing is written and no message appears.
        if (!runtime || !runtime->playerService || !runtime->playerIdentity ||
            runtime->playerService->Profile().PlayerId != session->PlayerId || !OwnsSession(context_, session))
            co_return;
        // The reply must name the same player; otherwise the device's rename is not run, so no
        // diamonds are taken locally.
        if (!reply || !reply->Success || !reply->Value || !reply->Value->Player ||
            reply->Value->Player->PlayerId != session->PlayerId) {
            context_.Screens().ShowMessage(RenameFailedTitle, "未能連到伺服器，尚未扣除鑽石。", back);
            co_return;
        }
        // Copied out because reply ends with this block, while the result is needed after the
        // device's own rename.
        renamed = *reply->Value->Player;
    }
    Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // Given the name as typed, not the normalized one, because this path is shared with players
    // who have no account.
    const Core::Profile::TransactionResult result = runtime->playerIdentity->Rename(requestedName, requestId);
    // Applied after the device's rename, so the server's data is the last to be written.
    if (renamed) ApplyCommunityProfile(&*renamed, profile.PlayerId);
    // Only a failure with no server record is reported as one. If the server renamed the player
    // and the device refused, the player still sees success and the device's error goes to the
    // log.
    if (!result.Success && !renamed) {
        context_.Screens().ShowMessage(RenameFailedTitle, result.Message, back);
        co_return;
    }
    if (!result.Success)
        Platform::Log::Warning("The server renamed the player but the device's own rename failed: " + result.ErrorCode);
    // profile is a reference, so DisplayName is read here as it stands after both updates, not as
    // the player typed it.
    context_.Screens().ShowMessage("名字已更新",
                                   UI::GameLanguage::Format("你的新名字是「{0}」。\n已扣除 {1} 鑽石。",
                                                            profile.DisplayName, PlayerNamePolicy::RenameDiamondCost),
                                   back);
}

} // namespace Pelloran::Shell
