#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/routine.h"

namespace Pelloran::Shell::Preview {

// What the capture routine needs of the program: the screenshot of the next drawn frame (it answers
// through `done`), quitting, and any hold besides the frame recorder's own, which it always waits for.
struct PreviewCaptureHost {
    std::function<void(std::string path, std::function<void(bool written)> done)> RequestScreenshot;
    std::function<bool()> RecorderPending;
    // A screen still playing its entrance: the capture waits for it to rest, at most SettleSeconds.
    std::function<bool()> Settling;
    double SettleSeconds = 4.0;
    std::function<void(int32_t exitCode)> Quit;
    // Runs as the screenshot is asked for, on the frame it shows, and once its file is written, before
    // the program quits (the layout report reads the drawn texts, then the picture).
    std::function<void()> Shooting;
    std::function<void(const std::string& path)> Captured;
    bool KeepOpen = false;
    // How long the routine waits for the image file to appear.
    double FileWaitSeconds = 5.0;
};

// One screenshot asked of the platform, which writes the file after the next drawn frame.
class ScreenshotRequest {
public:
    ScreenshotRequest(const PreviewCaptureHost& host, std::string path);
    // The platform said it wrote nothing, or the file is there: nothing more to wait for.
    bool Settled() const;
    // Only a file the platform wrote and that holds something counts as the capture.
    bool Captured() const;

private:
    std::shared_ptr<std::optional<bool>> answer_ = std::make_shared<std::optional<bool>>();
    std::string path_;
};

struct PreviewCapture {
    static constexpr std::string_view CapturedLine = "PELLORAN_PREVIEW_CAPTURED: ";

    // Waits the delay (real time), then for the recorder, takes the screenshot, and logs the captured
    // line only once the file exists and is not empty; otherwise it logs the failure. Then it waits for
    // the recorder again and, unless kept open, quits: 0 after a capture, 1 after a failure.
    static Platform::Routine CapturePreview(std::shared_ptr<PreviewCaptureHost> host, std::string path,
                                            double delaySeconds);
    // The file exists and holds at least one byte.
    static bool Written(const std::string& path);
};

} // namespace Pelloran::Shell::Preview
