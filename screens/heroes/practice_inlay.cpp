/*
 * Draws the lit floor disc under a practice figure, or a thin divider instead once Rule has been
 * called. Place makes the box, squashes it and tints the inlay; Rule and SetTint change the stored
 * state and mark the vertices dirty so that the drawing follows. Draw works in the unsquashed
 * square, so its circles turn into ellipses through the box's scale alone.
 */
#include "screens/heroes/practice_inlay.h"

#include <cmath>
#include <utility>

#include "platform/base/numbers.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using Platform::Vector2;

namespace {

// The floor is a disc seen from low down: flattened to about a fifth of its height.
constexpr float Squash = 0.217f;

} // namespace

PracticeInlay& PracticeInlay::Place(Platform::Canvas::Node& owner, std::string id, Color color, float floor) {
    Platform::Canvas::Node& box =
        UI::StarCourtArt::Square(owner, std::move(id), 0.014f, floor - 0.454f, 0.986f, floor + 0.454f);
    box.Transform().SetLocalScale({1.0f, Squash, 1.0f});
    PracticeInlay& inlay = box.AddComponent<PracticeInlay>();
    inlay.SetTint(color);
    return inlay;
}

void PracticeInlay::Rule() {
    rule_ = true;
    SetVerticesDirty();
}

void PracticeInlay::SetTint(Color tint) {
    tint_ = tint;
    SetVerticesDirty();
}

void PracticeInlay::Awake() { SetRaycastTarget(false); }

// Paint order matters, since each star covers the middle of the one before: size 7 gives 9.38 in
// bronze, 7 in gold and 3.36 in light.
void PracticeInlay::GoldTip(Vector2 at, float size) {
    Star(at, 1.34f * size, Bronze);
    Star(at, size, Gold);
    Star(at, 0.48f * size, Light);
}

void PracticeInlay::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float w = rect.width;
    if (rule_) {
        const Vector2 reach{0.496f * w, 0};
        Line(c - reach, c + reach, 1.76f, Fade(Bronze, 0.48f));
        GoldTip(c, 7.0f);
        GoldTip(c - reach, 5.4f);
        GoldTip(c + reach, 5.4f);
        return;
    }
    const float r = 0.49f * w;
    Glow(c, r, Fade({0.04f, 0.018f, 0.01f, 1}, 0.86f), Fade(Bronze, 0));
    Glow(c, 0.91f * r, Fade(tint_, 0.33f), Fade(tint_, 0));
    Ring(c, 0.87f * r, 0.014f * r, Fade(Gold, 0.68f), 72);
    Ring(c, 0.776f * r, 0.01f * r, Fade(tint_, 0.59f), 72);
    // The sixteen ticks stand 22.5 degrees apart; k = 0, 4, 8 and 12 are the long, thick ones on
    // the quarter axes.
    for (int32_t k = 0; k < 16; ++k) {
        const bool major = k % 4 == 0;
        const Vector2 axis = Axis(static_cast<float>(k) * Platform::Numbers::Pi / 8.0f);
        Line(c + axis * (0.83f * r), c + axis * ((major ? 0.99f : 0.90f) * r), major ? 4.0f : 1.3f, Fade(Light, 0.8f));
    }
}

} // namespace Pelloran::Screens::Heroes
