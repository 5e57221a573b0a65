#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// One cell of a board.
struct BoardCellDefinition {
    int32_t slotIndex = 0;
    int32_t row = 0;    // 0 = top row
    int32_t column = 0; // 0 = leftmost
    bool enabled = true;
    // Cell centre in the board's normalised space, x right, y up.
    Platform::Vector2 normalizedAnchor{0.5f, 0.5f};

    BoardCellDefinition() = default;
    BoardCellDefinition(int32_t slot, int32_t cellRow, int32_t cellColumn, bool isEnabled, Platform::Vector2 anchor);

    void Configure(int32_t slot, int32_t cellRow, int32_t cellColumn, bool isEnabled, Platform::Vector2 anchor);

    int32_t SlotIndex() const { return slotIndex; }
    int32_t Row() const { return row; }
    int32_t Column() const { return column; }
    bool Enabled() const { return enabled; }
    Platform::Vector2 NormalizedAnchor() const { return normalizedAnchor; }

    bool operator==(const BoardCellDefinition&) const = default;
};

void FromJson(const Platform::Json::json& j, BoardCellDefinition& value);

// The grid on which a player's hero balls stand. With no authored cells it is the full rectangle
// of rows x columns, slot 0 top-left, slots running left to right and then downwards.
class BoardDefinition {
public:
    static constexpr std::string_view AssetType = "BoardDefinition";

    // Serialized fields, in asset order.
    std::string boardId;
    int32_t rows = 3;
    int32_t columns = 5;
    std::vector<BoardCellDefinition> cells;

    const std::string& BoardId() const { return boardId; }
    int32_t Rows() const { return rows < 2 ? 1 : rows; }
    int32_t Columns() const { return columns < 2 ? 1 : columns; }
    int32_t SlotCount() const;
    // The authored cells, or a freshly built full rectangle when none are authored.
    std::vector<BoardCellDefinition> Cells() const;
    int32_t PlayableCellCount() const;

    void ConfigureRectangle(std::string_view id, int32_t boardRows, int32_t boardColumns,
                            const std::vector<int32_t>& disabledSlots = {});
    void Configure(std::string_view id, int32_t boardRows, int32_t boardColumns,
                   std::vector<BoardCellDefinition> cellDefinitions);

    // The first cell with that slot index.
    bool TryGetCell(int32_t slotIndex, std::optional<BoardCellDefinition>& cell) const;
    bool IsCellEnabled(int32_t slotIndex) const;

    bool Validate(std::string& error) const;

    static std::shared_ptr<BoardDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                      std::string_view path);

private:
    static std::vector<BoardCellDefinition> BuildRectangle(int32_t boardRows, int32_t boardColumns,
                                                           const std::vector<int32_t>& disabledSlots);
    static BoardCellDefinition RectangleCell(int32_t slot, int32_t boardRows, int32_t boardColumns);
};

} // namespace Pelloran::Core::Maps
