#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "screens/battle/look/battlefield_presentation_theme.h"

namespace Pelloran::Screens::Battle {

// The glowing route the monsters of one PvP lane walk, from the entry gate to the goal gate, and the
// step from path progress to world positions for the lane's other views.
class PvpEnemyPathView {
public:
    static constexpr float CorridorWidth = 3.5f;
    static constexpr float GlowWidth = 10.0f;
    static constexpr int32_t ArrowsPerSegment = 3;
    static constexpr float EnergyWidth = 3.0f;
    static constexpr float ArrowSize = 14.0f;
    // Pieces shorter than this on screen are too short for arrows.
    static constexpr float MinArrowLength = 78.0f;
    static constexpr float GateDiameter = 68.0f;

    static constexpr Platform::Color CorridorSurface = BattlefieldPresentationTheme::RouteBrass;
    static constexpr Platform::Color CorridorGlow = BattlefieldPresentationTheme::RouteBronze;
    static constexpr Platform::Color CorridorEnergy{0.7f, 0.88f, 0.75f, 0.86f};
    // What the energy line brightens towards at the top of its pulse.
    static constexpr Platform::Color CorridorEnergyBright{0.72f, 0.92f, 1.0f, 1.0f};

    struct SegmentView {
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::Image> Glow;
        Platform::Canvas::Ref<Platform::Canvas::Image> Surface;
        Platform::Canvas::Ref<Platform::Canvas::Image> Energy;
        std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, ArrowsPerSegment> Arrows;
    };

    PvpEnemyPathView(Platform::Canvas::Node* parent, std::shared_ptr<const Core::Maps::BattlePathEvaluator> evaluator,
                     Core::Maps::LaneOrientation orientation);
    PvpEnemyPathView(const PvpEnemyPathView&) = delete;
    PvpEnemyPathView& operator=(const PvpEnemyPathView&) = delete;

    Core::Maps::BattleLaneCoordinateMapper CoordinateMapper() const { return mapper; }
    Platform::Canvas::Node* Root() const { return root.Get(); }
    const std::vector<SegmentView>& Segments() const { return segments; }
    Platform::Canvas::Node* SpawnGate() const { return spawnGate.Get(); }

    // Lays the route out again whatever the size.
    void Bind() { RefreshGeometry(true); }
    void Advance(float deltaSeconds);

    bool TryEvaluateWorldPosition(float normalizedProgress, Platform::Vector2& world) const;
    bool TryEvaluateWorldPositionFixed(int64_t pathProgressFixed, Platform::Vector2& world) const;
    // The spawn gate's world bounds in the local space of `relativeTo`.
    bool TryGetSpawnGateBounds(const Platform::Canvas::Node* relativeTo, Platform::Rect& rect) const;

private:
    void BuildPiece(int32_t index);
    void RefreshGeometry(bool force);
    bool ToWorld(Platform::Vector2 normalized, Platform::Vector2& world) const;

    std::shared_ptr<const Core::Maps::BattlePathEvaluator> path;
    Core::Maps::BattleLaneCoordinateMapper mapper;
    Platform::Canvas::Ref<Platform::Canvas::Node> root;
    std::vector<SegmentView> segments;
    Platform::Canvas::Ref<Platform::Canvas::Node> spawnGate;
    Platform::Vector2 renderedSize;
    float elapsed = 0.0f;
};

} // namespace Pelloran::Screens::Battle
