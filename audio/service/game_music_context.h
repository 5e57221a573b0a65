#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Audio {

enum class GameMusicContext : int32_t {
    None = 0,
    Login = 1,
    Lobby = 2,
    Challenge = 3,
    Versus = 4,
    Coop = 5,
};

inline constexpr int32_t GameMusicContextCount = 6;

// The member's name ("Lobby"), or empty for a value outside the enumeration.
std::string_view GameMusicContextName(GameMusicContext context);

} // namespace Pelloran::Audio
