#include "screens/commerce/legendary_acquisition_presentation.h"

namespace Pelloran::Screens::Commerce {

LegendaryAcquisitionPresentation*
LegendaryAcquisitionPresentation::Play(Platform::Ui::Node*,
                                       const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>&,
                                       std::function<void()> completed) {
    if (completed) completed();
    return nullptr;
}

LegendaryAcquisitionPresentation*
LegendaryAcquisitionPresentation::PlayModules(Platform::Ui::Node*, const std::vector<UI::OverclockPresentationItem>&,
                                              std::function<void()> completed) {
    if (completed) completed();
    return nullptr;
}

void LegendaryAcquisitionPresentation::RequestSkip() {}

} // namespace Pelloran::Screens::Commerce
