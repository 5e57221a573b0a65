/*
 * Builds and animates the page that shows a hero's five star-fate nodes as a chart. Build checks
 * the context, then Layout creates the whole page once and keeps references that are tested before
 * use. SelectNode is the centre of the page: taps, the ledger and a rejected unlock go through it,
 * and it refreshes the detail panel and the unlock button from the stored context. Update feeds
 * the time since Reveal into Step, which derives the pose from that time. Chart and ledger are
 * shown in turn, and the chart's light and motion run only while the chart is active.
 */
#include "screens/heroes/unit_constellation_art_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/units/hero_combat_traits.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/heroes/move_gallery.h"
#include "screens/heroes/unit_detail_screen_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "visuals/balls/hero_ball_visuals.h"
#include "visuals/effects/hero_visual_traits.h"
#include "visuals/effects/moonfan_emblems.h"
#include "visuals/effects/star_fate_light.h"
#include "visuals/effects/star_fate_path.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;
using UI::IconCanvas;
using UI::StyleKitPaint;

namespace {

constexpr std::string_view FolioResource = "UI/LobbyRefresh/HeroFolio";
// The painter's insets and ornaments are in pixels of this size and do not scale with the canvas,
// so changing it changes their proportions.
constexpr int32_t FolioWidth = 540, FolioHeight = 960;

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
                    // Distance to the nearest border, so k is 1 at the edge and 0 from 70 pixels
                    // inward. The alpha is about 0.37 to 0.4 at the border, 0.13 to 0.16 at 35
                    // pixels (k = 0.5) and 0.05 to 0.08 in the middle.
                    const float edge = std::min({p.x, p.y, w - p.x, h - p.y});
                    const float k = 1.0f - Platform::Numbers::Clamp01(edge / 70.0f);
                    // Runs from 0 to 1. The inner sine shifts the phase with y, so the vertical
                    // stripes waver instead of standing as straight lines.
                    const float grain = 0.5f + 0.5f * std::sin(p.x * 0.37f + std::sin(p.y * 0.11f) * 3.0f);
                    return Color{0.62f, 0.45f, 0.25f, 0.05f + 0.32f * k * k + 0.025f * grain};
                });
    // Strokes a rounded outline the given inset from all four sides. It is called twice, for the
    // broad outer rule and the thin darker one inside it.
    const auto frame = [&](float inset, float width, Color c) {
        const Platform::Rect box{inset, inset, w - 2 * inset, h - 2 * inset};
        canvas.Stroke([&](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, box, 14); }, width, c);
    };
    frame(14, 4.5f, gilt);
    frame(24, 1.6f, Platform::Canvas::Lerp(gilt, ink, 0.4f));
    // Corner flourishes: a diamond with two sweeping leaves.
    for (int32_t k = 0; k < 4; ++k) {
        // k % 2 picks the left or right side and k < 2 the first or second pair of corners; the
        // vector below points from that corner toward the middle, so one set of shapes is mirrored
        // into all four.
        const Vector2 c{k % 2 == 0 ? 40.0f : w - 40.0f, k < 2 ? 40.0f : h - 40.0f};
        const Vector2 in{k % 2 == 0 ? 1.0f : -1.0f, k < 2 ? 1.0f : -1.0f};
        // Small shapes: only the pixels they can reach.
        canvas.SetClip({c.x - 64, c.y - 64, 128, 128});
        // 0.785 radians is about 45 degrees, which stands the square on its point as a diamond.
        canvas.Fill(IconCanvas::Rotate(IconCanvas::Box(c, {8, 8}, 1), c, 0.785f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{in.x * 14, 0}, c + Vector2{in.x * 58, in.y * 6}, 2.4f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{0, in.y * 14}, c + Vector2{in.x * 6, in.y * 58}, 2.4f), gilt);
        canvas.Fill(IconCanvas::Circle(c, 3), Color::FromBytes(255, 240, 200));
    }
    // A centred ornament on the top and bottom rules.
    for (const float y : {14.0f, h - 14.0f}) {
        const Vector2 c{w * 0.5f, y};
        // The bars end 70 pixels from the centre and the star reaches 13, so this clip of 80 by 16
        // each way holds both with their round ends.
        canvas.SetClip({c.x - 80, c.y - 16, 160, 32});
        canvas.Fill(IconCanvas::Star(c, 13, 5, 4, 0), gilt);
        canvas.Fill(IconCanvas::Capsule(c - Vector2{70, 0}, c - Vector2{20, 0}, 2.2f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{20, 0}, c + Vector2{70, 0}, 2.2f), gilt);
    }
    // The clip set for the last ornament would otherwise still limit whatever is drawn on this
    // canvas next.
    canvas.ClearClip();
}

} // namespace

// Fills the stamp with one of two emblem kinds. The moon sheet is used when the hero's traits ask
// for it and the sheet is loaded; otherwise the common symbol is drawn, so a sheet that fails to
// load still leaves an emblem.
void UnitConstellationArtView::PlaceEmblem(Node& stamp, std::string_view id, int32_t tier, Color enamel) {
    if (Visuals::HeroVisualTraits::For(id).MoonEmblems && Visuals::MoonfanEmblems::Loaded()) {
        Node& node = stamp.CreateChild("MoonEmblem");
        node.Transform().Stretch();
        Image& image = node.AddComponent<Image>();
        // The sheet counts from 0 and tiers from 1. The clamp comes first, so tier 0 gives picture
        // 0 and tier 7 gives picture 4.
        Visuals::MoonfanEmblems::MoonArt(image, std::clamp(tier, 1, 5) - 1);
        image.SetRaycastTarget(false);
        image.SetColor(enamel);
        return;
    }
    RawImage& icon = Visuals::StarFateSymbols::Create(stamp);
    Visuals::StarFateSymbols::Set(icon, Visuals::StarFateSymbols::Cell(id, tier), enamel);
}

void UnitConstellationArtView::DrawMoonSeal(Image& image, int32_t rank) {
    Visuals::MoonfanEmblems::DrawMoonSeal(image, rank);
}

Platform::Canvas::TextureHandle UnitConstellationArtView::FolioTexture() {
    return StyleKitPaint::AuthoredOrPainted(FolioResource, FolioWidth, FolioHeight, PaintFolio)->Handle();
}

