/*
 * Adds a tips button to the battle result modal and opens a sheet over it with a picture, the
 * advice and up to two actions. Attach checks the modal's parts and calls Mount, which makes room
 * for the button; its tap runs Open, and Fill writes the advice into the sheet's body. Close
 * returns to the result, Advance starts the suggested practice, and Dismiss ends the sheet's use
 * and gives the modal's buttons their old widths back. The flags `entered_` and `ended_` keep
 * later taps from opening or advancing it again. The free functions above the class methods paint
 * a stand-by picture with one band per kind of mode.
 */
#include "screens/onboarding/advice_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/voyage/first_week.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Onboarding {

using Battle::AdviceAction;
using Core::Records::MatchMode;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;
using UI::GameLanguage;
using UI::IconCanvas;
using UI::StarCourtArt;
using UI::StyleKitPaint;

namespace {

// The advice arrives in the interface language already.
Text& Literally(Text& text, const std::string& value) {
    // The label is marked literal before it gets its words, so the mark is already in place when
    // they arrive.
    UI::VexmoorText::Literal(text);
    text.SetText(value);
    return text;
}

// Answers null for a null button, a button without a "Label" node or a node without a Text, so
// callers test the result once.
Text* LabelOf(Button* button) {
    Node* label = button ? button->GetNode().FindDescendant("Label") : nullptr;
    return label ? label->GetComponent<Text>() : nullptr;
}

// A small fixed scatter, so the painted pages are the same picture on every device.
float Hash(int32_t i, int32_t salt) {
    // Keeps the fraction of a strongly magnified sine, giving a value from 0 to 1 that looks
    // random but depends on `i` and `salt` alone. Neighbouring inputs land far apart, and a
    // different salt gives another series for the same index.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// Confines the next layers to a box around the points, so a small figure costs only its own pixels.
void Around(IconCanvas& canvas, std::initializer_list<Vector2> points, float margin) {
    // The bounds start inside out so that the first point sets all four. At least one point is
    // needed, or the box stays inverted. For the point (100, 50) and a margin of 20 the clip is 40
    // by 40 with its corner at (80, 30). It stays in force until ClearClip or the next clip.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    canvas.SetClip({x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin});
}

// Top and Bottom shade the page behind the scene, Sea colours the water, and Haze is the glow
// behind the subject on the right.
struct Sky {
    Color Top, Bottom, Sea, Haze;
};

// One page of the captain's lesson book: a dusk sky with stars and a calm sea, darker on the left
// where the sheet's title stands, lit on the right where its subject is painted.
void PaintPage(IconCanvas& canvas, float w, float h, const Sky& sky, int32_t salt) {
    const Platform::Rect whole{0, 0, w, h};
    // A distance to the page's rounded outline, reused by the layers below that must not spill
    // over its corners. Heights grow upward: the sea lies from 0 to 0.3 of the height and the
    // stars start at 0.42.
    const auto page = [whole](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, whole, 18); };
    canvas.Fill(page, sky.Top, sky.Bottom, h * 0.28f, h);
    // The clip is the glow's own bounding box, 0.95 of the height to each side of its centre, so
    // nothing of the haze is cut off within the page.
    canvas.SetClip({w * 0.75f - h * 0.95f, 0, h * 1.9f, h});
    canvas.Glow({w * 0.75f, h * 0.52f}, h * 0.95f, sky.Haze);
    canvas.ClearClip();
    for (int32_t i = 0; i < 40; ++i) {
        const Vector2 p{w * Hash(i, salt), h * (0.42f + 0.56f * Hash(i, salt + 1))};
        // Squaring the hash makes small stars common: r runs from 0.9 to about 3.1 and passes 2.4
        // when the hash exceeds roughly 0.83, about one star in six. Those become sparkles of up
        // to 9.3 units, within the clip's 12 to each side.
        const float r = 0.9f + 2.2f * Hash(i, salt + 2) * Hash(i, salt + 2);
        canvas.SetClip({p.x - 12, p.y - 12, 24, 24});
        if (r > 2.4f)
            StyleKitPaint::Sparkle(canvas, p, r * 3.0f, Color{1, 0.96f, 0.84f, 0.85f});
        else
            canvas.Fill(IconCanvas::Circle(p, r), Color{0.92f, 0.98f, 1, 0.45f + 0.45f * Hash(i, salt + 3)});
    }
    canvas.ClearClip();
    // The sea, its swell a little lighter toward the horizon, with glints of the light on it.
    const float horizon = h * 0.3f;
    // The 8 units above the horizon leave room for the swell, which rises 3, and for its soft
    // edge.
    canvas.SetClip({0, 0, w, horizon + 8});
    canvas.Fill(
        [&](Vector2 p) {
            // The larger of two distances is the overlap of two shapes: here the part of the page
            // that lies under the wave line. The salt shifts the wave, so the pages do not share
            // one swell.
            return std::max(page(p), p.y - (horizon + 3.0f * std::sin(p.x * 0.045f + static_cast<float>(salt))));
        },
        StyleKitPaint::Lighten(sky.Sea, 0.18f), StyleKitPaint::Darken(sky.Sea, 0.35f), 0, horizon);
    for (int32_t i = 0; i < 14; ++i) {
        // The glints lie between 0.45 and 0.95 of the width, on the lit side, and stay below the
        // horizon.
        const float x = w * (0.45f + 0.5f * Hash(i, salt + 5)), y = horizon * (0.25f + 0.65f * Hash(i, salt + 6));
        const float half = 6 + 16 * Hash(i, salt + 7);
        canvas.Fill(IconCanvas::Capsule({x - half, y}, {x + half, y}, 1.2f), Color{1, 0.9f, 0.66f, 0.35f});
    }
    canvas.ClearClip();
    // The left half dimmed for the white title and the gilt round.
    canvas.SetClip({0, 0, w * 0.56f, h});
    canvas.Fill(page, [w](Vector2 p) {
        // The dimming is full at the left edge and reaches zero at 0.56 of the width, where the
        // clip ends, so no seam shows. At 0.28 of the width k is 0.5 and the opacity 0.31.
        const float k = std::clamp(1.0f - p.x / (w * 0.56f), 0.0f, 1.0f);
        return Color{0.01f, 0.06f, 0.09f, 0.62f * k};
    });
    canvas.ClearClip();
}

// A sword from the pommel at `a` to the point at `b`.
void Sword(IconCanvas& canvas, Vector2 a, Vector2 b, float scale) {
    // The two ends must differ, as the direction is divided by the length.
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vector2 u{d.x / length, d.y / length}, n{-u.y, u.x};
    // Turns a distance along the sword and one across it into canvas coordinates, so the parts
    // below are laid out as if it stood straight. With a at (0, 0) and b at (0, 100), at(26, -7)
    // is the point (7, 26).
    const auto at = [&](float along, float across) {
        return Vector2{a.x + u.x * along + n.x * across, a.y + u.y * along + n.y * across};
    };
    const float blade = 7 * scale;
    // The guard reaches 27 * scale from the sword's axis, its round ends included, so the margin
    // of 32 holds it and its outline.
    Around(canvas, {a, b}, 32 * scale);
    // The lengthwise shares meet near the guard. In PaintDuel a sword is about 250 * s long: the
    // blade begins 65 * s from the pommel, the guard lies at 60 * s, and the later layers cover
    // the joints. The gradient runs between the lower and the higher end, so it works for either
    // direction.
    canvas.Emblem(IconCanvas::Polygon({at(0.26f * length, -blade), at(0.9f * length, -blade), at(length, 0),
                                       at(0.9f * length, blade), at(0.26f * length, blade)},
                                      1),
                  Color::FromBytes(246, 252, 255), Color::FromBytes(150, 176, 196), Color::FromBytes(40, 44, 66),
                  std::min(a.y, b.y), std::max(a.y, b.y), 2.5f);
    canvas.Fill(IconCanvas::Capsule(at(0.3f * length, 0), at(0.92f * length, 0), 1.2f * scale), Color{1, 1, 1, 0.55f});
    canvas.Emblem(IconCanvas::Capsule(at(0.24f * length, -22 * scale), at(0.24f * length, 22 * scale), 5 * scale),
                  Color::FromBytes(255, 222, 140), Color::FromBytes(178, 116, 42), Color::FromBytes(70, 38, 14),
                  a.y - 30 * scale, a.y + 30 * scale, 2);
    canvas.Emblem(IconCanvas::Capsule(at(0.05f * length, 0), at(0.22f * length, 0), 5 * scale),
                  Color::FromBytes(120, 56, 40), Color::FromBytes(70, 30, 22), Color::FromBytes(40, 18, 10),
                  a.y - 20 * scale, a.y + 20 * scale, 1.5f);
    canvas.Emblem(IconCanvas::Circle(a, 8 * scale), Color::FromBytes(255, 222, 140), Color::FromBytes(178, 116, 42),
                  Color::FromBytes(70, 38, 14), a.y - 8 * scale, a.y + 8 * scale, 2);
    canvas.ClearClip();
}

// Versus: two crossed swords behind a crimson shield bearing a star.
void PaintDuel(IconCanvas& canvas, float w, float h) {
    PaintPage(canvas, w, h,
              {Color::FromBytes(44, 18, 66), Color::FromBytes(150, 54, 78), Color::FromBytes(52, 30, 76),
               Color{1, 0.62f, 0.42f, 0.5f}},
              11);
    const Vector2 c{w * 0.75f, h * 0.54f};
    // The figure is laid out for a page 260 units high. Sizes and offsets are multiplied by s, so
    // it keeps its proportions at another height.
    const float s = h / 260.0f;
    // The swords come first, so the shield covers the place where they cross.
    Sword(canvas, {c.x - 92 * s, c.y - 78 * s}, {c.x + 88 * s, c.y + 96 * s}, s);
    Sword(canvas, {c.x + 92 * s, c.y - 78 * s}, {c.x - 88 * s, c.y + 96 * s}, s);
    // Five corners, with the point at the bottom. The shadow, the gold, the crimson face and the
    // gloss share this one list, which keeps them aligned.
    const std::vector<Vector2> shield{{c.x - 50 * s, c.y + 52 * s},
                                      {c.x + 50 * s, c.y + 52 * s},
                                      {c.x + 46 * s, c.y - 8 * s},
                                      {c.x, c.y - 62 * s},
                                      {c.x - 46 * s, c.y - 8 * s}};
    // Two opposite corners are enough for the box. The margin has to hold the shadow, which
    // reaches 19 * s below the point: 5 of offset, 6 of widening and 8 of blur.
    Around(canvas, {{c.x - 50 * s, c.y + 52 * s}, {c.x + 50 * s, c.y - 62 * s}}, 22 * s);
    canvas.Shadow(IconCanvas::Polygon(shield, 6 * s), {0, -5 * s}, 8 * s, Color{0.05f, 0.02f, 0.08f, 0.55f});
    canvas.Emblem(IconCanvas::Polygon(shield, 6 * s), Color::FromBytes(255, 222, 140), Color::FromBytes(176, 112, 40),
                  Color::FromBytes(70, 30, 16), c.y - 68 * s, c.y + 58 * s, 3);
    // The same outline, drawn in where the gold one was drawn out: the 10 * s between 6 and -4
    // stays visible as a gold rim.
    canvas.Emblem(IconCanvas::Polygon(shield, -4 * s), Color::FromBytes(226, 70, 84), Color::FromBytes(132, 24, 52),
                  Color::FromBytes(90, 18, 34), c.y - 60 * s, c.y + 50 * s, 1.5f);
    canvas.Emblem(IconCanvas::Star({c.x, c.y + 4 * s}, 26 * s, 11 * s, 5, 0), Color::FromBytes(255, 246, 200),
                  Color::FromBytes(246, 188, 84), Color::FromBytes(110, 52, 20), c.y - 24 * s, c.y + 30 * s, 1.5f);
    canvas.Gloss(IconCanvas::Polygon(shield, -4 * s), c.y + 10 * s, c.y + 52 * s, 0.2f);
    canvas.ClearClip();
}

// Co-op: two glass hero balls passing a star between them along a golden ribbon.
void PaintRelay(IconCanvas& canvas, float w, float h) {
    PaintPage(canvas, w, h,
              {Color::FromBytes(10, 40, 70), Color::FromBytes(30, 128, 130), Color::FromBytes(12, 70, 92),
               Color{0.55f, 1, 0.88f, 0.42f}},
              23);
    const Vector2 c{w * 0.75f, h * 0.5f};
    const float s = h / 260.0f;
    const Vector2 left{c.x - 84 * s, c.y - 12 * s}, right{c.x + 84 * s, c.y - 12 * s};
    // The ribbon: an arc of beads rising from one ball to the other.
    for (int32_t i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        // The beads follow half a sine wave. At i = 8, t is 0.5 and the bead stands midway, 104 *
        // s above the balls' centres, with the largest radius of 4.8 * s and an opacity of 0.95.
        // The first and last stand 40 * s above the centres, inside the 50 * s gold discs painted
        // later, so the ribbon seems to come from behind the balls.
        const Vector2 p{left.x + (right.x - left.x) * t, left.y + 40 * s + 64 * s * std::sin(3.14159265f * t)};
        canvas.SetClip({p.x - 8 * s, p.y - 8 * s, 16 * s, 16 * s});
        StyleKitPaint::Disc(canvas, p, (3.2f + 1.6f * std::sin(3.14159265f * t)) * s,
                            Color{1, 0.86f, 0.5f, 0.55f + 0.4f * std::sin(3.14159265f * t)});
    }
    canvas.ClearClip();
    // Layers one ball from back to front: shadow, gold disc, glass, gloss. The gold is 50 * s wide
    // from the centre and the glass 44 * s, which leaves a rim of 6 * s. The margin of 66 * s
    // takes in the shadow, which reaches 62 * s downward.
    const auto ball = [&](Vector2 at, Color lit, Color dim) {
        Around(canvas, {at}, 66 * s);
        canvas.Shadow(IconCanvas::Circle(at, 46 * s), {0, -6 * s}, 10 * s, Color{0.0f, 0.05f, 0.08f, 0.5f});
        canvas.Fill(IconCanvas::Circle(at, 50 * s), Color::FromBytes(255, 222, 140), Color::FromBytes(176, 112, 40),
                    at.y - 50 * s, at.y + 50 * s);
        StyleKitPaint::Ball(canvas, at, 44 * s, lit, dim);
        canvas.Gloss(IconCanvas::Circle(at, 38 * s), at.y + 6 * s, at.y + 40 * s, 0.3f);
        canvas.ClearClip();
    };
    ball(left, Color::FromBytes(255, 170, 96), Color::FromBytes(196, 54, 40));
    ball(right, Color::FromBytes(140, 220, 255), Color::FromBytes(40, 92, 200));
    // Two units of s above the ribbon's highest bead, and painted after it, so the star covers the
    // crest.
    const Vector2 star{c.x, c.y + 94 * s};
    Around(canvas, {star}, 58 * s);
    canvas.Glow(star, 56 * s, Color{1, 0.9f, 0.55f, 0.75f});
    canvas.Emblem(IconCanvas::Star(star, 28 * s, 12 * s, 5, 0), Color::FromBytes(255, 250, 214),
                  Color::FromBytes(250, 190, 80), Color::FromBytes(120, 60, 20), star.y - 28 * s, star.y + 28 * s,
                  1.5f);
    canvas.ClearClip();
}

// The other modes: the trial tower on its rock, its star core burning over the spire.
void PaintTower(IconCanvas& canvas, float w, float h) {
    PaintPage(canvas, w, h,
              {Color::FromBytes(18, 22, 70), Color::FromBytes(86, 70, 150), Color::FromBytes(24, 40, 86),
               Color{0.72f, 0.7f, 1, 0.5f}},
              37);
    const float s = h / 260.0f;
    // Base, top and roof are heights on the page: the shaft stands from base to top and the roof's
    // point is at roof. The core's centre is a tenth of the height above that point, which leaves
    // the disc clear of the spire.
    const float x = w * 0.75f, base = h * 0.31f, top = h * 0.6f, roof = h * 0.74f;
    const Vector2 core{x, h * 0.84f};
    // The core's light fans out behind the spire in soft rays.
    Around(canvas, {core}, 150 * s);
    canvas.Glow(core, 140 * s, Color{0.55f, 0.9f, 1, 0.45f});
    for (int32_t i = 0; i < 7; ++i) {
        // The angles run from 198 to 342 degrees in steps of 24, the lower half of the circle
        // since heights grow upward; i = 3 points straight down. The tower is painted later and so
        // hides the rays behind it.
        const float angle = 3.14159265f * (1.1f + 0.8f * static_cast<float>(i) / 6.0f);
        const Vector2 end{core.x + std::cos(angle) * 140 * s, core.y + std::sin(angle) * 140 * s};
        canvas.Fill(IconCanvas::Capsule(core, end, 2.2f * s), Color{0.75f, 0.96f, 1, 0.22f});
    }
    canvas.ClearClip();
    // The rock the tower stands on.
    Around(canvas, {{x - 130 * s, base - 30 * s}, {x + 130 * s, base + 12 * s}}, 10 * s);
    canvas.Emblem(IconCanvas::Polygon({{x - 126 * s, base - 24 * s},
                                       {x + 122 * s, base - 24 * s},
                                       {x + 84 * s, base + 8 * s},
                                       {x - 74 * s, base + 10 * s}},
                                      6 * s),
                  Color::FromBytes(70, 74, 120), Color::FromBytes(22, 26, 54), Color::FromBytes(12, 14, 34),
                  base - 28 * s, base + 12 * s, 2);
    canvas.ClearClip();
    // The tower: a tapering shaft with lit windows, a gilt gallery and a pointed roof.
    Around(canvas, {{x - 42 * s, base}, {x + 42 * s, roof}}, 10 * s);
    // The shaft narrows from 68 * s at the foot to 48 * s at the top.
    const std::vector<Vector2> shaft{{x - 34 * s, base}, {x + 34 * s, base}, {x + 24 * s, top}, {x - 24 * s, top}};
    canvas.Shadow(IconCanvas::Polygon(shaft, 2 * s), {4 * s, -4 * s}, 6 * s, Color{0.02f, 0.02f, 0.1f, 0.5f});
    canvas.Emblem(IconCanvas::Polygon(shaft, 2 * s), Color::FromBytes(240, 232, 252), Color::FromBytes(128, 116, 180),
                  Color::FromBytes(34, 30, 70), base, top, 2.5f);
    for (int32_t i = 0; i < 3; ++i) {
        // The windows stand at 0.22, 0.5 and 0.78 of the shaft's height.
        const float y = base + (top - base) * (0.22f + 0.28f * static_cast<float>(i));
        canvas.Glow({x, y}, 16 * s, Color{1, 0.78f, 0.4f, 0.5f});
        canvas.Fill(IconCanvas::Box({x, y}, {6 * s, 9 * s}, 5 * s), Color::FromBytes(255, 226, 140),
                    Color::FromBytes(236, 150, 60), y - 9 * s, y + 9 * s);
    }
    // The gallery lies across the shaft's upper edge and the roof starts at its upper side, so the
    // order shaft, gallery, roof hides both joints.
    canvas.Emblem(IconCanvas::Box({x, top + 4 * s}, {34 * s, 6 * s}, 2 * s), Color::FromBytes(255, 222, 140),
                  Color::FromBytes(176, 112, 40), Color::FromBytes(70, 38, 14), top - 2 * s, top + 10 * s, 2);
    canvas.Emblem(IconCanvas::Polygon({{x - 28 * s, top + 10 * s}, {x + 28 * s, top + 10 * s}, {x, roof}}, 1.5f * s),
                  Color::FromBytes(120, 196, 214), Color::FromBytes(30, 86, 120), Color::FromBytes(14, 36, 60),
                  top + 10 * s, roof, 2);
    canvas.ClearClip();
    // A new clip is needed because the tower's box ends just above the roof. The core goes on top
    // of its own glow and rays, which were painted first.
    Around(canvas, {core}, 46 * s);
    canvas.Emblem(IconCanvas::Circle(core, 17 * s), Color::FromBytes(235, 255, 255), Color::FromBytes(60, 190, 230),
                  Color::FromBytes(20, 60, 110), core.y - 17 * s, core.y + 17 * s, 2);
    canvas.Gloss(IconCanvas::Circle(core, 13 * s), core.y + 2 * s, core.y + 14 * s, 0.4f);
    StyleKitPaint::Sparkle(canvas, core, 40 * s, Color{1, 1, 1, 0.9f});
    canvas.ClearClip();
}

void PaintFrontispiece(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), band = static_cast<float>(canvas.Height()) / 3.0f;
    // The order has to match Band: 0 for co-op, 1 for versus and 2 for the other modes. Otherwise
    // a mode would show another mode's page.
    void (*const pages[3])(IconCanvas&, float, float) = {PaintRelay, PaintDuel, PaintTower};
    for (int32_t b = 0; b < 3; ++b) {
        // The cell moves the origin to the band's corner, so each painter works from (0, 0) and
        // needs no knowledge of its place in the picture.
        canvas.SetCell({0, band * static_cast<float>(b), w, band});
        pages[b](canvas, w, band);
    }
    // Sets the cell back to the full canvas after the last band.
    canvas.SetCell({0, 0, w, band * 3});
}

} // namespace

