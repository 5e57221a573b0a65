#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// One tile of the wish voyage's route board, drawn in code: a plate with open ports along its sides, a
// hub, and when powered a lit route with a pulse. The collector look is gilded and its motes circle.
class WishTileGraphic final : public AstrolabeGraphic {
public:
    // Port bits: 1 up, 2 right, 4 down, 8 left.
    static constexpr int32_t Up = 1, Right = 2, Down = 4, Left = 8;
    static constexpr float TurnSeconds = 0.14f;

    // A newly powered tile starts at a full pulse; an unpowered one has none.
    void Bind(int32_t ports, bool powered, bool marked, bool collector);
    // Starts the quarter turn that eases the tile back from its old orientation.
    void Spin();
    // Makes the tile one lamp of a demonstration strip (its place along the strip), -1 for none.
    void Preview(int32_t index);

    int32_t Mask() const { return mask_; }
    bool Active() const { return active_; }
    bool Guide() const { return guide_; }
    bool Premium() const { return premium_; }
    float Beam() const { return beam_; }
    int32_t Sample() const { return sample_; }
    double Spun() const { return spun_; }

    // The pulse strength at a phase (wrapped into 0..4).
    static float PulseAt(double phase);

    void Update(float unscaledDeltaTime) override;

protected:
    void Draw(const Platform::Rect& rect) override;
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    WishTileGraphic() = default;
    double Now() const;

    int32_t mask_ = 0;
    bool active_ = false;
    bool guide_ = false;
    bool premium_ = false;
    double spun_ = -1;
    float beam_ = 0;
    int32_t sample_ = -1;
};

} // namespace Pelloran::UI
