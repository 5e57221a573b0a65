#pragma once

// Frames drawn with the GL renderer on whatever GL the display offers (Mesa's software GL in CI),
// each timed on the calling thread's CPU clock up to the end of glFinish, and each followed, untimed,
// by the floor: a bare frame of a second target of the same size (clear and glFinish, nothing drawn).
// Benchmarks report their frame's CPU time over the floor's, the only figure that holds on a shared
// machine.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/draw_list.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"

namespace Pelloran::Bench {

// A hidden window whose GL context stays current for the whole run; null without a display.
inline Platform::Render::GlWindow* SharedGlWindow() {
    static Platform::Render::GlWindow* window = [] {
        std::string error;
        Platform::Render::GlWindow::Options o;
        o.width = 64;
        o.height = 64;
        o.hidden = true;
        return Platform::Render::GlWindow::Create(o, error).release();
    }();
    return window;
}

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A renderer drawing into a width x height target, with the floor target beside it.
struct GlFrames {
    std::unique_ptr<Platform::Render::GlRenderer> renderer;
    std::shared_ptr<Platform::Render::RenderTarget> target;
    std::shared_ptr<Platform::Render::RenderTarget> floorTarget;
    GLint floorFbo = 0;
    int32_t width = 0;
    int32_t height = 0;
    double frameCpuMs = 0;
    double floorCpuMs = 0;

    GlFrames(int32_t w, int32_t h) : width(w), height(h) {
        renderer = std::make_unique<Platform::Render::GlRenderer>(Platform::AssetDatabase::Default());
        floorTarget = renderer->CreateRenderTarget(w, h, "Floor");
        renderer->SetActiveRenderTarget(floorTarget);
        renderer->Render(Platform::Canvas::DrawList{});
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &floorFbo);
        target = renderer->CreateRenderTarget(w, h, "Bench");
        renderer->SetActiveRenderTarget(target);
    }

    // One frame: `frame` runs (and should end in a render), timed with glFinish, then the floor.
    template <class Frame>
    void Run(benchmark::State& state, Frame&& frame) {
        const double start = ThreadCpuMs();
        frame();
        glFinish();
        frameCpuMs += ThreadCpuMs() - start;
        state.PauseTiming();
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const double floorStart = ThreadCpuMs();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(floorFbo));
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glFinish();
        floorCpuMs += ThreadCpuMs() - floorStart;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        state.ResumeTiming();
    }

    // cpu_ms, floor_ms, floor_ratio and what the last frame drew.
    void Report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["cpu_ms"] = frameCpuMs / n;
        state.counters["floor_ms"] = floorCpuMs / n;
        state.counters["floor_ratio"] = frameCpuMs / floorCpuMs;
        const Platform::Render::RenderStats& stats = renderer->LastFrameStats();
        state.counters["commands"] = stats.commands;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["vertices"] = stats.vertices;
        state.counters["shapes"] = stats.shapes;
        state.counters["uploaded_kb"] = static_cast<double>(stats.uploadedBytes) / 1024.0;
        state.counters["skipped"] = stats.skipped ? 1 : 0;
    }
};

// The usual frame benchmark: `warmup` untimed frames to reach a steady state, then one timed frame per
// iteration with its floor, reporting the frame figures and the allocations of the timed frames.
template <class Frame>
void RunSteadyFrames(benchmark::State& state, GlFrames& gl, int32_t warmup, Frame&& frame) {
    for (int32_t i = 0; i < warmup; ++i) frame();
    const long long before = AllocationCount();
    for (auto _ : state) gl.Run(state, frame);
    ReportAllocations(state, before);
    gl.Report(state);
}

} // namespace Pelloran::Bench