// The caption of the sheet's second button. Close has none, and Open leaves that button out for
// it, so the empty answer is not shown.
std::string_view AdviceSheet::PractiseTitle(AdviceAction target) {
    switch (target) {
    case AdviceAction::Lesson: return "開啟練習";
    case AdviceAction::Crew: return "調整編隊";
    case AdviceAction::Hero: return "星命演武";
    case AdviceAction::Relay: return "練習合星";
    case AdviceAction::Tactics: return "練習戰術";
    case AdviceAction::Close: break;
    }
    return {};
}

// The index of the picture's band for a mode; Open turns it into texture coordinates. A mode other
// than versus and co-op takes the trial page.
int32_t AdviceSheet::Band(MatchMode mode) {
    if (mode == MatchMode::Versus) return 1;
    if (mode == MatchMode::Coop) return 0;
    return 2;
}

AdviceSheet* AdviceSheet::Attach(Battle::BattleResultModalView& modal, std::shared_ptr<const Battle::BattleAdvice> plan,
                                 int32_t round, Unit lead, std::string visual, std::function<bool()> current,
                                 std::function<void()> follow, std::function<void(Node&)> practice) {
    Node* root = modal.Root();
    // Without a plan or one of the modal's parts nothing is changed and the answer is null, which
    // callers have to expect. The later methods read the plan without checking it again.
    if (!plan || !root || !modal.Card() || !modal.PrimaryButton() || !modal.SecondaryButton()) return nullptr;
    auto& sheet = root->AddComponent<AdviceSheet>();
    // Read from the plan before the next line moves it away. Versus shows the round, at least 1,
    // so a round of 0 is shown as 1; the other modes ignore `round` and take the plan's wave.
    sheet.progress_ = plan->Mode() == MatchMode::Versus ? std::max(1, round) : plan->Wave;
    sheet.plan_ = std::move(plan);
    sheet.lead_ = std::move(lead);
    sheet.visual_ = std::move(visual);
    sheet.current_ = std::move(current);
    sheet.follow_ = std::move(follow);
    sheet.practice_ = std::move(practice);
    sheet.root_ = root;
    sheet.Mount(modal);
    return &sheet;
}

