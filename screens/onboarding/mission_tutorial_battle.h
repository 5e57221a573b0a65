#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/missions/mission_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/onboarding/practice_signal.h"

namespace Pelloran::Core::Missions {
class MissionService;
}
namespace Pelloran::Core::Battle {

class BattleSession;

} // namespace Pelloran::Core::Battle

namespace Pelloran::Core::Combat {

class CombatRuntime;

} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Battle {

struct ProjectileRuntime;

} // namespace Pelloran::Core::Battle

namespace Pelloran::Core::Records {

struct HitResolvedEvent;

} // namespace Pelloran::Core::Records
namespace Pelloran::Screens::Battle {

class BattleUpgradeCardView;
class EnemyVisualPool;

} // namespace Pelloran::Screens::Battle

namespace Pelloran::UI {

class StarCourtMedal;

} // namespace Pelloran::UI
namespace Pelloran::Visuals {
class CombatParticleSystem;
}

namespace Pelloran::Screens::Onboarding {

// The tutorial lesson menu, and the Versus lesson: a scripted battle on the real battle core in which
// the player summons two copies of the practice hero, merges them, buys one upgrade and then defends
// until enough monsters fall. The first-run voyage is the same lesson with its own texts.
class MissionTutorialBattle final : public Platform::Canvas::Component {
public:
    enum class Step : int32_t { SummonFirst = 0, SummonSecond = 1, Merge = 2, Upgrade = 3, Defend = 4, Finished = 5 };

    // The lesson menu; `replay` may be absent (no replay button).
    static void ShowLessons(Platform::Canvas::Node& host, const Core::Missions::MissionService* missions,
                            std::function<void(Core::Missions::TutorialLesson)> start, std::function<void()> back,
                            std::function<void()> replay);

    static MissionTutorialBattle& Build(Platform::Canvas::Node& host,
                                        std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                        std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                        std::shared_ptr<const Core::Battle::EnemyDefinition> enemy,
                                        Platform::Canvas::SpriteRef enemySprite, std::function<void()> completed,
                                        std::function<void()> leave, bool beacon);

    // Shared with the trial lesson. The backdrop and the safe-area rectangle it returns.
    static Platform::Canvas::Node& BuildSafeArea(Platform::Canvas::Node& host);
    // A centred, wrapping label in the crystal kit's readable ink, shrinking from `size` down to 18.
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view text,
                                         float size, float minX, float minY, float maxX, float maxY);
    // The bottom hero deck; answers the practice hero's card. `upgrade` may be absent.
    static Platform::Canvas::Node& BuildDeck(Platform::Canvas::Node& safe, const Core::Units::UnitDefinition& unit,
                                             const Core::Battle::BattleSession* battle, std::function<void()> upgrade);

    MissionTutorialBattle();
    ~MissionTutorialBattle() override;

    // The main action (the button, or the practice hero's card in the Upgrade step).
    void Act();
    // A tap on a board cell; only the Merge step listens.
    void TapCell(int32_t slot);
    // A merge from a tap pair or a drop; only the Merge step listens.
    void Merge(int32_t source, int32_t target);
    // The back button.
    void Exit();
    void Update(float unscaledDeltaTime) override;

    Step CurrentStep() const { return step_; }
    int32_t DefeatTarget() const { return defeatTarget; }
    const std::string& DefendTitle() const { return defendTitle; }
    int32_t Selected() const { return selected; }
    bool Leaving() const { return leaving; }
    // How many times the core fell and the defence began again.
    int32_t Retries() const { return retries; }
    const Core::Battle::BattleSession& Battle() const { return *battle; }
    Core::Combat::CombatRuntime& Combat() const { return *combat; }
    Platform::Canvas::Node* Safe() const { return safe.Get(); }
    Platform::Canvas::Node* Cell(int32_t slot) const;
    const Battle::BattleUpgradeCardView& FlareCard() const { return *flareCard; }
    const Battle::EnemyVisualPool& Enemies() const { return *enemies; }
    PracticeSignal& Signal() const { return *signal.Get(); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    void StartBattle();
    void BuildScreen(Platform::Canvas::SpriteRef enemySprite);
    void Refresh();
    void AimPointer();
    void Defend(float seconds);
    void RestartDefence();
    void ShowShot(const Core::Battle::ProjectileRuntime& shot);
    void ResolveShot(const Core::Records::HitResolvedEvent& hit);
    void TopUpForUpgrade();
    bool Occupied(int32_t slot) const;
    std::string ScriptGuide() const;
    void SetGuide(std::string_view text);

    int32_t defeatTarget = 3;
    std::string defendTitle = "守住右側核心";
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules;
    std::shared_ptr<const Core::Battle::EnemyDefinition> enemy;
    std::shared_ptr<Core::Battle::BattleSession> battle;
    std::unique_ptr<Core::Combat::CombatRuntime> combat;
    std::unique_ptr<Battle::EnemyVisualPool> enemies;
    Step step_ = Step::SummonFirst;
    std::shared_ptr<const Core::Units::UnitDefinition> unit;
    Platform::Canvas::Ref<Platform::Canvas::Node> safe;
    Platform::Canvas::Ref<Platform::Canvas::Node> arena;
    Platform::Canvas::Ref<Visuals::CombatParticleSystem> projectiles;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> cells;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> bodies;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> ranks;
    Platform::Canvas::Ref<Platform::Canvas::Text> heading, guide, actionLabel, tip;
    Platform::Canvas::Ref<Platform::Canvas::Button> action;
    Platform::Canvas::Ref<Platform::Canvas::Node> gesture;
    std::unique_ptr<Battle::BattleUpgradeCardView> flareCard;
    std::function<void()> completed, leave;
    int32_t selected = -1;
    bool leaving = false;
    bool beacon = false;
    Platform::Canvas::Ref<PracticeSignal> signal;
    std::vector<Platform::Canvas::Ref<UI::StarCourtMedal>> route;
    // The merge that made the two-star hero, so a fallen core can set the same board up again.
    int32_t mergedSource = -1, mergedTarget = -1;
    int32_t retries = 0;
    Platform::Subscription launched, resolved;
};

} // namespace Pelloran::Screens::Onboarding