// Lays a plain paper colour first and the folio art after it, so the translucent middle of the
// folio has a solid ground. Neither the colour sheet nor its tint depends on which art is found.
void UnitConstellationArtView::Paper(Node& panel, std::string name) {
    Node& sheet = panel.CreateChild("FolioPaper");
    sheet.Transform().Stretch();
    Image& paper = sheet.AddComponent<Image>();
    paper.SetColor(UI::HeroDetailStyle::Paper);
    paper.SetRaycastTarget(false);
    RawImage& art = UI::StarCourtArt::Art(panel, std::move(name), "LobbyRefresh/HeroFolio", 0, 0, 1, 1);
    // A texture id of 0 means that the art gave no picture.
    if (!art.Texture().id) {
        // No folio ships: the painted one keeps the same frame.
        art.SetTexture(FolioTexture());
        art.SetColor(Color::White());
    }
}

} // namespace Pelloran::Screens::Heroes

namespace Pelloran::Screens::Heroes {

namespace {

using Cut = UI::StarCourtMedal::Cut;
using UI::GameLanguage;
using UI::StarCourtArt;

constexpr std::string_view ArmillaryResource = "UI/LobbyRefresh/FateArmillary";
// The painter scales its shapes from this size, so another value changes the sharpness and not the
// design; only the clip margins stay in plain pixels.
constexpr int32_t ArmillaryPixels = 512;
// Past every stage of the star path's reveal: the finished chart.
constexpr float PathSettled = 2.0f;
// A locked node the player cannot unlock yet: a cool pewter that recedes behind the lit ones.
constexpr Color Dormant{0.6117647f, 0.6431373f, 0.6f, 0.972549f};

std::string Count(int32_t value) { return GameLanguage::Number(value, "N0"); }
std::string Decimal(float value) { return GameLanguage::Number(value, "0.##"); }

// The least size the stars' captions share before a long one takes two lines.
constexpr float CaptionFloor = 20;
// The captions' night plates, in the orrery's fractions (1.29 wide to 1 high). Each sits clear of its
// star's selection ring and of the links; the upper two stand outside the link down to the next star.
constexpr Vector2 PlateSize{0.218f, 0.063f};
// Indexed like the stations. The offsets are negative in y, so each plate hangs below its star,
// and the first and last also move 0.076 outward to the left and right.
constexpr std::array<Vector2, 5> PlateOffsets{
    {{-0.076f, -0.2f}, {0, -0.182f}, {0, -0.182f}, {0, -0.182f}, {0.076f, -0.2f}}};
constexpr Color PlateInk = Color::FromBytes(14, 10, 38, 214);
constexpr Color PlateRim = Color::FromBytes(240, 198, 108, 150);
// The plates light once the stations' blooms are over, so no name is drawn under a blooming ring.
constexpr float PlatesFrom = 1.28f;
// The plates are fully lit at 1.28 + 0.22 = 1.5 seconds, after Step has already snapped the rest
// of the chart, so their fade has to run on past the snap.
constexpr float PlatesFade = 0.22f;

// A white caption with the outlined look, for texts over the sky.
Text& Caption(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    return StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, alignment, std::nullopt, false);
}

// A text printed on the folio in the colour.
Text& Print(Node& parent, std::string id, float size, float l, float b, float r, float t, Color colour, bool wrap,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
    return StarCourtArt::Label(parent, std::move(id), "", size, l, b, r, t, alignment, colour, wrap);
}

// The distance to an ellipse's outline, good near the line, which is all a stroke reads.
UI::IconShape Ellipse(Vector2 c, float a, float b) {
    // Captures by value because the shape is called after this function has returned.
    return [=](Vector2 p) {
        const float x = p.x - c.x, y = p.y - c.y;
        const float f = x * x / (a * a) + y * y / (b * b) - 1.0f;
        const float gx = 2 * x / (a * a), gy = 2 * y / (b * b);
        // Dividing the ellipse equation by the length of its gradient turns it into an approximate
        // distance. With a = 236, a point 2 outside the long end gives 0.0170 / 0.00855, or about
        // 1.99. At the centre the gradient is 0, and the floor of 1e-4 prevents a division by
        // zero.
        return f / std::max(std::sqrt(gx * gx + gy * gy), 1e-4f);
    };
}

// The armillary behind the hero: a dark enamel dial under gilt rings, a graduated rim and two tilted
// meridians. It turns slowly, so every ornament is spread evenly around it.
void PaintArmillary(IconCanvas& canvas) {
    // Both coordinates of the centre come from the width, so the canvas has to be square. Lengths
    // are written for 512 pixels and multiplied by unit.
    const float w = static_cast<float>(canvas.Width());
    const Vector2 c{w / 2, w / 2};
    const float unit = w / 512.0f;
    const Color gilt = Color::FromBytes(240, 198, 108);
    const Color bronze = Color::FromBytes(168, 118, 50);
    const Color light = Color::FromBytes(255, 240, 196);
    canvas.Fill(IconCanvas::Circle(c, 250 * unit), [&](Vector2 p) {
        // Mixing by the square of the distance keeps the middle close to the lighter colour:
        // halfway out, only a quarter of the dark rim colour is mixed in.
        const float d = Platform::Numbers::Clamp01((p - c).Magnitude() / (250 * unit));
        return StyleKitPaint::Mix(Color::FromBytes(30, 92, 90, 240), Color::FromBytes(9, 30, 44, 250), d * d);
    });
    canvas.Glow(c, 200 * unit, Color{0.55f, 0.95f, 0.85f, 0.22f});
    // Meridians first, so the rims close over their ends.
    for (const float turn : {0.62f, -0.62f, 1.5708f}) {
        canvas.Stroke(IconCanvas::Rotate(Ellipse(c, 236 * unit, 82 * unit), c, turn), 4.5f * unit,
                      Color{bronze.r, bronze.g, bronze.b, 0.9f});
        // The same curve again with a thinner, lighter stroke, which leaves bronze showing on both
        // sides of a bright core.
        canvas.Stroke(IconCanvas::Rotate(Ellipse(c, 236 * unit, 82 * unit), c, turn), 1.6f * unit,
                      Color{light.r, light.g, light.b, 0.55f});
    }
    // The broad gilt band comes before the thin bronze line on the same radius, which it would
    // otherwise cover.
    canvas.Stroke(IconCanvas::Circle(c, 243 * unit), 10 * unit, gilt);
    canvas.Stroke(IconCanvas::Circle(c, 243 * unit), 2 * unit, bronze);
    canvas.Stroke(IconCanvas::Circle(c, 229 * unit), 2.4f * unit, light);
    canvas.Stroke(IconCanvas::Circle(c, 180 * unit), 8 * unit, gilt);
    canvas.Stroke(IconCanvas::Circle(c, 192 * unit), 1.6f * unit, Color{light.r, light.g, light.b, 0.8f});
    // The graduation: 72 ticks, every sixth a long one with a stud beyond it.
    for (int32_t k = 0; k < 72; ++k) {
        const float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 72.0f;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        // The ticks stand 5 degrees apart, so the long ones fall every 30 degrees, 12 in all.
        const bool major = k % 6 == 0;
        // All ticks end at radius 226. Long ones start at 204 and short ones at 214, which leaves
        // room inside the long ones for the stud around 197.
        const Vector2 a = c + dir * ((major ? 204.0f : 214.0f) * unit), b = c + dir * (226.0f * unit);
        // Limits the fill to the tick's own bounds. The 6 pixels on each side leave room for the
        // stroke's width and round ends, also when the tick is exactly horizontal or vertical and
        // its bounds have no thickness.
        canvas.SetClip(
            {std::min(a.x, b.x) - 6, std::min(a.y, b.y) - 6, std::abs(a.x - b.x) + 12, std::abs(a.y - b.y) + 12});
        canvas.Fill(IconCanvas::Capsule(a, b, (major ? 2.6f : 1.2f) * unit), major ? gilt : light);
        if (major) {
            const Vector2 stud = c + dir * (197.0f * unit);
            canvas.SetClip({stud.x - 8, stud.y - 8, 16, 16});
            canvas.Fill(IconCanvas::Circle(stud, 3.6f * unit), light);
        }
    }
    // Four cardinal stars riding the rim.
    for (int32_t k = 0; k < 4; ++k) {
        // The eighth of a turn puts the stars at 45, 135, 225 and 315 degrees, where they meet
        // short ticks and not the long ones at multiples of 30.
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 4;
        const Vector2 p = c + Vector2{std::cos(angle), std::sin(angle)} * (243.0f * unit);
        canvas.SetClip({p.x - 24, p.y - 24, 48, 48});
        // The larger bronze star is drawn first, so it stays visible as a border around the light
        // one.
        canvas.Fill(IconCanvas::Star(p, 17 * unit, 6 * unit, 4, 0), bronze);
        canvas.Fill(IconCanvas::Star(p, 13 * unit, 4.5f * unit, 4, 0), light);
    }
    canvas.ClearClip();
}

} // namespace

