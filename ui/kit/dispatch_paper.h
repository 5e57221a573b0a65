#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace Pelloran::UI {

// The match dispatch paper the battle's link card, opening module choice and trial results are set on:
// the authored sheet when one ships, else a parchment of the same proportions painted in code.
struct DispatchPaper {
    static constexpr std::string_view Resource = "UI/LobbyRefresh/MatchDispatchPaper";
    static constexpr int32_t Width = 420;
    static constexpr int32_t Height = 500;

    // Made once per kit generation.
    static std::shared_ptr<Platform::Render::Texture2D> Texture();
};

} // namespace Pelloran::UI
