#include "shell/host/battle_road_binding.h"

#include "platform/base/errors.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

using Core::Match::MatchMode;

std::string BattleRoadBinding::TitleOf(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return "試煉模式";
    case MatchMode::Versus: return "1 對 1 對戰";
    case MatchMode::Coop: return "雙人合作";
    default: return "星核挑戰";
    }
}

Core::Profile::PlayerService& BattleRoadBinding::Players() {
    PlayerRuntime* runtime = app_.Runtime();
    if (!runtime || !runtime->playerService) throw Platform::InvalidOperationError("A battle needs a player.");
    return *runtime->playerService;
}

const UI::BattleRoadDefinitions& BattleRoadBinding::Definitions() { return app_.Definitions().battleRoad; }

Core::Match::ChallengeProgressionService* BattleRoadBinding::ChallengeProgression() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->challengeProgression.get() : nullptr;
}

Core::Match::PeriodicTrialProgressionService* BattleRoadBinding::PeriodicProgression() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->periodicTrialProgression.get() : nullptr;
}

Core::Missions::GameEventHub* BattleRoadBinding::GameEvents() {
    PlayerRuntime* runtime = app_.Runtime();
    return runtime ? runtime->gameEvents.get() : nullptr;
}

Platform::Ui::Node& BattleRoadBinding::CanvasRoot() {
    Platform::Ui::Node* canvas = app_.Canvas();
    if (!canvas) throw Platform::InvalidOperationError("A battle needs the canvas.");
    return *canvas;
}

Platform::Ui::Node& BattleRoadBinding::BeginScreen(std::string_view name) { return app_.BeginScreen(name); }

void BattleRoadBinding::AddHeader(Platform::Ui::Node& screen, std::string_view title, std::function<void()> back) {
    app_.AddHeader(title, true, std::move(back), "Back", "‹", &screen);
}

void BattleRoadBinding::ShowMessage(std::string_view title, std::string_view text, std::function<void()> close) {
    app_.ShowMessage(title, text, std::move(close));
}

void BattleRoadBinding::ShowConfirmation(std::string_view title, std::string_view message,
                                         std::function<void()> confirm, std::function<void()> cancel) {
    app_.Screens().ShowConfirmation(title, message, std::move(confirm), std::move(cancel));
}

void BattleRoadBinding::ShowLobby() { app_.ShowLobby(); }

void BattleRoadBinding::RequestMatchStart(MatchMode mode) { app_.BuildMatch(mode); }

float BattleRoadBinding::UnscaledTime() { return static_cast<float>(app_.UnscaledTimeNow()); }

double BattleRoadBinding::RealtimeSinceStartup() { return app_.RealtimeNow(); }

} // namespace Pelloran::Shell