// The node at position i must carry Index i + 1. Layout pairs nodes with stations and plate
// offsets by position, and SelectNode finds the ring at index - 1, so a list with a gap or another
// order would light the wrong star.
bool UnitConstellationArtView::Supports(const UnitDetailTabsContext& context) {
    if (!context.Definition || context.Constellations.size() != 5) return false;
    for (size_t i = 0; i < context.Constellations.size(); ++i)
        if (context.Constellations[i].Index != static_cast<int32_t>(i) + 1) return false;
    return true;
}

UnitConstellationArtView& UnitConstellationArtView::Build(Node& pane, const UnitDetailTabsContext& context,
                                                          std::function<bool(std::string_view)> selectTab) {
    // Checked before the component is added, so a refused context leaves the pane as it was.
    if (!Supports(context))
        throw Platform::ArgumentError("The chart requires five ordered constellation nodes.", "context");
    UnitConstellationArtView& view = pane.AddComponent<UnitConstellationArtView>();
    // The view works on its own copy of the context. It has to be in place before Layout, as does
    // moonfan_, which decides the kind of emblem the detail panel is built for.
    view.context_ = context;
    // Loaded() loads the sheet on first use.
    view.moonfan_ =
        Visuals::HeroVisualTraits::For(context.Definition->Id()).MoonEmblems && Visuals::MoonfanEmblems::Loaded();
    view.Layout(std::move(selectTab));
    return view;
}

Color UnitConstellationArtView::Tint() const {
    return context_.Definition ? context_.Definition->DisplayColor() : Color::White();
}

bool UnitConstellationArtView::LedgerShown() const {
    const Node* ledger = allEffects_.Get();
    return ledger && ledger->ActiveSelf();
}

// Tells whether the opening animation has nothing left to show. Before Layout is done the answer
// is no; with the chart hidden it is yes; otherwise the snap must have happened and each plate
// must have reached full alpha. A plate that no longer exists counts as lit.
bool UnitConstellationArtView::Revealed() const {
    // Behind the ledger or the move gallery the chart plays nothing.
    if (ready_ && !Shown()) return true;
    if (!ready_ || !snapped_) return false;
    return std::all_of(plates_.begin(), plates_.end(), [](const auto& plate) {
        const CanvasGroup* group = plate.Get();
        return !group || group->Alpha() >= 1.0f;
    });
}

bool UnitConstellationArtView::Shown() const {
    const Node* chart = chart_.Get();
    return chart && chart->ActiveSelf();
}

// Either kind of callback is enough; RequestUnlock prefers the one that reports a result.
bool UnitConstellationArtView::CanRequest() const {
    return context_.RequestConstellationUnlock || context_.RequestConstellationUnlockResult;
}

// Shows the shipped dial, or the painted one when the art comes back without a texture. The node
// of the returned image is what Step turns.
RawImage& UnitConstellationArtView::Armillary(Node& node, std::string name) {
    RawImage& face = StarCourtArt::Art(node, std::move(name), "LobbyRefresh/FateArmillary", 0, 0, 1, 1);
    if (!face.Texture().id) {
        face.SetTexture(
            StyleKitPaint::AuthoredOrPainted(ArmillaryResource, ArmillaryPixels, ArmillaryPixels, PaintArmillary)
                ->Handle());
        face.SetColor(Color::White());
    }
    return face;
}

