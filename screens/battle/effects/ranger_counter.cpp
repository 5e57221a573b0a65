/*
 * Eases a displayed value towards Target in the late update and writes it to the Text on the same
 * node, its colour telling whether it still moves.
 */
#include "screens/battle/effects/ranger_counter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

const std::array<Platform::Color, 4> RangerCounter::Ink = {
    Platform::Color::FromBytes(114, 255, 211), Platform::Color::FromBytes(255, 225, 102),
    Platform::Color::FromBytes(141, 214, 255), Platform::Color::FromBytes(255, 162, 224)};

void RangerCounter::Awake() {
    label = GetNode().GetComponent<Platform::Canvas::Text>();
    ReceiveUpdates(false, true);
}

void RangerCounter::LateUpdate(float unscaledDeltaTime) {
    // Exponential easing does not depend on frame rate: 0.1 s closes 1 - e^-1.2, about 70% of the
    // gap, in one frame or several.
    const float k = std::clamp(1.0f - std::exp(-12.0f * unscaledDeltaTime), 0.0f, 1.0f);
    displayed += (Target - displayed) * k;
    // Easing alone only approaches Target; this snap lets the exact comparison below find the
    // resting state.
    if (std::abs(Target - displayed) < 0.5f) displayed = Target;
    const double whole = Platform::Numbers::RoundHalfToEven(static_cast<double>(displayed));
    Platform::Canvas::Text* text = label.Get();
    if (!text) return;
    // lastWhole starts at -1, so a first value of 0 is still written.
    if (whole != lastWhole) {
        text->SetText(UI::GameLanguage::Number(whole, "N0"));
        lastWhole = whole;
    }
    if (displayed == Target) {
        text->SetColor(Ink[0]);
    } else {
        const double t = GetScene().GetEngine().UnscaledTime();
        const auto step = static_cast<int64_t>(std::floor(10.0 * t));
        text->SetColor(Ink[static_cast<size_t>(((step % 4) + 4) % 4)]);
    }
}

} // namespace Pelloran::Screens::Battle
