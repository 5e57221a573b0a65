#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/units/constellation_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}
namespace Pelloran::Visuals {
class StarFateLight;
}

namespace Pelloran::Screens::Exhibition {

// The exhibition's notes ("演武手札") of one hero: its five star fates with their names, effects and
// whether each was seen firing, ever (`seen`) or in the last battle (`recent`), as star masks. The
// notes keep their state on the page they were built into.
class ExhibitionNotes final : public Platform::Canvas::Component {
public:
    static void Build(Platform::Canvas::Node& page, const Core::Units::UnitDefinition& hero,
                      const Core::Units::BallVisualDefinition* visual, int32_t seen, int32_t recent, std::string tip,
                      std::function<void()> back);

    // Shows rank index + 1 (0..4): its cursor, name, status and effect, and plays its light.
    void Select(int32_t index);
    int32_t Selected() const { return selected_; }
    int32_t Seen() const { return seen_; }
    int32_t Recent() const { return recent_; }
    Visuals::StarFateLight* Light() const { return light_.Get(); }

private:
    void Layout(const Core::Units::UnitDefinition& hero, const Core::Units::BallVisualDefinition* visual,
                std::string tip, std::function<void()> back);
    void Replay();
    std::string Status(int32_t index) const;
    std::string Effect(int32_t index) const;

    std::string hero_;
    Platform::Color tint_{1, 1, 1, 1};
    std::vector<std::optional<Core::Units::ConstellationNodeDefinition>> nodes_;
    int32_t seen_ = 0, recent_ = 0;
    int32_t selected_ = 0;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 5> cursors_{};
    Platform::Canvas::Ref<Platform::Canvas::Text> name_, status_, effect_;
    Platform::Canvas::Ref<Visuals::StarFateLight> light_;
};

} // namespace Pelloran::Screens::Exhibition
