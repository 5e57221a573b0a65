/*
 * Measures the time and allocations of one game frame under a flood of sound requests. Each Frame
 * call sends a mixed batch through the static GameAudioService calls, then steps the engine once;
 * a null device stands in for real output. A warm-up runs before the counters are read, so they
 * describe the steady state.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"

#include "audio/service/game_audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace {

using namespace Pelloran::Audio;

class Stage final : public Pelloran::Platform::Canvas::Component {};

constexpr int32_t RequestsPerSecond = 10000;
constexpr int32_t FramesPerSecond = 60;
// Integer division gives 166, so a simulated second carries 9960 requests.
constexpr int32_t RequestsPerFrame = RequestsPerSecond / FramesPerSecond;

// One frame of a busy battle: cue requests of every kind (most of them inside their cooldowns), then
// the frame that steps the device and the accent queue.
void Frame(Pelloran::Platform::Engine& engine, Stage& stage, int64_t& n) {
    // The counter n belongs to the caller and runs on across frames. As 166 % 5 is 1, each batch
    // starts one case further on.
    for (int32_t i = 0; i < RequestsPerFrame; ++i, ++n) {
        switch (n % 5) {
        // Covers values 3 to 33, including 8, which has no cue.
        case 0: GameAudioService::PlayRuntimeSound(static_cast<GameSfx>(3 + n % 31)); break;
        case 1: GameAudioService::PlayBasicVolley(); break;
        case 2: GameAudioService::PlayMergeSound(static_cast<int32_t>(n % 9)); break;
        case 3: GameAudioService::PlayConfirmedAccent(&stage, static_cast<GameSfx>(34 + n % 40)); break;
        default: GameAudioService::PlayRuntimeSound(static_cast<GameSfx>(34 + n % 47)); break;
        }
    }
    engine.Frame(1.0 / FramesPerSecond);
}

void BM_CueRequestsTenThousandPerSecond(benchmark::State& state) {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene(engine);
    Stage& stage = scene.CreateRoot("Effects").AddComponent<Stage>();
    GameAudioService& service = GameAudioService::Install(
        {&engine, std::make_unique<Pelloran::Platform::Audio::NullAudioDevice>(), nullptr, {}});
    GameAudioService::PlayMusic(GameMusicContext::Versus);
    int64_t n = 0;
    // Two seconds first, so every clip is made and every buffer has its size.
    for (int32_t f = 0; f < 2 * FramesPerSecond; ++f) Frame(engine, stage, n);
    // Both baselines are taken after the warm-up, so its cues and allocations stay out of the
    // results.
    const int64_t playedBefore = service.CuesPlayed();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) Frame(engine, stage, n);
    Pelloran::Bench::ReportAllocations(state, before);
    state.counters["requests_per_frame"] = RequestsPerFrame;
    state.counters["played_per_frame"] =
        static_cast<double>(service.CuesPlayed() - playedBefore) / static_cast<double>(state.iterations());
    // Inverting the rate turns requests per second into time per request, with the engine step's
    // cost shared among them.
    state.counters["ns_per_request"] =
        benchmark::Counter(static_cast<double>(RequestsPerFrame),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The service was given a pointer to the local engine, so it is removed while that engine
    // still exists.
    GameAudioService::Uninstall();
}
BENCHMARK(BM_CueRequestsTenThousandPerSecond);

} // namespace
