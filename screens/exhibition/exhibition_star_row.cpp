// The seal row lit over an exhibition battle as the featured hero's star fates fire.
#include "screens/exhibition/exhibition_star_row.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/exhibition/exhibition_art.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Exhibition {

namespace Ui = Platform::Canvas;
using Platform::Color;
using UI::StarCourtArt;
using Cut = UI::StarCourtMedal::Cut;

namespace {

// Alpha 191 of 255 keeps an unlit emblem at about three quarters opacity until Mark tints it
// white.
constexpr Color Unlit = Color::FromBytes(149, 160, 154, 191);

// Sets one colour on the graphics found under the node, replacing their own colour and alpha,
// because an emblem may consist of more than one graphic.
void Tint(Ui::Node& node, Color colour) {
    std::vector<Ui::Graphic*> graphics;
    node.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* graphic : graphics) graphic->SetColor(colour);
}

} // namespace

// Builds one seal per rank set in the hero's mask, where rank r is bit r - 1. The arrays are
// indexed by rank and not by place in the row, so entries of absent ranks stay null.
ExhibitionStarRow& ExhibitionStarRow::Build(Ui::Node& parent, const Core::Units::UnitDefinition& hero) {
    Ui::Node& box = StarCourtArt::Box(parent, "ExhibitionStars", 0.184f, 0.214f, 0.816f, 0.257f);
    ExhibitionStarRow& row = box.AddComponent<ExhibitionStarRow>();
    const int32_t ranks = ExhibitionArt::Ranks(hero.Id());
    const int32_t n = ExhibitionArt::Count(ranks);
    Ui::Node& brace =
        StarCourtArt::Fit(StarCourtArt::Box(box, "Brace", 0, 0, 1, 1), 1.27f * static_cast<float>(n) + 0.46f);
    StarCourtArt::Card(brace, "GoldInlay", StarCourtArt::Deep, 0.001f, 0.12f, 0.999f, 0.88f);
    const float step = 0.892f / static_cast<float>(n);
    int32_t k = 0;
    for (int32_t r = 1; r <= 5; ++r) {
        if (!(ranks & (1 << (r - 1)))) continue;
        const size_t i = static_cast<size_t>(r - 1);
        // k counts placed seals, so absent ranks leave no gap: with ranks 2 and 4, step is 0.446
        // and the seals start at 0.054 and 0.5.
        const float x = 0.054f + step * static_cast<float>(k++);
        Ui::Node& square = StarCourtArt::Square(brace, "Witness" + std::to_string(r), x, 0.005f, x + step, 0.995f);
        row.squares_[i] = &square;
        row.sockets_[i] = &StarCourtArt::Medal(square, "Mount", Cut::Seal, StarCourtArt::Ink, 0, 0, 1, 1, 1);
        Ui::Node& mark = StarCourtArt::Box(square, "Mark", 0.146f, 0.146f, 0.854f, 0.854f);
        Heroes::UnitConstellationArtView::PlaceEmblem(mark, hero.Id(), r, Unlit);
        row.marks_[i] = &mark;
        Ui::Node& gleam =
            StarCourtArt::Medal(square, "Gleam", Cut::Spark, StarCourtArt::Ivory, 0.53f, 0.53f, 1.04f, 1.04f, 1)
                .GetNode();
        gleam.SetActive(false);
        row.glints_[i] = &gleam;
        // Mark filters by this mask, so a rank without a seal can neither light nor animate.
        row.allowed_ |= 1 << (r - 1);
    }
    // The row sits over the battle board: every touch goes through to it.
    std::vector<Ui::Graphic*> graphics;
    // Has to run after the loop, since it reaches only graphics that already exist.
    box.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    return row;
}

float ExhibitionStarRow::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// Passes on changes only, so repeated calls with the same state do not register for updates again.
void ExhibitionStarRow::Tick(bool on) {
    if (on == ticking_) return;
    ticking_ = on;
    ReceiveUpdates(on, false);
}

void ExhibitionStarRow::Mark(int32_t bits) {
    // With allowed 11111, visible 00001 and bits 00011, fresh is 00010: rank 1 keeps its finished
    // light and only rank 2 starts.
    const int32_t fresh = bits & allowed_ & ~visible_;
    if (fresh == 0) return;
    visible_ |= bits & allowed_;
    const float now = Now();
    for (size_t i = 0; i < 5; ++i) {
        if (!(fresh & (1 << i))) continue;
        if (UI::StarCourtMedal* socket = sockets_[i].Get()) socket->DrawAs(Cut::Seal, StarCourtArt::Jade, 1);
        if (Ui::Node* mark = marks_[i].Get()) Tint(*mark, Color::White());
        if (Ui::Node* gleam = glints_[i].Get()) gleam->SetActive(true);
        // Each rank has its own start time, so seals lit by different calls animate independently.
        litAt_[i] = now;
    }
    animating_ |= fresh;
    Tick(true);
}

void ExhibitionStarRow::Update(float) {
    const float now = Now();
    for (size_t i = 0; i < 5; ++i) {
        if (!(animating_ & (1 << i))) continue;
        // Progress comes from the clock and not from summed frame times. At 0.24 s, a is 0.5 and s
        // is 1, so the gleam peaks at scale 1.96 and the square at 1.095; at the end s is back
        // near 0.
        const float a = std::clamp((now - litAt_[i]) / LightSeconds, 0.0f, 1.0f);
        const float s = std::sin(std::numbers::pi_v<float> * a);
        if (Ui::Node* gleam = glints_[i].Get()) {
            const float scale = 0.74f + 1.22f * s;
            gleam->Transform().SetLocalScale({scale, scale, 1});
            gleam->Transform().SetRotation(a * 90.0f);
        }
        if (Ui::Node* square = squares_[i].Get()) {
            const float scale = 1 + 0.095f * s;
            square->Transform().SetLocalScale({scale, scale, 1});
        }
        // Cleared after the pose is written, so the last frame leaves the square at its normal
        // size. The gleam stays active at scale 0.74, turned by 90 degrees.
        if (a >= 1) animating_ &= ~(1 << i);
    }
    if (animating_ == 0) Tick(false);
}

} // namespace Pelloran::Screens::Exhibition
