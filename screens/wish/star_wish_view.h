#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/star_wish_puzzle.h"
#include "core/profile/star_wish_service.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}
namespace Pelloran::UI {
class WishTileGraphic;
}

namespace Pelloran::Screens::Wish {

// The star wish voyage: the wish hero's home page, the gallery, the collector preview and the daily
// rotating-tile puzzle of three chapters.
class StarWishView final : public Platform::Canvas::Component {
public:
    using Remember = std::function<void(const std::string& heroId, std::shared_ptr<Core::Profile::StarWishPuzzle>)>;
    using Clock = std::function<Platform::Time::TimePoint()>;

    static constexpr int32_t ShelfBatch = 16;
    static constexpr int32_t Chapters = 3;

    void Open(Core::Profile::PlayerService* players, UnitList units, UnitVisual resolve, std::string previous,
              std::shared_ptr<Core::Profile::StarWishPuzzle> resume, Remember store, Clock now,
              std::function<void()> exit, std::function<void()> showPass);

    const UnitList& Roster() const { return roster_; }
    const Core::Units::UnitDefinition* Focus() const { return focus_.get(); }
    const std::shared_ptr<Core::Profile::StarWishPuzzle>& Game() const { return game_; }
    Platform::Canvas::Node* Page() const { return page_.Get(); }
    UI::WishTileGraphic* Tile(int32_t i) const;
    int32_t Highlighted() const { return highlighted_; }
    bool Locked() const { return locked_; }
    // Chapters of the focused hero cleared in order (0..3).
    int32_t Level() const;
    // The focused hero's wish halo is the one worn.
    bool Wearing() const;
    // The premium pass of the clock's monthly season is owned.
    bool Collector() const;

private:
    void Home();
    void Gallery(int32_t start);
    void Preview();
    void Sail(int32_t chapter);
    void Turn(int32_t i);
    void Equip();
    void Settle();
    void Sync();
    Platform::Canvas::Node& NewPage(std::string id, std::function<void()> returnTo, std::string_view title);

    // Wraps a step of this view so that a press arriving after the view is gone does nothing.
    std::function<void()> Step(std::function<void(StarWishView&)> step);
    std::string Today() const;
    void Report(std::shared_ptr<Core::Profile::StarWishPuzzle> puzzle) const;

    Core::Profile::PlayerService* players_ = nullptr;
    std::unique_ptr<Core::Profile::StarWishService> service_;
    UnitList roster_;
    std::shared_ptr<const Core::Units::UnitDefinition> focus_;
    std::shared_ptr<Core::Profile::StarWishPuzzle> game_;
    UnitVisual visual_;
    Remember remember_;
    Clock clock_;
    std::function<void()> back_, pass_;

    Platform::Canvas::Ref<Platform::Canvas::Node> page_, safe_, result_;
    std::vector<Platform::Canvas::Ref<UI::WishTileGraphic>> tiles_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Button>> cells_;
    Platform::Canvas::Ref<Platform::Canvas::Text> count_, steps_, caption_, rule_;
    Platform::Canvas::Ref<Platform::Canvas::Button> undo_, hint_;
    int32_t highlighted_ = -1;
    bool locked_ = false;
};

} // namespace Pelloran::Screens::Wish
