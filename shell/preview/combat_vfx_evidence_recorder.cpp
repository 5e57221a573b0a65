/*
 * Saves timed screenshots of a running shell into a folder named on the command line, then writes
 * an index and a key=value summary beside them. TryStartFromCommandLine checks the switches and
 * folder, stores the recorder in its owner and starts Record as an engine routine. Record waits
 * out the delay, calls TakeFrame on due frames and finishes with WriteManifest. If the recorder is
 * destroyed earlier, its destructor stops the routine and writes the manifest for the frames taken
 * so far. A shared pending count is raised at the start and lowered once per recorder, whichever
 * path ends first.
 */
#include "shell/preview/combat_vfx_evidence_recorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "shell/preview/preview_capture.h"
#include "shell/preview/preview_command_line.h"

namespace Pelloran::Shell::Preview {

namespace {

namespace fs = std::filesystem;

// A frame this close before its due time counts as on time, so a clock that rounds a hair short of a
// step neither skips that step nor takes it twice.
constexpr double DueSlack = 0.0001;
// Real time between the last frame and the count of missing files. An image that lands later than
// this is reported as missing.
constexpr double SettleSeconds = 1.0;
constexpr std::string_view CaptureOperation = "GlRenderer::SaveScreenshot";
constexpr std::string_view ClockName = "Engine::UnscaledTimeAsDouble";

// The invariant culture's float form: surrounding white space, a sign, a point and an exponent; no
// group separators.
std::optional<double> ParseInvariant(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no leading plus, so the plus is removed by hand. The second
    // sign check keeps "+-3" from being read as -3.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.5s" is refused rather than read as 1.5.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Seconds(double value) { return Platform::NumberFormat::Format(value, "F6"); }

} // namespace

// Leaves value untouched when the option is absent.
bool CombatVfxEvidenceRecorder::TryReadOption(const std::vector<std::string>& args, std::string_view key,
                                              std::string& value) {
    std::optional<std::string> found = PreviewCommandLine::Value(args, key);
    if (!found) return false;
    value = std::move(*found);
    return true;
}

// An absent, malformed or non-finite value gives the fallback, while a number out of range is
// clamped. With the delay's limits of 0 to 30 and fallback 1, "45" gives 30 and "abc" or "nan"
// gives 1.
float CombatVfxEvidenceRecorder::ReadSeconds(const std::vector<std::string>& args, std::string_view key, float fallback,
                                             float minimum, float maximum) {
    std::string text;
    if (!TryReadOption(args, key, text)) return fallback;
    const std::optional<double> value = ParseInvariant(text);
    if (!value || !std::isfinite(*value)) return fallback;
    // Clamped as a double before narrowing, so a huge input such as 1e300 never reaches the float
    // conversion.
    return static_cast<float>(std::clamp(*value, static_cast<double>(minimum), static_cast<double>(maximum)));
}

// Pads to five digits so that names sort in capture order: 42 gives "frame-00042.png". Longer
// indexes are not cut.
std::string CombatVfxEvidenceRecorder::FrameFileName(size_t index) {
    std::string digits = std::to_string(index);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return "frame-" + digits + ".png";
}

// Returns null when recording is not asked for or the folder is refused. The owner keeps the
// recorder; the returned pointer only borrows it.
CombatVfxEvidenceRecorder* CombatVfxEvidenceRecorder::TryStartFromCommandLine(EvidenceRecorderOwner* owner) {
    if (!owner || !owner->Engine || !owner->Engine->IsPlaying()) return nullptr;
    // The folder is honoured only in capture mode: the command line reader answers it only there.
    const PreviewCommandLine line(owner->Args);
    const std::string folder = line.RecordDirectory();
    if (Platform::Text::IsBlank(line.CapturePath()) || Platform::Text::IsBlank(folder)) return nullptr;
    // A second call returns the existing recorder, even a finished one, without reading the folder
    // or times again.
    if (owner->Recorder) return owner->Recorder.get();

    fs::path full;
    try {
        const fs::path given(folder);
        if (!given.is_absolute()) throw std::runtime_error("The evidence directory must be an absolute path.");
        full = fs::absolute(given).lexically_normal();
        // A trailing separator leaves the path without a file name, so "/a/b/" becomes "/a/b". A
        // bare root has no relative part and stays as it is.
        if (full.has_relative_path() && !full.has_filename()) full = full.parent_path();
        std::error_code ec;
        const fs::file_status status = fs::status(full, ec);
        // A path that does not exist passes and is created below. An existing one must be an empty
        // directory, so earlier recordings are not mixed with or overwritten by this one.
        if (fs::exists(status) && (!fs::is_directory(status) || !fs::is_empty(full)))
            throw std::runtime_error("The evidence directory must be new or empty: " + full.string());
        fs::create_directories(full);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(FailedLine) + error.what());
        return nullptr;
    }

