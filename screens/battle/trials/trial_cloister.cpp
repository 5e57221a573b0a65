#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Battle {

namespace {

constexpr int32_t CloisterWidth = 270;
constexpr int32_t CloisterHeight = 480;

// The trial cloister when its artwork does not ship: a night court seen through a stone arcade, the
// moon's warm light over the arches and a polished floor. Kept dark, for the page's cards over it.
void PaintCloister(UI::IconCanvas& canvas) {
    using Platform::Color;
    const float w = static_cast<float>(CloisterWidth);
    const float h = static_cast<float>(CloisterHeight);
    canvas.Fill(UI::IconCanvas::Box({w * 0.5f, h * 0.5f}, {w, h}, 0), Color{0.03f, 0.06f, 0.15f, 1},
                Color{0.1f, 0.15f, 0.26f, 1}, h * 0.2f, h);
    canvas.Glow({w * 0.5f, h * 0.7f}, h * 0.38f, Color{0.96f, 0.8f, 0.52f, 0.22f});
    canvas.Fill(UI::IconCanvas::Circle({w * 0.5f, h * 0.74f}, w * 0.07f), Color{1, 0.95f, 0.84f, 0.9f});
    // Stars from a fixed sequence, so the court is the same every time.
    uint32_t state = 0x5c21e7a3u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        const Platform::Vector2 at{next() * w, h * 0.45f + next() * h * 0.55f};
        const float size = 0.5f + next() * next() * 1.4f;
        canvas.SetClip({at.x - 4, at.y - 4, 8, 8});
        canvas.Fill(UI::IconCanvas::Circle(at, size * 0.6f), Color{1, 1, 1, 0.3f + next() * 0.5f});
        canvas.ClearClip();
    }
    // The arcade: a wall from the floor line to the cornice with three arched openings.
    const float floor = h * 0.2f;
    const float cornice = h * 0.6f;
    UI::IconShape wall =
        UI::IconCanvas::Box({w * 0.5f, (floor + cornice) * 0.5f}, {w * 0.6f, (cornice - floor) * 0.5f}, 0);
    UI::IconShape openings;
    for (const float x : {w * 0.18f, w * 0.5f, w * 0.82f}) {
        const float half = w * 0.11f;
        const float spring = floor + (cornice - floor) * 0.58f;
        UI::IconShape arch =
            UI::IconCanvas::Union(UI::IconCanvas::Box({x, (floor + spring) * 0.5f}, {half, (spring - floor) * 0.5f}, 0),
                                  UI::IconCanvas::Circle({x, spring}, half));
        openings = openings ? UI::IconCanvas::Union(openings, arch) : arch;
    }
    const UI::IconShape arcade = UI::IconCanvas::Cut(wall, openings);
    canvas.Fill(arcade, Color{0.24f, 0.23f, 0.33f, 1}, Color{0.12f, 0.12f, 0.2f, 1}, floor, cornice);
    canvas.Bevel(arcade, 3, 0.35f);
    canvas.Stroke(UI::IconCanvas::Grow(openings, 1.5f), 1.2f, Color{0.93f, 0.75f, 0.42f, 0.45f});
    const UI::IconShape band = UI::IconCanvas::Box({w * 0.5f, cornice + h * 0.014f}, {w * 0.6f, h * 0.016f}, 0);
    canvas.Fill(band, Color{0.3f, 0.27f, 0.36f, 1}, Color{0.16f, 0.15f, 0.23f, 1}, cornice, cornice + h * 0.03f);
    canvas.Stroke(band, 0.8f, Color{0.93f, 0.75f, 0.42f, 0.5f});
    // The floor, with the moon's light on its stone.
    canvas.Fill(UI::IconCanvas::Box({w * 0.5f, floor * 0.5f}, {w * 0.6f, floor * 0.5f}, 0),
                Color{0.14f, 0.14f, 0.22f, 1}, Color{0.05f, 0.05f, 0.1f, 1}, 0, floor);
    canvas.Glow({w * 0.5f, floor * 0.75f}, w * 0.42f, Color{0.96f, 0.8f, 0.52f, 0.16f});
    canvas.Stroke(UI::IconCanvas::Box({w * 0.5f, floor}, {w * 0.6f, 0.5f}, 0), 0.6f, Color{0.93f, 0.75f, 0.42f, 0.4f});
}

} // namespace

BattlePresentationArt& TrialLandingView::Backdrop(Platform::Canvas::Node& screen) {
    BattlePresentationArt& art = BattlePresentationArt::Create(screen, CloisterResource, false);
    art.PaintWhereMissing("TrialCloister", CloisterWidth, CloisterHeight, PaintCloister);
    return art;
}

} // namespace Pelloran::Screens::Battle
