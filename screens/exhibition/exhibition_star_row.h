#pragma once

#include <array>
#include <cstdint>

#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {
class StarCourtMedal;
}

namespace Pelloran::Screens::Exhibition {

// The seal row over an exhibition battle with the full constellation: one seal per star fate of the
// featured hero, lit once when it fires. It works per frame only while a newly lit seal animates.
class ExhibitionStarRow final : public Platform::Canvas::Component {
public:
    static constexpr float LightSeconds = 0.48f;

    static ExhibitionStarRow& Build(Platform::Canvas::Node& parent, const Core::Units::UnitDefinition& hero);

    // Lights the ranks of the star mask the row has and has not lit yet.
    void Mark(int32_t bits);
    int32_t VisibleMask() const { return visible_; }
    int32_t Allowed() const { return allowed_; }
    int32_t Animating() const { return animating_; }
    // Whether the row asked for per-frame work.
    bool Ticking() const { return ticking_; }

    void Update(float unscaledDeltaTime) override;

private:
    float Now() const;
    void Tick(bool on);

    int32_t visible_ = 0;
    int32_t allowed_ = 0;
    int32_t animating_ = 0;
    bool ticking_ = false;
    std::array<Platform::Canvas::Ref<UI::StarCourtMedal>, 5> sockets_{};
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 5> marks_{};
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 5> glints_{};
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 5> squares_{};
    std::array<float, 5> litAt_{};
};

} // namespace Pelloran::Screens::Exhibition
