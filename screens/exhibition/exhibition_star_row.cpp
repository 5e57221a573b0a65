// The seal row lit over an exhibition battle as the featured hero's star fates fire.
#include "screens/exhibition/exhibition_star_row.h"

namespace Pelloran::Screens::Exhibition {

ExhibitionStarRow& ExhibitionStarRow::Build(Platform::Ui::Node& parent, const Core::Units::UnitDefinition&) {
    Platform::Ui::Node& box = parent.CreateChild("ExhibitionStars");
    return box.AddComponent<ExhibitionStarRow>();
}

void ExhibitionStarRow::Mark(int32_t bits) { visible_ |= bits & allowed_; }

void ExhibitionStarRow::Update(float) {}

} // namespace Pelloran::Screens::Exhibition
