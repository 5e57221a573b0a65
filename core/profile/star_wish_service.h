#pragma once

#include <functional>
#include <string_view>

#include "core/profile/transaction_result.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {

class PlayerService;
class StarWishPuzzle;

// Records solved wish puzzles in the star journal and wears wish frames, each as a profile
// transaction.
class StarWishService final {
public:
    static constexpr std::string_view Prefix = "wish/";

    using HeroCheck = std::function<bool(std::string_view heroId)>;

    // Both are required (ArgumentNullError naming "players" or "validHero").
    StarWishService(PlayerService* players, HeroCheck validHero);

    // A complete puzzle of this player, a real hero and today (UTC+8), in an open chapter; a result
    // no better than the stored one is answered as a duplicate without a transaction.
    Profile::TransactionResult Record(const StarWishPuzzle* puzzle, Platform::Time::TimePoint now);
    // Wears the wish frame of a hero with a solved first chapter; an empty id takes a worn wish
    // frame off (never a season halo).
    Profile::TransactionResult Wear(std::string_view id);

private:
    PlayerService& players_;
    HeroCheck known_;
};

} // namespace Pelloran::Core::Profile
