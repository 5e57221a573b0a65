#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/battle/star_expedition.h"
#include "core/records/match_enums.h"
#include "platform/base/event.h"
#include "platform/canvas/node.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the events list, the timed missions and the fate exhibition.
class EventController final : public IEventArea {
public:
    explicit EventController(IAreaContext& context) : context_(context) {}
    EventController(const EventController&) = delete;
    EventController& operator=(const EventController&) = delete;

    // The events list and its timed-missions form (only mission events), rebuilt on every visit; one
    // event's main reward, whose result runs returnToScreen when it is closed.
    static constexpr std::string_view EventScreenName = "EventScreen";
    static constexpr std::string_view TimedMissionScreenName = "TimedMissionScreen";
    void ShowEvents() override;
    void ShowTimedMissions() override;
    void BuildEventScreen(bool missionsOnly) override;
    void ClaimEvent(std::string_view eventId, std::function<void()> returnToScreen);

    // The fate exhibition: its page for a hero (none for the hero of the day) from an origin (none for
    // the events list, "@weekly" for the festival, else the hero's own page), the battle of a route, the
    // battle's entry title, board and result, and the way back. Star masks have bit r - 1 for rank r.
    void OpenExhibition(std::optional<std::string> hero, std::optional<std::string> origin, bool timed, bool awakened,
                        int32_t witnessed) override;
    void StartExhibition(const Core::Battle::StarExpedition& route);
    void ExhibitionOpening(Platform::Canvas::Node& root) override;
    void StartExhibitionBoard() override;
    void ReturnToExhibition() override;
    void ShowExhibitionResult(Core::Records::MatchOutcome outcome, std::string_view playerId) override;
    int32_t WitnessedStars() const { return witnessedStars_; }

private:
    IAreaContext& context_;
    // Where the exhibition was opened from and its missions-only flag, kept for the way back, and the
    // featured hero's star fates seen in the running exhibition battle.
    std::optional<std::string> exhibitionOrigin_;
    bool exhibitionTimed_ = false;
    int32_t witnessedStars_ = 0;
    Platform::Subscription exhibitionFates_;
};

} // namespace Pelloran::Shell
