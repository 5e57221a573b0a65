// The desktop program from start to its first frame, and from start to an interactive lobby (the
// line the game logs once the opening is gone and the lobby takes input), each against a bare SDL GL
// ES window that presents as many frames as the game drew, by this same program: all are started as child processes and
// timed alternately so that the machine's load falls on both alike. CPU time is the child's whole
// (every thread, user and system). The game runs on a throw-away data folder. Needs a display: run under
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_app_startup
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/smoke.h"

extern char** environ;

namespace {

// The least any GL ES program pays to show `frames` frames: hints first, one video start, one context,
// a clear and a present each.
int BareWindow(int frames) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!w) return 1;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) return 1;
    for (int i = 0; i < frames; ++i) {
        glClearColor(0.04f, 0.06f, 0.12f + 0.001f * static_cast<float>(i % 2), 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
    }
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

struct Run {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    int64_t framesDrawn = 0;
};

// The goals, as ratios to a bare window measured in the same run, and the lobby's own.
constexpr double FirstFrameGoalRatio = 1.2;
constexpr double LobbyGoalRatio = 10;
constexpr double LobbyGoalMs = 1500;
constexpr double LobbyCpuGoalMs = 4000;
constexpr std::string_view LobbyLine = "Startup reached the interactive lobby";
constexpr std::string_view FramesLine = "Frames drawn before the interactive lobby: ";

Run Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game logs to standard error; the benchmark's table should stay readable.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run r;
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// Starts the game and waits for its lobby line on standard error; the game is then stopped.
Run SpawnToLobby(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    Run r;
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return r;
    }
    std::string seen;
    char buffer[4096];
    bool ready = false;
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<size_t>(n));
        if (!ready && seen.find(LobbyLine) != std::string::npos) {
            ready = true;
            r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        // The count follows the lobby line at the end of the same frame.
        if (const size_t at = seen.find(FramesLine); ready && at != std::string::npos) {
            const size_t end = seen.find('\n', at);
            if (end == std::string::npos) continue;
            r.framesDrawn = std::atoll(seen.c_str() + at + FramesLine.size());
            break;
        }
    }
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_stime.tv_sec)) * 1e3 +
              (static_cast<double>(usage.ru_utime.tv_usec) + static_cast<double>(usage.ru_stime.tv_usec)) / 1e3;
    r.ok = ready && r.framesDrawn > 0;
    return r;
}

std::string Self() {
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x1024x24\")");
    const std::vector<std::string> bare{Self(), "--bare-window", "1"};
    const std::vector<std::string> game{PELLORAN_APP, "--frames", "1"};
    // One of each first, so that neither pays for loading the shared libraries from disk.
    if (!Spawn(bare).ok) return state.SkipWithError("the bare GL ES window cannot be opened");
    if (!Spawn(game).ok) return state.SkipWithError("the desktop program did not run to its first frame");
    double bareWall = 0, bareCpu = 0, gameWall = 0, gameCpu = 0;
    for (auto _ : state) {
        const Run b = Spawn(bare);
        const Run g = Spawn(game);
        if (!b.ok || !g.ok) return state.SkipWithError("a child failed");
        bareWall += b.wallMs;
        bareCpu += b.cpuMs;
        gameWall += g.wallMs;
        gameCpu += g.cpuMs;
        state.SetIterationTime((b.wallMs + g.wallMs) / 1e3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["app_ms"] = gameWall / n;
    state.counters["bare_ms"] = bareWall / n;
    state.counters["app_cpu_ms"] = gameCpu / n;
    state.counters["bare_cpu_ms"] = bareCpu / n;
    state.counters["wall_ratio"] = gameWall / bareWall;
    state.counters["goal_ratio"] = FirstFrameGoalRatio;
    state.counters["cpu_ratio"] = gameCpu / bareCpu;
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Iterations(Pelloran::Bench::Iterations(20))
    ->Unit(benchmark::kMillisecond);

void BM_StartToInteractiveLobby(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x1024x24\")");
    const std::vector<std::string> game{PELLORAN_APP};
    // The floor presents as many frames as the game drew on its way to the lobby.
    auto bare = [](int64_t frames) {
        return std::vector<std::string>{Self(), "--bare-window", std::to_string(frames)};
    };
    const Run first = SpawnToLobby(game);
    if (!first.ok) return state.SkipWithError("the desktop program did not reach its lobby");
    if (!Spawn(bare(first.framesDrawn)).ok) return state.SkipWithError("the bare GL ES window cannot be opened");
    double bareWall = 0, gameWall = 0, gameCpu = 0, frames = 0;
    for (auto _ : state) {
        const Run g = SpawnToLobby(game);
        if (!g.ok) return state.SkipWithError("the desktop program did not reach its lobby");
        const Run b = Spawn(bare(g.framesDrawn));
        if (!b.ok) return state.SkipWithError("the bare GL ES window failed");
        bareWall += b.wallMs;
        gameWall += g.wallMs;
        gameCpu += g.cpuMs;
        frames += static_cast<double>(g.framesDrawn);
        state.SetIterationTime((b.wallMs + g.wallMs) / 1e3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lobby_ms"] = gameWall / n;
    state.counters["goal_ms"] = LobbyGoalMs;
    state.counters["bare_ms"] = bareWall / n;
    state.counters["wall_ratio"] = gameWall / bareWall;
    state.counters["goal_ratio"] = LobbyGoalRatio;
    state.counters["lobby_cpu_ms"] = gameCpu / n;
    state.counters["goal_cpu_ms"] = LobbyCpuGoalMs;
    state.counters["frames_drawn"] = frames / n;
}
BENCHMARK(BM_StartToInteractiveLobby)
    ->UseManualTime()
    ->Iterations(Pelloran::Bench::Iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(std::max(1, std::atoi(argv[2])));
    // The game's profile goes to a throw-away data folder, never the user's.
    const std::string data = (std::filesystem::temp_directory_path() / "pelloran-startup-bench").string();
    std::filesystem::remove_all(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
