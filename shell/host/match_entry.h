#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/match/draft_training_session.h"
#include "core/online/session/online_game_session.h"
#include "core/online/session/online_match_records.h"
#include "core/records/match_mode.h"
#include "core/units/unit_definition.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/node.h"
#include "platform/engine/routine.h"
#include "screens/battle/road/hosted_match_start.h"
#include "screens/online/match_connection_overlay_view.h"
#include "shell/context/area_context.h"
#include "shell/host/host_parts.h"

namespace Pelloran::Screens::Battle {
class CoopBattleHud;
}

namespace Pelloran::Shell {

// The road from a start request to a built match: the local entry with its curtain, the one
// cancellable online connection with its modal, the draft practice and the league. Main thread only.
class MatchEntry final : public IMatchStarts {
public:
    using Operation = std::shared_ptr<Platform::CancellationSource>;
    using Units = std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>;

    // The star-fate upload before matchmaking and after an unlock; nothing is pending to upload on this
    // device yet.
    Platform::Task<bool> SyncStarFateChanges(Platform::CancellationToken cancellation) override;

    static constexpr double CurtainSeconds = 0.28;
    static constexpr std::string_view CurtainName = "BattleEntryFadeOut";
    // A reconnection of a running battle gives up after this long.
    static constexpr double RecoveringSeconds = 18;
    static constexpr std::string_view DraftScreenName = "DraftTrainingScreen";
    static constexpr std::string_view SkyCupScreenName = "SkyCupScreen";
    static constexpr std::string_view PreviewDraftSeedSwitch = "-previewDraftSeed";
    static constexpr int32_t DefaultPreviewDraftSeed = 20260908;

    explicit MatchEntry(IHostParts& app);
    ~MatchEntry();
    MatchEntry(const MatchEntry&) = delete;
    MatchEntry& operator=(const MatchEntry&) = delete;

    // ---- Starts ----
    void RequestMatchStart(Core::Records::MatchMode mode) override;
    // Builds at once, without curtain or connection.
    void StartMatch(Core::Records::MatchMode mode);
    void EnterMatchWithTransition(Core::Records::MatchMode mode) { BeginMatchTransition(mode, std::nullopt); }
    void ShowBattleSandbox() { RequestMatchStart(Core::Records::MatchMode::Challenge); }
    // Only "summit", "mirror" or no kind; any other kind is ignored.
    void JoinContest(std::string_view kind);

    // ---- The online connection ----
    void ConnectBattle(Core::Records::MatchMode mode, bool resumeOnly, bool afterLogin);
    void ConnectSelected(Core::Records::MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                         std::string inviteId) override;
    void ConnectContest(Core::Records::MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                        std::string inviteId, std::string contest, std::string reunion, int reunionSeconds);
    void CompleteMatchConnection(Core::Records::MatchMode mode);
    void FailMatchConnection(std::string message);

    bool LobbyMatchNavigationLocked() const override;
    bool OnlineOperationRunning() const override { return static_cast<bool>(onlineOperation_); }
    // Whether the frame loop must hold the post-login probe back: an operation, a modal or the curtain.
    bool OnlineFlowRunning() const;
    // The one online operation in progress (a connection or a sign-in flow), or none.
    const Operation& OnlineOperation() const { return onlineOperation_; }
    bool LoginProbeRunning() const { return loginMatchProbe_ != nullptr; }
    bool OwnsOnlineOperation(const Operation& operation) const;
    void ResetOnlineOperation();
    void DisposeOnlineOperation();
    void CompleteOnlineOperation(const Operation& operation);
    void CancelOnlineOperation(bool closeOverlay);
    // Closes the connection modal, if one is open, and forgets it.
    void CloseConnectionOverlay();
    bool ConnectionOverlayOpen() const;
    Screens::Online::MatchConnectionOverlayHandle* ConnectionOverlay() const { return matchConnectionOverlay_.get(); }
    // The stage last handed to the open modal, and its detail.
    Core::Online::OnlineConnectionStage OverlayStage() const { return overlayStage_; }
    const std::optional<std::string>& OverlayDetail() const { return overlayDetail_; }
    // Leaves both online sessions without waiting; a failure is logged, never passed on.
    void LeaveOnlineMatchAsync();
    // The task of the last leave, for callers that want to see it end.
    const Platform::Task<void>& LastLeave() const { return lastLeave_; }

    // ---- The entry curtain ----
    void BeginMatchTransition(Core::Records::MatchMode mode,
                              std::optional<Core::Online::OnlineMatchSnapshot> start) override;
    void CancelBattleFadeOut();
    Platform::Canvas::Node* Curtain() const override { return battleFadeOutRoot_.Get(); }
    // BeginScreen's share: the curtain stops, and a battle screen takes the draft practice request.
    void OnBeginScreen(std::string_view name);

