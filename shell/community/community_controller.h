#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/online/remote_call_result.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/community_records.h"
#include "core/online/session/match_result_receipt.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/event.h"
#include "platform/canvas/node.h"
#include "screens/social/profile_edit_dialog.h"
#include "shell/community/community_state.h"
#include "shell/context/area_context.h"
#include "shell/context/areas.h"

namespace Pelloran::Screens::Battle {
class BattleResultModalView;
}
namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Shell {

struct ProfilePage;

// Owns the community page, public profiles, online results and the star album upload.
class CommunityController final : public ICommunityArea {
public:
    explicit CommunityController(IAreaContext& context) : context_(context) {}
    ~CommunityController();
    CommunityController(const CommunityController&) = delete;
    CommunityController& operator=(const CommunityController&) = delete;

    IAreaContext& Context() const { return context_; }
    // The host's teardown: the background work ends, the album stops watching, the page's watch and the
    // friends warm-up are cancelled.
    void Stop();
    // A new full screen: the community page's live watch belongs to the screen that goes.
    void OnBeginScreen();

    // Online match results: kept in the player's queue file until the community server settled them.
    void QueueOnlineResult(std::string_view matchId, std::optional<std::string> winnerPlayerId) override;
    Platform::Task<void> FlushCommunityResults(std::optional<Core::Online::OnlineSessionSnapshot> session) override;
    bool OwnsCommunityResultSession(const Core::Online::OnlineSessionSnapshot& session) const;
    void CompleteCommunityResult(const Core::Online::OnlineSessionSnapshot& session,
                                 const Core::Online::CommunityResultRequest& request,
                                 const std::optional<Core::Online::MatchResultReceipt>& receipt);
    bool OwnsResultView(std::string_view owner, std::string_view matchId) const;
    void RefreshResultSettlementStatus(std::string_view owner, std::string_view matchId, std::string_view message);
    std::filesystem::path ResultsPath(std::string_view playerId) const;
    Core::Online::PendingCommunityResults ReadResults(std::string_view playerId) const;
    void WriteResults(std::string_view playerId, const Core::Online::PendingCommunityResults& queue) const;
    // The battle flow's result modal of an online match, with the match it shows and whose it is.
    void SetTrophyResultView(Screens::Battle::BattleResultModalView* view, std::string matchId,
                             std::string ownerId) override;
    // Applies newer public data of the local player (trophies, versus wins, name, language).
    void ApplyCommunityProfile(const Core::Online::PublicPlayerData* player, std::string_view owner) override;

    // The social page: the friends landing, the trophy leaderboard and the player search, kept live by
    // a long poll while shown; the landing pages are kept per signed-in session.
    static constexpr std::string_view SocialScreenName = "SocialScreen";
    static constexpr std::string_view LeaderboardScreenName = "LeaderboardScreen";
    static constexpr std::string_view CommunityContentName = "CommunityContent";
    void ShowSocialLanding() override;
    void ShowFriends();
    void ShowLeaderboard() override;
    void LoadCommunityPage();
    // The friends list asked for once right after sign-in, so the social page opens on it.
    void PrefetchFriends() override;
    void BuildFriendsContent(Platform::Canvas::Node& root) override;
    Platform::Canvas::Node& CreateCommunityBody(Platform::Canvas::Node& root, bool ranking);
    void BuildCommunityBody(Platform::Canvas::Node& body, bool ranking, std::optional<std::string> query,
                            const Core::Online::CommunityPageData* data, std::optional<std::string> message);
    void ShowCommunityPlayer(const Core::Online::PublicPlayerData* player);
    void ClearCommunityLists() override;
    void CancelFriendsWarmup() override;
    bool IsFriendsLanding() const override { return community_.FriendsLanding(); }
    static bool CanLoadFriends(const std::optional<Core::Online::OnlineSessionSnapshot>& session);
    CommunityLists& Lists() { return community_; }
    const CommunityLists& Lists() const { return community_; }
    // The friendly duel or co-op offer to a friend, or the answer to the friend's invitation.
    void ShowFriendOffer(const Core::Online::PublicPlayerData& player);

    // Public profiles: one's own kept in step with the community server, another player's page, the
    // appearance editors and the paid rename.
    static constexpr std::string_view PlayerProfileScreenName = "PlayerProfileScreen";
    // After a sign-in or a resumed one: the player's public data asked for without holding up the lobby.
    Platform::Task<void> SyncProfileAfterSignIn(Core::Online::OnlineSessionSnapshot session,
                                                Platform::CancellationToken cancellation) override;
    void CompleteProfileSync(Core::Online::OnlineSessionSnapshot session,
                             std::optional<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> result,
                             Platform::CancellationToken cancellation);
    Platform::Task<void> RefreshProfileAppearance(Core::Online::OnlineSessionSnapshot session);
    void ApplyProfileAppearance(const Core::Online::PlayerProfileDetails* details, std::string_view owner);
    void ShowPlayerProfile() override;
    void OpenPlayerProfile(std::string target, std::optional<Core::Online::PublicPlayerData> seed) override;
    void ShowProfileAvatarEditor();
    void ShowProfileBiographyEditor();
    void SaveProfileAppearance(std::shared_ptr<Screens::Social::ProfileEditDialog> dialog, std::string avatar,
                               std::string biography, std::string region, int64_t revision);
    void ShowRenamePlayerModal();
    Platform::Task<void> RenamePlayer(std::string requestedName, std::string requestId);
    const std::optional<Core::Online::PlayerProfileDetails>& VisibleProfileDetails() const {
        return visibleProfileDetails_;
    }

    // The star album: the journal's copy on the game server, uploaded from the frame loop while the
    // watched player's own session is signed in there, and the server's copy merged back.
    void WatchAlbum(const std::shared_ptr<Core::Profile::PlayerService>& owner) override;
    void QueueAlbum();
    void ResumeAlbum();
    void RetryAlbum(bool unavailable);
    // The frame loop's turn: starts the upload when one is due.
    void PumpAlbum();
    const std::shared_ptr<Platform::CancellationSource>& AlbumRequest() const { return albumRequest_; }
    double AlbumNext() const { return albumNext_; }
    const std::optional<std::string>& LastAlbum() const { return lastAlbum_; }
    bool AlbumDirty() const { return albumDirty_; }
    int32_t AlbumFailures() const { return albumFailures_; }

private:
    // Builds the open profile page again with the details and status line, scrolled where it was.
    void RenderProfilePage(const std::shared_ptr<ProfilePage>& page,
                           std::optional<Core::Online::PlayerProfileDetails> details, std::string status);
    // One upload of the owner's album with the session's id and token; fire and forget.
    Platform::Task<void> SendAlbum(std::weak_ptr<Core::Profile::PlayerService> owner, std::string id,
                                   std::string token);

    IAreaContext& context_;
    // Held while the controller stands; its background work ends with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Players whose results flush is running: at most one at a time each.
    std::set<std::string, std::less<>> flushingResultOwners_;
    Platform::Canvas::Ref<Screens::Battle::BattleResultModalView> trophyResultView_;
    std::string trophyResultMatchId_;
    std::string trophyResultOwnerId_;
    // The newest public data revision taken per player, so an older reply never wins.
    Core::Online::CommunityProfileRevisionTracker communityRevisions_;
    CommunityLists community_;
    // The details shown on the open profile page.
    std::optional<Core::Online::PlayerProfileDetails> visibleProfileDetails_;
    // The open appearance editor, which its own buttons only know weakly.
    std::shared_ptr<Screens::Social::ProfileEditDialog> profileEditor_;
    // The star album upload: the watched player service (weakly, so that a replaced runtime never
    // lingers), its Changed subscription, the running upload, the real time before which none starts,
    // the server's last album as JSON text and the back-off's count of failures in a row.
    std::weak_ptr<Core::Profile::PlayerService> albumOwner_;
    Platform::Subscription albumWatch_;
    std::shared_ptr<Platform::CancellationSource> albumRequest_;
    double albumNext_ = 0;
    std::optional<std::string> lastAlbum_;
    bool albumDirty_ = false;
    bool albumRefresh_ = false;
    int32_t albumFailures_ = 0;
};

} // namespace Pelloran::Shell