// A null look gives an empty string. For a look with its own id, getting the fallback visuals back
// is the sign that the id is unknown there, and the hero's id is used in its place.
std::string UnitConstellationArtView::PortraitLook(const Core::Units::BallVisualDefinition* look) {
    if (!look) return {};
    // Thumbnails are looked up by the look's id when it names one of its own, else by its hero.
    if (Visuals::HeroBallVisuals::For(look->Id()) != Visuals::HeroBallVisuals::Fallback()) return look->Id();
    return look->UnitId();
}

// Unscaled time lets the reveal run on at its normal pace when game time is slowed or paused.
double UnitConstellationArtView::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// The result points into context_.Constellations, as does that of FirstLocked. Callers compare the
// two addresses to ask whether a node is the next to unlock, so both must search the same list,
// and the list must not change while a pointer is held.
const UnitDetailConstellationNodeContext* UnitConstellationArtView::NodeAt(int32_t index) const {
    for (const auto& node : context_.Constellations)
        if (node.Index == index) return &node;
    return nullptr;
}

const UnitDetailConstellationNodeContext* UnitConstellationArtView::FirstLocked() const {
    for (const auto& node : context_.Constellations)
        if (!node.Unlocked) return &node;
    return nullptr;
}

// A null node stands for "nothing left to unlock". With 12 shards held and 30 required the result
// ends in "12 / 30"; without a positive requirement the named resource is shown, or the general
// shortage text when that is empty too.
std::string UnitConstellationArtView::Summary(const UnitDetailConstellationNodeContext* node) const {
    if (!node) return GameLanguage::Translate("星命已圓滿");
    if (!node->ShardsRequired || *node->ShardsRequired <= 0)
        return node->RequiredResource.empty() ? GameLanguage::Translate("碎片不足")
                                              : GameLanguage::TranslateNumbers(node->RequiredResource);
    return GameLanguage::Format("星命碎片　{0} / {1}", Count(node->ShardsOwned), Count(*node->ShardsRequired));
}

// The order of the cases matters: a running request hides everything else, then come unlocked
// nodes, then the next one to unlock, then those behind it. With nodes 1 and 2 unlocked and node 5
// selected, first is node 3 and the label is "請先啟動第 3 命".
std::string UnitConstellationArtView::ButtonLabel(const UnitDetailConstellationNodeContext& node,
                                                  const UnitDetailConstellationNodeContext* first) const {
    if (unlockPending_) return GameLanguage::Translate("啟動中…");
    // first is null once all nodes are unlocked, which changes the label from "this one is lit" to
    // "the set is complete".
    if (node.Unlocked) return GameLanguage::Translate(first ? "已啟動" : "星命已圓滿");
    if (&node == first) {
        if (node.CanUnlock) return GameLanguage::Translate("啟動星命");
        if (node.ShardsRequired || node.RequiredResource.empty()) return GameLanguage::Translate("碎片不足");
        return GameLanguage::TranslateNumbers(node.RequiredResource);
    }
    return GameLanguage::Format("請先啟動第 {0} 命", first ? first->Index : node.Index);
}

