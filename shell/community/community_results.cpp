// The pending online match results: the player's queue file and its flush to the community server.
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/pending_results_store.h"
#include "core/online/session/player_community_client.h"
#include "platform/async/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/meta_art/arena_art.h"
#include "shell/community/community_controller.h"
#include "shell/context/online_stack.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Online::CommunityProfileRevisionTracker;
using Core::Online::CommunityResultRequest;
using Core::Online::MatchResultReceipt;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PendingCommunityResults;
using Core::Online::PendingResultsStore;
using Core::Online::PublicPlayerData;

namespace {

// Carries finished online matches from a queue file to the community server and shows the outcome
// on the result screen. QueueOnlineResult writes the match to the file before anything is sent,
// then FlushCommunityResults lets one flush per player run. RunFlush asks for each match's receipt
// and sends the result if it is not settled yet. A confirmed match updates the profile, leaves the
// file and then reaches the result view, if that still shows the same match. Whatever is not
// confirmed or rejected stays in the file for a later pass or flush.
constexpr int32_t FlushPasses = 12;
// The pause follows each pass, the last one included, so a full flush spends 12 × 0.75 = 9 seconds
// in pauses on top of its requests.
constexpr double PassPauseSeconds = 0.75;
constexpr std::string_view RejectedStatus = "此局結算未獲伺服器確認";
constexpr std::string_view UnsettledStatus = "結算待同步，重新連線後自動重試";
constexpr std::string_view SyncedStatus = "獎盃結算已同步";

void Forget(CommunityController& app, std::string_view owner, std::string_view matchId) {
    // Reads the file again instead of using the list of the running pass, so that a match queued
    // during a wait is not lost when the rest is written back.
    PendingCommunityResults queue = app.ReadResults(owner);
    std::erase_if(queue.Results, [matchId](const CommunityResultRequest& entry) { return entry.MatchId == matchId; });
    app.WriteResults(owner, queue);
}

// The passes of one flush. Every early co_return leaves what is still queued in the file.
Platform::Task<void> RunFlush(CommunityController* app, std::weak_ptr<bool> life, OnlineSessionSnapshot session) {
    IAreaContext& context = app->Context();
    // The life token comes first: app must not be touched once the controller is gone.
    const auto owns = [&] { return !life.expired() && app->OwnsCommunityResultSession(session); };
    for (int32_t pass = 0; pass < FlushPasses; ++pass) {
        if (!owns()) co_return;
        // Read anew for each pass, so results queued meanwhile join in. The loop runs over this
        // copy, which Forget does not disturb when it rewrites the file.
        const std::vector<CommunityResultRequest> entries = app->ReadResults(session.PlayerId).Results;
        if (entries.empty()) co_return;
        for (const CommunityResultRequest& request : entries) {
            // Each awaited task is held in a local first: temporaries inside a co_await are not safe here.
            auto asked = context.Online()->Community().ResultReceipt(session.AccessToken, request.MatchId);
            const auto receipt = co_await asked;
            // Checked after each request: sign-out or a change of player during the wait must not
            // let the reply reach another profile.
            if (!owns()) co_return;
            if (receipt.Success && receipt.Value && receipt.Value->Settled &&
                receipt.Value->MatchId == request.MatchId) {
                // Settled already: only the player's public data is still to be taken.
                auto fetched = context.Online()->Community().Me(session.AccessToken);
                const auto me = co_await fetched;
                if (!owns()) co_return;
                // If the player's data is missing or belongs to someone else, the entry stays
                // queued and the next pass tries again.
                if (me.Success && me.Value && me.Value->Player && me.Value->Player->PlayerId == session.PlayerId) {
                    // The profile is updated before the entry is removed. If this step throws, the
                    // match is still in the file.
                    app->ApplyCommunityProfile(&*me.Value->Player, session.PlayerId);
                    app->CompleteCommunityResult(session, request, receipt.Value);
                }
                continue;
            }
            auto sent = context.Online()->Community().Result(session.AccessToken, request);
            const auto reply = co_await sent;
            if (!owns()) co_return;
            if (reply.Success) {
                // Accepted but not settled: the match stays queued, and the next pass asks for its
                // receipt.
                if (!reply.Value || !reply.Value->Settled) continue;
                const Core::Online::CommunityReply& settled = *reply.Value;
                // A reply may come without a receipt, but one that is there must be settled and
                // name this match.
                if (settled.Receipt && (!settled.Receipt->Settled || settled.Receipt->MatchId != request.MatchId))
                    continue;
                if (!settled.Player || settled.Player->PlayerId != session.PlayerId) continue;
                app->ApplyCommunityProfile(&*settled.Player, session.PlayerId);
                app->CompleteCommunityResult(session, request, settled.Receipt);
            } else if (reply.StatusCode == 400) {
                // Status 400 is the one failure that removes the entry, since sending the same
                // result again would be refused again. After others, such as a 500, it stays
                // queued.
                Forget(*app, session.PlayerId, request.MatchId);
                Platform::Log::Warning("The server rejected a battle receipt; no ranking points were applied.");
                app->RefreshResultSettlementStatus(session.PlayerId, request.MatchId, RejectedStatus);
            }
        }
        auto pause = Platform::Delay(PassPauseSeconds);
        co_await pause;
        if (life.expired()) co_return;
        const auto current = context.CurrentOnlineSession();
        // Compares just the player. The stricter session test follows at the top of the next pass;
        // after the last pass this one guards the status lines below.
        if (!current || current->PlayerId != session.PlayerId) co_return;
    }
    // Reached when all passes are used up. The entries stay in the file, and the message appears
    // for the match that the result view shows, if it is among them.
    for (const CommunityResultRequest& left : app->ReadResults(session.PlayerId).Results)
        app->RefreshResultSettlementStatus(session.PlayerId, left.MatchId, UnsettledStatus);
}

} // namespace

