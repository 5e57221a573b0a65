/*
 * Shows a small waiting animation whose whole state follows from one clock. Show builds the row
 * and its dots, Update advances the clock, and Pose works out the row's visibility and each dot's
 * size and height from it. The row starts hidden and runs until its node is removed.
 */
#include "ui/kit/community_loading_dots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Numbers::Pi;

void InkDot::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    // A dot squeezed below 4 units on its shorter side is not drawn. At the normal 20 the bead's
    // radius is 9.
    if (r < 2.0f) return;
    Bead(c, r * 0.9f, Mix(Ink, Dusk, 0.35f));
}

Node& CommunityLoadingDots::Show(Node& parent) {
    Node& row = UiFactory::Rect("LoadingDots", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, Size * -0.5f, Size * 0.5f);
    auto& dots = row.AddComponent<CommunityLoadingDots>();
    dots.group_ = &row.AddComponent<Platform::Canvas::CanvasGroup>();
    dots.group_->SetBlocksRaycasts(false);
    for (int32_t i = 0; i < 3; ++i) {
        // Gives centres at -34, 0 and 34. Pose uses the same spacing, so the two must change
        // together.
        const float x = Spacing * static_cast<float>(i - 1);
        Node& dot = UiFactory::Rect("Dot_" + std::to_string(i), row, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {x - DotSide * 0.5f, -DotSide * 0.5f}, {x + DotSide * 0.5f, DotSide * 0.5f});
        dot.AddComponent<InkDot>();
        dots.dots_[static_cast<size_t>(i)] = &dot;
    }
    dots.ReceiveUpdates(true, false);
    // Pose at clock 0 right away, so the row is already transparent before its first update.
    dots.Pose();
    return row;
}

// False during the opening wait, and also once the canvas group is gone.
bool CommunityLoadingDots::Visible() const {
    const Platform::Canvas::CanvasGroup* group = group_.Get();
    return group && group->Alpha() > 0.0f;
}

void CommunityLoadingDots::Update(float unscaledDeltaTime) {
    // A negative step is dropped, so the clock never runs back.
    clock_ += std::max(unscaledDeltaTime, 0.0f);
    Pose();
}

void CommunityLoadingDots::Pose() {
    if (Platform::Canvas::CanvasGroup* group = group_.Get()) {
        const float alpha = clock_ >= ShowAfterSeconds ? 1.0f : 0.0f;
        if (group->Alpha() != alpha) group->SetAlpha(alpha);
    }
    // Asked on each pose, so a change of the setting takes effect at the next update.
    const bool still = UiMotionPolicy::ReducedEffects();
    // The wave counts from the moment the dots appear, so they start at rest and the first one
    // rises first.
    const float t = std::max(0.0f, clock_ - ShowAfterSeconds);
    for (size_t i = 0; i < dots_.size(); ++i) {
        Node* dot = dots_[i].Get();
        if (!dot) continue;
        // Each dot rises and swells in turn, a third of a wave after the one before.
        const float phase = std::fmod(t / WaveSeconds - static_cast<float>(i) / 6.0f + 1.0f, 1.0f);
        // The negative half of the sine is cut off, so a dot bobs for half the wave and rests for
        // the other half.
        const float bump = still ? 0.0f : std::max(0.0f, std::sin(2 * Pi * phase));
        const float s = 0.78f + 0.22f * bump;
        // Writes only real changes, so resting dots leave their transforms untouched.
        if (dot->Transform().LocalScale().x != s) dot->Transform().SetLocalScale({s, s, 1});
        // At the top of the bob the dot reaches 10 + 6 = 16 above the centre, exactly half the
        // row's height of 32.
        const Vector2 lift{Spacing * (static_cast<float>(i) - 1.0f), 6.0f * bump};
        if (dot->Transform().AnchoredPosition() != lift) dot->Transform().SetAnchoredPosition(lift);
    }
}

} // namespace Pelloran::UI
