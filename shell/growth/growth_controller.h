#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/node.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "screens/voyage/growth_journey_view.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the growth journey and the trial landing.
class GrowthController final : public IGrowthArea {
public:
    explicit GrowthController(IAreaContext& context) : context_(context) {}
    GrowthController(const GrowthController&) = delete;
    GrowthController& operator=(const GrowthController&) = delete;

    // The growth journey: reopened on the tab the player left it on (else "journey"), or on a tab
    // ("journey", "legendary", "shards"); the refresh acts only while its view is on the current screen.
    void ShowGrowthJourney() override;
    void ShowGrowthJourneyAt(std::string_view tab) override;
    void RefreshGrowthJourney();
    Screens::Voyage::GrowthJourneyView* GrowthJourneyShown() const override { return growthJourneyView_.Get(); }
    Screens::Voyage::GrowthJourneyContext GrowthJourneyContextFor(std::string_view tab);
    // How many times the shell completed the kept view's commands (diagnostics and tests).
    int32_t GrowthJourneyCompletions() const { return growthJourneyCompletions_; }
    // A new screen begins: the journey's view goes with the old one, its tab is what the next opening
    // comes back to.
    void OnBeginScreen();
    // The growth journey's four commands; each ends in a dialogue whose close completes the view.
    void ClaimGrowthDay(int32_t day);
    void ClaimGrowthDaily();
    void RedeemGrowthLegendary(const std::string& unitId);
    void RedeemGrowthShards(const std::string& unitId, int32_t amount);

    // The trial landing in the mode last chosen (the periodic trial or the tower), and what it is
    // built from: the mode's stages and progress, and the mode switch and stage start.
    void ShowChallengeLanding() override;
    Screens::Battle::TrialLandingContext ChallengeLandingContext();
    // What builds the two pages from the contexts the shell fills; the screens' own builders when
    // empty (tests put recording builders here).
    std::function<Screens::Voyage::GrowthJourneyView*(Platform::Canvas::Node&,
                                                      const Screens::Voyage::GrowthJourneyContext*)>
        buildGrowthJourney;
    std::function<void(Platform::Canvas::Node&, const Screens::Battle::TrialLandingContext&)> buildTrialLanding;

private:
    IAreaContext& context_;
    Platform::Canvas::Ref<Screens::Voyage::GrowthJourneyView> growthJourneyView_;
    int32_t growthJourneyCompletions_ = 0;
    // The tab the journey was left on, once its view has gone with its screen.
    std::string growthJourneyTab_;
};

} // namespace Pelloran::Shell
