#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"
#include "ui/kit/module_presentation.h"

namespace Pelloran::Screens::Commerce {

// The short full-screen presentation of each newly gained legendary hero, or S-grade module, one after
// another, before the usual result.
class LegendaryAcquisitionPresentation final : public Platform::Ui::Component {
public:
    static constexpr float DurationSeconds = 1.35f;
    static constexpr float EarliestSkipSeconds = 0.25f;
    static constexpr float FadeOutSeconds = 0.2f;

    // Keeps the legendary heroes; with none (or no parent) runs completed at once and answers none.
    static LegendaryAcquisitionPresentation*
    Play(Platform::Ui::Node* parent, const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& units,
         std::function<void()> completed);
    // The same for the S-grade modules.
    static LegendaryAcquisitionPresentation* PlayModules(Platform::Ui::Node* parent,
                                                         const std::vector<UI::OverclockPresentationItem>& modules,
                                                         std::function<void()> completed);
    // The tap on the presentation.
    void RequestSkip();
};

} // namespace Pelloran::Screens::Commerce