// Creates the page in one pass, and the order carries meaning. The chart and the detail panel must
// exist before the first SelectNode, which writes into both, and ready_ is set last so that
// neither SelectNode nor OnEnable starts an animation on a half-built page.
void UnitConstellationArtView::Layout(std::function<bool(std::string_view)> selectTab) {
    const Core::Units::UnitDefinition& hero = *context_.Definition;
    const std::string& id = hero.Id();
    const Color tint = Tint();

    // 1. The page and, unless the detail screen paints one, its own sky.
    Node& root = StarCourtArt::Box(GetNode(), "ConstellationArtCanvas", 0, 0, 1, 1);
    root_ = &root;
    const auto* screen = GetNode().GetComponentInParent<UnitDetailScreenView>(true);
    if (!screen || !screen->HasSky()) UI::CrystalUi::Background(root, "SunGallery", UI::VoyagePage::BackdropResource);

    // 2. The dock: the three pages and the close button.
    Node& dock = StarCourtArt::Box(root, "ArtNavigationDock", 0.077f, 0.875f, 0.925f, 0.944f);
    dock_ = &dock;
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Pages{
        {{"attributes", "屬性"}, {"constellation", "星命"}, {"overclock", "超頻"}}};
    // The tab buttons share one callable, which lives as long as a button's handler holds it. Any
    // state inside it is therefore common to the three and not split between copies.
    auto select = std::make_shared<std::function<bool(std::string_view)>>(std::move(selectTab));
    for (size_t i = 0; i < Pages.size(); ++i) {
        const std::string_view tab = Pages[i].first, title = Pages[i].second;
        // The last tab ends at 0.594 + 0.294 = 0.888, which leaves a gap before the close button
        // at 0.909.
        const float x = 0.297f * static_cast<float>(i);
        StarCourtArt::Action(
            dock, "ArtTab_" + std::string(tab), title,
            [this, select, tab] {
                // The ledger is closed before the tab changes, so the page is back on its chart
                // when it is next shown.
                ShowAllEffects(false);
                if (*select) (*select)(tab);
            },
            x + 0.008f, 0.06f, x + 0.294f, 0.94f, 32, tab == "constellation");
    }
    StarCourtArt::Action(
        dock, "ArtClose", "×",
        [this] {
            if (context_.RequestClose) context_.RequestClose();
        },
        0.909f, 0.06f, 1, 0.94f, 43, false);

    // 3. The chart's captions.
    Node& chart = StarCourtArt::Box(root, "ConstellationStarChart", 0, 0, 1, 1);
    chart_ = &chart;
    // Feeds both the progress caption and the star path, so the two agree on how many stars are
    // lit.
    const auto unlocked =
        static_cast<int32_t>(std::count_if(context_.Constellations.begin(), context_.Constellations.end(),
                                           [](const auto& node) { return node.Unlocked; }));
    Caption(chart, "ArtUnitName", hero.DisplayName(), 53, 0.225f, 0.801f, 0.775f, 0.875f);
    // A hero without progression data is shown at level 1.
    Caption(chart, "ArtUnitLevel", "Lv." + std::to_string(context_.Progression ? context_.Progression->Level : 1), 29,
            0.069f, 0.802f, 0.249f, 0.871f, TextAnchor::MiddleLeft);
    Caption(chart, "ConstellationProgress", GameLanguage::Format("{0} / {1} 已啟動", unlocked, 5), 28, 0.759f, 0.805f,
            0.951f, 0.872f, TextAnchor::MiddleRight);
    if (Core::Units::HeroCombatTraits::For(id).MoonShots)
        Caption(chart, "ArtPassiveSummary",
                GameLanguage::Format("月加成｜抗性降低 {0}%・持續 {1} 秒", Decimal(hero.PassiveMagnitude() * 100),
                                     Decimal(hero.PassiveDuration())),
                28, 0.105f, 0.764f, 0.895f, 0.807f);
    else
        Caption(chart, "ArtPassiveSummary", GameLanguage::Translate("輕觸星位查看效果"), 27, 0.155f, 0.764f, 0.845f,
                0.809f);

    // 4. The orrery: the star path, and the hero at its heart inside the turning armillary.
    Node& bounds = StarCourtArt::Box(chart, "ChartBounds", 0.066f, 0.367f, 0.934f, 0.759f);
    // Holds the orrery at 1.29 to 1 whatever the panel's shape. The stations, plates and heart are
    // fractions of this box, so they keep their distances from one another on any screen.
    Node& orrery = StarCourtArt::Fit(StarCourtArt::Box(bounds, "Orrery", 0, 0, 1, 1), 1.29f);
    auto& path = StarCourtArt::Box(orrery, "StarPath", 0, 0, 1, 1).AddComponent<Visuals::StarFatePath>();
    path.Set(tint, unlocked);
    constellation_ = &path;
    // 0.384 of the width at 1.29 to 1 equals 0.495 of the height, which matches the box's own
    // 0.494. The heart is thus almost square and the turning dial stays round.
    Node& heart = StarCourtArt::Box(orrery, "CelestialHeart", 0.308f, 0.418f, 0.692f, 0.912f);
    heart_ = &heart;
    face_ = &Armillary(heart, "Armillary").GetNode();
    StarCourtArt::Portrait(heart, "FatePortrait", &hero, PortraitLook(context_.Portrait.get()), 0.167f, 0.167f, 0.833f,
                           0.833f);
    StarCourtArt::Motions(heart, 0.5f, 0.5f, 0.418f, StarCourtArt::Ivory, 6);
    StarCourtArt::Touch(heart, [this] { Preview(false); });

    // 5. The five nodes on their stations.
    std::vector<Text*> captions;
    for (size_t i = 0; i < context_.Constellations.size(); ++i) {
        const UnitDetailConstellationNodeContext& node = context_.Constellations[i];
        const Vector2 s = Visuals::StarFatePath::Stations[i];
        Node& box = StarCourtArt::Box(orrery, "ArtConstellationNode_" + std::to_string(node.Index), s.x - 0.108f,
                                      s.y - 0.181f, s.x + 0.108f, s.y + 0.126f);
        // The handler keeps the index by value and not the loop's reference. The button covers the
        // whole station box, which is larger than the coin drawn in it.
        nodeButtons_.push_back(&StarCourtArt::Touch(box, [this, index = node.Index] { SelectNode(index); }));
        Node& coin = StarCourtArt::Square(box, "NodePresentation", 0.025f, 0.22f, 0.975f, 1.018f);
        coins_.push_back(&coin);
        // Added in node order, so the ring of node n is at n - 1. All five are created active;
        // SelectNode later leaves one of them showing.
        rings_.push_back(
            &StarCourtArt::Medal(coin, "NodeSelection", Cut::Atlas, tint, -0.094f, -0.094f, 1.094f, 1.094f, 1)
                 .GetNode());
        StarCourtArt::Medal(coin, "Inlay", Cut::Seal, node.Unlocked ? tint : StarCourtArt::Ink, 0, 0, 1, 1, 1);
        // Three states: white for unlocked, ivory for one that can be unlocked now, and the dull
        // pewter for the rest.
        const Color enamel = node.Unlocked ? Color::White() : node.CanUnlock ? StarCourtArt::Ivory : Dormant;
        PlaceEmblem(StarCourtArt::Box(coin, "NodeArtwork", 0.152f, 0.152f, 0.848f, 0.848f), id, node.Index, enamel);
        auto& badge =
            StarCourtArt::Medal(coin, "NodeNumberBadge", Cut::Seal,
                                node.Unlocked ? StarCourtArt::Jade : StarCourtArt::Ink, 0.66f, 0.62f, 1.04f, 1, 1);
        Caption(badge.GetNode(), "NodeNumber", std::to_string(node.Index), 30, 0.08f, 0.05f, 0.92f, 0.98f);
        if (node.Unlocked) {
            auto& spark =
                StarCourtArt::Medal(coin, "Ignited", Cut::Spark, StarCourtArt::Gilt, 0.044f, 0.605f, 0.316f, 0.906f, 1);
            spark.GetNode().AddComponent<UI::StarCourtMotion>().Configure(0.31f * static_cast<float>(i), 8, 0.49f, 0);
        }
        // On a night plate past the star's selection ring, and for the two upper stars out beside the
        // link that leaves them; at the one size the five share.
        const Vector2 at = s + PlateOffsets[i];
        Platform::Canvas::Image& plate =
            UI::UiFactory::Panel("StarPlate", orrery, PlateInk, {at.x - PlateSize.x / 2, at.y - PlateSize.y / 2},
                                 {at.x + PlateSize.x / 2, at.y + PlateSize.y / 2});
        UI::UnitCollectionVisualAssets::ApplyRounded(plate);
        UI::UiFactory::AddOutline(plate, PlateRim, {1.5f, -1.5f});
        plate.SetRaycastTarget(false);
        // The group lets Step fade the plate and its caption with one value, and it lets touches
        // pass through to the stars.
        auto& shown = plate.GetNode().AddComponent<CanvasGroup>();
        shown.SetBlocksRaycasts(false);
        plates_.push_back(&shown);
        captions.push_back(&Caption(plate.GetNode(), "StarCaption", GameLanguage::TranslateNumbers(node.Name), 28,
                                    0.07f, 0.06f, 0.93f, 0.94f));
    }
    // Called after the loop because the five captions must all exist before they can agree on one
    // size.
    UI::LabelGroupFit::Bind(orrery, captions, CaptionFloor);

    // 6. The trial and the move gallery, low in the chart's corners: clear of the lower stars' rings
    // and their plates.
    if (context_.RequestExhibition)
        StarCourtArt::Action(
            chart, "TrialFate", "星命演武",
            [this] {
                if (context_.RequestExhibition) context_.RequestExhibition(context_.Definition->Id());
            },
            0.056f, 0.393f, 0.352f, 0.44f, 29, false);
    StarCourtArt::Action(
        chart, "InspectMove", "招式預覽", [this] { OpenMoveGallery(); }, 0.648f, 0.393f, 0.944f, 0.44f, 29, false);

    // 7. The light that plays on the heart.
    flare_ = &Visuals::StarFateLight::Create(heart);

    // 8. The detail panel of the selected node.
    Node& detail = StarCourtArt::Box(root, "FateDescription", 0.05f, 0.031f, 0.95f, 0.36f);
    detail_ = &detail;
    Paper(detail, "FatePaper");
    Node& seal = StarCourtArt::Square(detail, "SelectedSeal", 0.048f, 0.715f, 0.181f, 0.914f);
    bezel_ = &StarCourtArt::Medal(seal, "Enamel", Cut::Seal, tint, 0, 0, 1, 1, 1);
    Node& artwork = StarCourtArt::Box(seal, "SelectedNodeArtwork", 0.146f, 0.146f, 0.854f, 0.854f);
    // Exactly one of moon_ and token_ is filled here, and SelectNode draws into whichever exists.
    if (moonfan_) {
        Image& image = artwork.AddComponent<Image>();
        image.SetRaycastTarget(false);
        moon_ = &image;
    } else {
        token_ = &Visuals::StarFateSymbols::Create(artwork);
    }
    detailName_ = &Print(detail, "SelectedNodeName", 41, 0.194f, 0.798f, 0.73f, 0.923f, StarCourtArt::Ink, false);
    detailIndex_ = &Print(detail, "SelectedNodeIndex", 25, 0.195f, 0.71f, 0.479f, 0.8f, StarCourtArt::Ink, false);
    detailStatus_ =
        &Print(detail, "SelectedNodeStatus", 25, 0.48f, 0.71f, 0.738f, 0.8f, UI::HeroDetailStyle::Teal, false);
    detailBody_ =
        &Print(detail, "SelectedNodeDescription", 32, 0.078f, 0.301f, 0.922f, 0.641f, StarCourtArt::Ink, true);
    detailBody_->SetLineSpacing(1.09f);
    shards_ = &Print(detail, "SelectedShards", 29, 0.072f, 0.091f, 0.493f, 0.296f, StarCourtArt::Ink, true);
    allEffectsButton_ = &StarCourtArt::Action(
        detail, "AllEffects", "星命總覽", [this] { ShowAllEffects(true); }, 0.743f, 0.721f, 0.951f, 0.903f, 26, false);
    // The node's index, its status and the ledger button stand in one line: one size, and the button's
    // words take two lines before they shrink below the line.
    if (Node* label = allEffectsButton_->GetNode().FindChild("Label"))
        UI::LabelGroupFit::Bind(detail, {detailIndex_.Get(), detailStatus_.Get(), label->GetComponent<Text>()}, 24);
    UI::RoyalHeroArt::Add(detail, UI::RoyalHeroArt::Part::Rule, {0.062f, 0.663f}, {0.938f, 0.698f}, tint, hero.Role());
    primary_ = &StarCourtArt::Action(
        detail, "ActivateStar", "啟動", [this] { RequestUnlock(); }, 0.498f, 0.088f, 0.934f, 0.277f, 30, true);
    if (Node* label = primary_->GetNode().FindChild("Label")) primaryLabel_ = label->GetComponent<Text>();
    // Remembers the button's normal colour before the first SelectNode can turn it to sand. Read
    // any later, the sand colour could be taken for the normal one and enabling the button would
    // no longer restore it.
    if (const Image* face = primary_->GetNode().GetComponent<Image>()) primaryFace_ = face->GetColor();

    // 9. The first selection: the rank just unlocked, else the next to unlock, else the last.
    const auto* next = FirstLocked();
    // A value from 1 to 5 is selected directly. With 0 and nodes 1 to 3 unlocked the choice is
    // node 4; with 0 and everything unlocked it is node 5.
    const int32_t just = context_.JustUnlocked;
    SelectNode(just >= 1 && just <= 5 ? just : next ? next->Index : 5);
    // selected_ is between 1 and 5 by now, so a JustUnlocked of 0 or out of range does not match
    // and no celebration is planned.
    award_ = just == selected_;

    // 10. The ledger of every node, hidden until asked for.
    Node& ledgerPanel = StarCourtArt::Box(root, "AllFateEffects", 0.047f, 0.031f, 0.953f, 0.863f);
    allEffects_ = &ledgerPanel;
    Paper(ledgerPanel, "AllStarsFolio");
    Node& ledger = StarCourtArt::Box(ledgerPanel, "Ledger", 0.052f, 0.158f, 0.948f, 0.964f);
    // The ledger reports a node's index back, and ActivateFromLedger turns it into a selection on
    // the chart followed by a request.
    UnitDetailTabsView::BuildConstellations(ledger, context_, [this](int32_t index) { ActivateFromLedger(index); });
    StarCourtArt::Label(ledgerPanel, "UnitDetailShardSummary", Summary(next), 26, 0.062f, 0.055f, 0.502f, 0.134f,
                        TextAnchor::MiddleCenter, StarCourtArt::Ink, true);
    returnButton_ = &StarCourtArt::Action(
        ledgerPanel, "ReturnToChart", "返回星圖", [this] { ShowAllEffects(false); }, 0.522f, 0.052f, 0.929f, 0.137f, 31,
        true);
    // Hidden directly, because ShowAllEffects would also start a preview of the selected star.
    ledgerPanel.SetActive(false);

    // 11. Ready: every enable from now on restarts the reveal.
    ready_ = true;
    // OnEnable ignores the view while ready_ is false, so a view that is already enabled has to
    // start its first reveal here.
    if (IsActiveAndEnabled()) Reveal();
}