    const float delay = ReadSeconds(owner->Args, DelaySwitch, 1.0f, 0.0f, 30.0f);
    const float duration =
        ReadSeconds(owner->Args, SecondsSwitch, MaximumDurationSeconds, 0.5f, MaximumDurationSeconds);
    owner->Recorder = std::make_unique<CombatVfxEvidenceRecorder>(Key{}, *owner, full, delay, duration);
    CombatVfxEvidenceRecorder& recorder = *owner->Recorder;
    // The hold is marked and counted before the routine starts, so a release from inside the
    // routine finds it in place.
    recorder.ownsPendingCapture_ = true;
    ++pendingCaptureCount_;
    recorder.routine_ = owner->Engine->StartRoutine(recorder.Record(), recorder.life_);
    return &recorder;
}

CombatVfxEvidenceRecorder::CombatVfxEvidenceRecorder(Key, EvidenceRecorderOwner& owner, fs::path folder,
                                                     float delaySeconds, float durationSeconds)
    : owner_(owner), outputDirectory_(folder.string()), delaySeconds_(delaySeconds), durationSeconds_(durationSeconds) {
    // Room for the longest allowed recording at the full requested rate.
    frames_.reserve(static_cast<size_t>(MaximumDurationSeconds * RequestedFramesPerSecond));
}

CombatVfxEvidenceRecorder::~CombatVfxEvidenceRecorder() {
    // The routine goes first and now, so that nothing of it runs against a recorder that is gone.
    if (routine_ && owner_.Engine) owner_.Engine->StopRoutine(routine_);
    // A cut-off recording has no planned end to report, so its duration is the last frame's time
    // plus one frame interval.
    if (!frames_.empty() && !wroteManifest_)
        WriteManifest(frames_.back().Seconds + 1.0 / RequestedFramesPerSecond, true);
    ReleasePendingCapture();
}

Platform::Routine CombatVfxEvidenceRecorder::Record() {
    // Released also when the routine is stopped before it ends.
    struct Hold {
        CombatVfxEvidenceRecorder& recorder;
        ~Hold() { recorder.ReleasePendingCapture(); }
    } hold{*this};
    Platform::Engine& engine = *owner_.Engine;
    if (delaySeconds_ > 0) co_await Platform::WaitRealSeconds(delaySeconds_);

    // Taken after the delay, so recorded times count from the start of capture.
    const double start = engine.UnscaledTimeAsDouble();
    double nextDue = 0.0;
    isRecording_ = true;
    Platform::Log::Info(std::string(StartedLine) + outputDirectory_);
    while (engine.UnscaledTimeAsDouble() - start < durationSeconds_) {
        co_await Platform::WaitEndOfFrame();
        const double elapsed = engine.UnscaledTimeAsDouble() - start;
        // Time moves on during the wait, so the limit is tested again; no frame is recorded at or
        // past the duration.
        if (elapsed >= durationSeconds_) break;
        if (elapsed + DueSlack < nextDue) continue;
        TakeFrame(elapsed);
        // The next due time is the next step of a fixed grid, not the last due time plus a step.
        // At a rate of 10, a frame at 0.25 gives floor(2.501) + 1 = 3, so 0.3 is next. After a
        // stall the missed steps are dropped instead of being caught up in a burst.
        nextDue = (std::floor((elapsed + DueSlack) * RequestedFramesPerSecond) + 1.0) / RequestedFramesPerSecond;
    }
    isRecording_ = false;

    // The last images are written meanwhile.
    co_await Platform::WaitRealSeconds(SettleSeconds);
    WriteManifest(durationSeconds_, false);
    isComplete_ = wroteManifest_;
}

void CombatVfxEvidenceRecorder::TakeFrame(double elapsed) {
    FrameRecord record;
    // The current count is the new frame's index, so the name must be made before the record is
    // appended.
    record.File = FrameFileName(frames_.size());
    record.Seconds = elapsed;
    record.RenderFrame = Platform::Numbers::SaturatingToInt32(owner_.Engine->RenderedFrameCount());
    // A screenshot that is never written shows as a missing file in the manifest.
    if (owner_.RequestScreenshot) owner_.RequestScreenshot((fs::path(outputDirectory_) / record.File).string(), {});
    frames_.push_back(std::move(record));
}

void CombatVfxEvidenceRecorder::WriteManifest(double duration, bool interrupted) {
    if (wroteManifest_ || outputDirectory_.empty()) return;
    int32_t missing = 0;
    std::string error;
    // The index goes first because it counts the missing files that the summary reports. If it
    // fails, the summary is not written.
    if (!WriteIndex(missing, error) || !WriteRecording(duration, interrupted, missing, error)) {
        Platform::Log::Error(std::string(FailedLine) + error);
        return;
    }
    // Set only once both files are written; it blocks a second manifest from the destructor and
    // decides isComplete_.
    wroteManifest_ = true;
    Platform::Log::Info(std::string(CompleteLine) + outputDirectory_ + "; frames=" + std::to_string(frames_.size()) +
                        "; missing=" + std::to_string(missing) + "; interrupted=" + (interrupted ? "True" : "False"));
}

namespace {

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes buffered data, so a late write failure shows in the stream state tested
    // next.
    if (out) out.close();
    if (out) return true;
    error = "The file " + file.string() + " could not be written: " + std::generic_category().message(errno);
    return false;
}

} // namespace

