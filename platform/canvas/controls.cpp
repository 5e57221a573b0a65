/*
 * Turns pointer, wheel, selection and keyboard input into the state and look of interface
 * controls. The pressable controls share a base that keeps hover, press and selection flags,
 * derives one state from them and tints the target to match. Sliders and text fields store a new
 * value, redraw, and only then raise their change event, so listeners read the finished result.
 * Scrolling is split in two: the event handlers move the content or stop it, while the late update
 * springs it back, lets it glide and reports changes. It measures in the viewport's space, so
 * bounds must be refreshed after a move and before the next calculation.
 */
#include "platform/canvas/controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"

namespace Pelloran::Platform::Canvas {

// ---- Selectable ----

void Selectable::Awake() {
    // A target assigned before this point is kept; the fallback is a graphic on the same node.
    if (!target_) target_ = GetNode().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // A control that stops being interactable must not stay the scene's selection, so the
    // selection is cleared before the new tint is chosen.
    if (!value && selected_) GetScene().Events().SetSelected(nullptr);
    ApplyState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetNode()); }

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    ApplyState(true);
}

// The order of the tests is the priority. A selected control under the pointer reports Selected,
// not Highlighted, and a disabled one reports Disabled even while its press flag is set.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovering_) return State::Highlighted;
    return State::Normal;
}

// Fades the target to the colour of the current state. The flags must be updated before the call,
// because the state is worked out here and not passed in.
void Selectable::ApplyState(bool instant) {
    if (!IsActiveAndEnabled() || transition_ != Transition::ColorTint) return;
    Graphic* g = target_.Get();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (CurrentState()) {
    case State::Normal: c = colors_.normalColor; break;
    case State::Highlighted: c = colors_.highlightedColor; break;
    case State::Pressed: c = colors_.pressedColor; break;
    case State::Selected: c = colors_.selectedColor; break;
    case State::Disabled: c = colors_.disabledColor; break;
    }
    const float m = colors_.colorMultiplier;
    // The multiplier scales alpha as well as the colour channels: with a multiplier of 0.5, the
    // default disabled alpha of 0.502 becomes 0.251.
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.0f : colors_.fadeDuration, true, true);
}

// Forgets the pointer and selection flags, so that enabling the control again does not start from
// an old press or hover. The tint is put back to white directly, with no fade.
void Selectable::OnDisable() {
    pointerDown_ = hovering_ = selected_ = false;
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = target_.Get()) g->SetRendererColor({1, 1, 1, 1});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Selection comes before the press flag, but the press outranks it in CurrentState, so the
    // tint applied below is the pressed one.
    if (IsInteractable() && navigation_ != Navigation::None) GetScene().Events().SetSelected(&GetNode());
    // Set even when the control is not interactable; CurrentState tests for Disabled first, so the
    // press does not show.
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hovering is tracked apart from the press. Leaving with the button held keeps the Pressed
    // state until release, while IsPressed turns false at once.
    hovering_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovering_ = false;
    ApplyState(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState(false);
}

// ---- Button ----

void Button::Press() {
    // Code can call this directly, so the checks sit here and not in the click handler.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Raise();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

// ---- Slider ----

float Slider::Clamp(float value) const {
    // The ends are sorted first because a range may run backwards, and std::clamp needs its low
    // bound not to exceed its high one.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    // Under the default rounding mode halves go to the even neighbour: 0.5 becomes 0 and 1.5
    // becomes 2.
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value still fits the new range, yet its place along the track has
    // moved: 5 is at 0.5 in 0 to 10 but at 0.25 in 0 to 20. The redraw therefore cannot be left to
    // Set.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below, so it reads as 0.
    if (min_ == max_) return 0.0f;
    // Works for reversed ranges too: with min 10, max 0 and value 2.5 this is -7.5 / -10 = 0.75.
    return Numbers::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * Numbers::Clamp01(value)); }

// The single path by which the value changes. Input is clamped and rounded before the comparison,
// so a drag that stays on the same whole number raises no event.
void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(v);
}

void Slider::SetFillRect(Node* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* handle) {
    handle_ = handle;
    UpdateVisuals();
}

// Places both parts through anchors, as fractions of their parent, so they keep their place when
// the parent is resized. The handle's two anchors share the same x, which leaves its width to its
// own size.
void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (Node* f = fill_.Get()) f->Transform().SetAnchors({0, 0}, {n, 1});
    if (Node* h = handle_.Get()) h->Transform().SetAnchors({n, 0}, {n, 1});
}

