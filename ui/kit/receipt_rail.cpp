/*
 * Draws a slim rail beside a scrolled list and keeps its mark in step with the scroll position.
 * Add builds the groove, the mark and the follower, which then reads the scroll view in each late
 * update and moves the mark by its anchors alone.
 */
#include "ui/kit/receipt_rail.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Vector2;
using Platform::Canvas::Node;

void ReceiptRailPart::SetMark(bool mark) {
    if (mark == mark_) return;
    mark_ = mark;
    SetVerticesDirty();
}

void ReceiptRailPart::Draw(const Platform::Rect& rect) {
    // Half the width as the radius gives both groove and mark fully rounded ends.
    const float radius = 0.5f * rect.width;
    if (!mark_) {
        RoundHalo(rect, radius, 2.0f, Fade({1, 1, 1, 1}, 0.14f));
        RoundPlate(rect, radius, Mix(Night, Ink, 0.5f), Mix(Dusk, Night, 0.4f));
        return;
    }
    RoundHalo(rect, radius, 3.0f, Fade(Gold, 0.35f));
    RoundPlate(rect, radius, Light, Gold);
    // The sheen is centred, with 22% of the width free on both sides, and its height stops at zero
    // on a very short mark.
    const Platform::Rect inner{rect.x + rect.width * 0.22f, rect.y + 2.0f, rect.width * 0.56f,
                               std::max(0.0f, rect.height - 4.0f)};
    RoundPlate(inner, inner.width * 0.5f, Fade({1, 1, 1, 1}, 0.55f), Fade(Bronze, 0.25f));
}

Node& ReceiptRail::Add(Platform::Canvas::ScrollRect& scrollView, Node& frame) {
    // Inside the frame's right edge, so a frame that clips its list keeps the rail.
    Node& rail = UiFactory::Rect("ReadingMark", frame, {1, 0.03f}, {1, 0.97f}, {-Gap - Width, 0}, {-Gap, 0});
    rail.AddComponent<ReceiptRailPart>();
    auto& follow = rail.AddComponent<ReceiptRail>();
    Node& mark = UiFactory::Rect("Mark", rail, {0, 0}, {1, 1}, {-1, 0}, {1, 0});
    mark.AddComponent<ReceiptRailPart>().SetMark(true);
    follow.scroll_ = &scrollView;
    follow.mark_ = &mark;
    follow.ReceiveUpdates(false, true);
    // Places the mark at once, so it doesn't fill the whole rail until the first late update.
    follow.Follow();
    return rail;
}

void ReceiptRail::LateUpdate(float) { Follow(); }

void ReceiptRail::Follow() {
    Platform::Canvas::ScrollRect* scroll = scroll_.Get();
    Node* mark = mark_.Get();
    // Either reference may be empty; the mark then stays where it is.
    if (!scroll || !mark) return;
    const float content = scroll->ContentSize().y, view = scroll->ViewportSize().y;
    // A list that fits the frame fills the rail; otherwise the mark is the shown share of it.
    const float share = content > view && content > 0.0f ? std::clamp(view / content, MinimumShare, 1.0f) : 1.0f;
    // With a view of 600 and content of 2400 the share is 0.25; at position 1 the mark spans 0.75
    // to 1 of the rail, at 0 it spans 0 to 0.25. Content of 10000 would give 0.06, which is raised
    // to 0.12.
    const float position = share < 1.0f ? std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f) : 0.0f;
    const float bottom = (1.0f - share) * position;
    const Vector2 min{0, bottom}, max{1, bottom + share};
    // Anchors are written only on a real change, so an idle list causes no transform updates.
    if (mark->Transform().AnchorMin() != min || mark->Transform().AnchorMax() != max)
        mark->Transform().SetAnchors(min, max);
}

} // namespace Pelloran::UI
