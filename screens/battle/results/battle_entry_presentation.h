#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

class BattlePresentationArt;

// The intro over a starting battle: the mode's artwork with its titles, a fade to black while the
// battle is built behind it, then the reveal. Steps on unscaled time and lasts 1.38 s unless cancelled;
// its end callback runs exactly once however it ends.
class BattleEntryPresentation final : public Platform::Canvas::Component {
public:
    static constexpr float FadeOutSeconds = 0.28f;
    static constexpr float ArtworkHoldSeconds = 0.75f;
    static constexpr float ArtworkFadeSeconds = 0.25f;
    static constexpr float BlackHoldSeconds = 0.08f;
    static constexpr float RevealSeconds = 0.3f;
    static constexpr float DurationSeconds = ArtworkHoldSeconds + ArtworkFadeSeconds + BlackHoldSeconds + RevealSeconds;
    static constexpr float EarliestSkipSeconds = 0.3f;

    // None without a parent (the end callback then runs at once).
    static BattleEntryPresentation* Play(Platform::Canvas::Node* parent, std::optional<std::string> stageTitle,
                                         std::optional<std::string> subtitle, std::function<void()> onFinished,
                                         std::function<void()> beforeReveal, std::string_view backdropResource,
                                         std::optional<std::string> trialStage = std::nullopt,
                                         std::function<void(Platform::Canvas::Node&)> customTitle = nullptr);

    // The battle's night sky, painted in code, on an artwork whose texture did not ship.
    static void PaintSkyWhereArtIsMissing(BattlePresentationArt& art);

    void Skip();
    void Cancel() { Finish(); }
    // Rests at that moment of the intro until skipped or cancelled (a capture of its artwork, whatever
    // the length of the frames before it).
    void HoldAt(float seconds) { holdAt_ = seconds; }
    void Step(float unscaledDeltaTime);

    Platform::Canvas::Node* Root() { return &GetNode(); }
    Platform::Canvas::Node* TitleRoot() const { return titleRoot_.Get(); }
    BattlePresentationArt* Art() const { return art_.Get(); }
    float Elapsed() const { return elapsed_; }
    bool RevealPrepared() const { return revealPrepared_; }
    bool Finished() const { return finished_; }
    float OverlayAlpha() const;
    float ArtworkAlpha() const;
    float TextAlpha() const;

    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnDisable() override { Abandon(); }
    void OnDestroy() override { Abandon(); }

private:
    void Build(std::optional<std::string> stageTitle, std::optional<std::string> subtitle,
               std::function<void()> onFinished, std::string_view backdropResource,
               std::optional<std::string> trialStage, const std::function<void(Platform::Canvas::Node&)>& customTitle);
    void PrepareReveal();
    void Finish();
    void Abandon();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> artworkGroup_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> textGroup_;
    Platform::Canvas::Ref<Platform::Canvas::Node> titleRoot_;
    Platform::Canvas::Ref<BattlePresentationArt> art_;
    std::function<void()> onFinished_;
    std::function<void()> beforeReveal_;
    bool revealPrepared_ = false;
    bool finished_ = false;
    float elapsed_ = 0.0f;
    std::optional<float> holdAt_;
};

} // namespace Pelloran::Screens::Battle