    // ---- Rosters and requests ----
    // The player's team as definitions of the known heroes: at most five, unknown ids skipped.
    static Units ResolveOnlineRoster(const Core::Online::OnlineMatchPlayer* player, const Units& allUnits);
    Units ResolveOnlineRoster(const Core::Online::OnlineMatchPlayer* player) const;
    Core::Online::OnlineMatchRequest BuildOnlineMatchRequest(Core::Online::OnlineMatchMode mode) const;
    static Core::Online::OnlineMatchMode OnlineModeOf(Core::Records::MatchMode mode);
    static std::string ModeTitle(Core::Records::MatchMode mode);
    // The road's view of a server's start.
    static Screens::Battle::HostedMatchStart ToHostedStart(const Core::Online::OnlineMatchSnapshot& start);

    // ---- Draft practice ----
    void ShowDraftTraining(bool restart) override;
    // The co-op rematch offer on a result modal: 75 s at most, as long as the server keeps its window
    // open; a tap starts the rematch with the partner.
    void ShowReunion(Screens::Battle::CoopBattleHud& crew, std::string matchId, std::string partnerId);
    static constexpr double ReunionOfferSeconds = 75.0;
    void StartDraftTraining();
    const Core::Match::DraftTrainingSession* DraftTraining() const { return draftTraining_.get(); }
    bool DraftTrainingRequested() const { return draftTrainingRequested_; }
    // A start that is no draft practice (the star expedition) drops a request still waiting.
    void ClearDraftTrainingRequest() override { draftTrainingRequested_ = false; }
    // The draft practice request as the battle screen opened with it.
    bool ActiveDraftTraining() const { return activeDraftTraining_; }
    // The seed of a new draft: the capture's switch while a capture runs, else a new one each time.
    int32_t NewDraftSeed() const;

    // ---- The league ----
    void ShowSkyCup() override;

private:
    struct Attempt;
    Core::Online::OnlineStageProgress StageReporter(const Operation& operation);
    void SyncNavigationLock();
    void BuildFromStart(Core::Records::MatchMode mode, const std::optional<Core::Online::OnlineMatchSnapshot>& start);
    void ShowStartFailure(std::string_view message);
    bool ChallengeStageLocked() const;

    static Platform::Task<void> Run(MatchEntry* self, std::shared_ptr<const bool> alive,
                                    std::shared_ptr<Attempt> attempt);
    static Platform::Task<void> Road(MatchEntry* self, std::shared_ptr<const bool> alive,
                                     std::shared_ptr<Attempt> attempt);
    static Platform::Task<void> Succeeded(MatchEntry* self, std::shared_ptr<const bool> alive,
                                          std::shared_ptr<Attempt> attempt, Core::Online::OnlineMatchResult result);
    static Platform::Task<void> Failed(MatchEntry* self, std::shared_ptr<const bool> alive,
                                       std::shared_ptr<Attempt> attempt, Core::Online::OnlineMatchResult result);
    static Platform::Task<void> Leave(MatchEntry* self, std::shared_ptr<const bool> alive);
    struct ReunionOffer;
    static Platform::Routine RunReunion(MatchEntry* self, std::shared_ptr<ReunionOffer> offer);
    static Platform::Routine Fade(MatchEntry* self, Core::Records::MatchMode mode,
                                  std::optional<Core::Online::OnlineMatchSnapshot> start);
    static Platform::Task<void> LoadSkyCup(MatchEntry* self, std::shared_ptr<const bool> alive,
                                           Platform::Canvas::Ref<Platform::Canvas::Node> screen, void* owner,
                                           std::string id, std::optional<Core::Online::OnlineSessionSnapshot> snapshot);

    IHostParts& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Operation onlineOperation_;
    Operation loginMatchProbe_;
    std::shared_ptr<Screens::Online::MatchConnectionOverlayHandle> matchConnectionOverlay_;
    Core::Online::OnlineConnectionStage overlayStage_ = Core::Online::OnlineConnectionStage::Idle;
    std::optional<std::string> overlayDetail_;
    Platform::Task<void> lastLeave_;
    Platform::Canvas::Ref<Platform::Canvas::Node> battleFadeOutRoot_;
    Platform::RoutineHandle battleFadeOutRoutine_;
    std::unique_ptr<Core::Match::DraftTrainingSession> draftTraining_;
    bool draftTrainingRequested_ = false;
    bool activeDraftTraining_ = false;
    // The start handed to the road, kept for the build that reads it.
    std::optional<Screens::Battle::HostedMatchStart> hostedStart_;
};

} // namespace Pelloran::Shell
