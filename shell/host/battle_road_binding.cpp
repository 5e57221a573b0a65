/*
 * Answers the battle road's requests by passing them on to the host's areas, match entry, screens
 * and online stack. Each call starts from app_, takes the part it needs and hands the arguments
 * over; the state kept here is limited to the settings used for tests and captures. Absent parts
 * are handled in two ways: the calls that return a player service or canvas by reference throw,
 * while the service getters and online calls answer with null, false or an empty value, or do
 * nothing. The hosted calls take the match id from the caller and the access token from the remote
 * session, so they send nothing without a session.
 */
#include "shell/host/battle_road_binding.h"

#include "core/cosmetics/cosmetic_catalog.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "shell/context/game_definitions.h"
#include "shell/context/player_runtime.h"
#include "shell/host/capture_host.h"
#include "shell/host/host_parts.h"
#include "shell/host/hosted_match_recovery.h"
#include "shell/host/match_entry.h"
#include "shell/host/progress_uploads.h"

namespace Pelloran::Shell {

using Core::Records::MatchMode;

// Static, so a title can be had without a binding; ModeTitle gives the road the same text. Modes
// not named in the switch share the default title.
std::string BattleRoadBinding::TitleOf(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return "試煉模式";
    case MatchMode::Versus: return "1 對 1 對戰";
    case MatchMode::Coop: return "雙人合作";
    default: return "星核挑戰";
    }
}

// Returns a reference and so has no way to say "none": a missing runtime or player service throws.
// Call it only once a player is loaded.
Core::Profile::PlayerService& BattleRoadBinding::Players() {
    PlayerRuntime* runtime = app_.Runtime();
    if (!runtime || !runtime->playerService) throw Platform::InvalidOperationError("A battle needs a player.");
    return *runtime->playerService;
}

const Screens::Battle::BattleRoadDefinitions& BattleRoadBinding::Definitions() { return app_.Definitions().battleRoad; }

// Null means either no runtime or no such service in it, and callers must check for it. The
// runtime owns the service, so fetch the pointer again for each use rather than keeping it. The
// two getters below follow the same rule.
Core::Bridges::ChallengeProgressionService* BattleRoadBinding::ChallengeProgression() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->challengeProgression.get() : nullptr;
}

Core::Bridges::PeriodicTrialProgressionService* BattleRoadBinding::PeriodicProgression() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->periodicTrialProgression.get() : nullptr;
}

Core::Missions::GameEventHub* BattleRoadBinding::GameEvents() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->gameEvents.get() : nullptr;
}

// Goes from the worn id to its catalogue definition, and the first check that fails gives an empty
// answer, which means no cosmetic. Both the id and the asset reference come from the definition,
// not from the saved profile.
Screens::Battle::IBattleRoadHost::EquippedCosmetic
BattleRoadBinding::EquippedCosmeticFor(Core::Cosmetics::CosmeticType type, std::string_view unitId) {
    PlayerRuntime* runtime = app_.Runtime();
    const auto& catalog = app_.Definitions().cosmeticCatalog;
    if (!runtime || !runtime->cosmeticProfileStore || !catalog) return {};
    const std::string id = runtime->cosmeticProfileStore->EquippedCosmeticId(type);
    // Being equipped is not enough: the store must also say the player owns the item.
    if (Platform::Text::IsBlank(id) || !runtime->cosmeticProfileStore->Owns(id)) return {};
    const Core::Cosmetics::CosmeticDefinitionPtr definition = catalog->Find(id);
    // An id worn under one type but defined under another is turned down, so the road does not get
    // an asset meant for a different slot.
    if (!definition || definition->Type != type) return {};
    // An empty unitId skips the hero check. With a hero named, a cosmetic that does not apply to
    // that hero gives the empty answer even though it is worn and owned.
    if (!unitId.empty() && !definition->AppliesToUnit(unitId)) return {};
    return {definition->CosmeticId, definition->AssetReference};
}

int32_t BattleRoadBinding::CurrentStyle() { return app_.Areas().Wardrobe().CurrentStyle(); }

// Like Players, this throws when there is nothing to refer to, so a battle cannot be set up before
// the canvas exists.
Platform::Canvas::Node& BattleRoadBinding::CanvasRoot() {
    Platform::Canvas::Node* canvas = app_.Canvas();
    if (!canvas) throw Platform::InvalidOperationError("A battle needs the canvas.");
    return *canvas;
}

Platform::Canvas::Node& BattleRoadBinding::BeginScreen(std::string_view name) { return app_.BeginScreen(name); }

void BattleRoadBinding::AddHeader(Platform::Canvas::Node& screen, std::string_view title, std::function<void()> back) {
    app_.Screens().AddHeader(title, true, std::move(back), "Back", "‹", &screen);
}

void BattleRoadBinding::ShowMessage(std::string_view title, std::string_view text, std::function<void()> close) {
    app_.Screens().ShowMessage(title, text, std::move(close));
}

