// The desktop program: a portrait window scaled to fit the display, the GL renderer, input, the
// device stand-ins and the game's host over the canvas, stepped by the frame loop, with the capture
// mode handed to the host.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_options.h"
#include "platform/assets/asset_database.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/canvas/scene.h"
#include "platform/device/safe_area_simulation.h"
#include "platform/device/window_notices.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_input.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "shell/host/pelloran_app.h"
#include "shell/preview/capture_mode.h"
#include "shell/preview/preview_command_line.h"
#include "ui/kit/painting_store.h"

using namespace Pelloran;
using namespace Pelloran::Platform;

namespace {

constexpr Vector2Int ReferenceSize{1080, 1920};
// Room for the window's frame and the desktop's panels.
constexpr double DisplayMargin = 0.92;

// A screenshot the host asked for: taken after the next frame that is really drawn.
struct ScreenshotRequest {
    std::string path;
    std::function<void(bool)> done;
};

int Run(const App::DesktopOptions& options, const std::vector<std::string>& args) {
    std::string error;
    // The display's size is read before the window exists, so video starts here, with the GL choices.
    if (!Render::GlWindow::StartVideo(error)) {
        Log::Error("The display cannot be opened: " + error);
        return 1;
    }
    const Vector2Int usable = Render::GlWindow::UsableDisplayArea();
    // A capture is taken at the reference size when the display holds it, whatever the margin.
    const double margin = Shell::Preview::PreviewCommandLine::HasPreviewCaptureRequest(args) ? 1.0 : DisplayMargin;
    const Vector2Int area{static_cast<int32_t>(usable.x * margin), static_cast<int32_t>(usable.y * margin)};
    const Vector2Int reference = Shell::Preview::PreviewCommandLine(args).ScreenSize().value_or(ReferenceSize);
    const Vector2Int size = Render::GlWindow::FitToArea(reference, area);

    Render::GlWindow::Options windowOptions;
    windowOptions.width = size.x;
    windowOptions.height = size.y;
    auto window = Render::GlWindow::Create(windowOptions, error);
    SDL_QuitSubSystem(SDL_INIT_VIDEO); // the window holds its own reference
    if (!window) {
        Log::Error("The game window cannot be opened: " + error);
        return 1;
    }

    auto renderer = std::make_unique<Render::GlRenderer>(AssetDatabase::Default());
    Log::Info("Drawing with " + renderer->DeviceName());
    Engine engine;
    if (const int32_t hz = window->DisplayRefreshRate(); hz > 0) engine.SetRefreshRate(static_cast<uint32_t>(hz), 1);
    auto scene = std::make_unique<Platform::Canvas::Scene>(engine);
    auto textLayout = std::make_shared<Render::SdfTextLayout>(*renderer);
    scene->SetTextLayout(textLayout);
    scene->SetRenderer(renderer.get());
    Input::SdlInput input(engine, scene->Events());

    auto fitScreen = [&] {
        const Vector2Int d = window->DrawableSize();
        const Vector2Int w = window->WindowSize();
        if (d.x <= 0 || d.y <= 0) return; // minimised
        engine.SetScreenSize(d.x, d.y);
        renderer->SetScreenSize(d.x, d.y);
        renderer->Invalidate();
        input.SetWindowSize({static_cast<float>(w.x), static_cast<float>(w.y)},
                            {static_cast<float>(d.x), static_cast<float>(d.y)});
    };
    fitScreen();
    input.onResized = fitScreen;
    Device::WindowNotices notices(engine);
    notices.Install();
    if (auto insets = Device::SafeAreaSimulation::FromCommandLine(args))
        Device::SafeAreaSimulation::Apply(engine, *insets);

    std::optional<ScreenshotRequest> screenshot;
    Shell::ShellPlatform platform;
    platform.engine = &engine;
    platform.scene = scene.get();
    platform.device = renderer.get();
    platform.textLayout = textLayout.get();
    platform.args = args;
    platform.pointer = [&input] {
        const Input::PointerState& p = input.State();
        Screens::Lobby::LobbyPointerSample sample;
        sample.TouchSupported = p.touchSupported;
        sample.TouchPressed = p.primaryTouchPressed;
        sample.TouchPosition = p.primaryTouchPosition;
        sample.MousePresent = p.mousePresent;
        sample.MousePosition = p.mousePosition;
        sample.LeftPressed = p.leftButtonPressed;
        return sample;
    };
    platform.requestScreenshot = [&screenshot](std::string path, std::function<void(bool)> done) {
        screenshot = ScreenshotRequest{std::move(path), std::move(done)};
    };
    platform.captureMode = Shell::Preview::CaptureMode::Factory();
    // The code-made icons and atlases are painted on the first start of a build and read back after.
    UI::PaintingStore::Use(Storage::PersistentDataFolder::Path() / "Paintings", UI::PaintingStore::ProgramBuild());
    Shell::PelloranApp& app = Shell::PelloranApp::Bootstrap(std::move(platform));

    // An unchanged frame is neither drawn nor presented, so the window shows the last one; when the
    // window system has lost that picture, it is drawn again.
    bool exposed = false;
    auto onExposed = [](void* flag, SDL_Event* e) -> int {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED) *static_cast<bool*>(flag) = true;
        return 1;
    };
    SDL_AddEventWatch(onExposed, &exposed);
    auto pump = engine.FrameStarted.Subscribe([&] {
        input.PumpEvents();
        if (exposed) {
            exposed = false;
            renderer->Invalidate();
        }
    });
    auto clock = engine.BeforeRender.Subscribe([&] { renderer->SetTime(engine.UnscaledTime()); });