// Makes one node current and redraws everything that depends on it: ring, emblem, texts and the
// unlock button. An unknown index returns false and leaves the old selection untouched. Calling it
// again with the same index is a plain refresh, which RestoreRejectedUnlock relies on.
bool UnitConstellationArtView::SelectNode(int32_t index) {
    const UnitDetailConstellationNodeContext* node = index >= 1 && index <= 5 ? NodeAt(index) : nullptr;
    if (!node) return false;
    selected_ = index;
    for (size_t j = 0; j < rings_.size(); ++j)
        if (Node* ring = rings_[j].Get()) ring->SetActive(static_cast<int32_t>(j) + 1 == index);

    const std::string& id = context_.Definition->Id();
    // The moon sheet counts from 0 while Cell takes the index from 1.
    if (Image* moon = moon_.Get())
        Visuals::MoonfanEmblems::MoonArt(*moon, index - 1);
    else if (RawImage* token = token_.Get())
        Visuals::StarFateSymbols::Set(*token, Visuals::StarFateSymbols::Cell(id, index), Color::White());
    if (UI::StarCourtMedal* bezel = bezel_.Get()) bezel->DrawAs(Cut::Seal, Tint(), 1);

    if (Text* text = detailIndex_.Get()) text->SetText(GameLanguage::Format("第 {0} 星命", index));
    if (Text* text = detailName_.Get()) {
        text->SetText(GameLanguage::TranslateNumbers(node->Name));
        // Back to the plain face first: the serif is taken only when it has every letter of this name.
        text->SetFont(UI::GameTypography::BoldFont());
        UI::HeroDetailStyle::Heading(*text);
    }
    if (Text* text = detailStatus_.Get())
        text->SetText(GameLanguage::Translate(node->Unlocked ? "已啟動" : node->CanUnlock ? "可啟動" : "未啟動"));
    if (Text* text = detailBody_.Get()) text->SetText(UnitDetailTabsView::ConstellationText(*node));

    const UnitDetailConstellationNodeContext* first = FirstLocked();
    // The button works for the next node in order only, and only when that node can be unlocked,
    // no request is running and there is a callback to send it to.
    SetPrimaryInteractable(node == first && node->CanUnlock && !unlockPending_ && CanRequest());
    // Without a count to reach, the button already names what is missing: the line shows what is held.
    const bool counted = node->ShardsRequired && *node->ShardsRequired > 0;
    if (Text* text = shards_.Get())
        text->SetText(node->Unlocked || !counted ? GameLanguage::Format("星命碎片　{0}", Count(node->ShardsOwned))
                                                 : Summary(node));
    if (Text* text = primaryLabel_.Get()) text->SetText(ButtonLabel(*node, first));

    // The selection made inside Layout skips this; the reveal plays its own preview later.
    if (ready_) Preview(false);
    return true;
}