bool CombatVfxEvidenceRecorder::WriteIndex(int32_t& missing, std::string& error) const {
    const fs::path folder(outputDirectory_);
    std::string text = "file,elapsed_seconds,render_frame\n";
    missing = 0;
    for (const FrameRecord& frame : frames_) {
        // An empty file is an image the platform failed to write, as much as no file.
        if (!PreviewCapture::Written((folder / frame.File).string())) ++missing;
        text += frame.File + "," + Seconds(frame.Seconds) + "," + std::to_string(frame.RenderFrame) + "\n";
    }
    return WriteText(folder / IndexFile, text, error);
}

// Takes missing from WriteIndex. The resolution is the screen size at the time of writing, not one
// kept per frame.
bool CombatVfxEvidenceRecorder::WriteRecording(double duration, bool interrupted, int32_t missing,
                                               std::string& error) const {
    const Platform::Engine& engine = *owner_.Engine;
    std::string text;
    auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append("=").append(value).append("\n");
    };
    line("format", "PelloranRuntimeFramesV1");
    line("capture", std::string(CaptureOperation) + "; no post-processing");
    line("audio", "not captured");
    line("clock", std::string(ClockName) + "; simulation/frame rate settings unchanged");
    line("requested_fps", std::to_string(RequestedFramesPerSecond));
    line("duration_seconds", Seconds(duration));
    line("frame_count", std::to_string(frames_.size()));
    line("missing_files", std::to_string(missing));
    line("interrupted", interrupted ? "true" : "false");
    line("resolution", std::to_string(engine.ScreenWidth()) + "x" + std::to_string(engine.ScreenHeight()));
    line(Platform::Engine::EngineName, Platform::Engine::EngineVersion);
    line("product", Platform::Engine::ProductName);
    return WriteText(fs::path(outputDirectory_) / ManifestFile, text, error);
}

void CombatVfxEvidenceRecorder::ReleasePendingCapture() {
    // Both the routine's end and the destructor come here; the flag lets only the first lower the
    // shared count.
    if (!ownsPendingCapture_) return;
    ownsPendingCapture_ = false;
    pendingCaptureCount_ = std::max(0, pendingCaptureCount_ - 1);
}

} // namespace Pelloran::Shell::Preview
