// One frame of the whole Challenge battle screen as the road builds it: the local authority ticks the
// match, the road refreshes the board on its cadence, moves the monsters, plays the shots and damage
// numbers, and the GL renderer draws the 1080 x 1920 screen (Mesa's software GL in CI). The lower
// board is full and 30 monsters walk the route. Goals: 2 ms of CPU, 40 draw calls and no allocation
// in a steady frame; floor_ratio is the frame's CPU time over a bare frame's in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/bridges/challenge_progression_service.h"
#include "core/combat/combat_runtime.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/records/match_command.h"
#include "core/rewards/reward_applier.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/road/battle_road_controller.h"
#include "ui/kit/ui_kit.h"

namespace {

using namespace Pelloran;
using Core::Records::MatchMode;
using Platform::Canvas::Node;

constexpr float Step = 1.0f / 60.0f;
constexpr int32_t EnemyCount = 30;

struct NoRewards final : Core::Rewards::IRewardApplier {
    void Apply(Core::Profile::PlayerProfile&, const Core::Rewards::RewardDefinition&) const override {}
};

// The least a host can be: a memory profile and one screen under the canvas.
class BenchHost final : public Screens::Battle::IBattleRoadHost {
public:
    BenchHost(Platform::Engine& engine, Node& canvas)
        : engine_(engine), canvas_(canvas), definitions_(Screens::Battle::BattleRoadDefinitions::LoadDefault()),
          players_(std::make_shared<Core::Profile::MemoryPlayerRepository>(), definitions_.AllUnits, "bench"),
          challenge_(&players_, &rewards_) {}
    Core::Profile::PlayerService& Players() override { return players_; }
    const Screens::Battle::BattleRoadDefinitions& Definitions() override { return definitions_; }
    Core::Bridges::ChallengeProgressionService* ChallengeProgression() override { return &challenge_; }
    Core::Bridges::PeriodicTrialProgressionService* PeriodicProgression() override { return nullptr; }
    Node& CanvasRoot() override { return canvas_; }
    Node& BeginScreen(std::string_view name) override {
        if (screen_) screen_->DestroyImmediate();
        screen_ = &canvas_.CreateChild(std::string(name));
        screen_->Transform().Stretch();
        return *screen_;
    }
    std::string ModeTitle(MatchMode) override { return {}; }
    void AddHeader(Node&, std::string_view, std::function<void()>) override {}
    void ShowMessage(std::string_view, std::string_view, std::function<void()>) override {}
    void ShowConfirmation(std::string_view, std::string_view, std::function<void()>, std::function<void()>) override {}
    void ShowLobby() override {}
    float UnscaledTime() override { return engine_.UnscaledTime(); }
    double RealtimeSinceStartup() override { return engine_.RealtimeSinceStartupAsDouble(); }

private:
    Platform::Engine& engine_;
    Node& canvas_;
    Screens::Battle::BattleRoadDefinitions definitions_;
    Core::Profile::PlayerService players_;
    NoRewards rewards_;
    Core::Bridges::ChallengeProgressionService challenge_;
    Node* screen_ = nullptr;
};

struct RoadScreen {
    Platform::Engine engine;
    Bench::GlFrames gl{1080, 1920};
    std::unique_ptr<Platform::Canvas::Scene> scene;
    std::unique_ptr<BenchHost> host;
    std::unique_ptr<Screens::Battle::BattleRoadController> road;

    RoadScreen() {
        UI::UiKit::Attach({&engine, gl.renderer.get(), nullptr});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Platform::Canvas::Canvas>();
        host = std::make_unique<BenchHost>(engine, root);
        road = std::make_unique<Screens::Battle::BattleRoadController>(*host);
        road->BuildMatch(MatchMode::Challenge);
        road->ClearBattleEntryPresentation();
        // The opening choice is made, the lower board filled and the route crowded.
        for (const auto& choice : road->Battle()->OverclockChoices()) {
            if (choice.Options.empty()) continue;
            Core::Records::MatchCommand pick;
            pick.Type = Core::Records::MatchCommandType::SelectOverclock;
            pick.UnitId = choice.UnitId;
            pick.ModuleId = choice.Options.front();
            road->Authority()->Submit(&pick);
        }
        road->Authority()->Tick(Step);
        road->Battle()->SetGold(1 << 30);
        for (int i = 0; i < 15; ++i) road->Summon();
        for (int i = 0; i < EnemyCount; ++i) road->Combat()->SpawnEnemy(1.0f, true, nullptr, 0, nullptr);
    }
    ~RoadScreen() {
        road.reset();
        scene.reset();
        UI::UiKit::Detach();
    }
    void Frame() {
        road->Frame(Step);
        engine.Frame(Step);
    }
};

void BM_ChallengeBattleScreenFrame(benchmark::State& state) {
    if (!Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    RoadScreen screen;
    Bench::RunSteadyFrames(state, screen.gl, 300, [&] { screen.Frame(); });
    state.counters["live_enemies"] = static_cast<double>(screen.road->Combat()->Enemies().size());
    int32_t heroes = 0;
    for (const auto& unit : screen.road->Battle()->Board()) heroes += unit ? 1 : 0;
    state.counters["heroes"] = heroes;
    state.counters["goal_2ms_share"] = state.counters["cpu_ms"] / 2.0;
    state.counters["goal_40_draws_share"] = state.counters["draw_calls"] / 40.0;
}
BENCHMARK(BM_ChallengeBattleScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(300));

} // namespace
