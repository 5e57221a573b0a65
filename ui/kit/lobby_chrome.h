#pragma once

#include <cstdint>

#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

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

// The lobby's icons. Without their authored art each kind is a white symbol painted in code (a disc
// for the kinds not drawn yet), so the caller's tint reads true.
struct LobbyChrome {
    // An "Icon" box on the anchors holding the symbol, aspect kept, not a raycast target.
    static Platform::Ui::Image& Icon(Platform::Ui::Node& parent, LobbyIcon kind, Platform::Vector2 anchorMin,
                                     Platform::Vector2 anchorMax);
    static Platform::Ui::SpriteRef Symbol(LobbyIcon kind);

    static constexpr int32_t SymbolSize = 64;
};

} // namespace Pelloran::UI