void AdviceSheet::Mount(Battle::BattleResultModalView& modal) {
    Button& primary = *modal.PrimaryButton();
    Button& secondary = *modal.SecondaryButton();
    primary_ = &primary;
    secondary_ = &secondary;
    auto& primaryRect = primary.GetNode().Transform();
    auto& secondaryRect = secondary.GetNode().Transform();
    // The old edges are kept so that Dismiss can put them back. Both have to be read before the
    // two buttons are narrowed below; just the horizontal part changes.
    right_ = primaryRect.AnchorMax();
    left_ = secondaryRect.AnchorMin();
    primaryRect.SetAnchorMax({PrimaryEnd, right_.y});
    secondaryRect.SetAnchorMin({SecondaryStart, left_.y});

    Node& row = *primary.GetNode().Parent();
    auto open = [this] { Open(); };
    // The button takes the look of the modal it joins: paper in versus, and otherwise a trial
    // button in the gap between the two narrowed ones.
    tab_ = modal.IsVersus() ? &modal.AddPaperButton(row, open)
                            : &Battle::TrialPresentation::ActionButton("BattleTips", row, "戰術建議", {0.352f, 0},
                                                                       {0.648f, 1}, open, false);
    // Three buttons share the width two had: their labels get more of each face and stay on one line.
    for (Button* button : {&primary, tab_.Get(), &secondary})
        if (Text* label = LabelOf(button)) {
            label->GetNode().Transform().SetAnchors({0.077f, 0.09f}, {0.923f, 0.91f});
            GameLanguage::FitLine(*label, 17);
        }
    // One group over the whole card lets Open switch off input to its contents in a single step.
    card_ = &modal.Card()->GetOrAddComponent<Platform::Canvas::CanvasGroup>();
}

