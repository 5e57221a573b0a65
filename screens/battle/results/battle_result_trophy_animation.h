#pragma once

#include <memory>

#include "core/records/match_enums.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/results/battle_result_modal_context.h"

namespace Pelloran::Screens::Battle {

// Counts a settled trophy change up (or down) on the receipt, easing out, with the trophy icon bouncing
// and its glow flaring on a victory. Runs on unscaled time; stopping it at any moment leaves the settled
// numbers on screen.
class BattleResultTrophyAnimation final : public Platform::Canvas::Component {
public:
    static constexpr float DurationSeconds = 1.05f;

    // Nothing without both texts and a settlement. A run already on the delta text ends first.
    static BattleResultTrophyAnimation* Play(Platform::Canvas::Text* delta, Platform::Canvas::Text* total,
                                             Platform::Canvas::Node* icon, Platform::Canvas::Image* glow,
                                             std::shared_ptr<const BattleResultTrophySettlement> settlement,
                                             Core::Records::MatchOutcome outcome);

    void RefreshOutcome(Core::Records::MatchOutcome outcome);
    void Step(float unscaledDeltaTime);

    // The change shown at progress p (0..1).
    static int32_t ShownDelta(int32_t delta, float progress);
    // The trophy glow at rest, brighter after a victory.
    static Platform::Color GlowColor(bool victory) { return {1, 0.95f, 0.68f, victory ? 0.26f : 0.08f}; }

    float Elapsed() const { return elapsed_; }
    bool Victory() const { return victory_; }
    float Progress() const;

    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnDisable() override { Finish(); }

private:
    void Render(float progress);
    void Finish();

    Platform::Canvas::Ref<Platform::Canvas::Text> delta_;
    Platform::Canvas::Ref<Platform::Canvas::Text> total_;
    Platform::Canvas::Ref<Platform::Canvas::Node> icon_;
    Platform::Canvas::Ref<Platform::Canvas::Image> glow_;
    Platform::Canvas::Vector3 iconScale_{1, 1, 1};
    Platform::Color glowColor_{0, 0, 0, 0};
    std::shared_ptr<const BattleResultTrophySettlement> settlement_;
    bool victory_ = false;
    float elapsed_ = 0.0f;
    bool running_ = false;
};

} // namespace Pelloran::Screens::Battle
