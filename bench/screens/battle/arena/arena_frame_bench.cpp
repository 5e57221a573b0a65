// One PvP arena frame with both lanes full: the local authority ticks a versus match of two full boards
// firing at as many monsters as a lane holds, which neither die nor move, the arena captures and accepts the frame
// (checks, lanes, round bar), and the GL renderer draws the 1080 x 1920 screen (Mesa's software GL in CI). The goal is
// at most 6 ms of CPU a frame; the figure that holds on a shared machine is floor_ratio, the frame's CPU time over a
// bare frame's (see bench/support/gl_frames.h), and analytic_floor_ratio, over the same picture drawn as one analytic
// shape per thing drawn, in the same run.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/sdf_text_layout.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"
#include "visuals/effects/combat_particle_system.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Records;
using namespace Pelloran::Core::Units;
using namespace Pelloran::Core::Match;
using Pelloran::Platform::Rect;
using Pelloran::Platform::Vector2;
using Pelloran::Platform::Canvas::Node;

constexpr float Step = 1.0f / 60.0f;

Pelloran::Platform::AssetDatabase& Db() { return Pelloran::Platform::AssetDatabase::Default(); }

// Commits every goal candidate; a steady frame has none.
class Committer final : public IPvpGoalCommitter {
public:
    bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) override {
        const PvpGoalCoreState next = lane.PreviewPvpGoalCoreState(candidate.Enemy->CoreDamageFixed);
        lane.ValidatePvpGoalTransition(candidate.Enemy, next);
        lane.ApplyPreparedPvpGoalTransition(candidate.Enemy, next);
        return next.Outcome != BattleOutcome::Playing;
    }
};

struct FullArena {
    Pelloran::Platform::Engine engine;
    Pelloran::Bench::GlFrames gl{1080, 1920};
    std::shared_ptr<Pelloran::Platform::Render::SdfTextLayout> layout;
    std::unique_ptr<Pelloran::Platform::Canvas::Scene> scene;
    std::shared_ptr<MatchSession> session;
    std::shared_ptr<LocalBattleAuthority> authority;
    Pelloran::Screens::Battle::PvpDualLaneArenaContext context;
    Pelloran::Screens::Battle::PvpDualLaneArenaController* arena = nullptr;

    FullArena() {
        auto rules = std::make_shared<BattleRulesDefinition>();
        FromJson(Pelloran::Platform::Json::json::object(), *rules);
        auto wall = std::make_shared<EnemyDefinition>();
        wall->Configure("wall", "wall", EnemyKind::Normal, 1.0e30f, 0.0f, 5.0f, 0.1f, 10,
                        Pelloran::Platform::Color{0.9f, 0.3f, 0.3f, 1.0f});
        auto pool = std::make_shared<const EnemyPool>(EnemyPool{wall});
        const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
        auto map = std::make_shared<const Maps::BattleMapInstance>(registry->GetMap("pvp_dual_lane_arena_01"), "");
        BattleMatchDescriptor descriptor = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 4242, "me", "rival");
        descriptor.Players.resize(2);
        descriptor.Players[0].PlayerId = "me";
        descriptor.Players[0].PlayerSlotIndex = 0;
        descriptor.Players[1].PlayerId = "rival";
        descriptor.Players[1].PlayerSlotIndex = 1;
        MatchSession::UnitRoster roster;
        for (const char* id : {"flare", "frost", "arc", "volt", "nova"})
            roster.push_back(Units::UnitDefinition::Load(Db(), id));
        MatchSessionSetup setup;
        setup.Mode = MatchMode::Versus;
        setup.Rules = rules;
        setup.PlayerRoster = roster;
        setup.PartnerRoster = roster;
        setup.Enemies = pool;
        setup.Seed = 4242;
        setup.LocalPlayerId = "me";
        setup.Descriptor = &descriptor;
        setup.BattleMap = map;
        setup.RemotePlayersAreHuman = true;
        setup.GoalCommitter = std::make_shared<Committer>();
        session = std::make_shared<MatchSession>(std::move(setup));
        authority = std::make_shared<LocalBattleAuthority>("me", session);
        for (const char* player : {"me", "rival"}) {
            session->GetLane(player)->Battle->SetGold(1 << 30);
            for (int i = 0; i < 15; ++i) {
                MatchCommand summon;
                summon.PlayerId = player;
                authority->Submit(&summon);
            }
        }
        for (int i = 0; i < 1800; ++i) authority->Tick(Step);
        // Monsters keep coming until a lane holds as many as it may; the frames are timed after that,
        // so that no frame builds a newcomer's view.
        auto alive = [&] {
            return session->GetLane("me")->Combat->AliveCount() + session->GetLane("rival")->Combat->AliveCount();
        };
        int last = alive();
        for (int i = 0, still = 0; i < 3600 && still < 300; ++i) {
            authority->Tick(Step);
            const int now = alive();
            still = now == last ? still + 1 : 0;
            last = now;
        }