// The three values belong together: OwnsResultView compares both ids before a settlement is drawn
// into the view.
void CommunityController::SetTrophyResultView(Screens::Battle::BattleResultModalView* view, std::string matchId,
                                              std::string ownerId) {
    trophyResultView_ = view;
    trophyResultMatchId_ = std::move(matchId);
    trophyResultOwnerId_ = std::move(ownerId);
}

void CommunityController::QueueOnlineResult(std::string_view matchId, std::optional<std::string> winnerPlayerId) {
    if (context_.TornDown()) return;
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    if (!session || session->Provider != "game-account" || matchId.empty()) return;
    try {
        PendingCommunityResults queue = ReadResults(session->PlayerId);
        // A match reported twice gives one entry, and the winner from the first report is kept.
        const bool queued =
            std::any_of(queue.Results.begin(), queue.Results.end(),
                        [matchId](const CommunityResultRequest& entry) { return entry.MatchId == matchId; });
        if (!queued) {
            // A missing winner is stored as an empty string.
            queue.Results.push_back({std::string(matchId), winnerPlayerId.value_or(std::string())});
            WriteResults(session->PlayerId, queue);
        }
    } catch (const std::exception& e) {
        // The result screen stays up; the flush below still sends whatever the file holds.
        Platform::Log::Exception(e);
    }
    // Runs even if the match was already queued, so older entries get another try as well.
    FlushCommunityResults(session);
}

