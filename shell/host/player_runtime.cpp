/*
 * Builds the services that work on one player's profile, in the order they depend on each other:
 * the player service over its repository, then the reward service, then the progressions that take
 * both. They share one PlayerService through a plain pointer, so none of them may be used after
 * the runtime that owns it is gone. The settings and identity services are not made here but in
 * ApplyPlayerSettings, which needs the frame pacing and a runtime that Create has already filled.
 */
#include "shell/host/player_runtime.h"

#include "core/profile/json_player_repository.h"
#include "platform/engine/engine.h"

namespace Pelloran::Shell {

std::unique_ptr<PlayerRuntime> PlayerRuntime::Create(const GameDefinitions& definitions, std::string_view playerId,
                                                     const std::filesystem::path& profileRoot,
                                                     Platform::Time::UtcNow clock) {
    auto runtime = std::make_unique<PlayerRuntime>();
    runtime->playerId = std::string(playerId);
    // The repository turns the id into its sanitised folder name: nothing of the id reaches a path
    // unencoded, wherever it came from (the command line, a server).
    auto repository = std::make_shared<Core::Profile::JsonPlayerRepository>(profileRoot, playerId);
    runtime->playerService =
        std::make_unique<Core::Profile::PlayerService>(std::move(repository), definitions.allUnits, playerId, true);
    // Borrowed from the runtime, and taken only after playerService is set: read any earlier it
    // would be null for the services below.
    Core::Profile::PlayerService* players = runtime->playerService.get();
    runtime->gameEvents = std::make_unique<Core::Missions::GameEventHub>();
    runtime->rewardService = std::make_unique<Core::Rewards::RewardService>(players, definitions.rewardCatalog);
    Core::Rewards::RewardService* rewards = runtime->rewardService.get();
    runtime->growthJourney =
        std::make_unique<Core::Profile::GrowthJourneyService>(players, rewards, definitions.allUnits, clock);
    runtime->challengeProgression = std::make_unique<Core::Match::ChallengeProgressionService>(players, rewards);
    runtime->periodicTrialProgression =
        std::make_unique<Core::Match::PeriodicTrialProgressionService>(players, rewards, clock);
    runtime->trophyRoadService =
        std::make_unique<Core::Profile::TrophyRoadService>(players, rewards, std::nullopt, definitions.allUnits, clock);
    // Runs before the runtime is handed out, so no caller sees the trophy road ahead of its first
    // season refresh.
    runtime->trophyRoadService->RefreshSeason();
    runtime->teamPresets = std::make_unique<Core::Profile::TeamPresetService>(players, &definitions.allUnits);
    runtime->cosmeticProfileStore = std::make_unique<Core::Profile::PlayerCosmeticProfileStore>(players);
    return runtime;
}

void PlayerRuntime::ApplyPlayerSettings(Platform::IFramePacing& framePacing) {
    gameSettings = std::make_unique<Core::Settings::GameSettingsService>(playerService.get(), &framePacing);
    playerIdentity = std::make_unique<Core::Profile::PlayerIdentityService>(playerService.get());
    gameSettings->Apply();
}

} // namespace Pelloran::Shell
