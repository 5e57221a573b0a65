#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/vector2.h"

namespace Pelloran::Screens::Lobby {

// What a reward flight is due to show: the totals the chips showed before a reward and after it.
struct LobbyWalletReceipt {
    std::string Player;
    int32_t BeforeGold = 0;
    int32_t BeforeGems = 0;
    int32_t Gold = 0;
    int32_t Gems = 0;

    bool Empty() const { return Player.empty(); }
    // Still the profile's player and totals; false for no profile.
    bool Matches(const Core::Profile::PlayerProfile* profile) const;
};

// The timing and path of the wallet's reward flight: five coins or gems arc from below the centre
// into the chip icon while its number counts up.
struct LobbyWalletFlight {
    static constexpr float Duration = 0.58f;
    static constexpr float LandAt = 0.417f;
    static constexpr float CountStart = 0.24f;
    static constexpr float CountSpan = 0.33f;
    static constexpr float PieceStagger = 0.037f;
    static constexpr float PieceFlight = 0.416f;
    static constexpr int32_t Pieces = 5;
    static constexpr float Lateral = 112;

    // The wallet showed `shownGold` and `shownGems` for `owner`; the profile now holds the totals
    // after `items` were granted. Only a rise the reward explains flies. Empty when nothing flies.
    static LobbyWalletReceipt Capture(std::string_view owner, int32_t shownGold, int32_t shownGems,
                                      const Core::Profile::PlayerProfile& profile,
                                      const std::vector<Core::Rewards::RewardDefinition>* items);
    // The total a pile started from: the shown one when the reward explains the whole rise.
    static int32_t Before(int32_t shown, int32_t now, int64_t granted);

    // The number a pile shows at t seconds.
    static int32_t CountAt(float t, int32_t from, int32_t to);

    struct Piece {
        bool Active = false;
        Platform::Vector2 Position{};
        Platform::Vector2 Scale{};
        float RotationDegrees = 0;
    };
    // Where the pieces start: below the centre, apart when both currencies fly.
    static Platform::Vector2 Start(int32_t side, bool both, float layerHeight);
    // Piece i of a pile flying from start to end (layer space), side −1 gold, +1 diamonds.
    static Piece PieceAt(float t, int32_t i, int32_t side, Platform::Vector2 start, Platform::Vector2 end);
};

} // namespace Pelloran::Screens::Lobby