Platform::Task<void> CommunityController::FlushCommunityResults(std::optional<OnlineSessionSnapshot> session) {
    if (context_.TornDown() || !session || Platform::Text::IsBlank(session->PlayerId) ||
        Platform::Text::IsBlank(session->AccessToken))
        co_return;
    // The insert fails while a flush for this player is running, and the second call ends here.
    // The running one reads the file again at each pass.
    if (!flushingResultOwners_.insert(session->PlayerId).second) co_return;
    const OnlineSessionSnapshot flushed = *session;
    // Taken before the wait, because afterwards the controller itself may be gone.
    std::weak_ptr<bool> life = alive_;
    // Everything is caught so that the owner is erased below. If an exception left this method,
    // the player's later flushes would all stop at the insert.
    try {
        Platform::Task<void> run = RunFlush(this, life, flushed);
        co_await run;
    } catch (...) {
        Platform::Log::Warning("Battle result is queued for the next connection.");
    }
    if (life.expired()) co_return;
    // Must come before the call at the end, which would otherwise find the player still marked and
    // return at once.
    flushingResultOwners_.erase(flushed.PlayerId);
    // A flush cut short by a renewed token goes on under the new one.
    const std::optional<OnlineSessionSnapshot> current = context_.CurrentOnlineSession();
    // Starts again only for the same player with a different token. With an unchanged token a
    // failed flush is not repeated here, which keeps it from looping.
    if (current && current->PlayerId == flushed.PlayerId && !Platform::Text::IsBlank(current->AccessToken) &&
        current->AccessToken != flushed.AccessToken)
        FlushCommunityResults(current);
}

// Both sides must agree: the signed-in session is still this one, and the loaded profile belongs
// to its player. During a change of player one can be ahead of the other.
bool CommunityController::OwnsCommunityResultSession(const OnlineSessionSnapshot& session) const {
    OnlineStack* online = context_.Online();
    PlayerRuntime* runtime = context_.Runtime();
    if (context_.TornDown() || !online || !runtime || !runtime->playerService) return false;
    const std::optional<OnlineSessionSnapshot> current = online->RemoteSession().Current();
    return CommunityProfileRevisionTracker::OwnsSession(&session, current ? &*current : nullptr) &&
           runtime->playerService->Profile().PlayerId == session.PlayerId;
}

void CommunityController::CompleteCommunityResult(const OnlineSessionSnapshot& session,
                                                  const CommunityResultRequest& request,
                                                  const std::optional<MatchResultReceipt>& receipt) {
    // Comes first and does not depend on the view: the match is confirmed even if the player has
    // left the result screen.
    Forget(*this, session.PlayerId, request.MatchId);
    if (!OwnsResultView(session.PlayerId, request.MatchId)) return;
    // Without a receipt whose trophy figures hold for this match there are no numbers to show, so
    // the view gets the plain synced text.
    if (!receipt || !receipt->HasValidTrophySettlement(request.MatchId)) {
        RefreshResultSettlementStatus(session.PlayerId, request.MatchId, SyncedStatus);
        return;
    }
    // Can be dereferenced because OwnsResultView has just found the view and its root.
    Screens::Battle::BattleResultModalView& view = *trophyResultView_.Get();
    // A starting value that reaches the view only if the receipt confirms an outcome and
    // overwrites it.
    Core::Records::MatchOutcome outcome = Core::Records::MatchOutcome::Playing;
    if (receipt->TryGetConfirmedOutcome(request.MatchId, outcome)) view.RefreshConfirmedOutcome(outcome);
    view.RefreshTrophySettlement(std::make_shared<const Screens::Battle::BattleResultTrophySettlement>(
        receipt->TrophiesBefore, receipt->TrophiesAfter, receipt->TrophyChange));
    if (Platform::Canvas::Node* card = view.Card())
        Screens::MetaArt::ArenaArt::Settlement(*card, {receipt->MatchId, receipt->Outcome, receipt->TrophiesBefore,
                                                       receipt->TrophiesAfter, receipt->TrophyChange, receipt->Streak});
}

