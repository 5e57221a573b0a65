#pragma once

#include <array>

#include "core/records/match_enums.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

class BattlePresentationArt;

// Eases the result modal in: the backdrop settles from a zoom, the header, statistics and reward blocks
// fade up and slide into place one after another. Runs on unscaled time, snaps to its final state and
// removes itself.
class MatchResultEntranceTween final : public Platform::Canvas::Component {
public:
    static constexpr float DurationSeconds = 1.2f;
    static constexpr int StageCount = 5;
    enum Stage { Card = 0, Header = 1, Statistics = 2, Reward = 3, Actions = 4 };

    // Nothing without an overlay or a card; any other block may be missing. The action buttons stay
    // as they are.
    static MatchResultEntranceTween* Play(Platform::Canvas::Node* overlay, BattlePresentationArt* art,
                                          Platform::Canvas::Node* card, Platform::Canvas::Node* header,
                                          Platform::Canvas::Node* stats, Platform::Canvas::Node* reward,
                                          Platform::Canvas::Node* actionsRoot, Core::Records::MatchOutcome outcome);

    // The art's zoom before the first frame.
    static float StartZoom(Core::Records::MatchOutcome outcome);
    // Pixels a sliding block starts away from its place: above for a defeat, below otherwise.
    static float SlideOffset(Core::Records::MatchOutcome outcome);

    void Step(float deltaSeconds);
    float Elapsed() const { return elapsed_; }
    bool Complete() const { return complete_; }

    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    void Configure(BattlePresentationArt* art, const std::array<Platform::Canvas::Node*, StageCount>& stages,
                   Core::Records::MatchOutcome outcome);
    void Finish();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> overlayGroup_;
    Platform::Canvas::Ref<BattlePresentationArt> art_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, StageCount> stages_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::CanvasGroup>, StageCount> stageGroups_;
    std::array<Platform::Vector2, StageCount> positions_{};
    Core::Records::MatchOutcome outcome_ = Core::Records::MatchOutcome::Playing;
    float elapsed_ = 0.0f;
    bool complete_ = false;
};

} // namespace Pelloran::Screens::Battle
