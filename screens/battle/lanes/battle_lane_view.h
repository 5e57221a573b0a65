#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/battle/taiji_formation.h"
#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/lane_orientation.h"
#include "core/maps/resolved_board_skin.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/enemy_snapshot.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_event.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/lanes/pvp_board_view.h"
#include "screens/battle/lanes/pvp_enemy_path_view.h"

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class BoardUpgradeTargets;
class EnemyCrowdPresentationEvidence;
class EnemyVisualPool;

// One player's lane in the two-lane PvP arena: its board, the drawn route, the monsters walking it and
// the core integrity display (lives, breach forecast and warning). It only shows what the accepted
// frames say; the board's merge gesture goes to the action its owner hands in.
class BattleLaneView {
public:
    // A lane snapshot without starting lives is shown over this maximum.
    static constexpr int32_t DefaultMaxLives = 40;
    static constexpr int32_t EnemyViewCount = 36;
    // Path progress (of 10000) beyond which a living boss, or one of three living enemies, is near the goal.
    static constexpr int64_t BossNearProgress = 6799;
    static constexpr int64_t CrowdNearProgress = 7499;
    static constexpr int32_t CrowdNearCount = 3;
    static constexpr float PulseRate = 5.2f;
    static constexpr float PulseDepth = 0.22f;

    static constexpr Platform::Color ArenaColor{0.025f, 0.075f, 0.15f, 0.18f};
    static constexpr Platform::Color CoreFill{0.025f, 0.055f, 0.13f, 0.97f};
    static constexpr Platform::Color CoreEdge{0.38f, 0.78f, 1.0f, 0.92f};
    static constexpr Platform::Color BarBack = Platform::Color::FromBytes(56, 44, 46);
    static constexpr Platform::Color AtRiskColor = Platform::Color::FromBytes(255, 200, 93);
    static constexpr Platform::Color DangerOutline = Platform::Color::FromBytes(45, 25, 25);
    static constexpr Platform::Color DangerWarm{1.0f, 0.82f, 0.545f, 1.0f};
    static constexpr Platform::Color LevelRed = Platform::Color::FromBytes(218, 53, 46);
    static constexpr Platform::Color LevelAmber = Platform::Color::FromBytes(247, 136, 42);
    static constexpr Platform::Color LevelCalm = Platform::Color::FromBytes(28, 162, 137);

    // The warning texts (sources for the translation service).
    static constexpr const char* BreachLossText = "突破 −{0}";
    static constexpr const char* BossHeldText = "可擋首領";
    static constexpr const char* CrowdText = "防線告急";
    static constexpr const char* CriticalText = "瀕危";

    using UnitResolver = PvpBoardView::UnitResolver;
    using VisualResolver = PvpBoardView::VisualResolver;
    using MergeAction = PvpBoardView::MergeCallback;
    using EnemySpriteResolver = std::function<Platform::Canvas::SpriteRef(const std::string& enemyId)>;
    using EnemyColorResolver = std::function<Platform::Color(const std::string& enemyId)>;

    // What the threat reading of one frame found.
    struct Threat {
        int32_t Level = 0;
        int32_t Loss = 0;
        bool BossNear = false;
        int32_t NearEnemies = 0;
    };

    // The region is normalized in the parent. A null drag layer drags over the parent; the merge action
    // may be null. Missing parent or lane, an orientation other than Top or Bottom and a missing skin
    // are refused.
    BattleLaneView(Platform::Canvas::Node* parent, const Core::Maps::BattleLaneInstance* laneInstance,
                   Core::Maps::LaneOrientation lanePresentationOrientation,
                   std::shared_ptr<const Core::Maps::ResolvedBoardSkin> boardSkin, bool acceptsInput,
                   Platform::Canvas::Node* mergeDragLayer, UnitResolver unitResolver, Platform::Rect normalizedRegion,
                   VisualResolver visualResolver, EnemySpriteResolver enemySpriteResolver,
                   EnemyColorResolver enemyColorResolver, MergeAction mergeAction, EnemySpriteResolver strideResolver);
    ~BattleLaneView();
    BattleLaneView(const BattleLaneView&) = delete;
    BattleLaneView& operator=(const BattleLaneView&) = delete;

    // Binds an accepted frame. Both may be null. The snapshot and descriptor are kept by address: they
    // must stay alive until the next Bind (the arena keeps its current frame).
    void Bind(const Core::Records::LaneSnapshot* value, const Core::Records::MatchPlayerDescriptor* playerDescriptor);
    // Right after Bind: plays the upgrade and merge effects the frame calls for; true when any played.
    bool PresentUpgrades(const Core::Records::LaneSnapshot* previous, const Core::Records::LaneSnapshot* current,
                         const std::vector<Core::Records::MatchEvent>* events);
    // Once per frame, unscaled time.
    void Advance(float deltaSeconds);

    // When this device simulates the lane: watches its battle for upgrades and merges (a null source
    // changes nothing). Replaces an earlier observer.
    void ObserveUpgrades(Core::Battle::BattleSession* source, std::function<bool()> restoring,
                         std::function<void(const Core::Battle::MergeResolution&)> onMerge);
    void DetachUpgrades();
    void ObserveDamage(Visuals::DamageNumberSystem* numbers);
    // The enemy pool's checks of a list, changing nothing; throws what Bind would.
    void PreflightEnemyPresentation(const std::vector<Core::Records::EnemySnapshot>* enemies) const;

