#include "screens/wish/star_wish_view.h"

namespace Pelloran::Screens::Wish {

void StarWishView::Open(Core::Profile::PlayerService*, UnitList, UnitVisual, std::string,
                        std::shared_ptr<Core::Profile::StarWishPuzzle>, Remember, Clock, std::function<void()>,
                        std::function<void()>) {}

} // namespace Pelloran::Screens::Wish