void BattleRoadBinding::ShowConfirmation(std::string_view title, std::string_view message,
                                         std::function<void()> confirm, std::function<void()> cancel) {
    app_.Screens().ShowConfirmation(title, message, std::move(confirm), std::move(cancel));
}

void BattleRoadBinding::ShowLobby() { app_.ShowLobby(); }

void BattleRoadBinding::ShowChallengeLanding() { app_.Areas().Growth().ShowChallengeLanding(); }

void BattleRoadBinding::RequestMatchStart(MatchMode mode) { app_.Entry().RequestMatchStart(mode); }

void BattleRoadBinding::JoinContest(std::string_view kind) { app_.Entry().JoinContest(kind); }

std::optional<Core::Battle::StarExpedition> BattleRoadBinding::TakePendingExpedition() {
    return app_.Areas().Chart().TakePendingExpedition();
}

std::string BattleRoadBinding::ExpeditionHeading() { return app_.Areas().Chart().ExpeditionHeading(); }

void BattleRoadBinding::ShowExpeditionSummary(Core::Records::MatchOutcome outcome, std::string_view playerId) {
    app_.Areas().Chart().ShowExpeditionSummary(outcome, playerId);
}

void BattleRoadBinding::OpenStarChart() { app_.Areas().Chart().OpenStarChart(); }

void BattleRoadBinding::ExhibitionOpening(Platform::Canvas::Node& root) {
    app_.Areas().Events().ExhibitionOpening(root);
}

void BattleRoadBinding::StartExhibitionBoard() { app_.Areas().Events().StartExhibitionBoard(); }

void BattleRoadBinding::ShowExhibitionResult(Core::Records::MatchOutcome outcome, std::string_view playerId) {
    app_.Areas().Events().ShowExhibitionResult(outcome, playerId);
}

void BattleRoadBinding::ReturnToExhibition() { app_.Areas().Events().ReturnToExhibition(); }

void BattleRoadBinding::AttachBattleAdvice(Screens::Battle::BattleResultModalView* result,
                                           const Core::Records::MatchSnapshot* final, std::string_view localId,
                                           Core::Records::MatchOutcome outcome, bool fixedTeam,
                                           const Core::Profile::FieldReport* recorded) {
    // A draft practice plays the drafted line-up again: it cannot be changed before the next try.
    app_.Areas().Chart().AttachBattleAdvice(result, final, localId, outcome,
                                            fixedTeam || app_.Entry().ActiveDraftTraining(), recorded);
}

// The active flag decides: when it is off the answer is null, whatever session the entry may still
// hold. The entry keeps the session; the road only reads it.
const Core::Match::DraftTrainingSession* BattleRoadBinding::ActiveDraftTraining() {
    return app_.Entry().ActiveDraftTraining() ? app_.Entry().DraftTraining() : nullptr;
}

void BattleRoadBinding::StartDraftTraining() { app_.Entry().StartDraftTraining(); }

void BattleRoadBinding::ShowReunion(Screens::Battle::CoopBattleHud& crew, std::string matchId, std::string partnerId) {
    app_.Entry().ShowReunion(crew, std::move(matchId), std::move(partnerId));
}

void BattleRoadBinding::ShowDraftTraining(bool restart) { app_.Entry().ShowDraftTraining(restart); }

// True only for a session on the remote server that also names a match. A player who is signed in
// but in no match has a blank match id and gets false.
bool BattleRoadBinding::RemoteSessionHoldsMatch() {
    OnlineStack* online = app_.Online();
    if (!online) return false;
    const auto current = online->RemoteSession().Current();
    return current && current->Transport == Core::Online::OnlineTransportKind::RemoteServer &&
           !Platform::Text::IsBlank(current->MatchId);
}

// Asks about the player, not about a match. The session and the loaded profile must carry the same
// player id: a session for "a" beside a profile for "b" gives false, so one player's session is
// not taken for another's.
bool BattleRoadBinding::ServerSessionOfPlayer() {
    const auto current = app_.CurrentOnlineSession();
    PlayerRuntime* runtime = app_.Runtime();
    return current && current->Transport == Core::Online::OnlineTransportKind::RemoteServer && runtime &&
           runtime->playerService && runtime->playerService->Profile().PlayerId == current->PlayerId;
}

Platform::Task<bool> BattleRoadBinding::SyncTrialClear() { return app_.Uploads().SyncTrialClear({}); }

// The match id is taken by value because the coroutine may still need it after the caller has
// moved on. False covers a missing online stack, session or token as well as a refusal by the
// server, so the caller cannot tell these apart.
Platform::Task<bool> BattleRoadBinding::AbandonHostedTrial(std::string matchId) {
    OnlineStack* online = app_.Online();
    const auto current = online ? online->RemoteSession().Current() : std::nullopt;
    if (!current || current->AccessToken.empty()) co_return false;
    // The token is read just before the request, and after the wait only the reply is used.
    const auto reply = co_await online->Community().AbandonTrial(current->AccessToken, std::move(matchId));
    co_return reply.Success;
}