// Measures the pointer against the rectangle that the fill or handle is anchored in, since that is
// what the normalized value is a fraction of. The fill's parent is preferred, then the handle's,
// then the slider itself.
void Slider::UpdateDrag(const PointerEventData& e) {
    Node* track = &GetNode();
    if (Node* f = fill_.Get(); f && f->Parent())
        track = f->Parent();
    else if (Node* h = handle_.Get(); h && h->Parent())
        track = h->Parent();
    Vector2 local;
    if (!track->Transform().ScreenPointToLocalPoint(e.position, local)) return;
    const Rect r = track->Transform().GetRect();
    if (r.width <= 0.0f) return;
    // The local rectangle need not start at 0. With r.x = -100 and a width of 200, a pointer at
    // local x 50 gives 150 / 200 = 0.75. Positions past the ends are clamped by
    // SetNormalizedValue.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
    Selectable::OnPointerDown(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
    UpdateDrag(e);
}

// ---- ScrollRect ----

void ScrollRect::SetContent(Node* content) {
    content_ = content;
    // Old measurements do not apply to other content. The next LateUpdate records a fresh baseline
    // without raising the change event.
    hasPrev_ = false;
}

Node& ScrollRect::Viewport() const {
    Node* v = viewport_.Get();
    return v ? *v : GetNode();
}

void ScrollRect::SetViewport(Node* viewport) {
    viewport_ = viewport;
    hasPrev_ = false;
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

// Measures the view and the content in the viewport's local space. The content's box is the
// axis-aligned one around its four corners, so rotated or scaled content is covered. The cached
// results go stale whenever the content moves.
void ScrollRect::UpdateBounds() {
    const RectTransform& view = Viewport().Transform();
    viewBounds_ = view.GetRect();
    Node* content = content_.Get();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    const auto corners = content->Transform().GetWorldCorners();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector2& c : corners) {
        Vector2 p;
        if (!view.InverseTransformPoint(c, p)) p = {};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Vector2 size{x1 - x0, y1 - y0};
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    const Vector2 pivot = content->Transform().Pivot();
    const Vector2 excess = viewBounds_.size() - size;
    // Example: view 0 to 100, content 60 to 100, pivot y 1. The excess is 60, so the centre moves
    // from 80 to 50 and the height becomes 100. The bounds then equal the view and no correction
    // pulls the content off the top.
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.height;
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that would close a gap at an edge if the content first moved by delta. With
// the view at 0 to 100, content at 0 to 300 and delta.x 20, the left edge lands at 20 and the
// result is -20. UpdateBounds makes the content at least as large as the view, so an axis has a
// gap on one side at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    float minX = contentBounds_.xMin(), maxX = contentBounds_.xMax();
    float minY = contentBounds_.yMin(), maxY = contentBounds_.yMax();
    if (horizontal_) {
        minX += delta.x;
        maxX += delta.x;
        const float maxOffset = viewBounds_.xMax() - maxX;
        const float minOffset = viewBounds_.xMin() - minX;
        // The small tolerance keeps rounding noise from counting as a gap, which would keep the
        // spring in LateUpdate running.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        minY += delta.y;
        maxY += delta.y;
        const float maxOffset = viewBounds_.yMax() - maxY;
        const float minOffset = viewBounds_.yMin() - minY;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Shrinks an overshoot so that it grows ever more slowly and never reaches the view's size. In a
// view of 100, a pull of 100 shows as (1 - 1 / 1.55) * 100, about 35.5. The sign of the pull is
// kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Node* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->Transform().AnchoredPosition();
    // A locked axis keeps its present coordinate, so callers can pass a full position without
    // checking the axes themselves.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content->Transform().SetAnchoredPosition(position);
    // Later calculations in the same frame compare against these bounds, so they must follow the
    // move.
    UpdateBounds();
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    // With nothing hidden the division below would be by zero or nearly so; the answer is then
    // just one end or the other.
    if (contentBounds_.width <= viewBounds_.width || std::fabs(contentBounds_.width - viewBounds_.width) < 1e-4f)
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    // With the view at 0 to 100 and content at -50 to 250, this is 50 / 200 = 0.25. The result is
    // not clamped, so it can leave 0 to 1 while the content is pulled past an edge.
    return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height || std::fabs(contentBounds_.height - viewBounds_.height) < 1e-4f)
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

// Moves one axis so that the given fraction of the hidden length lies before the view. It writes
// to the transform directly, so it also works on an axis that is locked for dragging.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Node* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    const float viewMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    const float contentMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    // With the view at 0 to 100, content at 0 to 300 and a value of 0.25, the hidden length is 200
    // and the content's start should lie at -50. The anchored position then shifts by the same
    // -50.
    const float wantedMin = viewMin - value * hidden;
    Vector2 p = content->Transform().AnchoredPosition();
    const float next = Get(p, axis) + wantedMin - contentMin;
    if (std::fabs(Get(p, axis) - next) > 0.01f) {
        Set(p, axis, next);
        content->Transform().SetAnchoredPosition(p);
        // Leftover speed would carry the content away from the position just set.
        Set(velocity_, axis, 0.0f);
        UpdateBounds();
    }
}

Vector2 ScrollRect::ContentSize() {
    UpdateBounds();
    Node* content = content_.Get();
    return content ? content->Transform().GetRect().size() : Vector2{};
}

Vector2 ScrollRect::ViewportSize() { return Viewport().Transform().GetRect().size(); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Cleared first, so that a failed conversion leaves a zero start and not the one of an earlier
    // drag.
    pointerStartLocal_ = {};
    Viewport().Transform().ScreenPointToLocalPoint(e.position, pointerStartLocal_);
    contentStartPosition_ = content_->Transform().AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !IsActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!Viewport().Transform().ScreenPointToLocalPoint(e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag and not from the last event, so rounding errors do not
    // add up and the content stays under the pointer.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The cached bounds describe the content where it is now, so the check needs the distance to
    // the wanted position, not the position itself.
    const Vector2 offset = CalculateOffset(position - content_->Transform().AnchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        // Adding the offset has put the content exactly at the edge; this gives back a softened
        // part of the overshoot. Clamped movement skips it and stops at the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // The velocity is left as it is, so that LateUpdate can turn it into a glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;
    // With one axis in use, the stronger wheel direction drives it. In a vertical list a scroll of
    // (3, 1) becomes (3, -1) after the flip, and then y = 3.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Lasts until the end of the next LateUpdate and makes the elastic spring three times slower,
    // so it does not fight the wheel.
    scrolling_ = true;
    Vector2 position = content_->Transform().AnchoredPosition() + delta * scrollSensitivity_;
    if (movement_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->Transform().AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

namespace {
// Critically damped spring towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step would pass the target. The output is then pinned to it and the velocity
    // becomes zero, so there is no swing past the edge.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}
} // namespace

// Runs in a fixed order: spring or glide while not dragging, measure speed while dragging, then
// compare with the last recorded state and report a change.
void ScrollRect::LateUpdate(float dt) {
    Node* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0.0f && !dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = content->Transform().AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            // A gap at an edge takes precedence over inertia, axis by axis, so one axis can spring
            // back while the other still glides.
            if (movement_ == MovementType::Elastic && Get(offset, axis) != 0.0f) {
                const float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                const float p = Get(position, axis);
                Set(position, axis, SmoothDamp(p, p + Get(offset, axis), v, smoothTime, dt));
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate.
                // At the default 0.135, a speed of 1000 falls to 135 in a second.
                v *= std::pow(decelerationRate_, dt);
                // The decay alone would never reach zero; cutting off slow speeds lets the content
                // come to rest.
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Set(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0.0f;
            }
            Set(velocity_, axis, v);
        }
        if (movement_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->Transform().AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f && hasPrev_) {
        const Vector2 now = content->Transform().AnchoredPosition();
        const Vector2 newVelocity = (now - prevPosition_) / dt;
        // Blends in the measured speed so that one uneven frame does not decide the glide. At dt
        // 0.02 a fifth of the new speed is taken, and from 0.1 upwards all of it.
        velocity_ = Vector2::LerpUnclamped(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    const Vector2 position = content->Transform().AnchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(position == prevPosition_)) {
        // The first pass after a reset only records the baseline, so assigning content or a
        // viewport does not count as scrolling.
        const bool notify = hasPrev_;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = position;
        hasPrev_ = true;
        // Raised after the state is recorded, so content moved by a listener differs from the
        // record and is reported on the next pass.
        if (notify) onValueChanged_.Raise(NormalizedPosition());
    }
    scrolling_ = false;
}

// ---- InputField ----

namespace {

// Code points from 0x10000 up take a surrogate pair in UTF-16, so they count as two against the
// character limit.
size_t Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Code points with their byte offsets and lengths.
template <class F>
void ForEachCodePoint(std::string_view s, F f) {
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        // Decoding moves i past the character, which both advances the loop and gives the byte
        // length passed on.
        const char32_t c = Platform::Text::NextCodePoint(s, i);
        f(at, c, i - at);
    }
}

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

void InputField::SetCharacterLimit(int32_t limit) {
    // Zero means no limit, and negative values are treated the same. Setting the text again cuts
    // it to the new limit and reports the change, if there is one.
    characterLimit_ = std::max(0, limit);
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

// Replaces the whole text, dropping line breaks and tabs in single-line fields and cutting at the
// limit. Content type rules and the validate callback are not applied here. The value may view
// text_ itself, as it does from SetCharacterLimit, so the result is built in a separate string.
void InputField::Set(std::string_view value, bool notify) {
    std::string next;
    size_t units = 0;
    bool full = false;
    ForEachCodePoint(value, [&](size_t, char32_t c, size_t) {
        if (full) return;
        if (lineType_ == LineType::SingleLine && (c == U'\n' || c == U'\r' || c == U'\t')) return;
        const size_t u = Utf16Units(c);
        if (characterLimit_ > 0 && units + u > static_cast<size_t>(characterLimit_)) {
            // The first character that does not fit ends the text. With a limit of 3, "ab"
            // followed by a two-unit character and "c" gives "ab"; the "c" is not pulled forward.
            full = true;
            return;
        }
        units += u;
        Platform::Text::AppendUtf8(next, c);
    });
    if (next == text_) {
        Refresh();
        return;
    }
    text_ = std::move(next);
    Refresh();
    if (notify) onValueChanged_.Raise(text_);
}

// Decides whether a typed character may be added, and may change it. A validate callback replaces
// the content type's rules entirely.
bool InputField::Accept(char32_t& c) const {
    if (c == 0 || c == 127) return false;
    if (validate_) {
        // Characters are added at the end only, so the insertion index is the length of the text
        // in bytes.
        c = validate_(text_, text_.size(), c);
        return c != 0;
    }
    switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    case ContentType::Alphanumeric: return IsAsciiLetterOrDigit(c);
    case ContentType::IntegerNumber:
        if (c >= '0' && c <= '9') return true;
        // A minus sign is accepted only as the first character.
        return c == '-' && text_.empty();
    case ContentType::EmailAddress: {
        if (IsAsciiLetterOrDigit(c)) return true;
        if (c == '@') return text_.find('@') == std::string::npos;
        if (c == '.') return !text_.empty() && text_.back() != '.';
        static constexpr std::string_view specials = "!#$%&'*+-/=?^_`{|}~";
        // The range check must come before the cast: U+0121 cut down to a char would be 0x21 and
        // pass as "!".
        return c < 0x80 && specials.find(static_cast<char>(c)) != std::string_view::npos;
    }
    }
    return true;
}

void InputField::AppendCharacter(char32_t c) {
    if (!focused_) return;
    if (c == U'\r' || c == U'\n') {
        // In the other line types Enter ends editing, even when it arrives as a character among
        // typed text.
        if (lineType_ != LineType::MultiLineNewline) {
            Submit();
            return;
        }
        c = U'\n';
    }
    // Comes before the limit check because the callback may swap the character for one of a
    // different UTF-16 length.
    if (!Accept(c)) return;
    if (characterLimit_ > 0 &&
        Platform::Text::Utf16Length(text_) + Utf16Units(c) > static_cast<size_t>(characterLimit_))
        return;
    Platform::Text::AppendUtf8(text_, c);
    Refresh();
    onValueChanged_.Raise(text_);
}

void InputField::AppendText(std::string_view utf8) {
    // A line break that submits also drops focus, so the characters after it are ignored unless a
    // listener focuses the field again.
    ForEachCodePoint(utf8, [&](size_t, char32_t c, size_t) { AppendCharacter(c); });
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // UTF-8 has to be walked from the front to find where the last code point starts. Erasing from
    // there removes all its bytes and never leaves half a character.
    size_t last = 0;
    ForEachCodePoint(text_, [&](size_t at, char32_t, size_t) { last = at; });
    text_.erase(last);
    Refresh();
    onValueChanged_.Raise(text_);
}

void InputField::Submit() {
    if (!focused_) return;
    if (lineType_ == LineType::MultiLineNewline) {
        // AppendCharacter keeps the break in this line type and does not call back here, so the
        // two do not recurse.
        AppendCharacter(U'\n');
        return;
    }
    // Submit listeners run before the end-edit ones, which DeactivateInputField raises.
    onSubmit_.Raise(text_);
    DeactivateInputField();
}

void InputField::SetComposition(std::string_view utf8) {
    // Kept apart from the text: it does not count against the limit and raises no change event.
    composition_.assign(utf8);
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
    focused_ = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Uncommitted IME text is discarded, not added to the text that listeners receive.
    composition_.clear();
    Refresh();
    // Focus is already off at this point, so a listener that deactivates the field again does not
    // raise the event twice.
    onEndEdit_.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Selects the field even when navigation is off, where the base class does not. OnDeselect is
    // what ends editing when the selection moves elsewhere.
    GetScene().Events().SetSelected(&GetNode());
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

// Brings the text component and placeholder in line with the stored text. It has to follow each
// change to the text, composition or content type, and it raises no events.
void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) {
        if (contentType_ == ContentType::Password) {
            std::string masked;
            // One star per code point, not per byte, so an accented letter of two bytes shows as a
            // single star.
            ForEachCodePoint(text_, [&](size_t, char32_t, size_t) { masked.push_back('*'); });
            t->SetText(masked + composition_);
        } else {
            t->SetText(text_ + composition_);
        }
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty() && composition_.empty());
}

} // namespace Pelloran::Platform::Canvas
