#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/match/draft_training_session.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The draft practice screen for one state of the draft: the header with the round, the three offers
// (or the ready card once five heroes are in), the five line-up slots and the start button. It keeps
// nothing: the owner rebuilds the whole screen after every accepted choice.
struct DraftTrainingView {
    using Units = std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>>;

    // `parent` is the cleared screen rect; a hero missing from `units` shows its id and no ball.
    // Missing callbacks are skipped.
    static void Build(Platform::Canvas::Node& parent, const Core::Match::DraftTrainingSession& session,
                      const Units& units, std::function<void(std::string_view)> choose, std::function<void()> start);

    static constexpr int32_t PracticeLevel = Core::Match::DraftTrainingSession::NormalizedLevel;
};

} // namespace Pelloran::Screens::Battle