    int32_t swapInterval = -1;
    double last = engine.MonotonicSeconds();
    const double started = last;
    // The lobby shot waits for the interactive lobby, or gives up with what is shown.
    const auto lobbyShotDue = [&] {
        return options.untilLobby && (app.State().startupFinished ||
                                      engine.MonotonicSeconds() - started > App::DesktopOptions::LobbyWaitSeconds);
    };
    int exitCode = 0;
    // Counted in the frame the lobby becomes interactive, before that frame draws: the frames drawn
    // until then are the ones the lobby waited for. The start-up benchmark sets a bare window
    // presenting as many frames beside this.
    bool lobbyCounted = false;
    auto countLobbyFrames = engine.LateUpdated.Subscribe([&] {
        if (lobbyCounted || !app.State().startupFinished) return;
        lobbyCounted = true;
        Log::Info("Frames drawn before the interactive lobby: " + std::to_string(renderer->FramesRendered()) + " of " +
                  std::to_string(engine.FrameCount() - 1));
    });
    while (!engine.QuitRequested()) {
        if (engine.VSyncCount() != swapInterval) {
            swapInterval = engine.VSyncCount();
            window->SetSwapInterval(std::clamp(swapInterval, 0, 1));
        }
        const double now = engine.MonotonicSeconds();
        // The screenshot reads the frame's own buffer, which a skipped frame would leave undefined.
        const bool lobbyShot = lobbyShotDue();
        if ((options.frames > 0 && engine.FrameCount() + 1 >= options.frames) || screenshot || lobbyShot)
            renderer->Invalidate();
        engine.Frame(now - last);
        last = now;
        if (screenshot && !renderer->LastFrameStats().skipped) {
            ScreenshotRequest request = std::move(*screenshot);
            screenshot.reset();
            const bool written = renderer->SaveScreenshot(request.path);
            if (request.done) request.done(written);
        }
        if ((options.frames > 0 && engine.FrameCount() >= options.frames) || lobbyShot) {
            if (!options.screenshotPath.empty()) {
                if (renderer->SaveScreenshot(options.screenshotPath))
                    Log::Info("Screenshot written to " + options.screenshotPath);
                else
                    exitCode = 2;
                if (lobbyShot && !app.State().startupFinished) {
                    Log::Error("The lobby was not interactive after " +
                               std::to_string(static_cast<int>(App::DesktopOptions::LobbyWaitSeconds)) +
                               " s; the screenshot shows what was on screen.");
                    exitCode = 3;
                }
            }
            engine.Quit(exitCode);
        }
        if (!renderer->LastFrameStats().skipped) window->Swap();
        // The sound system opens once the first picture is up.
        if (!app.AudioInstalled() && !engine.QuitRequested()) app.InstallAudio(Platform::Audio::AudioDevice::Open());
        // Without a target rate the display's is kept, so a driver that does not wait for the
        // vertical blank does not spin.
        const int32_t target = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60;
        const double frameEnd = now + 1.0 / target;
        const double wait = frameEnd - engine.MonotonicSeconds();
        if (wait > 0 && !engine.QuitRequested()) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    const int code = engine.ExitCode();
    app.Teardown();
    SDL_DelEventWatch(onExposed, &exposed);
    pump.Reset();
    clock.Reset();
    countLobbyFrames.Reset();
    scene.reset();
    renderer.reset();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::DesktopOptions options;
    std::string error;
    if (!App::DesktopOptions::Parse(args, options, error)) {
        Log::Error("pelloran: " + error);
        return 2;
    }
    int code = 1;
    try {
        code = Run(options, args);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    SDL_Quit();
    return code;
}
