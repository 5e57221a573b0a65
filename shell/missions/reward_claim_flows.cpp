// The server-backed claims: the cumulative top-up rewards and the ancient chests. Every wait checks
// afterwards that the session is still the signed-in player's (and, for the page, that it is still
// shown) and ends silently otherwise.
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/liveops/live_ops_reward_service.h"
#include "core/online/live_ops_service.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "core/profile/player_profile.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/log.h"
#include "platform/canvas/node.h"
#include "screens/commerce/ancient_chest_dialogue.h"
#include "screens/commerce/season_treasury.h"
#include "screens/lobby/lobby_page.h"
#include "screens/meta_art/dialogue_view.h"
#include "shell/missions/missions_controller.h"
#include "shell/missions/reward_claims.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/language/game_language.h"
#include "ui/language/lobby_text_style.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::RemoteBackendGateway;
using Core::Online::RemoteHttpMethod;
using Core::Profile::PlayerProfile;
using Screens::Commerce::SeasonTreasury;
using ModuleSession = IModuleArea::ModuleSession;

namespace {

constexpr std::string_view ClaimNoticeTitle = "領取提示";

// Turns the server's list into the set the page looks keys up in; a key listed twice counts once.
// The transparent comparison allows lookups by string_view without building a string.
std::set<std::string, std::less<>> ClaimedKeys(const std::vector<std::string>& keys) {
    return {keys.begin(), keys.end()};
}

} // namespace

// ---- The top-up page ----

namespace {

// Reads the player's top-up progress and fills the page with it. Node references, session and the
// life token are held by value because the coroutine outlives the call that started it. The raw
// pointers to controller and host may be used after the wait only once life has been checked.
Platform::Task<void> LoadRecharge(MissionController* missions, IAreaContext* host, std::weak_ptr<bool> life,
                                  Ui::Ref<Ui::Node> page, Ui::Ref<Ui::Node> content, ModuleSession session,
                                  bool missionsOnly) {
    Ui::Ref<Ui::Node> dots = &UI::CommunityLoadingDots::Show(*content.Get());
    // True while the page still exists and is the current screen; both matter, as a page may live
    // on for a moment after another has taken its place.
    const auto current = [host, page] { return page.Get() && host->Screens().Screen() == page.Get(); };
    // Draws the tiers in one of two states: with total, claimed keys and claim buttons after a
    // good reply, or with no total and a retry after a failure. Retrying opens the whole page anew
    // through ShowRecharge.
    const auto show = [missions, content, missionsOnly](std::optional<int64_t> total,
                                                        const std::set<std::string, std::less<>>* claimed, bool claims,
                                                        bool retry) {
        Ui::Node* root = content.Get();
        if (!root) return;
        std::function<void(const std::string&)> claim;
        if (claims)
            claim = [missions, missionsOnly](const std::string& key) {
                missions->ClaimRechargeTier(key, missionsOnly);
            };
        std::function<void()> again;
        if (retry) again = [missions, missionsOnly] { missions->ShowRecharge(missionsOnly); };
        SeasonTreasury::Show(*root, SeasonTreasury::RechargeTiers, total, claimed, std::move(claim), std::move(again),
                             missions->RewardClock());
    };
    // Starts as true so that a refused reply, an incomplete one and an exception all end in the
    // retry page below; just the complete reply clears it.
    bool failed = true;
    try {
        const std::shared_ptr<RemoteBackendGateway> gateway = host->RewardGateway();
        auto call = gateway->SendAsync<RechargeProgress>(
            RemoteHttpMethod::Get, RewardClaims::ProgressRoute(session.PlayerId), {}, session.AccessToken);
        const auto reply = co_await call;
        // Has to be the first test after the wait: the next line already uses the host, which may
        // be gone once the token has expired.
        if (life.expired()) co_return;
        // The reply belongs to the player who asked. If the page was left or another session has
        // taken over, the dots go and the result is dropped without a message.
        if (!current() || !host->Areas().Modules().OwnsModuleSession(session)) {
            if (Ui::Node* node = dots.Get()) node->Destroy();
            co_return;
        }
        // A successful reply without the claimed list is treated as a failure, since the tiers
        // could otherwise offer rewards that were already taken.
        if (reply.Success && reply.Value && reply.Value->Claimed) {
            const auto claimed = ClaimedKeys(*reply.Value->Claimed);
            show(reply.Value->Total, &claimed, true, false);
            failed = false;
        } else {
            Platform::Log::Warning("The top-up progress could not be read: " + reply.ErrorCode + " " + reply.Message);
        }
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The top-up progress could not be read: ") + error.what());
    }
    // Repeated here because an exception out of the wait skips the check inside the try block.
    if (life.expired()) co_return;
    if (failed && current()) show(std::nullopt, nullptr, false, true);
    if (Ui::Node* node = dots.Get()) node->Destroy();
}

} // namespace

