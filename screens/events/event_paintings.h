#pragma once

#include <cstdint>
#include <string_view>

#include "platform/canvas/handles.h"

namespace Pelloran::Screens::Events {

// The events list's story pictures, painted in code when the authored "UI/LobbyRefresh/" ones do not
// ship: the wish flight's winged compass, the fate arena's portal, the rift of a battle event and the
// ledger of the other events. Each keeps its left part in shade for the white captions and puts its
// subject where the festival light of the same key plays.
struct EventPaintings {
    static constexpr int32_t BannerWidth = 840;
    static constexpr int32_t BannerHeight = 300;
    static constexpr int32_t CardWidth = 960;
    static constexpr int32_t CardHeight = 300;

    // "WishFlight", "FateArena", "WishRift" or "WishLedger"; any other key gets the ledger.
    static Platform::Canvas::TextureHandle Texture(std::string_view key);
};

} // namespace Pelloran::Screens::Events