        // The game's own text: distance-field glyphs, as the desktop program installs them.
        layout = std::make_shared<Pelloran::Platform::Render::SdfTextLayout>(*gl.renderer);
        Pelloran::UI::GameTypography::Attach(layout.get());
        Pelloran::UI::UiKit::Attach({&engine, gl.renderer.get(), layout.get()});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Pelloran::Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        scene->SetTextLayout(layout);
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        Node& screen = Pelloran::UI::UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
        scene->UpdateCanvas();

        context.Authority = authority;
        context.Session = session;
        context.Map = map;
        context.LocalPlayerId = "me";
        for (const auto& unit : roster) context.Units.push_back(unit);
        context.Enemies = *pool;
        arena = &Pelloran::Screens::Battle::PvpDualLaneArenaView::Build(&screen, &context);
    }
    ~FullArena() {
        scene.reset();
        Pelloran::UI::GameTypography::Attach(nullptr);
        Pelloran::UI::UiKit::Detach();
    }

    // The authority's tick, the frame's acceptance and presentation, and the drawing.
    void Frame() {
        arena->Advance(Step);
        const long long before = Pelloran::Bench::AllocationCount();
        engine.Frame(Step);
        engineAllocations += Pelloran::Bench::AllocationCount() - before;
    }
    // Those of the engine's frame alone: the canvas's update and the drawing, without the match.
    long long engineAllocations = 0;
};

// The analytic-shape floor: the frame's picture as one analytic instance (a soft disc on a quad) per
// thing it draws: each shape record, each glyph, each plain quad and each run of other triangles, all
// in one mesh that stays in the buffers of a renderer of its own, so a frame of it uploads nothing.
struct AnalyticFloor {
    std::unique_ptr<Pelloran::Platform::Render::GlRenderer> renderer;
    std::shared_ptr<Pelloran::Platform::Render::RenderTarget> target;
    Pelloran::Platform::Canvas::Mesh mesh;
    Pelloran::Platform::Canvas::DrawList list;
    double cpuMs = 0;

    explicit AnalyticFloor(const Pelloran::Platform::Canvas::DrawList& frame) {
        using namespace Pelloran::Platform::Canvas;
        renderer = std::make_unique<Pelloran::Platform::Render::GlRenderer>(Db());
        target = renderer->CreateRenderTarget(1080, 1920, "AnalyticFloor");
        renderer->SetActiveRenderTarget(target);
        for (const DrawCommand& cmd : frame.commands) {
            if (!cmd.mesh || !cmd.colorWrite || cmd.mesh->indices.empty()) continue;
            const Mesh& m = *cmd.mesh;
            auto runs = [&](size_t from, size_t to) {
                // A plain quad is one instance; any other run of triangles is one too.
                const size_t step = m.VertexCount() == 4 || m.glyphQuads ? 6 : to - from;
                for (size_t k = from; k < to; k += std::max<size_t>(step, 1)) {
                    Rect r{m.vertices[m.indices[k]].position.x, m.vertices[m.indices[k]].position.y, 0, 0};
                    for (size_t i = k; i < std::min(to, k + step); ++i) {
                        const Vector3& v = m.vertices[std::min<size_t>(m.indices[i], m.VertexCount() - 1)].position;
                        r = Span(std::min(r.xMin(), v.x), std::min(r.yMin(), v.y), std::max(r.xMax(), v.x),
                                 std::max(r.yMax(), v.y));
                    }
                    Add(cmd.transform, r);
                }
            };
            // A text's shadow or outline copies are folded into its glyphs.
            size_t cursor = m.glyphQuads ? static_cast<size_t>(m.glyphEffect.blockIndices) *
                                               static_cast<size_t>(std::max(0, m.glyphEffect.copies))
                                         : 0;
            for (const MeshShape& shape : m.shapes) {
                if (shape.firstIndex < cursor) continue;
                runs(cursor, shape.firstIndex);
                Add(cmd.transform, shape.bounds);
                cursor = shape.firstIndex + shape.indexCount;
            }
            runs(std::min(cursor, m.indices.size()), m.indices.size());
        }
        DrawCommand all;
        all.mesh = &mesh;
        list.commands.push_back(all);
        list.version = 1;
    }

    static Rect Span(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }

    int32_t Instances() const { return static_cast<int32_t>(mesh.shapes.size()); }