// Opens the page and, for a session that is still owned, starts loading its progress. Going back
// leads to the event screen with the same missionsOnly filter.
void MissionController::ShowRecharge(bool missionsOnly) {
    Ui::Node& page = context_.BeginScreen(RechargeScreenName);
    Ui::Node& content =
        context_.Areas().Store().CommercePageContent("RechargeContent", "累計儲值", [this, missionsOnly] {
            context_.Areas().Events().BuildEventScreen(missionsOnly);
        });
    // Added just when it is missing, so the content does not end up with two style components.
    if (!UI::LobbyTextStyle::For(content)) content.AddComponent<UI::LobbyTextStyle>();
    const std::optional<ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    // Without an owned session the tiers are still listed, but with no total, no claim and no
    // retry, because there is no account to ask about.
    if (!session || !context_.Areas().Modules().OwnsModuleSession(session)) {
        SeasonTreasury::Show(content, SeasonTreasury::RechargeTiers, std::nullopt, nullptr, nullptr, nullptr,
                             RewardClock());
        return;
    }
    // The coroutine takes alive_ as a weak pointer, so a load under way does not hold the token
    // and Stop() can end it.
    LoadRecharge(this, &context_, alive_, &page, &content, *session, missionsOnly);
}

// Remembers page and session at the tap, then claims. When the result is closed the page is
// reloaded only if both still hold; a player who has moved on to another screen is not pulled
// back.
void MissionController::ClaimRechargeTier(const std::string& key, bool missionsOnly) {
    Ui::Ref<Ui::Node> page = context_.Screens().Screen();
    const std::optional<ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    ClaimProgressReward(key, [this, page, session, missionsOnly] {
        if (page.Get() && context_.Screens().Screen() == page.Get() &&
            context_.Areas().Modules().OwnsModuleSession(session))
            ShowRecharge(missionsOnly);
    });
}

// ---- A progress claim ----

