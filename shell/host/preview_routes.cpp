// The capture mode's route table: each screen that exists adds its routes here.
#include <array>
#include <memory>
#include <string_view>

#include "platform/base/log.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/pelloran_app.h"
#include "shell/preview/preview_capture.h"
#include "shell/preview/preview_command_line.h"

namespace Pelloran::Shell {

namespace {

struct RouteEntry {
    std::string_view Name;
    double Delay;
};

// "lobby" opens nothing: the lobby shown at start is captured.
constexpr std::array<RouteEntry, 2> Routes = {{{"lobby", 0.9}, {"opening", 1.5}}};
constexpr double DefaultDelay = 0.9;

} // namespace

bool PelloranApp::InPreviewRouteTable(std::string_view route) {
    for (const RouteEntry& r : Routes)
        if (r.Name == route) return true;
    return false;
}

void PelloranApp::TryStartPreviewCapture() {
    const Preview::PreviewCommandLine line(platform_.args);
    if (!line.CaptureRequested()) return;
    const Preview::PreviewRoute route = Preview::PreviewRoute::Resolve(platform_.args, &InPreviewRouteTable);
    double delay = DefaultDelay;
    if (route.RouteKind == Preview::PreviewRoute::Kind::Named) {
        for (const RouteEntry& r : Routes)
            if (r.Name == route.Name) delay = r.Delay;
        if (route.Name == "opening") {
            ShowLogin();
            Screens::Opening::StartupSequence::Play(Canvas());
        }
    } else {
        // The PvP harness and the hero screens come with their screens; the lobby is captured meanwhile.
        Platform::Log::Info("The preview route \"" + route.Name + "\" has no screen yet; the lobby is captured.");
    }
    auto host = std::make_shared<Preview::PreviewCaptureHost>();
    host->RequestScreenshot = platform_.requestScreenshot;
    host->KeepOpen = line.KeepOpen();
    host->Quit = [this](int32_t code) { engine_.Quit(code); };
    engine_.StartRoutine(Preview::PreviewCapture::CapturePreview(host, line.CapturePath(), delay));
}

} // namespace Pelloran::Shell