void AdviceSheet::Open() {
    Button* tab = tab_.Get();
    Node* root = root_.Get();
    // The refusals come before the first change: after leaving for the practice, after Dismiss,
    // while a sheet is open, while the tab is switched off, or once the result is no longer live.
    if (entered_ || ended_ || IsOpen() || !tab || !tab->IsInteractable() || !root || !Live()) return;
    if (auto* card = card_.Get()) {
        // The card may have been switched off already, so its state is remembered and Close
        // restores that instead of switching it on.
        previous_ = card->Interactable();
        card->SetInteractable(false);
    }

    Platform::Canvas::Image& shade = UI::UiFactory::Panel("AdviceShade", *root, ShadeColor, {0, 0}, {1, 1});
    // The shade covers the root and takes the touches that miss the sheet, so they do not reach
    // the result beneath. Being the last sibling puts it on top.
    shade.SetRaycastTarget(true);
    shade.GetNode().SetAsLastSibling();
    shade_ = &shade.GetNode();
    Node& safe = UI::MetaCardUi::SafeArea(shade.GetNode());
    Node& frame = StarCourtArt::Card(safe, "AdviceFrame", StarCourtArt::Deep, 0.051f, 0.13f, 0.949f, 0.875f).GetNode();

    Platform::Canvas::RawImage& picture =
        StarCourtArt::Art(frame, "Frontispiece", Frontispiece, 0.027f, 0.723f, 0.973f, 0.977f);
    // A zero id means that no texture was loaded for the picture.
    if (!picture.Texture().id) {
        // No picture ships: the painted one has the same three pages.
        std::string resource = "UI/";
        resource += Frontispiece;
        picture.SetTexture(
            StyleKitPaint::AuthoredOrPainted(resource, FrontispieceWidth, FrontispieceHeight, PaintFrontispiece)
                ->Handle());
        // White as the tint leaves the painted colours unchanged.
        picture.SetColor(Color::White());
    }
    const float band = static_cast<float>(Band(plan_->Mode()));
    // Shows one third of the picture, drawn in by 0.004 at its lower and upper edge so that
    // filtering does not pick up a neighbouring page. For versus the part runs from about 0.3373
    // to 0.6627, inside the third from 0.3333 to 0.6667.
    picture.SetUvRect({0.001f, band / 3 + 0.004f, 0.998f, 0.32533336f});
    StarCourtArt::Motions(picture.GetNode(), 0.75f, 0.54f, 0.25f, StarCourtArt::Gilt, 5);

    StarCourtArt::Label(frame, "AdviceTitle", "戰術建議", 42, 0.045f, 0.824f, 0.403f, 0.935f, TextAnchor::MiddleLeft,
                        std::nullopt, false);
    Text& reached = StarCourtArt::Label(frame, "Reached", "", 30, 0.046f, 0.758f, 0.37f, 0.83f, TextAnchor::MiddleLeft,
                                        StarCourtArt::Gilt, false);
    const bool versus = plan_->Mode() == MatchMode::Versus;
    // The callback captures its two values and not the sheet, so it does not depend on the sheet's
    // lifetime.
    UI::VexmoorText::Reformat(reached, [versus, shown = progress_] {
        return GameLanguage::Format(versus ? "第 {0} 回合" : "第 {0} 波", shown);
    });

    Node& body = StarCourtArt::Box(frame, "Study", 0.025f, 0.147f, 0.975f, 0.702f);
    // Remembered so that Advance can clear this area for the tactics practice while the title and
    // the buttons stay.
    body_ = &body;
    Fill(body);

    const bool practise = plan_->Target() != AdviceAction::Close;
    // With no practice to offer, this is the sheet's sole button and stands centred from 0.22 to
    // 0.78; otherwise it takes the left half.
    StarCourtArt::Action(
        frame, "KeepResult", "返回結算", [this] { Close(); }, practise ? 0.046f : 0.22f, 0.032f,
        practise ? 0.464f : 0.78f, 0.128f, 32, false);
    if (practise) {
        Button& action = StarCourtArt::Action(
            frame, "Practise", PractiseTitle(plan_->Target()), [this] { Advance(); }, 0.481f, 0.032f, 0.953f, 0.128f,
            32, true);
        // White lettering would fade into the gold face: the printed ink reads on it.
        if (Text* label = LabelOf(&action)) UI::VexmoorText::PrintOnPaper(*label);
    }
}

