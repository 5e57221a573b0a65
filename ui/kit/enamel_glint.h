#pragma once

#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The star-burst of a coin glint: a bloom, a long four-point sparkle and a thin ring.
class GlintSpark final : public KitDrawnGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    GlintSpark() = default;
};

// The festival bell: a gilded bell under a red bow, with its clapper and a rim highlight.
class FestivalBell final : public KitDrawnGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    FestivalBell() = default;
};

// Glints over enamel, buttons and icons: a sheen that sweeps once across a rectangle, a sheen that
// sweeps a button now and then, a one-shot pulse the caller holds (a star-burst on icons), and the
// festival bell that swings with a glint at each end of its swing. Decoration only: never hit by
// touches, and quiet effects skip or still them.
class EnamelGlint final : public Platform::Canvas::Component {
public:
    enum class Style { Sweep, Sheen, Coin, Bell };

    static constexpr float Seconds = 0.6f;
    static constexpr float PeakAlpha = 0.42f;
    static constexpr float SheenPeriod = 2.8f;
    static constexpr float SheenSeconds = 0.8f;
    static constexpr float CoinSeconds = 0.45f;
    static constexpr float BellPeriod = 1.6f;
    static constexpr float BellDegrees = 9.0f;

    // (Re)starts the glint sweeping once over the parent, or none when effects are quiet.
    static EnamelGlint* Appear(Platform::Canvas::Node& parent);
    // The launch-style sheen over a button's artwork, clipped to it; added once.
    static EnamelGlint& ButtonSheen(Platform::Canvas::Node& parent, Platform::Vector2 min = {0, 0},
                                    Platform::Vector2 max = {1, 1});
    // The festival bell in the icon with its swinging glint; added once.
    static EnamelGlint& Festival(Platform::Canvas::Node& icon);
    // Restarts the caller's one-shot glint over the parent, made on first use into `holder`; `icon`
    // picks the star-burst of icons over the sweep. None when effects are quiet.
    static EnamelGlint* Pulse(Platform::Canvas::Node& parent, Platform::Canvas::Ref<EnamelGlint>& holder, bool icon);

    Style Kind() const { return style_; }
    float Age() const { return age; }
    // Whether anything of the glint shows now.
    bool Showing() const;

    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    EnamelGlint() = default;

    static EnamelGlint& Make(Platform::Canvas::Node& node, Style style);
    void Restart();
    void Show();
    void ShowBand(float t, float peak);

    Style style_ = Style::Sweep;
    Platform::Canvas::Ref<Platform::Canvas::Image> band;
    Platform::Canvas::Ref<Platform::Canvas::Node> spark_;
    Platform::Canvas::Ref<Platform::Canvas::Node> bell_;
    float age = 0.0f;
};

} // namespace Pelloran::UI