void UnitConstellationArtView::SetPrimaryInteractable(bool interactable) {
    Button* button = primary_.Get();
    if (!button) return;
    // The sand colour is always mixed from the stored normal colour and not from the current one,
    // so repeated calls do not darken it step by step.
    button->SetInteractable(interactable);
    // The kit's buttons keep one colour in every state: a button that cannot be pressed turns to sand.
    if (Image* face = button->GetNode().GetComponent<Image>())
        face->SetColor(interactable ? primaryFace_
                                    : StyleKitPaint::Mix(primaryFace_, Color::FromBytes(150, 138, 118), 0.6f));
}

// Swaps the ledger with the chart and the detail panel. Asking for the state already shown does
// nothing, so callers may close the ledger without checking. The chart is switched on before
// Preview, which plays nothing while the chart is hidden.
void UnitConstellationArtView::ShowAllEffects(bool show) {
    Node* ledger = allEffects_.Get();
    if (!ledger || ledger->ActiveSelf() == show) return;
    ledger->SetActive(show);
    if (Node* chart = chart_.Get()) chart->SetActive(!show);
    if (Node* detail = detail_.Get()) detail->SetActive(!show);
    if (!show)
        Preview(false);
    else if (IsActiveAndEnabled())
        Collection::UnitManagementPaneTransition::Play(ledger, 0.18f);
}

// The ledger closes first so that the selection's preview can play. RequestUnlock reads selected_,
// so it runs only after SelectNode has accepted the index.
void UnitConstellationArtView::ActivateFromLedger(int32_t index) {
    ShowAllEffects(false);
    if (SelectNode(index)) RequestUnlock();
}

// Sends the unlock for the selected node. The pending flag is set before the callback runs, so a
// second press during it has no effect. A reported success resets nothing here: the button keeps
// its waiting label. A reported failure or an exception brings the page back.
void UnitConstellationArtView::RequestUnlock() {
    const UnitDetailConstellationNodeContext* node = NodeAt(selected_);
    // Repeats the button's conditions, because the ledger calls this directly and does not pass
    // through the button.
    if (unlockPending_ || !node || node != FirstLocked() || !node->CanUnlock || node->Unlocked || !CanRequest()) return;
    unlockPending_ = true;
    SetPrimaryInteractable(false);
    if (Text* label = primaryLabel_.Get()) label->SetText(GameLanguage::Translate("啟動中…"));

    // The callbacks may rebuild the screen and take this view with it: copy what they need and look
    // again before touching the view.
    const std::string id = context_.Definition->Id();
    // The callback may answer after the view is gone; the reference then yields null and the
    // answer is dropped.
    const Ref<UnitConstellationArtView> self(this);
    try {
        // A copy of the callable, so it survives the call even if the view and its context are
        // destroyed during it. The plain callback below is copied for the same reason.
        if (auto request = context_.RequestConstellationUnlockResult) {
            request(id, [self](bool completed) {
                if (completed) return;
                if (UnitConstellationArtView* view = self.Get()) view->RestoreRejectedUnlock();
            });
        } else {
            auto plain = context_.RequestConstellationUnlock;
            plain(id);
        }
    } catch (const std::exception& error) {
        // Checked again, since the callback may have removed the view before it threw.
        if (UnitConstellationArtView* view = self.Get()) view->RestoreRejectedUnlock();
        Platform::Log::Warning(std::string("Constellation unlock request failed: ") + error.what());
    }
}

void UnitConstellationArtView::RestoreRejectedUnlock() {
    // Cleared before SelectNode, which reads the flag for both the button's label and its state.
    // The retry text comes after it, because SelectNode writes the node's normal status into the
    // same line.
    unlockPending_ = false;
    SelectNode(selected_);
    if (Text* status = detailStatus_.Get()) status->SetText(GameLanguage::Translate("請重試"));
}