    void Add(const Pelloran::Platform::Canvas::Matrix2D& t, const Rect& local) {
        using namespace Pelloran::Platform::Canvas;
        const Vector2 corners[4] = {t.Apply({local.xMin(), local.yMin()}), t.Apply({local.xMin(), local.yMax()}),
                                    t.Apply({local.xMax(), local.yMax()}), t.Apply({local.xMax(), local.yMin()})};
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (const Vector2& c : corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        if (!(x1 - x0 >= 1.0f) || !(y1 - y0 >= 1.0f)) return;
        const uint32_t first = mesh.IndexCount();
        const Rect r = Span(x0, y0, x1, y1);
        mesh.AddQuad(r, {}, {255, 255, 255, 96});
        MeshShape disc;
        disc.kind = MeshShapeKind::Glow;
        disc.bounds = r;
        disc.centre = {(x0 + x1) / 2.0f, (y0 + y1) / 2.0f};
        disc.outer = std::min(x1 - x0, y1 - y0) / 2.0f;
        disc.colorA = {255, 255, 255, 96};
        disc.colorB = {255, 255, 255, 0};
        mesh.CoverWithShape(first, disc);
    }

    void Frame() {
        const double start = Pelloran::Bench::ThreadCpuMs();
        renderer->Invalidate();
        renderer->Render(list);
        glFinish();
        cpuMs += Pelloran::Bench::ThreadCpuMs() - start;
    }
};

void BM_ArenaFrameWithBothLanesFull(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    FullArena field;
    field.gl.renderer->SetShapeDrawing(state.range(0) != 0);
    for (int i = 0; i < 120; ++i) field.Frame();
    field.engineAllocations = 0;
    AnalyticFloor floor(field.scene->GetDrawList());
    floor.Frame();
    floor.cpuMs = 0;
    field.gl.renderer->Invalidate();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        field.gl.Run(state, [&] { field.Frame(); });
        state.PauseTiming();
        floor.Frame();
        state.ResumeTiming();
    }
    Pelloran::Bench::ReportAllocations(state, before);
    field.gl.Report(state);
    const double frames = static_cast<double>(state.iterations());
    state.counters["analytic_floor_ms"] = floor.cpuMs / frames;
    state.counters["analytic_floor_ratio"] = field.gl.frameCpuMs / floor.cpuMs;
    state.counters["analytic_floor_instances"] = floor.Instances();
    state.counters["engine_frame_allocs"] =
        static_cast<double>(field.engineAllocations) / static_cast<double>(state.iterations());
    int32_t enemies = 0;
    int32_t heroes = 0;
    for (const auto& lane : field.arena->Scene().Snapshot->Lanes) {
        enemies += static_cast<int32_t>(lane.EnemyStates.size());
        heroes += static_cast<int32_t>(lane.Board.size());
    }
    state.counters["live_enemies"] = enemies;
    state.counters["heroes"] = heroes;
    state.counters["out_of_step"] = field.arena->OutOfStep() ? 1 : 0;
    state.counters["goal_6ms_share"] = state.counters["cpu_ms"] / 6.0;
}
// Argument 1 draws the shapes per pixel, 0 as their triangles (a device without the shape stage).
BENCHMARK(BM_ArenaFrameWithBothLanesFull)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(200));

// The same frame without drawing, beside the authority's own tick and capture: what accepting and
// presenting a frame adds on the CPU.
void BM_ArenaAcceptWithoutDrawing(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    FullArena field;
    for (int i = 0; i < 120; ++i) field.Frame();
    Pelloran::Core::Match::ArenaFrameBuffers buffers;
    MatchSnapshot shown = field.authority->GetArenaFrame(&buffers);
    double tickMs = 0;
    const long long tickBefore = Pelloran::Bench::AllocationCount();
    for (int i = 0; i < 200; ++i) {
        const double start = Pelloran::Bench::ThreadCpuMs();
        field.authority->Tick(Step);
        MatchSnapshot next = field.authority->GetArenaFrame(&buffers);
        buffers.Retire(&shown);
        shown = std::move(next);
        tickMs += Pelloran::Bench::ThreadCpuMs() - start;
    }
    const double tickAllocs = static_cast<double>(Pelloran::Bench::AllocationCount() - tickBefore) / 200.0;
    const long long before = Pelloran::Bench::AllocationCount();
    double arenaMs = 0;
    for (auto _ : state) {
        const double start = Pelloran::Bench::ThreadCpuMs();
        field.arena->Advance(Step);
        arenaMs += Pelloran::Bench::ThreadCpuMs() - start;
    }
    Pelloran::Bench::ReportAllocations(state, before);
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = arenaMs / n;
    state.counters["tick_capture_ms"] = tickMs / 200.0;
    state.counters["tick_ratio"] = (arenaMs / n) / (tickMs / 200.0);
    state.counters["tick_capture_allocs"] = tickAllocs;
}
BENCHMARK(BM_ArenaAcceptWithoutDrawing)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(200));

} // namespace
