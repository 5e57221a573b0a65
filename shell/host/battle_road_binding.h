#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/stored_settings.h"
#include "screens/battle/road/battle_road_host.h"

namespace Pelloran::Shell {

class IHostParts;

// The battle road's view of the host: the player runtime's services, the definitions loaded at boot,
// the screen model and its modals, the lobby and the clocks. Every answer is read at call time, so a
// rebuilt player runtime is seen by the next call.
class BattleRoadBinding final : public Screens::Battle::IBattleRoadHost {
public:
    explicit BattleRoadBinding(IHostParts& app) : app_(app) {}

    // "試煉模式", "星核挑戰", "1 對 1 對戰", "雙人合作".
    static std::string TitleOf(Core::Records::MatchMode mode);

    Core::Profile::PlayerService& Players() override;
    const Screens::Battle::BattleRoadDefinitions& Definitions() override;
    Core::Bridges::ChallengeProgressionService* ChallengeProgression() override;
    Core::Bridges::PeriodicTrialProgressionService* PeriodicProgression() override;
    Core::Missions::GameEventHub* GameEvents() override;
    // The worn cosmetic of the catalogue: owned, of that type, and for that hero when one is named.
    EquippedCosmetic EquippedCosmeticFor(Core::Cosmetics::CosmeticType type, std::string_view unitId) override;
    int32_t CurrentStyle() override;

    Platform::Canvas::Node& CanvasRoot() override;
    Platform::Canvas::Node& BeginScreen(std::string_view name) override;
    std::string ModeTitle(Core::Records::MatchMode mode) override { return TitleOf(mode); }
    void AddHeader(Platform::Canvas::Node& screen, std::string_view title, std::function<void()> back) override;
    void ShowMessage(std::string_view title, std::string_view text, std::function<void()> close) override;
    void ShowConfirmation(std::string_view title, std::string_view message, std::function<void()> confirm,
                          std::function<void()> cancel) override;
    void ShowLobby() override;
    void ShowChallengeLanding() override;
    // A start goes the entry road: the challenge behind its curtain, the other modes online.
    void RequestMatchStart(Core::Records::MatchMode mode) override;
    void JoinContest(std::string_view kind) override;

    // The star expedition: the shell's pending route, its heading, its summary and the chart.
    std::optional<Core::Battle::StarExpedition> TakePendingExpedition() override;
    std::string ExpeditionHeading() override;
    void ShowExpeditionSummary(Core::Records::MatchOutcome outcome, std::string_view playerId) override;
    void OpenStarChart() override;
    void ExhibitionOpening(Platform::Canvas::Node& root) override;
    void StartExhibitionBoard() override;
    void ShowExhibitionResult(Core::Records::MatchOutcome outcome, std::string_view playerId) override;
    void ReturnToExhibition() override;
    void AttachBattleAdvice(Screens::Battle::BattleResultModalView* result, const Core::Records::MatchSnapshot* final,
                            std::string_view localId, Core::Records::MatchOutcome outcome, bool fixedTeam,
                            const Core::Profile::FieldReport* recorded) override;

    void ShowReunion(Screens::Battle::CoopBattleHud& crew, std::string matchId, std::string partnerId) override;

    // Draft practice: the match entry's draft session while its battle is on.
    const Core::Match::DraftTrainingSession* ActiveDraftTraining() override;
    void StartDraftTraining() override;
    void ShowDraftTraining(bool restart) override;

    // The online match: the remote session's match channel carries hosted matches.
    bool RemoteSessionHoldsMatch() override;
    bool ServerSessionOfPlayer() override;
    Platform::Task<bool> SyncTrialClear() override;
    Platform::Task<bool> AbandonHostedTrial(std::string matchId) override;
    Platform::Task<bool> LeaveHostedCoop(std::string matchId) override;
    void AcknowledgeBattle(std::string_view hostedMatchId) override;
    // The shown match's result modal is remembered for its settlement, then its result is queued.
    void QueueOnlineResult(std::string_view winnerPlayerId) override;
    bool MatchChannelReady(bool startNamesMode) override;
    std::string_view PreviewPvpEvidenceState() const override;
    std::shared_ptr<Core::Match::IBattleAuthority>
    CreateHostedAuthority(const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> match) override;
    void RecoverHostedMatch() override;
    void LeaveOnlineMatch() override;

    float UnscaledTime() override;
    double RealtimeSinceStartup() override;

    // The device's settings (a capture's own in memory), where a first clear's marker waits.
    Platform::Storage::IStoredSettings* StoredSettings() override;
    // Tests: settings of their own in place of the device's.
    void UseStoredSettings(Platform::Storage::IStoredSettings* settings) { settings_ = settings; }

private:
    IHostParts& app_;
    Platform::Storage::IStoredSettings* settings_ = nullptr;
    Platform::Storage::MemoryStoredSettings captureSettings_;
};

} // namespace Pelloran::Shell