void AdviceSheet::Fill(Node& body) {
    Node& paper = UI::VoyagePage::Paper(body, "Plan", 0, 0, 1, 1);
    // The lead hero's portrait if there is one, otherwise the plan's mark in nearly the same box.
    if (lead_)
        StarCourtArt::Portrait(paper, "Lead", lead_.get(), visual_, 0.011f, 0.645f, 0.243f, 0.939f);
    else
        Voyage::FirstWeek::Mark(paper, plan_->Mark(), 0.011f, 0.644f, 0.243f, 0.939f);
    Literally(
        UI::VoyagePage::Note(paper, "Heading", "", 44, 0.276f, 0.738f, 0.984f, 0.96f, TextAnchor::MiddleLeft, false),
        plan_->Heading());
    const MatchMode mode = plan_->Mode();
    // This line comes from the hero or the mode and not from the plan, so it is set without
    // Literally.
    const std::string_view subject = lead_                       ? std::string_view(lead_->DisplayName())
                                     : mode == MatchMode::Versus ? "對戰模式"
                                     : mode == MatchMode::Coop   ? "合作模式"
                                                                 : "試煉模式";
    UI::VoyagePage::Note(paper, "Subject", subject, 31, 0.278f, 0.612f, 0.95f, 0.754f, TextAnchor::MiddleLeft, false);
    Battle::TrialPresentation::Rule(paper, "DataRule", {0.022f, 0.602f}, {0.978f, 0.602f});
    Literally(UI::VoyagePage::Note(paper, "What", "", 33, 0.041f, 0.391f, 0.961f, 0.58f, TextAnchor::MiddleLeft, true),
              plan_->Fact());
    Node& next = StarCourtArt::Card(paper, "NextStep", StarCourtArt::Deep, 0.012f, 0.032f, 0.988f, 0.366f).GetNode();
    Literally(StarCourtArt::Label(next, "Hint", "", 32, 0.057f, 0.073f, 0.947f, 0.927f, TextAnchor::MiddleLeft,
                                  std::nullopt, true),
              plan_->Tip());
}

