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

#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "core/profile/player_profile.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/log.h"
#include "platform/canvas/node.h"
#include "screens/commerce/ancient_chest_dialogue.h"
#include "screens/commerce/season_treasury.h"
#include "screens/lobby/lobby_page.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/reward_claims.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/dialogue_view.h"
#include "ui/language/game_language.h"
#include "ui/language/lobby_text_style.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Core::Online::RemoteBackendGateway;
using Core::Online::RemoteHttpMethod;
using Core::Profile::PlayerProfile;
using Screens::Commerce::SeasonTreasury;

namespace {

constexpr std::string_view ClaimNoticeTitle = "領取提示";

// The transparent comparator allows lookups by string_view without building a string; duplicate
// keys collapse into one.
std::set<std::string, std::less<>> ClaimedKeys(const std::vector<std::string>& keys) {
    return {keys.begin(), keys.end()};
}

} // namespace

// ---- The top-up page ----

namespace {

// The wait can outlast the page and the app object, so nodes travel as Ui::Ref, the session as a
// copy and the app's lifetime as a weak pointer. After the wait, `life` is tested before `app` is
// touched.
Platform::Task<void> LoadRecharge(PelloranApp* app, std::weak_ptr<bool> life, Ui::Ref<Ui::Node> page,
                                  Ui::Ref<Ui::Node> content, PelloranApp::ModuleSession session, bool missionsOnly) {
    Ui::Ref<Ui::Node> dots = &UI::CommunityLoadingDots::Show(*content.Get());
    // The null test comes first because a destroyed page and an absent screen would otherwise
    // compare equal as two nulls.
    const auto current = [app, page] { return page.Get() && app->Screens().Screen() == page.Get(); };
    // Draws the tiers for both outcomes: with progress and a claim callback once the server has
    // answered, or with neither and a retry callback after a failure. A tier can therefore not be
    // claimed from progress that was never read.
    const auto show = [app, content, missionsOnly](std::optional<int64_t> total,
                                                   const std::set<std::string, std::less<>>* claimed, bool claims,
                                                   bool retry) {
        Ui::Node* root = content.Get();
        if (!root) return;
        std::function<void(const std::string&)> claim;
        if (claims) claim = [app, missionsOnly](const std::string& key) { app->ClaimRechargeTier(key, missionsOnly); };
        std::function<void()> again;
        if (retry) again = [app, missionsOnly] { app->ShowRecharge(missionsOnly); };
        SeasonTreasury::Show(*root, SeasonTreasury::RechargeTiers, total, claimed, std::move(claim), std::move(again),
                             app->RewardClock());
    };
    // Starts as true so that a refused reply and a thrown error both end in the retry view; only a
    // fully read reply clears it.
    bool failed = true;
    try {
        // The local shared pointer keeps the gateway alive while the coroutine is suspended on the
        // call.
        const std::shared_ptr<RemoteBackendGateway> gateway = app->RewardGateway();
        auto call = gateway->SendAsync<RechargeProgress>(
            RemoteHttpMethod::Get, RewardClaims::ProgressRoute(session.PlayerId), {}, session.AccessToken);
        const auto reply = co_await call;
        if (life.expired()) co_return;
        // The answer belongs to the session that asked. If another page is shown or the session
        // has changed, the totals are dropped and just the dots are removed.
        if (!current() || !app->Areas().Modules().OwnsModuleSession(session)) {
            if (Ui::Node* node = dots.Get()) node->Destroy();
            co_return;
        }
        // A reply without the Claimed list counts as a failure, not as "nothing claimed yet";
        // otherwise tiers already taken would be offered again.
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
    if (life.expired()) co_return;
    // An exception skips the page check inside the try block, so the page is tested again before
    // the retry view is drawn.
    if (failed && current()) show(std::nullopt, nullptr, false, true);
    if (Ui::Node* node = dots.Get()) node->Destroy();
}

} // namespace

void PelloranApp::ShowRecharge(bool missionsOnly) {
    Ui::Node& page = BeginScreen(RechargeScreenName);
    Ui::Node& content = Areas().Store().CommercePageContent(
        "RechargeContent", "累計儲值", [this, missionsOnly] { Areas().Events().BuildEventScreen(missionsOnly); });
    if (!UI::LobbyTextStyle::For(content)) content.AddComponent<UI::LobbyTextStyle>();
    const std::optional<ModuleSession> session = Areas().Modules().CurrentModuleSession();
    // Without an owned session the tiers are still listed, but with no total, no claim and no
    // retry, and no request is sent.
    if (!session || !Areas().Modules().OwnsModuleSession(session)) {
        SeasonTreasury::Show(content, SeasonTreasury::RechargeTiers, std::nullopt, nullptr, nullptr, nullptr,
                             RewardClock());
        return;
    }
    // The task is not kept, so nobody sees its result: the coroutine has to log its own failures
    // and stop through `lobbyLife_`.
    LoadRecharge(this, lobbyLife_, &page, &content, *session, missionsOnly);
}

// Page and session are noted when the tier is pressed, not when the result closes. The page is
// then redrawn only if both still hold, so a late result doesn't pull the player back from another
// screen.
void PelloranApp::ClaimRechargeTier(const std::string& key, bool missionsOnly) {
    Ui::Ref<Ui::Node> page = screens_.Screen();
    const std::optional<ModuleSession> session = Areas().Modules().CurrentModuleSession();
    ClaimProgressReward(key, [this, page, session, missionsOnly] {
        if (page.Get() && screens_.Screen() == page.Get() && Areas().Modules().OwnsModuleSession(session))
            ShowRecharge(missionsOnly);
    });
}

// ---- A progress claim ----

namespace {

// Sends one claim and applies the granted profile only if the local profile stood still meanwhile.
// The branches record a failure text instead of returning, so that the shared ending can release
// the blocker and the pending flag.
Platform::Task<void> RunProgressClaim(PelloranApp* app, std::weak_ptr<bool> life, PelloranApp::ModuleSession session,
                                      std::string key, std::function<void()> returnTo) {
    Ui::Ref<Ui::Node> blocker = app->Areas().Modules().ModuleOperationBlocker("ProgressRewardPending", "正在確認獎勵…");
    std::string failure;
    try {
        Core::Profile::PlayerService& players = *app->Runtime()->playerService;
        // This is a copy, so the request and the revision compared later describe the same moment
        // even if the live profile changes during the wait.
        const PlayerProfile local = players.Profile();
        // Taken before the grant is applied; afterwards new units could no longer be told from
        // those the player already had.
        const auto owned = app->Areas().Store().SnapshotUnlockedUnits();
        const int64_t revision = local.AppliedServerProfileRevision;
        ChestRequest request;
        request.RequestId = RewardClaims::ProgressRequestId(key, revision);
        request.ExpectedRevision = revision;
        request.Profile = local;
        const std::shared_ptr<RemoteBackendGateway> gateway = app->RewardGateway();
        auto call = gateway->SendAsync<ProgressGrant>(RemoteHttpMethod::Post,
                                                      RewardClaims::ProgressClaimRoute(session.PlayerId, key),
                                                      ToJson(request).dump(), session.AccessToken);
        const auto reply = co_await call;
        if (life.expired()) co_return;
        // With the session gone there is nothing to report and nothing to apply: the grant must
        // not reach the profile of whoever is signed in now.
        if (!app->Areas().Modules().OwnsModuleSession(session)) {
            failure.clear();
        } else if (!reply.Success || !reply.Value || !reply.Value->Profile ||
                   reply.Value->Profile->PlayerId != session.PlayerId) {
            // Status 409 asks the player to check progress and synchronise; other refusals,
            // including a reply without a profile or for another player, ask for a new try.
            failure = reply.StatusCode == 409 ? "請確認進度並同步帳號後再領取。" : "暫時無法確認獎勵，請再試一次。";
        } else if (players.Profile().AppliedServerProfileRevision != revision ||
                   reply.Value->Revision != revision + 1) {
            // The grant must be exactly one step ahead of an unchanged local profile. If revision
            // 7 was sent, only a reply with 8 while the local profile is still at 7 is applied; a
            // reply with 9 means other changes lie between, so the player signs in again to fetch
            // them.
            failure = "這項獎勵已領取，請重新登入同步帳號。";
        } else {
            const ProgressGrant& grant = *reply.Value;
            // Must run before ApplyGrant, since it compares the profile before the grant with the
            // granted one. The list is shared because the callback below may use it after this
            // coroutine has ended.
            auto items = std::make_shared<std::vector<Core::Rewards::RewardDefinition>>(
                RewardClaims::GrantedItems(players.Profile(), *grant.Profile));
            RewardClaims::ApplyGrant(players.Profile(), *grant.Profile, grant.Revision);
            players.Save();
            app->RefreshPersistentCurrency();
            app->Areas().Store().PresentNewLegendaryUnits(owned, [app, items, message = grant.Reward, returnTo] {
                app->ShowRewardResult(true, "領取成功", "", message, returnTo, items.get());
            });
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // With the app gone, neither the blocker nor the pending flag may be touched.
    if (life.expired()) co_return;
    if (!failure.empty() && app->Areas().Modules().OwnsModuleSession(session))
        app->ShowMessage(ClaimNoticeTitle, failure, returnTo);
    // Reached on success, refusal, exception and lost session alike. A new early return above
    // would leave the blocker up and further claims refused.
    if (Ui::Node* node = blocker.Get()) node->Destroy();
    app->SetProgressClaimPending(false);
}

} // namespace

// Admits one progress claim at a time. Calls made while one is pending are dropped without a
// message, and `returnToScreen` is then not called.
void PelloranApp::ClaimProgressReward(std::string key, std::function<void()> returnToScreen) {
    if (progressClaimPending_ || !runtime_) return;
    // Only keys that start with "recharge-" depend on the campaign period; other progress keys go
    // straight on to the session check.
    if (key.starts_with("recharge-") && !Core::Rewards::RechargeCampaign::IsOpen(RewardClock()())) {
        ShowMessage(ClaimNoticeTitle, "累計儲值活動已結束", std::move(returnToScreen));
        return;
    }
    const std::optional<ModuleSession> session = Areas().Modules().CurrentModuleSession();
    if (!session || !Areas().Modules().OwnsModuleSession(session)) return;
    // Set after the last early return, because from here on only the coroutine clears it.
    progressClaimPending_ = true;
    RunProgressClaim(this, lobbyLife_, *session, std::move(key), std::move(returnToScreen));
}

// ---- Ancient chests ----

void PelloranApp::ShowAncientChest() {
    if (!runtime_ || !canvas_) return;
    const PlayerProfile& profile = runtime_->playerService->Profile();
    const auto progress = Screens::Commerce::AncientChestProgress::From(profile);
    // One count feeds the label, the accept action and the claim. With 3 chests the button names 3
    // and opens 3; with 0 it is a plain confirmation that claims nothing.
    const int32_t available = Core::Profile::PlayerService::AvailableAncientChests(profile);
    CloseTransientModal();
    const std::string accept =
        available < 1 ? std::string("確定") : UI::GameLanguage::Format("開啟 {0} 個寶箱", available);
    Ui::Node& dialog = UI::DialogueView::Build(
        *canvas_, "AncientChestModal", "遠古寶箱", "", available > 0,
        [this, available] {
            if (available >= 1) CompleteAncientChest(available, std::nullopt);
        },
        nullptr, [this](Ui::Node* overlay) { screens_.DismissTransientModal(overlay); }, false, accept, false, {},
        [progress](Ui::Node& body) { Screens::Commerce::AncientChestDialogue::BuildBody(body, progress); });
    screens_.SetTransientModal(&dialog);
}

// Shared by the local and the remote road. A chosen amplifier leads back to the backpack, where it
// now lies; opened chests lead back to the lobby.
void PelloranApp::ShowChestResult(const std::vector<Core::Rewards::AncientChestPrize>& prizes, int32_t count,
                                  bool choice) {
    const auto rewards = RewardClaims::ChestRewards(prizes);
    const std::string title =
        choice ? std::string("增幅已加入背包") : UI::GameLanguage::Format("已開啟遠古寶箱 ×{0}", count);
    std::function<void()> close;
    if (choice)
        close = [this] { Areas().Formation().ShowFormationPage(Screens::Lobby::LobbyPage::Collection, "backpack"); };
    else
        close = [this] { ShowLobby(); };
    RefreshPersistentCurrency();
    ShowRewardResult(true, title, "", RewardClaims::ChestResultText(prizes), std::move(close), &rewards);
}

namespace {

// Follows the same pattern as RunProgressClaim: note the revision, send, check the session, apply
// only the next revision, then release the blocker and flag at the end.
Platform::Task<void> RunRemoteChest(PelloranApp* app, std::weak_ptr<bool> life, PelloranApp::ModuleSession session,
                                    int32_t count, std::optional<std::string> choice, std::string requestId) {
    Ui::Ref<Ui::Node> blocker = app->Areas().Modules().ModuleOperationBlocker("AncientChestPending", "正在確認獎勵…");
    std::string failure;
    try {
        Core::Profile::PlayerService& players = *app->Runtime()->playerService;
        const int64_t revision = players.Profile().AppliedServerProfileRevision;
        ChestRequest request;
        request.RequestId = requestId;
        request.ChoiceId = choice;
        // A request carries either a choice or a number of chests; with a choice the count is sent
        // as 0, whatever the caller passed.
        request.Count = choice ? 0 : count;
        request.ExpectedRevision = revision;
        request.Profile = players.Profile();
        const std::shared_ptr<RemoteBackendGateway> gateway = app->RewardGateway();
        auto call = gateway->SendAsync<ChestReply>(RemoteHttpMethod::Post,
                                                   "/overclock/" + Core::Online::EscapeUriDataString(session.PlayerId) +
                                                       "/ancient-chest",
                                                   ToJson(request).dump(), session.AccessToken);
        const auto reply = co_await call;
        if (life.expired()) co_return;
        if (app->Areas().Modules().OwnsModuleSession(session)) {
            // An empty prize list counts as unconfirmed, because there would be nothing to show
            // for the opened chests.
            const bool accepted = reply.Success && reply.Value && reply.Value->Profile &&
                                  reply.Value->Profile->PlayerId == session.PlayerId && !reply.Value->Prizes.empty();
            if (!accepted) {
                failure = reply.StatusCode == 409 ? "帳號資料已更新，請重新登入後再試。" : "尚未確認領取結果，請重試。";
            } else if (players.Profile().AppliedServerProfileRevision != revision ||
                       reply.Value->Revision != revision + 1) {
                // The server has accepted here, but its profile doesn't directly follow the local
                // one. Applying it could overwrite local changes, so the player is sent to sign in
                // again.
                failure = "獎勵已儲存在帳號，請重新登入同步背包。";
            } else {
                RewardClaims::ApplyChest(players.Profile(), *reply.Value->Profile, reply.Value->Revision);
                players.Save();
                app->ShowChestResult(reply.Value->Prizes, count, choice.has_value());
            }
        }
    } catch (const std::exception& error) {
        // The player gets a fixed text and the log gets the exception's own; RunProgressClaim
        // shows the exception text instead.
        failure = "尚未確認領取結果，請重試。";
        Platform::Log::Warning(std::string("The ancient chest could not be confirmed: ") + error.what());
    }
    if (life.expired()) co_return;
    if (!failure.empty() && app->Areas().Modules().OwnsModuleSession(session))
        app->ShowMessage(ClaimNoticeTitle, failure, nullptr);
    if (Ui::Node* node = blocker.Get()) node->Destroy();
    app->SetChestOperationPending(false);
}

} // namespace

// Opens `count` chests, or takes the amplifier named by `choice`. A remote session leaves the
// decision to the server; otherwise the player service settles it at once.
void PelloranApp::CompleteAncientChest(int32_t count, std::optional<std::string> choice) {
    if (chestOperationPending_ || !runtime_) return;
    chestOperationPending_ = true;
    Core::Profile::PlayerService& players = *runtime_->playerService;
    const std::string requestId = RewardClaims::ChestRequestId(players.Profile(), count, choice);
    const std::optional<ModuleSession> session = Areas().Modules().CurrentModuleSession();
    const bool remote = session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer;
    if (remote) {
        if (!Areas().Modules().OwnsModuleSession(session)) {
            // No coroutine has started on this path, so the flag has to be cleared here or no
            // chest could be opened again.
            chestOperationPending_ = false;
            return;
        }
        RunRemoteChest(this, lobbyLife_, *session, count, std::move(choice), requestId);
        return;
    }
    std::vector<Core::Rewards::AncientChestPrize> prizes;
    Core::Economy::TransactionResult result;
    if (choice) {
        result = players.ChooseChestAmplifier(*choice, requestId);
        // A choice yields exactly one prize, built here; for opened chests the service fills the
        // list itself.
        prizes.push_back({*choice, 1});
    } else {
        result = players.ClaimAncientChests(count, prizes);
    }
    chestOperationPending_ = false;
    // A duplicate success goes to the message as well, so that a prize already given is not
    // announced a second time.
    if (result.Success && !result.Duplicate)
        ShowChestResult(prizes, count, choice.has_value());
    else
        ShowMessage(ClaimNoticeTitle, "請重新確認背包與寶箱數量。", nullptr);
}

// A missing runtime, a missing service and an unknown table all give an empty list. The result is
// a copy that callers may keep or change.
std::vector<Core::Rewards::RewardDefinition> PelloranApp::TableRewards(std::string_view tableId) const {
    if (!runtime_ || !runtime_->rewardService) return {};
    const Core::Rewards::RewardTableEntry* table = runtime_->rewardService->FindTable(tableId);
    return table ? table->Rewards : std::vector<Core::Rewards::RewardDefinition>{};
}

// `owned` has to be collected before the claim, or new units would not stand out. Outcome, text
// and rewards are stored in the callback because it may run after the caller's variables are gone;
// the pointer passed on refers to the callback's own list.
void PelloranApp::PresentClaimOutcome(const Core::Economy::TransactionResult& result,
                                      std::vector<Core::Rewards::RewardDefinition> rewards,
                                      const std::set<std::string, std::less<>>& owned, std::function<void()> back) {
    Areas().Store().PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message,
                                                     rewards = std::move(rewards), back = std::move(back)] {
        const std::string text = success ? Core::Rewards::RewardReceiptFormatter::Format(rewards) : message;
        ShowRewardResult(success, "領取成功", "無法領取", text, back, success ? &rewards : nullptr);
    });
}

} // namespace Pelloran::Shell
