#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/opening/startup_progress_bar.h"

namespace Pelloran::Screens::Opening {

// The brand opening with its progress bar. Managed, the boot drives it (reports, failure with retry,
// completion); unmanaged (the preview capture), it fills its bar once its sound is loaded and closes
// itself after 2.5 s or on a skip after 0.35 s. Everything runs on unscaled time.
class StartupSequence final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view PanelName = "OpeningSequence";
    static constexpr float ArtworkRiseSeconds = 0.32f;
    static constexpr float SkipAfterSeconds = 0.35f;
    static constexpr float CueAtSeconds = 0.12f;
    static constexpr float UnmanagedSeconds = 2.5f;
    static constexpr float ManagedFadeSeconds = 0.10f;
    static constexpr float UnmanagedFadeSeconds = 0.16f;

    // Loads the brand sound; none when it has none (then no sting plays). Tests replace it.
    using SoundLoader = std::function<std::shared_ptr<const Platform::Audio::AudioClip>()>;
    static void SetSoundLoader(SoundLoader loader);

    // The opening driven by the boot: Play, managed, skip hidden, 3 % "正在初始化Vexmoor…".
    static StartupSequence* Begin(Platform::Canvas::Node* canvas);
    // The opening anywhere under the canvas (inactive ones too), else a new one on top; none without
    // a canvas.
    static StartupSequence* Play(Platform::Canvas::Node* canvas);

    // Ignored while closing; the bar never goes back and shows at most 99 % before Complete.
    void Report(int32_t percent, std::string_view message);
    // Ignored while closing; the skip button becomes a retry button.
    void Fail(std::string_view message, std::function<void()> retryAction);
    // On top, 100 % with the message, then Finish.
    void Complete(std::string_view message);
    void Finish();
    void Skip();

    int32_t Percent() const;
    bool Managed() const { return managed_; }
    bool Closing() const { return closing_; }
    bool HasRetry() const { return static_cast<bool>(retry_); }
    float Elapsed() const { return elapsed_; }
    // Both build the view's content when it is not built yet.
    StartupProgressBar* Progress();
    Platform::Canvas::Button* SkipButton();
    bool Built() const { return built_; }
    // Its opaque panel hides the screen beneath from drawing (until it starts to fade).
    bool Covering() const { return covering_; }
    // The artwork's alpha at an elapsed time: rising from 0.25 to 1 within 0.32 s, then breathing by 6 %.
    static float ArtworkAlpha(float elapsed);

    void Update(float unscaledDeltaTime) override;
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, true); }
    void OnDestroy() override;

private:
    void Build();
    void EnsureBuilt();
    void Uncover();

    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    Platform::Canvas::Ref<Platform::Canvas::Graphic> panel_;
    Platform::Canvas::Ref<Platform::Canvas::Graphic> artwork_;
    Platform::Canvas::Ref<StartupProgressBar> progress_;
    Platform::Canvas::Ref<Platform::Canvas::Button> skip_;
    Platform::Canvas::Ref<Platform::Canvas::Text> actionLabel_;
    std::shared_ptr<const Platform::Audio::AudioClip> sound_;
    bool soundLoaded_ = false;
    float elapsed_ = 0;
    bool managed_ = false;
    bool cuePlayed_ = false;
    bool closing_ = false;
    bool introBegun_ = false;
    int32_t fadeWait_ = 0;
    int32_t updates_ = 0;
    bool built_ = false;
    bool covering_ = false;
    int32_t pendingPercent_ = -1;
    std::string pendingMessage_;
    float fadeElapsed_ = 0;
    std::function<void()> retry_;
};

} // namespace Pelloran::Screens::Opening
