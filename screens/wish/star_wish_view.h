#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/profile/star_wish_puzzle.h"
#include "platform/base/time.h"
#include "platform/canvas/node.h"
#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Screens::Wish {

// The star wish voyage: the wish hero's home page, the gallery, the collector preview and the daily
// rotating-tile puzzle of three chapters.
class StarWishView final : public Platform::Ui::Component {
public:
    using Remember = std::function<void(const std::string& heroId, std::shared_ptr<Core::Profile::StarWishPuzzle>)>;
    using Clock = std::function<Platform::Time::TimePoint()>;

    void Open(Core::Profile::PlayerService* players, UnitList units, UnitVisual resolve, std::string previous,
              std::shared_ptr<Core::Profile::StarWishPuzzle> resume, Remember store, Clock now,
              std::function<void()> exit, std::function<void()> showPass);
};

} // namespace Pelloran::Screens::Wish
