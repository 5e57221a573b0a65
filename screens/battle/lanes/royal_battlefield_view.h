#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/match_mode.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/battle/look/battlefield_presentation_theme.h"

namespace Pelloran::Screens::Battle {

// The colours of one shared battlefield.
struct RoyalBattlefieldPalette {
    Platform::Color Backdrop;
    Platform::Color LowerTint;
    Platform::Color BoardSurface;
    Platform::Color CellSurface;
    Platform::Color CellBorder;
    Platform::Color SelectedCell;
    Platform::Color PathUnderlay;
    Platform::Color PathStroke;
    Platform::Color Spawn;
    Platform::Color Goal;

    bool operator==(const RoyalBattlefieldPalette&) const = default;
};

// What the shared battlefield built.
class RoyalBattlefieldLayout {
public:
    // Without a board list the boards are the one board (none without a board).
    RoyalBattlefieldLayout(Platform::Canvas::Node* arena, Platform::Canvas::Node* board,
                           Platform::Canvas::Node* enemyLayer, Core::Records::MatchMode mode,
                           RoyalBattlefieldPalette palette, std::vector<Platform::Vector2> pathWaypoints,
                           std::optional<std::vector<Platform::Canvas::Node*>> boards = std::nullopt,
                           std::optional<std::vector<Platform::Canvas::Button*>> boardSelectors = std::nullopt,
                           std::optional<std::vector<Platform::Canvas::Image*>> boardSelectionBorders = std::nullopt);

    Platform::Canvas::Node* Arena() const { return arena_; }
    Platform::Canvas::Node* Board() const { return board_; }
    Platform::Canvas::Node* EnemyLayer() const { return enemyLayer_; }
    Core::Records::MatchMode Mode() const { return mode_; }
    const RoyalBattlefieldPalette& Palette() const { return palette_; }
    const std::vector<Platform::Vector2>& PathWaypoints() const { return pathWaypoints_; }
    const std::vector<Platform::Canvas::Node*>& Boards() const { return boards_; }
    const std::vector<Platform::Canvas::Button*>& BoardSelectors() const { return boardSelectors_; }
    const std::vector<Platform::Canvas::Image*>& BoardSelectionBorders() const { return boardSelectionBorders_; }
    bool HasGoal() const {
        return mode_ == Core::Records::MatchMode::Challenge || mode_ == Core::Records::MatchMode::Coop;
    }

private:
    Platform::Canvas::Node* arena_;
    Platform::Canvas::Node* board_;
    Platform::Canvas::Node* enemyLayer_;
    Core::Records::MatchMode mode_;
    RoyalBattlefieldPalette palette_;
    std::vector<Platform::Vector2> pathWaypoints_;
    std::vector<Platform::Canvas::Node*> boards_;
    std::vector<Platform::Canvas::Button*> boardSelectors_;
    std::vector<Platform::Canvas::Image*> boardSelectionBorders_;
};

// Builds the Challenge, Endless and co-op battlefields and places points along their routes.
class RoyalBattlefieldView {
public:
    static constexpr Platform::Vector2 ArenaAnchorMin{0.035f, 0.36f};
    static constexpr Platform::Vector2 ArenaAnchorMax{0.965f, 0.73f};
    static constexpr Platform::Vector2 TrialArenaAnchorMin{0.025f, 0.265f};
    static constexpr Platform::Vector2 TrialArenaAnchorMax{0.975f, 0.90f};
    static constexpr Platform::Vector2 CoopArenaAnchorMin{0.011f, 0.305f};
    static constexpr Platform::Vector2 CoopArenaAnchorMax{0.989f, 0.91f};
    static constexpr Platform::Vector2 BoardAreaAnchorMin{0.135f, 0.17f};
    static constexpr Platform::Vector2 BoardAreaAnchorMax{0.865f, 0.83f};
    static constexpr float BoardAspectRatio = 5.0f / 3.0f;
    static constexpr float GateDiameter = 76.0f;
    static constexpr float EndlessGateRadius = 23.0f;
    static constexpr const char* BoardSprite = "Battlefields/Board_OceanCrystal5x3";
    static constexpr const char* BoardMetricsAsset = "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3";

    static RoyalBattlefieldLayout Build(Platform::Canvas::Node* screen, int32_t columns, int32_t rows,
                                        Core::Records::MatchMode mode);
    // The Challenge field when a template is given, else the Endless field.
    static RoyalBattlefieldLayout Build(Platform::Canvas::Node* screen, int32_t columns, int32_t rows,
                                        const Platform::Canvas::SpriteRef& boardSurface,
                                        const Platform::Canvas::SpriteRef& challengeTemplate);

    static RoyalBattlefieldPalette PaletteFor(Core::Records::MatchMode mode);
    static const std::vector<Platform::Vector2>& PathFor(Core::Records::MatchMode mode);

    static Platform::Vector2 EvaluateByDistance(const std::vector<Platform::Vector2>& points, float progress);
    static Platform::Vector2 EvaluatePath(Core::Records::MatchMode mode, float normalizedProgress);
    // The route of the last built mode (Endless before any build).
    static Platform::Vector2 EvaluatePath(float normalizedProgress);
    // The co-op route mirrored vertically: where the partner's enemies walk.
    static Platform::Vector2 EvaluatePartnerCoopPath(float progress);
    static std::vector<Platform::Vector2> BuildPathSamples(Core::Records::MatchMode mode, int32_t sampleCount);

    // The three-row plate art on a board rect.
    static void BuildTrialGrid(Platform::Canvas::Node& board);

    static Platform::Color Hex(uint32_t rgb);
    static Platform::Color Alpha(Platform::Color colour, float alpha);

    // The pixel rows of the plate texture that split it into the three board rows.
    static constexpr float TrialGridTextureHeight = BattlefieldPresentationTheme::BoardPlateHeight;
    static constexpr const float (&TrialGridBoundaries)[4] = BattlefieldPresentationTheme::BoardPlateRows;
    // The uv rect of plate row r (0 at the top): x, y, width, height.
    static Platform::Rect TrialGridRowUv(int32_t row);

    static Core::Records::MatchMode LegacyEvaluationMode();
    // Tests: back to the state before any build.
    static void ResetLegacyEvaluationMode();
};

} // namespace Pelloran::Screens::Battle
