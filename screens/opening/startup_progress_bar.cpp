/*
 * Assembles the loading bar's nodes and paints its track as triangle fans. Create hangs the
 * component on the track node, keeps references to the two labels and fills them through Set. From
 * then on Set writes the labels, stores the clamped figure in displayed_ and marks the vertices
 * dirty, and Draw sizes the fill from displayed_. The labels are tested before use, so one that is
 * gone is skipped.
 */
#include "screens/opening/startup_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Opening {

using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

namespace {

Color Rgb(float r, float g, float b, float a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Platform::Color PlateFill{0.07f, 0.06f, 0.17f, 0.94f};
constexpr Platform::Color PlateRim{0.55f, 0.62f, 0.95f, 0.8f};

void Outline(Ui::Text& text) { UI::UiFactory::AddOutline(text, {0, 0, 0, 1}, {1, -1}); }

} // namespace

StartupProgressBar& StartupProgressBar::Create(Ui::Node& safeArea, float baseline, bool plate) {
    if (plate) {
        Ui::Image& card =
            UI::UiFactory::FramedPanel("ProgressPlate", safeArea, PlateFill, PlateRim, {0.05f, baseline},
                                       {0.95f, baseline}, {0, -34}, {0, 146}, UI::UiSurfaceStyle::CommercialRounded);
        card.SetRaycastTarget(false);
    }
    // Both anchors sit on the baseline, so the offsets alone give the height of 110. The track
    // takes 0.09 to 0.38 of it, about 10 to 42 units up, which leaves the band from 45 upwards to
    // the caption and the percentage.
    Ui::Node& root =
        UI::UiFactory::Rect("StartupProgress", safeArea, {0.092f, baseline}, {0.908f, baseline}, {0, 0}, {0, 110});
    Ui::Node& track = UI::UiFactory::Rect("ProgressTrack", root, {0, 0.09f}, {1, 0.38f});
    auto& bar = track.AddComponent<StartupProgressBar>();
    bar.SetRaycastTarget(false);

    Ui::Text& caption =
        UI::UiFactory::Text("LoadingStatus", safeArea, "", 32, {0.847f, 0.941f, 1, 1}, Ui::TextAnchor::MiddleLeft,
                            {0.092f, baseline}, {0.758f, baseline}, {0, 45}, {0, 109});
    caption.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    caption.SetBestFit(true, 19, 32);
    Outline(caption);
    Ui::Text& percent = UI::UiFactory::Text("LoadingPercent", root, "", 41, {1, 1, 1, 1}, Ui::TextAnchor::MiddleRight,
                                            {0.8f, 0.41f}, {1, 1});
    UI::VexmoorText::Literal(percent);
    Outline(percent);
    bar.caption_ = &caption;
    bar.percent_ = &percent;
    // Must follow the two assignments above, since Set writes through them. displayed_ is still -1
    // here, so 0 counts as a change and "0%" is written.
    bar.Set(0, "正在載入Vexmoor…");
    return bar;
}

std::string StartupProgressBar::Caption() const {
    if (Ui::Text* t = caption_.Get()) {
        if (auto* local = t->GetNode().GetComponent<UI::VexmoorText>()) return local->Source();
        return t->GetText();
    }
    return {};
}

// The caption is handled before the early return, so a new message shows even when the percentage
// stays the same. The value may also fall: 250 becomes 100, and a later 40 is shown as 40.
void StartupProgressBar::Set(int32_t value, std::string_view message) {
    if (Ui::Text* t = caption_.Get(); t && !message.empty() && message != Caption()) {
        if (auto* local = t->GetNode().GetComponent<UI::VexmoorText>())
            local->SetSource(message);
        else
            t->SetText(message);
    }
    value = std::clamp(value, 0, 100);
    if (value == displayed_) return;
    displayed_ = value;
    if (Ui::Text* p = percent_.Get()) p->SetText(std::to_string(value) + "%");
    SetVerticesDirty();
}

// Fans triangles from the centre over 22 rim points: the right cap from -90 to 90 degrees, then
// the left from 90 to 270. A pill shorter than two radii gets narrower caps instead of crossing
// ends: with r 10 and a length of 8, cap is 4.
void StartupProgressBar::Pill(float x0, float x1, float y, float r, Color left, Color right) {
    const float cap = std::min(r, (x1 - x0) / 2);
    const float span = x1 - x0;
    auto at = [&](float x) { return Mix(left, right, span > 0 ? Platform::Numbers::Clamp01((x - x0) / span) : 0.0f); };
    const uint32_t centre = Vertex({(x0 + x1) / 2, y}, Mix(left, right, 0.5f));
    uint32_t first = 0, previous = 0;
    bool any = false;
    auto rim = [&](float cx, float degrees) {
        const float a = degrees * Platform::Numbers::Pi / 180.0f;
        const float x = cx + cap * std::cos(a);
        const uint32_t v = Vertex({x, y + r * std::sin(a)}, at(x));
        if (any)
            Triangle(centre, previous, v);
        else
            first = v;
        any = true;
        previous = v;
    };
    for (int i = 0; i <= 10; ++i) rim(x1 - cap, -90.0f + 18.0f * static_cast<float>(i));
    for (int i = 0; i <= 10; ++i) rim(x0 + cap, 90.0f + 18.0f * static_cast<float>(i));
    // Joins the last rim point to the first, closing the fan along the lower edge.
    Triangle(centre, previous, first);
}

void StartupProgressBar::Draw(const Platform::Rect& rect) {
    if (rect.width < 2 || rect.height < 2) return;
    const float L = rect.x, W = rect.width, H = rect.height;
    const float Y = rect.y + H / 2;
    const float R = std::min(W, H) / 2;
    Pill(L, L + W, Y, R, Rgb(86, 206, 252), Rgb(175, 117, 255));
    const float inset = 0.14f * R;
    Pill(L + inset, L + W - inset, Y, R - inset, Rgb(9, 23, 45), Rgb(20, 16, 47));
    if (displayed_ < 1) return;
    const float p = Platform::Numbers::Clamp01(static_cast<float>(displayed_) / 100.0f);
    // The fill keeps a gap of 0.16 R to the well on all sides. With L 0, W 300 and H 20, R is 10
    // and start is 3; at 50 % end is 3 + 294 * 0.5 = 150.
    const float start = L + 0.3f * R;
    const float end = start + (L + W - 0.3f * R - start) * p;
    Pill(start, end, Y, 0.7f * R, Rgb(40, 233, 255), Rgb(47 + 145 * p, 175 - 75 * p, 255));
    // A bright, nearly round tip over the last 1.42 R of the fill. While the fill is shorter than
    // that, the tip begins at start and covers it whole.
    Pill(std::max(start, end - 1.42f * R), end, Y, 0.7f * R, Rgb(190, 239, 255, 240), Rgb(255, 255, 255));
}

} // namespace Pelloran::Screens::Opening