void AdviceSheet::Close() {
    Node* shade = shade_.Get();
    // Makes a repeated call harmless and matters for Dismiss, which calls this even if the sheet
    // was not opened: `previous_` holds the card's state just after Open has stored it.
    if (!shade) return;
    // Both pointers are dropped before the node is destroyed, so nothing reaches the old sheet
    // through them.
    shade_ = nullptr;
    body_ = nullptr;
    shade->SetActive(false);
    shade->Destroy();
    if (auto* card = card_.Get()) card->SetInteractable(previous_);
}

void AdviceSheet::Advance() {
    Node* body = body_.Get();
    if (entered_ || ended_ || !IsOpen() || !body || !Live()) return;
    if (plan_->Target() == AdviceAction::Tactics) {
        // The tactics practice plays inside the sheet and may be started again.
        UI::VoyagePage::Clear(*body);
        if (practice_) practice_(*body);
        return;
    }
    // Set before the callback runs, so a second tap or a call made from inside it is turned away.
    // No method here resets it, and Open refuses from then on as well.
    entered_ = true;
    if (follow_) follow_();
}

// Ends the sheet's use: closes it if open, hides the tab and gives the two buttons the edges saved
// in Mount. A second call does nothing, and a part that is already gone is passed over.
void AdviceSheet::Dismiss() {
    if (ended_) return;
    Close();
    ended_ = true;
    if (Button* tab = tab_.Get()) tab->GetNode().SetActive(false);
    if (Button* primary = primary_.Get()) primary->GetNode().Transform().SetAnchorMax(right_);
    if (Button* secondary = secondary_.Get()) secondary->GetNode().Transform().SetAnchorMin(left_);
}

} // namespace Pelloran::Screens::Onboarding
