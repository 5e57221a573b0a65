/*
 * Sorts co-op ids into faces, messages and actions by searching three fixed tables. IsKnown builds
 * on IsMessage, which builds on Face, so an id added to a table is accepted by the wider checks as
 * well.
 */
#include "core/match/coop_signals.h"

#include <array>

namespace Pelloran::Core::Match {

namespace {

// The position is the number Face returns, from Joy = 0 to Bravo = 5, so reordering changes the
// results.
constexpr std::array<std::string_view, 6> Faces = {CoopSignals::Joy, CoopSignals::Love, CoopSignals::Cheer,
                                                   CoopSignals::Wow, CoopSignals::Cry,  CoopSignals::Bravo};
constexpr std::array<std::string_view, 4> Messages = {CoopSignals::Focus, CoopSignals::Help, CoopSignals::Merge,
                                                      CoopSignals::Thanks};
// The constants' names aren't always the ids: Lift is "tandem", Lower is "hold" and Horizon is
// "voyage".
constexpr std::array<std::string_view, 12> Actions = {CoopSignals::Fast,   CoopSignals::Lower,   CoopSignals::Rest,
                                                      CoopSignals::Stay,   CoopSignals::Coast,   CoopSignals::Guard,
                                                      CoopSignals::Assist, CoopSignals::Normal,  CoopSignals::Return,
                                                      CoopSignals::Lift,   CoopSignals::Horizon, CoopSignals::Continue};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& ids, std::string_view id) {
    for (std::string_view known : ids) {
        if (known == id) return true;
    }
    return false;
}

} // namespace

int32_t CoopSignals::Face(const std::optional<std::string>& id) {
    if (!id) return -1;
    for (size_t i = 0; i < Faces.size(); ++i) {
        if (Faces[i] == *id) return static_cast<int32_t>(i);
    }
    return -1;
}

bool CoopSignals::IsMessage(const std::optional<std::string>& id) {
    // Faces count as messages too.
    return id && (Contains(Messages, *id) || Face(id) >= 0);
}

bool CoopSignals::IsKnown(const std::optional<std::string>& id) {
    return IsMessage(id) || (id && Contains(Actions, *id));
}

bool CoopSignals::IsValid(int32_t board, int32_t source, int32_t target, const std::optional<std::string>& id,
                          const std::optional<std::string>& module) {
    // A module may be absent or empty. "help" with board 0 and both slots -1 passes; with source 0
    // it is refused.
    return board == 0 && source == -1 && target == -1 && (!module || module->empty()) && IsKnown(id);
}

} // namespace Pelloran::Core::Match
