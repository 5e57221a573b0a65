#include "screens/commerce/store_screen_view.h"

#include <stdexcept>

namespace Pelloran::Screens::Commerce {

struct StoreBuildSteps::State {};

StoreBuildSteps::StoreBuildSteps() = default;
StoreBuildSteps::StoreBuildSteps(Platform::Ui::Node&, StoreScreenContext) {}
bool StoreBuildSteps::MoveNext() { return false; }
void StoreBuildSteps::Reset() { throw std::logic_error("the store build cannot start again"); }

void StoreScreenView::Build(Platform::Ui::Node&, const StoreScreenContext&) {}
StoreBuildSteps StoreScreenView::BuildSections(Platform::Ui::Node& root, StoreScreenContext context) {
    return StoreBuildSteps(root, std::move(context));
}
void DiamondStoreSection::Build(Platform::Ui::Node&, const StoreScreenContext&) {}
void GoldExchangeStoreSection::Build(Platform::Ui::Node&, const StoreScreenContext&) {}

} // namespace Pelloran::Screens::Commerce
