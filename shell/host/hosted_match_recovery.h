#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/online/session/online_match_records.h"
#include "platform/async/cancellation.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/engine/routine.h"
#include "shell/host/host_parts.h"
#include "shell/host/hosted_battle_link.h"

namespace Pelloran::Screens::Battle {
class BattleLinkCard;
}

namespace Pelloran::Shell {

// A hosted match that lost its channel: resuming in place, the sync cover, the foreground and
// disconnect checks, the recovery screen with its back-off, and settling a match that finished
// while the player was away. Main thread only.
class HostedMatchRecovery {
public:
    static constexpr std::string_view HostedRecoveryScreen = "HostedRecoveryScreen";
    static constexpr std::string_view HostedRecoveryMessage = "已與伺服器失去連線，正在重新連接";
    static constexpr std::string_view ProductTitle = "Vexmoor";
    static constexpr double ForegroundCheckSeconds = 10;
    static constexpr double DisconnectCheckSeconds = 3;
    static constexpr double ResumeCallSeconds = 6;
    static constexpr double SignOutSettleSeconds = 0.25;
    static constexpr int32_t InPlacePolls = 5;
    static constexpr double InPlacePollSeconds = 0.05;
    static constexpr double CountdownStepSeconds = 0.1;
    static constexpr int32_t MaximumStartingAttempt = 4;
    static constexpr Platform::Color CoverColor{0.014f, 0.077f, 0.078f, 1};
    static constexpr Platform::Color NoticeColor{0.03f, 0.08f, 0.14f, 0.96f};

    explicit HostedMatchRecovery(IHostParts& app);
    ~HostedMatchRecovery();
    HostedMatchRecovery(const HostedMatchRecovery&) = delete;
    HostedMatchRecovery& operator=(const HostedMatchRecovery&) = delete;

    bool HasLiveHostedBattle() const;
    bool RecoveringHostedMatch() const;
    bool PlayingLocalTrial() const;
    bool IsRestoringBattle() const;
    bool ReplacingBattleConnection() const { return replacingBattleConnection_; }
    // How many times a resumed session has started rebuilding the match connection (tests: the flag
    // above may rise and fall within one frame on a slow machine).
    int64_t ConnectionRebuildsStarted() const { return connectionRebuildsStarted_; }
    void ClearReplacingBattleConnection() { replacingBattleConnection_ = false; }
    bool TryResumeBoard();
    void ShowBattleSync(std::string_view status);
    std::string LastBattlePlace() const;
    void ShowBattleDisconnectNotice();
    void RecoverHostedMatch();
    void ReconnectOnForeground(std::string access);
    void CancelForegroundRecovery();
    bool TryCollectFinishedLoginBattle(bool afterLogin, const Core::Online::OnlineMatchSnapshot* start,
                                       const std::string& playerId);

    // The frame loop's steps for a hosted battle: the catch-up after a return, the frame-stream watch
    // and the restore. Answers whether the frame ends there.
    bool StepHostedFrame();
    // The hosted battle's final frames are in (a battle that is not hosted may always show its result).
    bool CanShowHostedResult() const { return !link_->Hosted() || link_->CanShowResult(); }
    // What a pause and a return mean for a hosted battle (the host's pause handling calls them).
    void OnPaused();
    void OnResumed(double awaySeconds);

    // The delay before an attempt: none for the first, then 1, 2, 4 and at most 8 seconds.
    static double AttemptDelay(int32_t attempt);

    IHostedBattleLink& Link() { return *link_; }
    void UseLink(std::unique_ptr<IHostedBattleLink> link) { link_ = std::move(link); }

    // State for the screens and tests.
    Platform::Canvas::Node* BattleRestoreOverlay() const { return battleRestoreOverlay_.Get(); }
    Platform::Canvas::Node* BattleDisconnectNotice() const { return battleDisconnectNotice_.Get(); }
    Platform::Canvas::Node* ForegroundReconnectCover() const { return foregroundReconnectCover_.Get(); }
    Screens::Battle::BattleLinkCard* RecoveryCard() const;
    bool ForegroundCheckRunning() const { return foregroundCheck_ != nullptr; }
    int32_t RoomRecoveryFailures() const { return roomRecoveryFailures_; }
    const std::string& RecoveryRoute() const { return recoveryRoute_; }
    // Asks the recovery screen's countdown to end now.
    void RequestRetry() { retryRequested_ = true; }

private:
    using Check = std::shared_ptr<Platform::CancellationSource>;

    Platform::Routine RunForegroundCheck(std::string access, Check check);
    Platform::Routine RunDisconnectCheck();
    Platform::Routine RunRecovery(Platform::Canvas::Ref<Platform::Canvas::Node> owner, std::string access,
                                  std::string player, int32_t attempt);
    bool ForegroundCheckCurrent(const Check& check, const std::string& access) const;
    std::string CurrentAccessToken() const;
    void EndForegroundCheck(const Check& check);
    void EndCatchUp();
    void DestroyRestoreOverlay();
    void ShowDisconnectedNotice();
    // Raises the layer above every other sorting canvas under the canvas.
    void RaiseAboveSortingCanvases(Platform::Canvas::Node& layer);

    IHostParts& app_;
    std::unique_ptr<IHostedBattleLink> link_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Check foregroundCheck_;
    Platform::Canvas::Ref<Platform::Canvas::Node> foregroundReconnectCover_;
    Platform::Canvas::Ref<Platform::Canvas::Node> battleRestoreOverlay_;
    Platform::Canvas::Ref<Platform::Canvas::Node> battleDisconnectNotice_;
    bool replacingBattleConnection_ = false;
    int64_t connectionRebuildsStarted_ = 0;
    bool retryRequested_ = false;
    std::string recoveryRoute_;
    int32_t roomRecoveryFailures_ = 0;
};

} // namespace Pelloran::Shell
