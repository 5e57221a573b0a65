#include "screens/heroes/unit_constellation_art_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/numbers.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/style_kit_paint.h"
#include "visuals/effects/moonfan_emblems.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Ui;
using UI::IconCanvas;
using UI::StyleKitPaint;

namespace {

constexpr std::string_view FolioResource = "UI/LobbyRefresh/HeroFolio";
constexpr int32_t FolioWidth = 512, FolioHeight = 768;

// The folio sheet: warm paper with a faint grain, a gilt double rule and corner flourishes, clear in
// the middle so the panel's own paper shows through.
void PaintFolio(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Platform::Rect page{0, 0, w, h};
    const Color gilt = Color::FromBytes(196, 150, 78);
    const Color ink = Color::FromBytes(120, 84, 44);
    // Aged edges: the paper darkens toward its border.
    canvas.Fill([&](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, page, 18); },
                [&](Vector2 p) {
                    const float edge = std::min({p.x, p.y, w - p.x, h - p.y});
                    const float k = 1.0f - Platform::Numbers::Clamp01(edge / 70.0f);
                    const float grain = 0.5f + 0.5f * std::sin(p.x * 0.37f + std::sin(p.y * 0.11f) * 3.0f);
                    return Color{0.62f, 0.45f, 0.25f, 0.05f + 0.32f * k * k + 0.025f * grain};
                });
    const auto frame = [&](float inset, float width, Color c) {
        const Platform::Rect box{inset, inset, w - 2 * inset, h - 2 * inset};
        canvas.Stroke([&](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, box, 14); }, width, c);
    };
    frame(14, 4.5f, gilt);
    frame(24, 1.6f, Platform::Ui::Lerp(gilt, ink, 0.4f));
    // Corner flourishes: a diamond with two sweeping leaves.
    for (int32_t k = 0; k < 4; ++k) {
        const Vector2 c{k % 2 == 0 ? 40.0f : w - 40.0f, k < 2 ? 40.0f : h - 40.0f};
        const Vector2 in{k % 2 == 0 ? 1.0f : -1.0f, k < 2 ? 1.0f : -1.0f};
        // Small shapes: only the pixels they can reach.
        canvas.SetClip({c.x - 64, c.y - 64, 128, 128});
        canvas.Fill(IconCanvas::Rotate(IconCanvas::Box(c, {8, 8}, 1), c, 0.785f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{in.x * 14, 0}, c + Vector2{in.x * 58, in.y * 6}, 2.4f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{0, in.y * 14}, c + Vector2{in.x * 6, in.y * 58}, 2.4f), gilt);
        canvas.Fill(IconCanvas::Circle(c, 3), Color::FromBytes(255, 240, 200));
    }
    // A centred ornament on the top and bottom rules.
    for (const float y : {14.0f, h - 14.0f}) {
        const Vector2 c{w * 0.5f, y};
        canvas.SetClip({c.x - 80, c.y - 16, 160, 32});
        canvas.Fill(IconCanvas::Star(c, 13, 5, 4, 0), gilt);
        canvas.Fill(IconCanvas::Capsule(c - Vector2{70, 0}, c - Vector2{20, 0}, 2.2f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{20, 0}, c + Vector2{70, 0}, 2.2f), gilt);
    }
    canvas.ClearClip();
}

} // namespace

void UnitConstellationArtView::PlaceEmblem(Node& stamp, std::string_view id, int32_t tier, Color enamel) {
    if (id == "moonfan" && UI::MoonfanEmblems::Loaded()) {
        Node& node = stamp.CreateChild("MoonEmblem");
        node.Transform().Stretch();
        Image& image = node.AddComponent<Image>();
        UI::MoonfanEmblems::MoonArt(image, std::clamp(tier, 1, 5) - 1);
        image.SetRaycastTarget(false);
        image.SetColor(enamel);
        return;
    }
    RawImage& icon = UI::StarFateSymbols::Create(stamp);
    UI::StarFateSymbols::Set(icon, UI::StarFateSymbols::Cell(id, tier), enamel);
}

void UnitConstellationArtView::DrawMoonSeal(Image& image, int32_t rank) {
    UI::MoonfanEmblems::DrawMoonSeal(image, rank);
}

void UnitConstellationArtView::Paper(Node& panel, std::string name) {
    Node& sheet = panel.CreateChild("FolioPaper");
    sheet.Transform().Stretch();
    Image& paper = sheet.AddComponent<Image>();
    paper.SetColor(UI::HeroDetailStyle::Paper);
    paper.SetRaycastTarget(false);
    RawImage& art = UI::StarCourtArt::Art(panel, std::move(name), "LobbyRefresh/HeroFolio", 0, 0, 1, 1);
    if (!art.Texture().id) {
        // No folio ships: the painted one keeps the same frame.
        art.SetTexture(StyleKitPaint::AuthoredOrPainted(FolioResource, FolioWidth, FolioHeight, PaintFolio)->Handle());
        art.SetColor(Color::White());
    }
}

} // namespace Pelloran::Screens::Heroes

namespace Pelloran::Screens::Heroes {

bool UnitConstellationArtView::Supports(const UnitDetailTabsContext&) { return false; }
UnitConstellationArtView& UnitConstellationArtView::Build(Platform::Ui::Node& pane,
                                                          const UnitDetailTabsContext& context,
                                                          std::function<bool(std::string_view)> selectTab) {
    UnitConstellationArtView& view = pane.AddComponent<UnitConstellationArtView>();
    view.context_ = context;
    view.Layout(std::move(selectTab));
    return view;
}
bool UnitConstellationArtView::SelectNode(int32_t) { return false; }
void UnitConstellationArtView::ShowAllEffects(bool) {}
void UnitConstellationArtView::RequestUnlock() {}
void UnitConstellationArtView::RestoreRejectedUnlock() {}
void UnitConstellationArtView::Reveal() {}
void UnitConstellationArtView::Step(float) {}
void UnitConstellationArtView::Preview(bool) {}
Platform::Color UnitConstellationArtView::Tint() const { return {}; }
bool UnitConstellationArtView::LedgerShown() const { return false; }
void UnitConstellationArtView::Update(float) {}
void UnitConstellationArtView::OnEnable() {}
void UnitConstellationArtView::Layout(std::function<bool(std::string_view)>) {}
const UnitDetailConstellationNodeContext* UnitConstellationArtView::NodeAt(int32_t) const { return nullptr; }
const UnitDetailConstellationNodeContext* UnitConstellationArtView::FirstLocked() const { return nullptr; }
std::string UnitConstellationArtView::Summary(const UnitDetailConstellationNodeContext*) const { return {}; }
bool UnitConstellationArtView::Shown() const { return false; }

} // namespace Pelloran::Screens::Heroes
