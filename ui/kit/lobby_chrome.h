#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

enum class LobbyIcon : int32_t {
    Shield = 0,
    Coin = 1,
    Gem = 2,
    Trophy = 3,
    Pass = 4,
    Mission = 5,
    Star = 6,
    Swords = 7,
    Coop = 8,
    Store = 9,
    Collection = 10,
    Chest = 11,
    Menu = 12,
};

// The lobby's chrome: framed panels and buttons, plain labels, the drawn lobby icons and the guild-tool
// icons. No authored icon art ships, so every icon kind is a finished full-colour symbol painted in code
// once per kit generation, and the guild-tool atlas is painted with the authored atlas's 4 x 2 cells.
struct LobbyChrome {
    enum class GuildTool : int32_t {
        Sound = 0,
        Damage = 1,
        Speed = 2,
        Account = 3,
        Guide = 4,
        Team = 5,
        Bag = 6,
        Settings = 7,
    };

    static constexpr Platform::Color Navy{0.078f, 0.106f, 0.275f, 0.96f};
    static constexpr Platform::Color Blue{0.231f, 0.435f, 0.878f, 1};
    static constexpr Platform::Color Gold{1.0f, 0.812f, 0.38f, 1};
    static constexpr Platform::Color Light{0.847f, 0.914f, 1.0f, 1};

    static constexpr std::string_view GuildToolsAtlas = "UI/LobbyRefresh/GuildTools";
    static constexpr int32_t GuildToolCell = 128;
    static constexpr int32_t SymbolSize = 128;

    // An "Icon" box on the anchors holding the symbol of the kind, aspect kept, not a raycast target.
    static Platform::Canvas::Image& Icon(Platform::Canvas::Node& parent, LobbyIcon kind, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax);
    static Platform::Canvas::SpriteRef Symbol(LobbyIcon kind);

    // A slot named after the tool + "IconSlot" holding the square "Illustration" of the tool's atlas cell.
    static Platform::Canvas::RawImage& ToolIcon(Platform::Canvas::Node& parent, GuildTool tool,
                                                Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
    static std::string_view ToolName(GuildTool tool);
    // Column tool mod 4; tools 0-3 on the top row, 4-7 on the bottom one.
    static Platform::Rect ToolUv(GuildTool tool);

    // A framed lobby panel: rounded, shaded from a lit top, casting a drop shadow, with a rim light in the
    // border colour (a pale rim when none).
    static Platform::Canvas::Image& Panel(std::string name, Platform::Canvas::Node& parent, Platform::Color color,
                                          Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                          std::optional<Platform::Color> border = std::nullopt);
    // A panel made a button with tinted states; a click plays the UI click, then the action.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, Platform::Color color,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                            std::function<void()> action,
                                            std::optional<Platform::Color> border = std::nullopt);
    // A plain label: no rich text, wrapping, vertically truncated, not a raycast target.
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view value,
                                         float size, Platform::Color color, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax, Platform::Canvas::TextAnchor alignment);

    static constexpr Platform::Color RimLight{0.86f, 0.93f, 1.0f, 0.55f};
    static constexpr Platform::Color PanelShadow{0.02f, 0.03f, 0.12f, 0.45f};
    static constexpr Platform::Vector2 PanelShadowDistance{0, -6};
    // Pressed and highlighted multipliers of the button's tint.
    static constexpr float PressedShade = 0.78f;
    static constexpr float HighlightShade = 1.08f;
};

} // namespace Pelloran::UI
