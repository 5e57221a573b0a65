#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/enemies/enemy_slow_sigil.h"
#include "screens/battle/hud/duel_tactics_view.h"

namespace Pelloran::Screens::Battle {

// A practice overlay for the slowing tactic: two runners race on two tracks, one at normal speed and
// one slowed, while the player casts the tactic from the real picker on a commander portrait. Nothing
// reaches a match: the lesson holds a one-lane practice frame, answers the picker itself and runs the
// runners for the tactic's length on unscaled time.
class StasisLesson final : public Platform::Canvas::Component {
public:
    using AvatarFill = std::function<void(Platform::Canvas::Node& frame)>;

    static constexpr std::string_view PracticePlayer = "practice";
    // Share of the track the normal runner covers in the tactic's time; the slowed one covers this
    // share of that.
    static constexpr float Travel = 0.67f;
    static constexpr float SlowedShare = 0.55f;
    static constexpr float RunnerLeft = 0.193f;
    static constexpr float RunnerRight = 0.365f;
    static constexpr Platform::Color LineColor{0.8392157f, 0.7529412f, 0.52156866f, 0.60784316f};

    // Builds the overlay under `parent`; `fox` is the runner's picture, `avatar` fills the portrait
    // frame (either may be empty).
    static StasisLesson& Enter(Platform::Canvas::Node& parent, Platform::Canvas::SpriteRef fox,
                               const AvatarFill& avatar);

    // The picker's cast callback.
    void Fire(std::string_view id);

    void Update(float unscaledDeltaTime) override;

    bool Running() const { return running; }
    float Elapsed() const { return elapsed; }
    float Duration() const { return duration; }
    const Core::Records::LaneSnapshot& Lane() const { return lane; }
    DuelTacticsView& Tactics() const { return *tactics; }
    Platform::Canvas::Text& Prompt() const { return *prompt; }
    Platform::Canvas::Node& NormalRunner() const { return *normal; }
    Platform::Canvas::Node& SlowedRunner() const { return *slowed; }
    EnemySlowSigil* Sigil() const { return snow.Get(); }

private:
    static Platform::Canvas::Node& Path(Platform::Canvas::Node& root, const char* id, std::string_view title,
                                        const Platform::Canvas::SpriteRef& fox, float y);
    static void Step(Platform::Canvas::Node& runner, float offset);
    void SetPrompt(const std::string& text);
    void Rebind();

    Core::Records::LaneSnapshot lane;
    Core::Records::MatchSnapshot sample;
    std::unique_ptr<DuelTacticsView> tactics;
    Platform::Canvas::Text* prompt = nullptr;
    Platform::Canvas::Node* normal = nullptr;
    Platform::Canvas::Node* slowed = nullptr;
    Platform::Canvas::Ref<EnemySlowSigil> snow;
    float elapsed = 0.0f;
    float duration = 0.0f;
    int32_t second = -1;
    bool running = false;
};

} // namespace Pelloran::Screens::Battle