    // Board queries.
    bool TryFireFromPip(int32_t runtimeId, float spawnAt, Platform::Vector2& worldPosition, bool critical,
                        std::optional<Platform::Vector2> aimPoint, float elapsed);
    bool TryGetUnitWorldPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetSlotWorldPosition(int32_t slot, Platform::Vector2& position) const;
    bool TryGetSlotImpactGeometry(int32_t slot, const Platform::Canvas::Node* viewport, Platform::Vector2& centre,
                                  float& size) const;
    const Core::Units::UnitDefinition* ResolveBoardUnitDefinition(int32_t runtimeId) const;
    int32_t ResolveBoardUnitStarRank(int32_t runtimeId) const;
    void ClearMergeHighlight();
    void PulseBorrowForce();
    Core::Battle::TaijiFormationStatePtr Formation(const Core::Records::LaneSnapshot* lane);

    // Enemy and path queries.
    bool TryGetEnemyWorldPosition(int32_t runtimeId, Platform::Vector2& worldPosition) const;
    bool TryGetEnemyCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                              int64_t minimumProgressFixed, int64_t maximumProgressFixed,
                                              EnemyCrowdPresentationEvidence& evidence) const;
    bool TryEvaluatePathWorldPosition(float normalizedProgress, Platform::Vector2& worldPosition) const;
    bool TryEvaluatePathWorldPositionFixed(int64_t pathProgressFixed, Platform::Vector2& worldPosition) const;
    // Whether an enemy's drawn bounds have left the spawn gate's; false when either is unknown.
    bool TryGetEnemyPresentationSeparatedFromSpawn(int32_t runtimeId, bool& separated) const;

    Platform::Canvas::Node* Root() const { return root_.Get(); }
    Platform::Canvas::Node* BoardRoot() const;
    Platform::Canvas::Node* BoardFrame() const;
    const std::string& BoardSkinId() const;
    // The bound snapshot's player, else the descriptor's, else empty.
    const std::string& PlayerId() const;
    Core::Maps::LaneOrientation Orientation() const { return orientation_; }
    const Core::Records::LaneSnapshot* Snapshot() const { return snapshot_; }
    const Core::Records::MatchPlayerDescriptor* Descriptor() const { return descriptor_; }

    // The parts, for the arena and the lane's own checks.
    const Core::Maps::BattleLaneInstance& Lane() const { return lane_; }
    const Core::Maps::BattleLaneCoordinateMapper& Mapper() const { return mapper_; }
    Platform::Canvas::Node* ArenaPanel() const { return arena_.Get(); }
    PvpBoardView& Board() const { return *boardView_; }
    PvpEnemyPathView& Path() const { return *pathView_; }
    EnemyVisualPool& Enemies() const { return *enemies_; }
    BoardUpgradeTargets* UpgradeTargets() const { return upgradeTargets_.get(); }

    // The core display as last drawn.
    Platform::Canvas::Text* CoreValue() const { return coreValue_.Get(); }
    Platform::Canvas::Image* Integrity() const { return integrity_.Get(); }
    Platform::Canvas::Image* Forecast() const { return forecast_.Get(); }
    Platform::Canvas::Text* Danger() const { return danger_.Get(); }
    int32_t RenderedLives() const { return renderedLives_; }
    int32_t RenderedMaxLives() const { return renderedMaxLives_; }
    int32_t LastLoss() const { return lastLoss_; }
    int32_t WarningLevel() const { return warningLevel_; }
    bool BoardChanged() const { return boardChanged_; }
    int64_t RenderedBoardSignature() const { return renderedBoardSignature_; }

    // Signature of what the board shows: units, the petrified unit and the cloud-hands state.
    static int64_t BoardSignature(const Core::Records::LaneSnapshot* value);
    // The threat of a lane at the shown lives.
    static Threat ReadThreat(const Core::Records::LaneSnapshot* value, int32_t lives, int32_t maxLives);
    static Platform::Color LevelColor(int32_t level);

private:
    void BuildCoreDisplay();
    void BindLives(const Core::Records::LaneSnapshot* value);
    void BindThreat(const Core::Records::LaneSnapshot* value);
    void BindBoard(const Core::Records::LaneSnapshot* value);
    void BindEnemies(const Core::Records::LaneSnapshot* value);
    bool PresentReceipts(const Core::Records::LaneSnapshot& previous, const Core::Records::LaneSnapshot& current,
                         const std::vector<Core::Records::MatchEvent>& events);
    bool PresentUpgradeLevels(const Core::Records::LaneSnapshot& previous, const Core::Records::LaneSnapshot& current);

    Core::Maps::BattleLaneInstance lane_;
    Core::Maps::LaneOrientation orientation_;
    Core::Maps::BattleLaneCoordinateMapper mapper_;
    std::shared_ptr<const Core::Maps::ResolvedBoardSkin> skin_;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Node> arena_;
    std::shared_ptr<PvpEnemyPathView> pathView_;
    std::unique_ptr<PvpBoardView> boardView_;
    std::unique_ptr<EnemyVisualPool> enemies_;
    std::unique_ptr<BoardUpgradeTargets> upgradeTargets_;

    const Core::Records::LaneSnapshot* snapshot_ = nullptr;
    const Core::Records::MatchPlayerDescriptor* descriptor_ = nullptr;

    Platform::Canvas::Ref<Platform::Canvas::Text> coreValue_;
    Platform::Canvas::Ref<Platform::Canvas::Image> integrity_;
    Platform::Canvas::Ref<Platform::Canvas::Image> forecast_;
    Platform::Canvas::Ref<Platform::Canvas::Text> danger_;
    std::string dangerText_;
    int32_t renderedLives_ = std::numeric_limits<int32_t>::min();
    int32_t renderedMaxLives_ = 0;
    int32_t lastLoss_ = -1;
    int32_t warningLevel_ = -1;
    float pulseTime_ = 0.0f;
    int64_t renderedBoardSignature_ = std::numeric_limits<int64_t>::min();
    bool boardChanged_ = false;
};

} // namespace Pelloran::Screens::Battle
