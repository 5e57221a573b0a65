#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/maps/board_definition.h"
#include "platform/base/json_fwd.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// Content insets of a board drawing; every side reads as at least 0.
struct BoardInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr BoardInsets() = default;
    BoardInsets(float leftInset, float rightInset, float topInset, float bottomInset);

    float Left() const;
    float Right() const;
    float Top() const;
    float Bottom() const;

    // Each stored component approximately equal.
    bool operator==(const BoardInsets& other) const;

    // Approximate equality is not transitive (a ~ b ~ c without a ~ c), so the only hash that
    // agrees with it for every pair of equal insets is one that does not depend on the values.
    // Hashed containers stay correct, only slower; nothing keys a large table by insets.
    int32_t GetHashCode() const;
};

void FromJson(const Platform::Json::json& j, BoardInsets& value);

// The fitted drawing of one board: frame, content rectangle and cell grid, y pointing up.
struct BoardRenderLayout {
    Platform::Vector2 FrameSize;
    Platform::Rect ContentRect;
    Platform::Vector2 CellSize;
    Platform::Vector2 CellSpacing;
    float FrameThickness = 0.0f;
    float UnitOccupancy = 0.0f;
    int32_t Rows = 0;
    int32_t Columns = 0;

    BoardRenderLayout() = default;
    BoardRenderLayout(Platform::Vector2 frameSize, Platform::Rect contentRect, Platform::Vector2 cellSize,
                      Platform::Vector2 cellSpacing, float frameThickness, float unitOccupancy, int32_t rows,
                      int32_t columns);

    // Diameter of a hero ball: occupancy x the cell's shorter side.
    float UnitDiameter() const;
    // Row 0 is the top row (largest y).
    Platform::Rect GetCellRect(int32_t row, int32_t column) const;
};

// Size of a board drawing and of the cell grid inside it (authored asset).
class BoardRenderMetrics {
public:
    static constexpr std::string_view AssetType = "BoardRenderMetrics";

    static constexpr float BattleUnitOccupancy = 1.24f;
    static constexpr float NonLegendaryBattleUnitOccupancy = 1.12f;
    static constexpr float MaximumUnitOccupancy = 1.28f;

    // Serialized fields, in asset order.
    std::string presetId;
    Platform::Vector2 referenceSize{410.0f, 246.0f};
    BoardInsets contentInsets{12.0f, 12.0f, 12.0f, 12.0f};
    Platform::Vector2 cellSpacing{4.0f, 4.0f};
    float frameThickness = 4.0f;
    float unitOccupancy = BattleUnitOccupancy;

    const std::string& PresetId() const { return presetId; }
    Platform::Vector2 ReferenceSize() const { return referenceSize; }
    const BoardInsets& ContentInsets() const { return contentInsets; }
    Platform::Vector2 CellSpacing() const { return cellSpacing; }
    float FrameThickness() const;
    float UnitOccupancy() const;

    void Configure(std::string_view id, Platform::Vector2 size, BoardInsets insets, Platform::Vector2 spacing,
                   float borderThickness, float occupancy);
    bool Validate(std::string& error) const;

    BoardRenderLayout Resolve(int32_t rows, int32_t columns) const;
    BoardRenderLayout Resolve(const BoardDefinition* board) const;

    static std::shared_ptr<BoardRenderMetrics> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                         std::string_view path);
};

} // namespace Pelloran::Core::Maps

template <>
struct std::hash<Pelloran::Core::Maps::BoardInsets> {
    size_t operator()(const Pelloran::Core::Maps::BoardInsets& insets) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(insets.GetHashCode()));
    }
};
