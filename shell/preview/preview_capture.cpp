/*
 * Takes one preview screenshot as a routine: it lets the screen and the frame recorder come to
 * rest, asks the host for the image, then polls until the platform reports a failure or a
 * non-empty file exists, or the time runs out. The host's callbacks are optional and are tested
 * before use. The exit code passes the result on.
 */
#include "shell/preview/preview_capture.h"

#include <filesystem>
#include <system_error>

#include "platform/base/log.h"
#include "shell/preview/combat_vfx_evidence_recorder.h"

namespace Pelloran::Shell::Preview {

bool PreviewCapture::Written(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// The callback holds its own share of the answer, so a reply that comes after this request is gone
// still writes to live memory. Without a screenshot callback the answer is false at once and no
// waiting follows.
ScreenshotRequest::ScreenshotRequest(const PreviewCaptureHost& host, std::string path) : path_(std::move(path)) {
    if (host.RequestScreenshot)
        host.RequestScreenshot(path_, [answer = answer_](bool written) { *answer = written; });
    else
        *answer_ = false;
}

bool ScreenshotRequest::Settled() const {
    return answer_->has_value() && (!**answer_ || PreviewCapture::Written(path_));
}

bool ScreenshotRequest::Captured() const { return answer_->value_or(false) && PreviewCapture::Written(path_); }

Platform::Routine PreviewCapture::CapturePreview(std::shared_ptr<PreviewCaptureHost> host, std::string path,
                                                 double delaySeconds) {
    // The frame recorder's images and this screenshot never interleave.
    auto recorderPending = [&host] {
        return CombatVfxEvidenceRecorder::HasPendingCapture() || (host->RecorderPending && host->RecorderPending());
    };
    co_await Platform::WaitRealSeconds(delaySeconds);
    // The count adds up requested sleeps, not measured time: 4.0 seconds is about 80 rounds of
    // 0.05.
    for (double waited = 0; host->Settling && host->Settling() && waited < host->SettleSeconds; waited += 0.05)
        co_await Platform::WaitRealSeconds(0.05);
    while (recorderPending()) co_await Platform::NextFrame();
    co_await Platform::WaitEndOfFrame();
    // The line is written only once the file is there, so a capture that wrote nothing is never
    // reported as one.
    if (host->Shooting) host->Shooting();
    const ScreenshotRequest shot(*host, path);
    for (double waited = 0; !shot.Settled() && waited < host->FileWaitSeconds; waited += 0.05)
        co_await Platform::WaitRealSeconds(0.05);
    const bool ok = shot.Captured();
    if (ok) {
        if (host->Captured) host->Captured(path);
        Platform::Log::Info(std::string(CapturedLine) + path);
    } else
        Platform::Log::Error("The preview capture wrote no image to " + path);
    while (recorderPending()) co_await Platform::NextFrame();
    if (!host->KeepOpen && host->Quit) host->Quit(ok ? 0 : 1);
}

} // namespace Pelloran::Shell::Preview
