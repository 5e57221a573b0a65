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

Platform::Routine PreviewCapture::CapturePreview(std::shared_ptr<PreviewCaptureHost> host, std::string path,
                                                 double delaySeconds) {
    // The frame recorder's images and this screenshot never interleave.
    auto recorderPending = [&host] {
        return CombatVfxEvidenceRecorder::HasPendingCapture() || (host->RecorderPending && host->RecorderPending());
    };
    co_await Platform::WaitRealSeconds(delaySeconds);
    while (recorderPending()) co_await Platform::NextFrame();
    co_await Platform::WaitEndOfFrame();
    auto answer = std::make_shared<std::optional<bool>>();
    if (host->RequestScreenshot)
        host->RequestScreenshot(path, [answer](bool written) { *answer = written; });
    else
        *answer = false;
    // The platform writes the file after the next drawn frame; the line is written only once it is
    // there, so that a capture that wrote nothing is never reported as one.
    double waited = 0;
    while (!(answer->has_value() && (!**answer || Written(path))) && waited < host->FileWaitSeconds) {
        co_await Platform::WaitRealSeconds(0.05);
        waited += 0.05;
    }
    const bool ok = answer->value_or(false) && Written(path);
    if (ok)
        Platform::Log::Info(std::string(CapturedLine) + path);
    else
        Platform::Log::Error("The preview capture wrote no image to " + path);
    while (recorderPending()) co_await Platform::NextFrame();
    if (!host->KeepOpen && host->Quit) host->Quit(ok ? 0 : 1);
}

} // namespace Pelloran::Shell::Preview
