#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "platform/audio/audio_device.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "shell/host/capture_host.h"

namespace Pelloran::Platform {
class Engine;
}
namespace Pelloran::Platform::Canvas {
class Scene;
}
namespace Pelloran::Platform::Render {
class IGraphicsDevice;
class SdfTextLayout;
} // namespace Pelloran::Platform::Render

namespace Pelloran::Shell {

// What the program hands the host: the engine and the canvas scene, the drawing device and text
// layout when there is a window, the command line, and the screenshot of the next drawn frame.
struct ShellPlatform {
    Platform::Engine* engine = nullptr;
    Platform::Canvas::Scene* scene = nullptr;
    Platform::Render::IGraphicsDevice* device = nullptr;
    Platform::Render::SdfTextLayout* textLayout = nullptr;
    std::vector<std::string> args;
    // A development build honours the development conveniences without the switch.
    bool developmentBuild = false;
    ScreenshotRequester requestScreenshot;
    // The pointer as the frame loop sees it, read by the lobby's page swipe.
    Screens::Lobby::LobbySwipeNavigator::PointerReader pointer;
    // Where the profiles live: the persistent data folder when empty.
    std::filesystem::path profileRoot;
    // The platform's temporary cache folder (the preview's throw-away profiles go under it).
    std::filesystem::path temporaryFolder;
    // The audio output. Without one the program installs it later (InstallAudio), after its first
    // frame, so that opening the sound system never holds back the window.
    std::unique_ptr<Platform::Audio::IAudioDevice> audioDevice;
    // The game server to use in place of the authored connection settings (tests point it at theirs).
    std::shared_ptr<const Core::Online::BackendConnectionSettings> connectionSettings;
    // Whether the lobby offers a new player the first-run story; hosts that drive the lobby
    // themselves (tests) turn it off.
    bool offerFirstRunStory = true;
    // The capture mode, made once a capture's lobby shows; without it a capture opens no route.
    CaptureModeFactory captureMode;
};

} // namespace Pelloran::Shell
