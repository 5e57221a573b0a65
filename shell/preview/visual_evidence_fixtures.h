#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"

namespace Pelloran::Platform::Canvas {
class Button;
}

namespace Pelloran::Shell {
class IAreaContext;
class ICaptureHost;
} // namespace Pelloran::Shell

namespace Pelloran::Shell::Preview {

// The capture mode's evidence fixtures; outside the mode each returns at once.
class VisualEvidenceFixtures final {
public:
    // startRecorder starts the frame recorder when the switches ask for one.
    VisualEvidenceFixtures(ICaptureHost& host, IAreaContext& context, std::function<void()> startRecorder)
        : host_(host), context_(context), startRecorder_(std::move(startRecorder)) {}

    // Prepares the throw-away profile for a constellation route; false refuses the route.
    bool ConfigureConstellationArtPreview(std::string_view route);
    // Drives the chart with its real buttons and logs what it found.
    Platform::Routine PreviewConstellationArt(std::string route);
    // Presses a button as a tap would: only one that exists, is active and enabled, and can be pressed.
    static bool InvokeConstellationPreviewButton(Platform::Canvas::Button* button);
    // Fills every board of the running premium battle with its fixed heroes.
    void PopulatePremiumCombatCaptureFixture();
    // Lifts a ball out of its cell by drag, then merges it by drag.
    Platform::Routine PreviewWholeBallDrag();
    // A second shot at an enemy the first shot kills must be cancelled without damage.
    Platform::Routine PreviewProjectileCancellation();

private:
    // The run's profile lives in its own folder under the throw-away profiles' folder.
    bool PreviewProfileIsolated() const;

    ICaptureHost& host_;
    IAreaContext& context_;
    std::function<void()> startRecorder_;
};

} // namespace Pelloran::Shell::Preview