void UnitConstellationArtView::OpenMoveGallery() {
    Node* root = root_.Get();
    // No gallery opens during an unlock, and the search by name prevents a second one over the
    // first.
    if (unlockPending_ || !root || root->FindChild("MoveGallery")) return;
    MoveGallery& gallery = MoveGallery::Open(*root, context_, selected_);
    // Hiding the chart also stops Step and Preview, which both test whether it is shown.
    ShowChrome(false);
    // The gallery may outlive the view, so its closing handler looks the view up again before
    // restoring the page.
    const Ref<UnitConstellationArtView> self(this);
    gallery.Closed = [self] {
        if (UnitConstellationArtView* view = self.Get()) view->ShowChrome(true);
    };
}

void UnitConstellationArtView::ShowChrome(bool shown) {
    // The ledger is not in the list: the gallery's button sits on the chart, which is hidden while
    // the ledger is open.
    for (const auto& part : {dock_, chart_, detail_})
        if (Node* node = part.Get()) node->SetActive(shown);
}

// Restarts the opening animation from zero. Clearing snapped_ lets the heart, the coins and the
// path move again and the plates go dark. Step(0) sets the opening pose at once, so the finished
// chart is not seen until the first update.
void UnitConstellationArtView::Reveal() {
    start_ = Now();
    snapped_ = false;
    replayed_ = false;
    if (award_) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Upgrade);
    Step(0);
}

// Poses the chart for a moment on the reveal's clock. The heart grows until 0.43 seconds, the
// coins follow one by one, the light plays from 0.63, and at 1.28 all but the slow turning and the
// plates' fade comes to rest. The clock keeps running while the chart is hidden, so on return the
// pose jumps to the current time.
void UnitConstellationArtView::Step(float seconds) {
    if (!ready_ || !Shown()) return;
    // a is the linear progress and b its cubic ease-out, fast at first and slow at the end: at
    // 0.215 seconds a is 0.5 and b already 0.875.
    const float a = Platform::Numbers::Clamp01(seconds / 0.43f);
    const float b = 1.0f - (1.0f - a) * (1.0f - a) * (1.0f - a);
    // Adds a fast wind-in to a steady 4.1 degrees per second. At 0.215 seconds that is 0.9 + 86 *
    // 0.125, about 11.6 degrees; once b reaches 1 only the steady part is left.
    if (Node* face = face_.Get()) face->Transform().SetRotation(4.1f * seconds + 86.0f * (1.0f - b));
    // selected_ counts from 1, so the range is tested before it becomes a position in rings_.
    if (selected_ >= 1 && static_cast<size_t>(selected_) <= rings_.size())
        if (Node* ring = rings_[static_cast<size_t>(selected_) - 1].Get())
            ring->Transform().SetRotation(-20.0f * seconds);
    // Once lit, a plate stays lit: after the snap an earlier pose changes nothing.
    const float lit = Platform::Numbers::Clamp01((seconds - PlatesFrom) / PlatesFade);
    for (const auto& plate : plates_)
        if (CanvasGroup* group = plate.Get()) {
            // Before the snap the plates follow the clock, so a new reveal can darken them. At
            // 1.39 seconds lit is 0.5.
            const float alpha = snapped_ ? std::max(group->Alpha(), lit) : lit;
            if (group->Alpha() != alpha) group->SetAlpha(alpha);
        }
    // The heart, coins and path already hold their final pose and are no longer written.
    if (snapped_) return;

    constexpr float Pi = std::numbers::pi_v<float>;
    // Goes from 0.57 to exactly 1. The sine is 0 at both ends, so it lifts the middle of the
    // growth without changing where it stops.
    const float grow = 0.57f + 0.43f * b + 0.046f * std::sin(Pi * b);
    if (Node* heart = heart_.Get()) heart->Transform().SetLocalScale({grow, grow, 1});
    if (Visuals::StarFatePath* path = constellation_.Get()) path->Step(seconds);
    for (size_t i = 0; i < coins_.size(); ++i) {
        // Coin i starts at 0.151 + 0.119 * i seconds and takes 0.26. The fifth runs from 0.627 to
        // 0.887, well before the snap.
        const float e = Platform::Numbers::Clamp01((seconds - 0.119f * static_cast<float>(i) - 0.151f) / 0.26f);
        // Starts at 0.65 and passes 1 before settling: at e = 0.75 the scale is about 1.04, at e =
        // 1 it is 1 again, which gives the coin a small bounce.
        const float scale = 0.65f + 0.35f * e + 0.18f * std::sin(Pi * e);
        if (Node* coin = coins_[i].Get()) coin->Transform().SetLocalScale({scale, scale, 1});
    }
    if (seconds >= 0.63f) {
        // Preview sets replayed_, so the automatic light plays once per reveal. If the player has
        // already started one by tapping, it is left out. The award is dropped either way, so a
        // later reveal does not celebrate the same unlock again.
        if (!replayed_) Preview(award_);
        award_ = false;
    }
    // Set after this pass has written the poses, so the last values of the heart and coins stay in
    // place.
    snapped_ = seconds >= 1.28f;
    // The path would otherwise stay frozen mid-bloom, its station rings still open: settle it for good.
    if (snapped_)
        if (Visuals::StarFatePath* path = constellation_.Get()) path->Step(PathSettled);
}

// Plays the selected star's light on the heart. The replay mark is set even when the chart is
// hidden and nothing plays.
void UnitConstellationArtView::Preview(bool celebrate) {
    replayed_ = true;
    if (!Shown()) return;
    if (Visuals::StarFateLight* flare = flare_.Get())
        flare->Play(context_.Definition->Id(), Tint(), selected_, celebrate, 0);
}

void UnitConstellationArtView::Awake() { ReceiveUpdates(true, false); }

void UnitConstellationArtView::Update(float) {
    // Measures from the start and not by adding up frame times, so a long frame skips ahead in the
    // animation without making it longer.
    if (ready_) Step(static_cast<float>(Now() - start_));
}

// Each enable after Layout plays the reveal again from the beginning.
void UnitConstellationArtView::OnEnable() {
    if (ready_) Reveal();
}

} // namespace Pelloran::Screens::Heroes