// True while the view is open and active, was set for this player and match, and the loaded
// profile is still that player's. This keeps a late reply from writing into the screen of the next
// match.
bool CommunityController::OwnsResultView(std::string_view owner, std::string_view matchId) const {
    const Screens::Battle::BattleResultModalView* view = trophyResultView_.Get();
    const Platform::Canvas::Node* root = view ? view->Root() : nullptr;
    PlayerRuntime* runtime = context_.Runtime();
    if (!root || !root->ActiveInHierarchy() || !runtime || !runtime->playerService) return false;
    return trophyResultOwnerId_ == owner && trophyResultMatchId_ == matchId &&
           runtime->playerService->Profile().PlayerId == owner;
}

void CommunityController::RefreshResultSettlementStatus(std::string_view owner, std::string_view matchId,
                                                        std::string_view message) {
    // Silent when the view has closed or shows another match, so callers need no test of their
    // own.
    if (OwnsResultView(owner, matchId)) trophyResultView_.Get()->RefreshTrophySettlementStatus(message);
}

std::filesystem::path CommunityController::ResultsPath(std::string_view playerId) const {
    // A capture keeps its queue with its throw-away profiles, never in the player's data folder.
    const std::string& previewRoot = context_.State().previewProfileRoot;
    const std::filesystem::path folder =
        previewRoot.empty() ? Platform::Storage::PersistentDataFolder::Path() : std::filesystem::path(previewRoot);
    return PendingResultsStore(folder).PathOf(playerId);
}

PendingCommunityResults CommunityController::ReadResults(std::string_view playerId) const {
    // The store takes a folder and adds the file name itself, so the name is cut off again. This
    // relies on PathOf placing the file directly in that folder.
    return PendingResultsStore(ResultsPath(playerId).parent_path()).Read(playerId);
}

void CommunityController::WriteResults(std::string_view playerId, const PendingCommunityResults& queue) const {
    // Callers pass the complete queue, read just before and then changed, not a single entry.
    PendingResultsStore(ResultsPath(playerId).parent_path()).Write(playerId, queue);
}

void CommunityController::ApplyCommunityProfile(const PublicPlayerData* player, std::string_view owner) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService) return;
    Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
    // The owner is compared before TryAccept is asked, so data for a player who is not loaded does
    // not count as accepted. The lines below dereference player, so they rely on TryAccept turning
    // down null.
    if (profile.PlayerId != owner || !communityRevisions_.TryAccept(owner, player)) return;
    // Negative numbers become 0: a value of -5 is stored as 0.
    const int32_t trophies = std::max(0, player->Trophies);
    const int32_t wins = std::max(0, player->VersusWins);
    const bool language = UI::GameLanguage::Supports(player->CommanderLanguage);
    // A language the game does not support counts as unchanged. A supported one must match both
    // the stored profile and the language now in use, so a profile that is right while the display
    // is not still leads to an update.
    const bool sameLanguage = !language || (player->CommanderLanguage == profile.CommanderLanguage &&
                                            UI::GameLanguage::Current() == UI::GameLanguage::ForProfile(profile));
    // Nothing new means no save and no redraw, which matters because the watch and the flush may
    // deliver the same data repeatedly.
    if (profile.PvPRating == trophies && profile.VersusWins == wins && profile.DisplayName == player->DisplayName &&
        sameLanguage)
        return;
    profile.PvPRating = trophies;
    profile.VersusWins = wins;
    profile.DisplayName = player->DisplayName;
    if (language) {
        // Stored first, because ForProfile reads the language from the profile.
        profile.CommanderLanguage = player->CommanderLanguage;
        UI::GameLanguage::Select(UI::GameLanguage::ForProfile(profile));
    }
    runtime->playerService->Save();
    // The trophy number is redrawn in place when the lobby is on screen. Other screens are left
    // alone.
    if (context_.Screens().CurrentScreenName() == "LobbyScreen")
        if (Platform::Canvas::Node* lobby = context_.Screens().Screen())
            Screens::Lobby::LobbyHomeView::RefreshTrophies(*lobby, profile.PvPRating);
}

} // namespace Pelloran::Shell