// Follows the same steps as AbandonHostedTrial, with the same meaning of false, but for a shared
// match.
Platform::Task<bool> BattleRoadBinding::LeaveHostedCoop(std::string matchId) {
    OnlineStack* online = app_.Online();
    const auto current = online ? online->RemoteSession().Current() : std::nullopt;
    if (!current || current->AccessToken.empty()) co_return false;
    const auto reply = co_await online->Community().LeaveCoop(current->AccessToken, std::move(matchId));
    co_return reply.Success;
}

void BattleRoadBinding::AcknowledgeBattle(std::string_view hostedMatchId) {
    OnlineStack* online = app_.Online();
    // An empty id means there is no hosted match to acknowledge, so nothing is sent.
    if (!online || hostedMatchId.empty()) return;
    const auto current = online->RemoteSession().Current();
    if (!current || current->AccessToken.empty()) return;
    // Nobody waits for it: a lost acknowledgement only shows the result once more later.
    online->Community().AcknowledgeBattle(current->AccessToken, std::string(hostedMatchId));
}

// Both calls at the end are made even without a session; the match id and owner are then empty
// strings.
void BattleRoadBinding::QueueOnlineResult(std::string_view winnerPlayerId) {
    std::string matchId;
    std::string owner;
    // The ids are copied out because the session value ends with this block while both calls below
    // need them.
    if (OnlineStack* online = app_.Online())
        if (const auto current = online->RemoteSession().Current()) {
            matchId = current->MatchId;
            owner = current->PlayerId;
        }
    // The result view is registered before the result is queued, so the community area already
    // knows which modal belongs to the match when the result reaches it.
    app_.Areas().Community().SetTrophyResultView(app_.Road().ResultView(), matchId, owner);
    // An empty winner id becomes "no value" instead of an empty name: "p7" is passed on as "p7",
    // "" as no winner given.
    app_.Areas().Community().QueueOnlineResult(
        matchId, winnerPlayerId.empty() ? std::nullopt : std::optional<std::string>(winnerPlayerId));
}

// Outside a capture there is no capture mode, and the answer is an empty view.
std::string_view BattleRoadBinding::PreviewPvpEvidenceState() const {
    const ICaptureMode* capture = app_.CaptureMode();
    return capture ? capture->PvpEvidenceState() : std::string_view();
}

// The online stack is needed in both cases. With it, a connected socket is enough, and so is
// startNamesMode while the socket is still down; without it even startNamesMode gives false.
bool BattleRoadBinding::MatchChannelReady(bool startNamesMode) {
    OnlineStack* online = app_.Online();
    return online && (online->MatchSocket().IsConnected() || startNamesMode);
}

// Null means there is no online stack, so the caller must check before using the authority. A
// missing session does not stop the creation: the authority is then made with no start snapshot.
std::shared_ptr<Core::Match::IBattleAuthority>
BattleRoadBinding::CreateHostedAuthority(const std::string& playerId,
                                         std::shared_ptr<Core::Match::MatchSession> match) {
    OnlineStack* online = app_.Online();
    if (!online) return nullptr;
    // Stays empty unless the remote session exists and brings a match start of its own.
    std::optional<Core::Online::OnlineMatchSnapshot> start;
    if (const auto current = online->RemoteSession().Current()) start = current->MatchStart;
    return std::make_shared<Core::Online::ServerOrderedBattleAuthority>(playerId, std::move(match),
                                                                        online->MatchSocketShared(), std::move(start));
}

void BattleRoadBinding::RecoverHostedMatch() { app_.Recovery().RecoverHostedMatch(); }

void BattleRoadBinding::LeaveOnlineMatch() { app_.Entry().LeaveOnlineMatchAsync(); }

// Narrowed to float for the road's interface; RealtimeSinceStartup keeps the full double.
float BattleRoadBinding::UnscaledTime() { return static_cast<float>(app_.UnscaledTimeNow()); }

double BattleRoadBinding::RealtimeSinceStartup() { return app_.RealtimeNow(); }

// The order of the checks matters. Settings given through UseStoredSettings win even during a
// capture, then a preview profile root selects the in-memory settings, and the device's file comes
// last. The returned pointer is borrowed: settings passed in by a test must outlive their use, and
// the in-memory ones live as long as this binding.
Platform::Storage::IStoredSettings* BattleRoadBinding::StoredSettings() {
    if (settings_) return settings_;
    // A capture never reads or writes the device's records.
    if (!app_.State().previewProfileRoot.empty()) return &captureSettings_;
    return &Platform::Storage::FileStoredSettings::Default();
}

} // namespace Pelloran::Shell
