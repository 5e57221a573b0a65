#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace Pelloran::Shell::Preview {

class CombatVfxEvidenceRecorder;

// One screenshot of a recording.
struct FrameRecord {
    // The file name inside the recording folder.
    std::string File;
    // Since the recording started, on the engine's unscaled clock.
    double Seconds = 0.0;
    // The engine's rendered-frame count when the screenshot was asked for.
    int32_t RenderFrame = 0;
};

// What the recorder needs of the shell's host object, and where its recorder is attached: at most one
// per owner, destroyed with it. The engine outlives the owner.
struct EvidenceRecorderOwner {
    EvidenceRecorderOwner() = default;
    // The recorder keeps a reference to its owner.
    EvidenceRecorderOwner(const EvidenceRecorderOwner&) = delete;
    EvidenceRecorderOwner& operator=(const EvidenceRecorderOwner&) = delete;

    Platform::Engine* Engine = nullptr;
    std::vector<std::string> Args;
    // The whole window at scale factor 1 into a PNG file, after the frame is drawn.
    std::function<void(std::string path, std::function<void(bool written)> done)> RequestScreenshot;
    std::unique_ptr<CombatVfxEvidenceRecorder> Recorder;
};

// Records a short run of whole-window screenshots at 24 frames per second into an empty folder, with a
// frame index ("frames.csv") and a manifest ("recording.txt"), so that tools outside the game can check
// animated effects frame by frame. Capture mode only. While a recording is pending the capture routine
// holds back its own screenshot and its quit.
class CombatVfxEvidenceRecorder final {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int32_t RequestedFramesPerSecond = 24;
    static constexpr float MaximumDurationSeconds = 8.0f;

    static constexpr std::string_view DelaySwitch = "-previewRecordDelay";
    static constexpr std::string_view SecondsSwitch = "-previewRecordSeconds";

    static constexpr std::string_view StartedLine = "PELLORAN_RECORDING_STARTED: ";
    static constexpr std::string_view CompleteLine = "PELLORAN_RECORDING_COMPLETE: ";
    static constexpr std::string_view FailedLine = "PELLORAN_RECORDING_FAILED: ";
    static constexpr std::string_view IndexFile = "frames.csv";
    static constexpr std::string_view ManifestFile = "recording.txt";

    // Starts a recorder on the owner when the capture path and the recording folder are both given;
    // answers it (the one already there on a second call), or none. A folder that is relative, not
    // empty or cannot be made logs the failed line and starts nothing.
    static CombatVfxEvidenceRecorder* TryStartFromCommandLine(EvidenceRecorderOwner* owner);
    static bool HasPendingCapture() { return pendingCaptureCount_ > 0; }

    static bool TryReadOption(const std::vector<std::string>& args, std::string_view key, std::string& value);
    // The switch's number (invariant culture), clamped into minimum..maximum; the fallback when it is
    // absent, not a number or not finite.
    static float ReadSeconds(const std::vector<std::string>& args, std::string_view key, float fallback, float minimum,
                             float maximum);
    // "frame-00000.png" for the first image.
    static std::string FrameFileName(size_t index);

    CombatVfxEvidenceRecorder(Key, EvidenceRecorderOwner& owner, std::filesystem::path folder, float delaySeconds,
                              float durationSeconds);
    CombatVfxEvidenceRecorder(const CombatVfxEvidenceRecorder&) = delete;
    CombatVfxEvidenceRecorder& operator=(const CombatVfxEvidenceRecorder&) = delete;
    // Writes an interrupted manifest when frames were taken and none was written, then lets go of the hold.
    ~CombatVfxEvidenceRecorder();

    bool IsRecording() const { return isRecording_; }
    bool IsComplete() const { return isComplete_; }
    const std::string& OutputDirectory() const { return outputDirectory_; }
    float DelaySeconds() const { return delaySeconds_; }
    float DurationSeconds() const { return durationSeconds_; }
    const std::vector<FrameRecord>& Frames() const { return frames_; }

    // Writes "frames.csv" and "recording.txt" once, then logs the complete line; a write error logs the
    // failed line and leaves the manifest unwritten.
    void WriteManifest(double duration, bool interrupted);
    void ReleasePendingCapture();

private:
    Platform::Routine Record();
    void TakeFrame(double elapsed);
    bool WriteIndex(int32_t& missing, std::string& error) const;
    bool WriteRecording(double duration, bool interrupted, int32_t missing, std::string& error) const;

    static inline int32_t pendingCaptureCount_ = 0;

    EvidenceRecorderOwner& owner_;
    std::vector<FrameRecord> frames_;
    std::string outputDirectory_;
    float delaySeconds_ = 0.0f;
    float durationSeconds_ = 0.0f;
    bool wroteManifest_ = false;
    bool ownsPendingCapture_ = false;
    bool isRecording_ = false;
    bool isComplete_ = false;
    Platform::RoutineHandle routine_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace Pelloran::Shell::Preview
