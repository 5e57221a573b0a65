#pragma once

// The capture mode as the host sees it. The program builds it (the host knows none of its routes) and
// hands it over through the platform; the host makes it once a capture's lobby shows, tells it its
// frames and its end, and lends it the few things of its own a capture drives beside the areas.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/records/match_mode.h"

namespace Pelloran::Platform::Canvas {
class Node;
class Scene;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Shell {

class IAreaContext;

// The whole window at scale factor 1 into a PNG file after the next drawn frame; `done` says whether
// it was written. Empty where the program takes no screenshots.
using ScreenshotRequester = std::function<void(std::string path, std::function<void(bool written)> done)>;

// What a capture reaches of the host beyond the area context.
class ICaptureHost {
public:
    virtual void ShowLogin() = 0;
    virtual void ShowCommanderSetup() = 0;
    virtual void ShowSettingsOverlay() = 0;
    virtual void StartMatch(Core::Records::MatchMode mode) = 0;
    virtual Platform::Canvas::Node* Canvas() const = 0;
    // The scene whose input a scripted check turns off; none without one.
    virtual Platform::Canvas::Scene* InputScene() const = 0;
    virtual ScreenshotRequester Screenshots() const = 0;
    // The folder the capture's throw-away profiles go under.
    virtual std::filesystem::path PreviewTemporaryFolder() const = 0;

protected:
    ~ICaptureHost() = default;
};

// The capture mode as the host drives it.
class ICaptureMode {
public:
    virtual ~ICaptureMode() = default;
    // Once, when the capture's lobby shows: opens the route and starts its capture.
    virtual void Start() = 0;
    // While true, the frame loop leaves the PvP arena to the capture.
    virtual bool OwnsArenaUpdate() const = 0;
    // The evidence state the battle road plays its PvP match in; empty outside the PvP harness.
    virtual std::string_view PvpEvidenceState() const = 0;
    // The host's teardown: the capture's background work ends with it.
    virtual void Teardown() = 0;
};

using CaptureModeFactory = std::function<std::unique_ptr<ICaptureMode>(ICaptureHost& host, IAreaContext& context)>;

} // namespace Pelloran::Shell