namespace {

// Sends one claim to the server and takes over the granted profile. It runs under a blocker and
// the pending flag, both of which are released at the end on every path where the controller still
// stands.
Platform::Task<void> RunProgressClaim(MissionController* missions, IAreaContext* host, std::weak_ptr<bool> life,
                                      ModuleSession session, std::string key, std::function<void()> returnTo) {
    Ui::Ref<Ui::Node> blocker = host->Screens().OperationBlocker("ProgressRewardPending", "正在確認獎勵…");
    // Stays empty for a success and for a changed session; just a text in it leads to a message at
    // the end.
    std::string failure;
    try {
        Core::Profile::PlayerService& players = *host->Runtime()->playerService;
        const PlayerProfile local = players.Profile();
        // Taken before the request so that the heroes unlocked by the grant can be told from those
        // already owned.
        const auto owned = host->Areas().Store().SnapshotUnlockedUnits();
        // The revision the claim is based on. At revision 41 the request expects 41, and the reply
        // is applied only if the local profile is still at 41 and the reply carries 42.
        const int64_t revision = local.AppliedServerProfileRevision;
        ChestRequest request;
        // Built from the key and the revision, so a retry at an unchanged revision makes its id
        // from the same inputs as the first attempt.
        request.RequestId = RewardClaims::ProgressRequestId(key, revision);
        request.ExpectedRevision = revision;
        request.Profile = local;
        const std::shared_ptr<RemoteBackendGateway> gateway = host->RewardGateway();
        auto call = gateway->SendAsync<ProgressGrant>(RemoteHttpMethod::Post,
                                                      RewardClaims::ProgressClaimRoute(session.PlayerId, key),
                                                      ToJson(request).dump(), session.AccessToken);
        const auto reply = co_await call;
        if (life.expired()) co_return;
        if (!host->Areas().Modules().OwnsModuleSession(session)) {
            failure.clear();
        } else if (!reply.Success || !reply.Value || !reply.Value->Profile ||
                   reply.Value->Profile->PlayerId != session.PlayerId) {
            // A 409 asks the player to check the progress and sync the account; any other refusal,
            // or a reply for a different player, asks for another try.
            failure = reply.StatusCode == 409 ? "請確認進度並同步帳號後再領取。" : "暫時無法確認獎勵，請再試一次。";
        } else if (players.Profile().AppliedServerProfileRevision != revision ||
                   reply.Value->Revision != revision + 1) {
            // The local profile has moved on or the revisions do not follow each other. Applying
            // the reply could overwrite newer local state, so it is left alone and the player is
            // told to sign in again.
            failure = "這項獎勵已領取，請重新登入同步帳號。";
        } else {
            const ProgressGrant& grant = *reply.Value;
            // Worked out from the profile before and after the grant, so it has to precede
            // ApplyGrant. The shared pointer keeps the items for the prize tray, which opens only
            // after new legendary heroes have been presented.
            auto items = std::make_shared<std::vector<Core::Rewards::RewardDefinition>>(
                RewardClaims::GrantedItems(players.Profile(), *grant.Profile));
            RewardClaims::ApplyGrant(players.Profile(), *grant.Profile, grant.Revision);
            // Saved before anything is shown, so the grant is stored even if the player leaves
            // during the presentation.
            players.Save();
            host->RefreshPersistentCurrency();
            host->Areas().Store().PresentNewLegendaryUnits(owned, [host, items, message = grant.Reward, returnTo] {
                host->Screens().PresentPrizeTray(true, "領取成功", "", message, returnTo, items.get(), nullptr);
            });
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (life.expired()) co_return;
    // Another session's player does not get to see this claim's failure. Closing the message runs
    // returnTo, as closing the prize tray does after a success.
    if (!failure.empty() && host->Areas().Modules().OwnsModuleSession(session))
        host->Screens().ShowMessage(ClaimNoticeTitle, failure, returnTo);
    if (Ui::Node* node = blocker.Get()) node->Destroy();
    missions->SetProgressClaimPending(false);
}

} // namespace

// Entry for tier and versus mission claims alike. One claim runs at a time; a second tap while it
// is pending is ignored, and its returnToScreen is not run.
void MissionController::ClaimProgressReward(std::string key, std::function<void()> returnToScreen) {
    if (progressClaimPending_ || !context_.Runtime()) return;
    // Only keys with this prefix depend on the campaign's period. Mission ids pass on, so versus
    // missions can be claimed whether or not the campaign is open.
    if (key.starts_with("recharge-") && !Core::Rewards::RechargeCampaign::IsOpen(RewardClock()())) {
        context_.Screens().ShowMessage(ClaimNoticeTitle, "累計儲值活動已結束", std::move(returnToScreen));
        return;
    }
    const std::optional<ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    if (!session || !context_.Areas().Modules().OwnsModuleSession(session)) return;
    // Set before the coroutine starts, because the coroutine clears it. Set afterwards, it would
    // stay on for good if the claim ended without waiting.
    progressClaimPending_ = true;
    RunProgressClaim(this, &context_, alive_, *session, std::move(key), std::move(returnToScreen));
}

// ---- Ancient chests ----

void MissionController::ShowAncientChest() {
    if (!context_.Runtime() || !context_.Screens().Canvas()) return;
    const PlayerProfile& profile = context_.Runtime()->playerService->Profile();
    const auto progress = Screens::Commerce::AncientChestProgress::From(profile);
    // The count is fixed when the dialogue opens, so its label and the number of chests opened by
    // accepting it agree.
    const int32_t available = Core::Profile::PlayerService::AvailableAncientChests(profile);
    context_.Screens().CloseTransientModal();
    // With three chests the button offers to open 3; with none it is a plain confirmation, and the
    // handler below opens nothing.
    const std::string accept =
        available < 1 ? std::string("確定") : UI::GameLanguage::Format("開啟 {0} 個寶箱", available);
    Ui::Node& dialog = Screens::MetaArt::DialogueView::Build(
        *context_.Screens().Canvas(), "AncientChestModal", "遠古寶箱", "", available > 0,
        [this, available] {
            if (available >= 1) CompleteAncientChest(available, std::nullopt);
        },
        nullptr, [this](Ui::Node* overlay) { context_.Screens().DismissTransientModal(overlay); }, false, accept, false,
        {}, [progress](Ui::Node& body) { Screens::Commerce::AncientChestDialogue::BuildBody(body, progress); });
    context_.Screens().SetTransientModal(&dialog);
}

// Shows the prizes of a local or a remote chest operation. A chosen amplifier leads to the
// backpack, where it now lies, and opened chests lead back to the lobby. The profile must already
// be updated, since the currency bar is refreshed from here.
void MissionController::ShowChestResult(const std::vector<Core::Rewards::AncientChestPrize>& prizes, int32_t count,
                                        bool choice) {
    const auto rewards = RewardClaims::ChestRewards(prizes);
    const std::string title =
        choice ? std::string("增幅已加入背包") : UI::GameLanguage::Format("已開啟遠古寶箱 ×{0}", count);
    std::function<void()> close;
    if (choice)
        close = [this] {
            context_.Areas().Formation().ShowFormationPage(Screens::Lobby::LobbyPage::Collection, "backpack");
        };
    else
        close = [this] { context_.ShowLobby(); };
    context_.RefreshPersistentCurrency();
    context_.Screens().PresentPrizeTray(true, title, "", RewardClaims::ChestResultText(prizes), std::move(close),
                                        &rewards, nullptr);
}

namespace {

// The server's counterpart to the local chest paths, for opening chests as well as choosing an
// amplifier. The caller has already set the pending flag and made the request id; this coroutine
// clears the flag when it ends.
Platform::Task<void> RunRemoteChest(MissionController* missions, IAreaContext* host, std::weak_ptr<bool> life,
                                    ModuleSession session, int32_t count, std::optional<std::string> choice,
                                    std::string requestId) {
    Ui::Ref<Ui::Node> blocker = host->Screens().OperationBlocker("AncientChestPending", "正在確認獎勵…");
    std::string failure;
    try {
        Core::Profile::PlayerService& players = *host->Runtime()->playerService;
        const int64_t revision = players.Profile().AppliedServerProfileRevision;
        ChestRequest request;
        request.RequestId = requestId;
        request.ChoiceId = choice;
        // A choice opens no chests, so its count is sent as 0; opening three chests sends 3 and no
        // choice id.
        request.Count = choice ? 0 : count;
        request.ExpectedRevision = revision;
        request.Profile = players.Profile();
        const std::shared_ptr<RemoteBackendGateway> gateway = host->RewardGateway();
        auto call = gateway->SendAsync<ChestReply>(RemoteHttpMethod::Post,
                                                   "/overclock/" + Core::Online::EscapeUriDataString(session.PlayerId) +
                                                       "/ancient-chest",
                                                   ToJson(request).dump(), session.AccessToken);
        const auto reply = co_await call;
        if (life.expired()) co_return;
        // After a change of session nothing is applied and failure stays empty, so the operation
        // ends without a message.
        if (host->Areas().Modules().OwnsModuleSession(session)) {
            // A reply without prizes is not accepted even if it reports success, as there would be
            // nothing to show for it.
            const bool accepted = reply.Success && reply.Value && reply.Value->Profile &&
                                  reply.Value->Profile->PlayerId == session.PlayerId && !reply.Value->Prizes.empty();
            if (!accepted) {
                failure = reply.StatusCode == 409 ? "帳號資料已更新，請重新登入後再試。" : "尚未確認領取結果，請重試。";
            } else if (players.Profile().AppliedServerProfileRevision != revision ||
                       reply.Value->Revision != revision + 1) {
                // The server has accepted the operation, but its profile does not directly follow
                // the local one. The message says that the reward is stored in the account and
                // appears after signing in again.
                failure = "獎勵已儲存在帳號，請重新登入同步背包。";
            } else {
                // Applied and saved before the result is shown, so that the refreshed currency bar
                // and the backpack already hold the prizes.
                RewardClaims::ApplyChest(players.Profile(), *reply.Value->Profile, reply.Value->Revision);
                players.Save();
                missions->ShowChestResult(reply.Value->Prizes, count, choice.has_value());
            }
        }
    } catch (const std::exception& error) {
        // The player reads a fixed text and the error's own goes to the log. The outcome is
        // unknown at this point, which is why the text says unconfirmed, not refused.
        failure = "尚未確認領取結果，請重試。";
        Platform::Log::Warning(std::string("The ancient chest could not be confirmed: ") + error.what());
    }
    if (life.expired()) co_return;
    if (!failure.empty() && host->Areas().Modules().OwnsModuleSession(session))
        host->Screens().ShowMessage(ClaimNoticeTitle, failure, nullptr);
    if (Ui::Node* node = blocker.Get()) node->Destroy();
    // Reached after success, failure and a changed session alike. Without it CompleteAncientChest
    // would refuse every later operation.
    missions->SetChestOperationPending(false);
}

} // namespace

// Opens count chests or, when choice is set, takes that amplifier. A remote session sends the
// operation to the server; everything else is settled on the device at once. A call during a
// pending operation is ignored.
void MissionController::CompleteAncientChest(int32_t count, std::optional<std::string> choice) {
    if (chestOperationPending_ || !context_.Runtime()) return;
    chestOperationPending_ = true;
    Core::Profile::PlayerService& players = *context_.Runtime()->playerService;
    const std::string requestId = RewardClaims::ChestRequestId(players.Profile(), count, choice);
    const std::optional<ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    const bool remote = session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer;
    if (remote) {
        if (!context_.Areas().Modules().OwnsModuleSession(session)) {
            // Given back by hand, because the coroutine that would clear it is not started on this
            // path.
            chestOperationPending_ = false;
            return;
        }
        RunRemoteChest(this, &context_, alive_, *session, count, std::move(choice), requestId);
        return;
    }
    std::vector<Core::Rewards::AncientChestPrize> prizes;
    Core::Profile::TransactionResult result;
    if (choice) {
        result = players.ChooseChestAmplifier(*choice, requestId);
        // The choice is its own prize and is listed once. It is entered before the outcome is
        // known, but shown only if the transaction succeeded.
        prizes.push_back({*choice, 1});
    } else {
        result = players.ClaimAncientChests(count, prizes);
    }
    chestOperationPending_ = false;
    // A duplicate means that this operation was already booked, so its prizes are not presented a
    // second time; the player is asked to check the backpack instead.
    if (result.Success && !result.Duplicate)
        ShowChestResult(prizes, count, choice.has_value());
    else
        context_.Screens().ShowMessage(ClaimNoticeTitle, "請重新確認背包與寶箱數量。", nullptr);
}

// Returns a copy, so callers may keep or move the list without touching the catalogue. A missing
// service is answered like a missing table, with an empty list.
std::vector<Core::Rewards::RewardDefinition> MissionController::TableRewards(std::string_view tableId) const {
    if (!context_.Runtime() || !context_.Runtime()->rewardService) return {};
    const Core::Rewards::RewardTableEntry* table = context_.Runtime()->rewardService->FindTable(tableId);
    return table ? table->Rewards : std::vector<Core::Rewards::RewardDefinition>{};
}

// Shows newly unlocked legendary heroes first and the prize tray after them. The owned set has to
// date from before the claim. A refused claim takes the same path, with the refusal's message and
// no rewards.
void MissionController::PresentClaimOutcome(const Core::Profile::TransactionResult& result,
                                            std::vector<Core::Rewards::RewardDefinition> rewards,
                                            const std::set<std::string, std::less<>>& owned,
                                            std::function<void()> back) {
    // Everything the tray needs is moved or copied into the callback, since it may run after this
    // method has returned and its arguments are gone.
    context_.Areas().Store().PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message,
                                                              rewards = std::move(rewards), back = std::move(back)] {
        const std::string text = success ? Core::Rewards::RewardReceiptFormatter::Format(rewards) : message;
        context_.Screens().PresentPrizeTray(success, "領取成功", "無法領取", text, back, success ? &rewards : nullptr,
                                            nullptr);
    });
}

} // namespace Pelloran::Shell
