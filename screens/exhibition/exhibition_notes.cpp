// The exhibition's notes page of one hero's star fates.
#include "screens/exhibition/exhibition_notes.h"

namespace Pelloran::Screens::Exhibition {

void ExhibitionNotes::Build(Platform::Ui::Node&, const Core::Units::UnitDefinition&,
                            const Visuals::BallVisualDefinition*, int32_t, int32_t, std::string,
                            std::function<void()>) {}

} // namespace Pelloran::Screens::Exhibition
