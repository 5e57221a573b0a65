/*
 * Builds the hero detail screen from a prepared context and runs its entrance. Build attaches the
 * view and calls BuildLayout, which lays down a backdrop and then takes one of three paths: a
 * failure message, a compact header with tabs, or the scrolling column. While the tabs are in use,
 * each selection shows or hides the surrounding pieces, which are found by node name, so those
 * names are part of the contract. UnitDetailEntranceTween holds back input until the screen has
 * faded in, and UnitUpgradeReceipt turns the values of an upgrade into text.
 */
#include "screens/heroes/unit_detail_screen_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/units/unit_definition.h"
#include "core/units/unit_role_resolver.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/lobby_text_style.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::StarCourtArt;
using UI::StyleKitPaint;
using Cut = UI::StarCourtMedal::Cut;
using Part = UI::RoyalHeroArt::Part;
namespace Ui = Platform::Canvas;

namespace {

constexpr Color TrackProgress = Color::FromBytes(30, 197, 184, 255);
constexpr Color TrackComplete = Color::FromBytes(246, 179, 54, 255);
constexpr Color LevelInk{1, 0.972549f, 0.8627451f, 1};
constexpr Color RarityInk{0.4f, 0.23137255f, 0.09803922f, 1};
constexpr Color Highlight{1, 1, 0.87058824f, 0.45490196f};
// The screen starts at this scale and grows to 1.
constexpr float EntranceScale = 0.965f;

// The art of the folio, painted when the authored pictures do not ship; each stays clear where the
// paper or the hero should show through.
constexpr std::string_view ScrollResource = "UI/LobbyRefresh/FateScroll";

constexpr Color Gilt = Color::FromBytes(196, 150, 78, 255);
constexpr Color Umber = Color::FromBytes(120, 84, 44, 255);

// The header's scroll: a cream sheet between two rolled ends, with a gilt rule inside its edge.
void PaintFateScroll(IconCanvas& canvas) {
    // The measures follow from the canvas size, apart from a few fixed insets and line widths. At
    // 640 by 232 a roll is about 25.5 wide, and the sheet runs from about 20.4 to 619.6.
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float roll = h * 0.11f;
    const Platform::Rect sheet{roll * 0.8f, h * 0.06f, w - roll * 1.6f, h * 0.88f};
    const auto body = [sheet](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, sheet, 10); };
    // The shadow goes down before the sheet is filled, as each later call paints over the earlier
    // ones.
    canvas.Shadow(body, {0, -5}, 9, Color{0.16f, 0.1f, 0.04f, 0.32f});
    canvas.Fill(body, [&](Vector2 p) {
        const float t = p.y / h;
        // A sine bent by a second one gives wavering fibres instead of straight stripes. The
        // result lies between 0 and 1 and is mixed in at 8 percent at most, so the paper stays
        // pale enough for the text.
        const float grain = 0.5f + 0.5f * std::sin(p.x * 0.21f + std::sin(p.y * 0.17f) * 2.4f);
        Color c = StyleKitPaint::Mix(Color::FromBytes(250, 243, 222), Color::FromBytes(255, 251, 240), t);
        return StyleKitPaint::Mix(c, Color::FromBytes(236, 222, 190), 0.08f * grain);
    });
    const Platform::Rect rule{sheet.x + 10, sheet.y + 9, sheet.width - 20, sheet.height - 18};
    canvas.Stroke([rule](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, rule, 6); }, 1.6f,
                  Color{Gilt.r, Gilt.g, Gilt.b, 0.85f});
    // One rod at each end, painted after the sheet so that it covers the sheet's side edge. The
    // inner loop sets a slightly wider knob on the top and bottom of each.
    for (const float x : {roll * 0.9f, w - roll * 0.9f}) {
        const auto rod = IconCanvas::Capsule({x, h * 0.04f}, {x, h * 0.96f}, roll * 0.55f);
        canvas.Emblem(rod, Color::FromBytes(226, 186, 112), Color::FromBytes(150, 104, 48), Umber, 0, h, 1.6f);
        for (const float y : {h * 0.04f, h * 0.96f})
            canvas.Emblem(IconCanvas::Circle({x, y}, roll * 0.62f), Color::FromBytes(255, 222, 150),
                          Color::FromBytes(176, 124, 56), Umber, y - roll, y + roll, 1.4f);
    }
}

} // namespace

// The grade letter in the crest's own hue, darkened on a light enamel and lightened on a dark one so
// that it stands out of the face it is set on.
Color UnitDetailScreenView::InkOn(Color face) {
    // Weighs the channels by how bright they look, green most and blue least. A gold of 1, 0.7,
    // 0.2 gives about 0.73 and gets dark ink; a violet of 0.2, 0.13, 0.34 gives about 0.16 and
    // gets ink close to white. Alpha plays no part.
    const float light = 0.2126f * face.r + 0.7152f * face.g + 0.0722f * face.b;
    return light > 0.4f ? StyleKitPaint::Mix(face, Color::FromBytes(30, 24, 20), 0.85f)
                        : StyleKitPaint::Mix(face, Color::White(), 0.94f);
}

// Turns an existing node into the screen. The context has to be stored before BuildLayout runs,
// since the layout and its callbacks read everything from it. The caller hands the context over
// and gets a reference to the component on its node.
UnitDetailScreenView& UnitDetailScreenView::Build(Ui::Node* screen, UnitDetailScreenContext context) {
    if (!screen) throw Platform::ArgumentNullError("screen");
    screen->SetName("UnitDetailScreen");
    UnitDetailScreenView& view = screen->AddComponent<UnitDetailScreenView>();
    view.context_ = std::move(context);
    view.BuildLayout();
    return view;
}

// A background node alone is not enough: without a texture there is nothing to see, and the screen
// counts as having no sky.
bool UnitDetailScreenView::HasSky() const {
    const Ui::RawImage* sky = sky_.Get();
    return sky && sky->Texture().id != 0;
}

// The id is ignored, because the tabs are asked directly which page is selected.
void UnitDetailScreenView::OnDetailTabSelected(const std::string&) { RefreshDetailChrome(); }

void UnitDetailScreenView::RefreshDetailChrome() {
    // Without tabs, as in the scrolling layout, there is no chart to make room for and everything
    // stays visible.
    if (!safeAreaRoot_ || !detailTabs_) return;
    ShowDetailChrome(!detailTabs_->IsArtConstellationSelected());
}

// Hides the header, frame, tab dock and exit button while the constellation chart is open, and
// brings them back afterwards. It sets states outright instead of toggling them, so repeated calls
// do no harm.
void UnitDetailScreenView::ShowDetailChrome(bool shown) {
    Ui::Node* safe = safeAreaRoot_.Get();
    if (!safe) return;
    // The chart brings its own sky; the paper stays when there is none to show behind it.
    if (Ui::Image* paper = paper_.Get()) paper->SetEnabled(shown || !HasSky());
    // The names must match those given where the nodes are built. One that is not found is passed
    // over, so renaming a node would leave it standing over the chart without any error.
    for (std::string_view name : {"UnitDetailHero", "UnitDetailOrluneFrame", "UnitDetailTabDock", "BackFromUnitDetail"})
        if (Ui::Node* child = safe->FindChild(name)) child->SetActive(shown);
}

void UnitDetailScreenView::OnDestroy() {
    // The tabs may be gone first; the subscription then has nothing to remove.
    tabSelected_.Reset();
}

// Works from back to front: backdrop, safe area, then content. Each path builds its exit button
// after its main content and ends by starting the entrance.
void UnitDetailScreenView::BuildLayout() {
    Ui::Node& root = GetNode();
    const bool hero = context_.Model && context_.Model->Definition;
    if (hero) sky_ = &UI::CrystalUi::Background(root, "FolioBinding", UI::VoyagePage::BackdropResource);
    // This covers both a missing hero and a sky without a texture. An empty sky image is switched
    // off before the general backdrop takes its place.
    if (!HasSky()) {
        if (Ui::RawImage* sky = sky_.Get()) sky->SetEnabled(false);
        UI::UiBackdropView::Build(root, true);
    }

    Ui::Node& safe = UI::UiFactory::Rect("UnitDetailSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    safeAreaRoot_ = &safe;

    // Everything past this block may rely on the model and its definition being there. The failure
    // screen still gets a way back and the same entrance.
    if (!hero) {
        CommerceKit::CommerceUi::State(safe, "英雄資料載入失敗", "無法取得這位英雄的正式定義。", context_.Back);
        BuildExitButton();
        UnitDetailEntranceTween::Play(&safe);
        return;
    }

    Ui::Node& frame = UI::UiFactory::Rect("UnitDetailOrluneFrame", safe, {0, 0}, {1, 1});
    // The paper is a component on the safe area, while the folio picture has a child node of its
    // own. The paper therefore has to be switched off as a component, since deactivating its node
    // would take the tabs along with it.
    Ui::Image& paper = safe.AddComponent<Ui::Image>();
    paper.SetColor(UI::HeroDetailStyle::Paper);
    paper.SetRaycastTarget(false);
    paper_ = &paper;
    Ui::RawImage& folio = frame.AddComponent<Ui::RawImage>();
    folio.SetTexture(UnitConstellationArtView::FolioTexture());
    folio.SetRaycastTarget(false);

    if (context_.Tabs) {
        UnitDetailTabsContext& tabs = *context_.Tabs;
        tabs.Portrait = context_.VisualDefinition;
        BuildCompactHero();
        // A close action supplied by the caller is kept. The substitute holds its own copy of
        // Back, so it does not reach into this view when it is called.
        if (!tabs.RequestClose)
            tabs.RequestClose = [back = context_.Back] {
                if (back) back();
            };
        detailTabs_ = &UnitDetailTabsView::Build(&safe, tabs);
        BuildExitButton();
        if (UnitDetailTabsView* view = detailTabs_.Get())
            tabSelected_ =
                view->SelectedTabChanged().Subscribe([this](const std::string& id) { OnDetailTabSelected(id); });
        // The subscription begins after the tabs are built, so a page selected during their
        // construction has not been reported. This call brings the chrome in line with it, and it
        // must follow BuildExitButton because that button is among the nodes it switches.
        RefreshDetailChrome();
    } else {
        BuildFallback();
        BuildExitButton();
    }

    UI::UnitCollectionVisualAssets::DisableTextEffects(safe);
    // The fade acts on the safe area and not on the root, so the backdrop is there from the first
    // frame.
    UnitDetailEntranceTween::Play(&safe);
}

// Without a Back action no button is made, as it would have nowhere to lead.
void UnitDetailScreenView::BuildExitButton() {
    if (!context_.Back || !safeAreaRoot_) return;
    Ui::Button& button = UI::UiFactory::FlatButton(
        "BackFromUnitDetail", *safeAreaRoot_, "×", UI::OrluneUi::Blue(), UI::OrluneUi::Blue(),
        [this] {
            if (context_.Back) context_.Back();
        },
        {0.87f, 0.885f}, {0.955f, 0.949f}, {}, {}, 42);
    if (Ui::Image* image = button.GetNode().GetComponent<Ui::Image>())
        UI::UnitCollectionVisualAssets::ApplyRounded(*image);
}

// Any rarity without a case of its own is graded D.
std::string_view UnitDetailScreenView::GradeLetter(Core::Units::UnitRarity rarity) {
    using Core::Units::UnitRarity;
    switch (rarity) {
    case UnitRarity::Common: return "C";
    case UnitRarity::Legendary: return "S";
    case UnitRarity::Epic: return "A";
    case UnitRarity::Rare: return "B";
    default: return "D";
    }
}

// The common label of both layouts: one line that shrinks to fit. Rich text is off, so markup
// characters in a hero's name are shown as written. The returned label can be adjusted further, as
// Paragraph does to make it wrap.
Ui::Text& UnitDetailScreenView::HeroLabel(std::string name, Ui::Node& parent, std::string_view text, float size,
                                          Color color, Vector2 min, Vector2 max, Ui::TextAnchor alignment,
                                          bool heading) {
    Ui::Text& label = UI::UiFactory::Text(std::move(name), parent, text, size, color, alignment, min, max);
    label.SetColor(color);
    label.SetRichText(false);
    label.SetFontSize(size);
    // Text may shrink to 18 but no further. The smaller of 18 and the size is taken so that the
    // lower bound does not pass the upper: 55 gives 18 to 55, and 12 gives 12 to 12.
    label.SetBestFit(true, static_cast<int32_t>(std::min(18.0f, size)), static_cast<int32_t>(size));
    label.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
    if (heading) UI::HeroDetailStyle::Heading(label);
    return label;
}

// The header above the tabs: portrait and gems on the left, and on the right the name, level,
// grade, rarity, role and shard track. It needs the model and its definition, which BuildLayout
// has checked.
void UnitDetailScreenView::BuildCompactHero() {
    const UnitDetailViewModel& model = *context_.Model;
    const Core::Units::UnitDefinition& hero = *model.Definition;
    Ui::Node& header = StarCourtArt::Box(*safeAreaRoot_, "UnitDetailHero", 0.077f, 0.692f, 0.923f, 0.865f);
    Ui::Node& card = StarCourtArt::Box(header, "UnitDetailHeroCard", 0, 0, 1, 1);
    Ui::RawImage& scroll = card.AddComponent<Ui::RawImage>();
    scroll.SetTexture(StyleKitPaint::AuthoredOrPainted(ScrollResource, 640, 232, PaintFateScroll)->Handle());
    scroll.SetRaycastTarget(false);

    Ui::Node& portrait = StarCourtArt::Square(card, "UnitDetailPortrait", 0.018f, 0.08f, 0.382f, 0.95f);
    StarCourtArt::Medal(portrait, "Tint", Cut::Horizon, hero.DisplayColor(), -0.2f, -0.2f, 1.2f, 1.2f, 1);
    Ui::Node& engraving = UnitConstellationArtView::Armillary(portrait, "Engraving").GetNode();
    engraving.AddComponent<UI::StarCourtMotion>().Configure(0, 5, 0, 0);
    // The hero's painted ball, as the collection shows it.
    StarCourtArt::Portrait(portrait, "UnitDetailPortraitVisual", &hero,
                           UnitConstellationArtView::PortraitLook(
                               context_.VisualDefinition ? context_.VisualDefinition.get() : hero.DefaultVisual()),
                           0.177f, 0.177f, 0.823f, 0.823f);
    StarCourtArt::Motions(portrait, 0.5f, 0.5f, 0.41f, StarCourtArt::Ivory, 5);

    // The arc has places for exactly five gems. With any other number the portrait shows neither
    // gems nor the shortcut to the constellation page.
    if (model.Constellations.size() == 5) {
        StarCourtArt::Touch(portrait, [this] {
            // The header is built before the tabs, so detailTabs_ is still empty at this point.
            // Looking it up on touch is what makes the shortcut work.
            if (UnitDetailTabsView* tabs = detailTabs_.Get()) tabs->SelectTemplateTab("constellation", true);
        });
        for (int32_t n = 0; n < 5; ++n) {
            const bool unlocked = model.Constellations[static_cast<size_t>(n)].Unlocked;
            // Measures the place from the middle gem, from -2 to 2. The square term lifts the
            // ends: gem 2 sits at 0.5, 0.055 and gem 0 at 0.204, 0.147. Gems are 0.136 wide and
            // 0.148 apart, so neighbours on the arc do not overlap.
            const float a = static_cast<float>(n - 2);
            const float x = 0.5f + 0.148f * a, y = 0.055f + 0.023f * a * a;
            StarCourtArt::Medal(portrait, "FateGem" + std::to_string(n), unlocked ? Cut::Jewel : Cut::Seal,
                                unlocked ? StarCourtArt::Gilt : StarCourtArt::Ink, x - 0.068f, y - 0.068f, x + 0.068f,
                                y + 0.068f, 1);
        }
    }

    Ui::Node& identity = StarCourtArt::Box(card, "UnitDetailIdentity", 0.407f, 0.083f, 0.956f, 0.92f);
    HeroLabel("UnitDetailName", identity, hero.DisplayName(), 55, UI::HeroDetailStyle::Ink, {0, 0.7f}, {0.65f, 1},
              Ui::TextAnchor::MiddleLeft, true);
    const UI::RarityStyle rarity = UI::RarityVisualSystem::Resolve(hero);
    const Core::Units::UnitRole role = hero.Role();
    UI::RoyalHeroArt::Add(identity, Part::Rule, {0, 0.666f}, {0.654f, 0.706f}, UI::HeroDetailStyle::Gold, role);
    // The plaque in the folio's teal, so that its pale numerals read.
    UI::RoyalHeroArt& level =
        UI::RoyalHeroArt::Add(identity, Part::Level, {0.685f, 0.734f}, {1, 0.962f}, UI::HeroDetailStyle::Teal, role);
    HeroLabel("UnitDetailLevel", level.GetNode(), UI::GameLanguage::Format("Lv.{0}", model.Progression.Level), 32,
              LevelInk, {0.16f, 0.08f}, {0.84f, 0.92f}, Ui::TextAnchor::MiddleCenter, true);
    UI::RoyalHeroArt& crest =
        UI::RoyalHeroArt::Add(identity, Part::Crest, {0.003f, 0.346f}, {0.188f, 0.657f}, rarity.Accent, role);
    HeroLabel("UnitDetailGrade", crest.GetNode(), GradeLetter(hero.Rarity()), 39, InkOn(rarity.Accent), {0.25f, 0.2f},
              {0.75f, 0.8f}, Ui::TextAnchor::MiddleCenter, true);
    HeroLabel("UnitDetailRarity", identity, rarity.Label, 28, RarityInk, {0.195f, 0.383f}, {0.511f, 0.62f},
              Ui::TextAnchor::MiddleCenter, false);
    // The role plate: a teal band carrying the role's roundel at its left end and the white role name.
    Ui::Node& plate = StarCourtArt::Box(identity, "UnitDetailRolePlate", 0.522f, 0.395f, 0.995f, 0.609f);
    plate.AddComponent<UI::LobbyTextStyle>();
    Ui::Image& band = UI::UiFactory::Panel("RoleBand", plate, UI::HeroDetailStyle::Teal, {0.12f, 0.08f}, {1, 0.92f});
    UI::UnitCollectionVisualAssets::ApplyRounded(band);
    band.SetRaycastTarget(false);
    // The roundel is taller than the plate by a tenth at top and bottom and covers the band's left
    // end. The role name starts at 0.296, where the roundel stops.
    UI::RoyalHeroArt::Add(plate, Part::Role, {0, -0.1f}, {0.296f, 1.1f}, rarity.Accent, role);
    HeroLabel("UnitDetailRole", plate, Core::Units::UnitRoleResolver::DisplayLabel(role), 27, Color::White(),
              {0.296f, 0.06f}, {0.928f, 0.94f}, Ui::TextAnchor::MiddleCenter, false);
    BuildShardTrack(identity);
}

// Works out text, colour and fill of the shard track without touching any node. There are three
// outcomes: complete, a next node with a cost, and no known cost, where just the balance is shown.
UnitDetailScreenView::ShardTrack UnitDetailScreenView::ResolveShardTrack(const UnitDetailViewModel& model) {
    ShardTrack track;
    const auto& nodes = model.Constellations;
    const auto next = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return !n.Unlocked; });
    // The search also ends at the end of an empty list, so the extra test keeps a hero without
    // nodes from counting as complete.
    track.Complete = !nodes.empty() && next == nodes.end();
    if (next != nodes.end()) track.Cost = next->ShardCost;
    if (track.Complete)
        track.Text = "星命已圓滿";
    else if (track.Cost)
        track.Text = Platform::NumberFormat::Composite("星命碎片　{0:N0} / {1:N0}", {model.Shards, *track.Cost});
    else
        track.Text = Platform::NumberFormat::Composite("星命碎片　{0:N0}", {model.Shards});
    track.Accent = track.Complete ? TrackComplete : TrackProgress;
    // A finished track is full whatever the balance. Otherwise 30 shards of 40 fill 0.75, and 60
    // of 40 are held at 1. The presenter stores a cost only from 1 upwards, so the division has no
    // zero to meet.
    if (track.Complete)
        track.Fill = 1;
    else if (track.Cost)
        track.Fill = Platform::Numbers::Clamp01(static_cast<float>(model.Shards) / static_cast<float>(*track.Cost));
    return track;
}

void UnitDetailScreenView::BuildShardTrack(Ui::Node& identity) {
    const UnitDetailViewModel& model = *context_.Model;
    const ShardTrack track = ResolveShardTrack(model);
    const Core::Units::UnitRole role = model.Definition->Role();
    Ui::Node& rect = StarCourtArt::Box(identity, "UnitDetailShardTrack", 0, 0, 1, 0.32f);
    UI::RoyalHeroArt::Add(rect, Part::Shard, {0, 0.392f}, {0.088f, 0.942f}, track.Accent, role);
    HeroLabel("UnitDetailShardSummary", rect, UI::GameLanguage::TranslateNumbers(track.Text), 25,
              UI::HeroDetailStyle::Ink, {0.103f, 0.34f}, {1, 1}, Ui::TextAnchor::MiddleLeft, false);
    // With no cost there is no share to draw, so a plain gold rule takes the place of the bar.
    if (!track.Complete && !track.Cost) {
        UI::RoyalHeroArt::Add(rect, Part::Rule, {0, 0.079f}, {1, 0.26f}, UI::HeroDetailStyle::Gold, role);
        return;
    }
    UI::RoyalHeroArt& bar = UI::RoyalHeroArt::Add(rect, Part::Track, {0, 0.022f}, {1, 0.242f}, track.Accent, role);
    // The inset keeps the fill 8 units from the ends of the bar and 4 from its top and bottom, so
    // that the frame stays visible around it.
    Ui::Node& inset = UI::UiFactory::Rect("UnitDetailShardInset", bar.GetNode(), {0, 0}, {1, 1}, {8, 4}, {-8, -4});
    // The share is used as the right anchor, so the fill keeps its proportion when the bar changes
    // size.
    Ui::Image& fill = UI::UiFactory::Panel("UnitDetailShardFill", inset, track.Accent, {0, 0}, {track.Fill, 1});
    UI::UnitCollectionVisualAssets::ApplyRounded(fill);
    fill.SetRaycastTarget(false);
    // A light strip on the upper 32 percent. As a child of the fill it shortens along with it.
    Ui::Image& shine = UI::UiFactory::Panel("ShardHighlight", fill.GetNode(), Highlight, {0, 0.68f}, {1, 1});
    shine.SetRaycastTarget(false);
}

// Starts the entrance, or starts it over: the components are reused when the node already has
// them, and the clock goes back to 0. A null node gives null.
UnitDetailEntranceTween* UnitDetailEntranceTween::Play(Ui::Node* rect) {
    if (!rect) return nullptr;
    UnitDetailEntranceTween& tween = rect->GetOrAddComponent<UnitDetailEntranceTween>();
    Ui::CanvasGroup& group = rect->GetOrAddComponent<Ui::CanvasGroup>();
    tween.group_ = &group;
    tween.elapsed_ = 0;
    group.SetAlpha(0);
    // Input stays blocked until Step reaches the end, so a press cannot land on a screen that is
    // still moving.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    rect->Transform().SetLocalScale({EntranceScale, EntranceScale, 1});
    tween.SetEnabled(true);
    tween.ReceiveUpdates(true, false);
    return &tween;
}

// Advances the fade and the growth by the real time passed, with a negative step counted as 0. The
// curve is fast at first and then slows: halfway through, the remaining 0.5 cubed is 0.125, so
// alpha is 0.875 and the scale about 0.9956.
void UnitDetailEntranceTween::Step(float unscaledDeltaTime) {
    Ui::CanvasGroup* group = group_.Get();
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    const float p = Platform::Numbers::Clamp01(elapsed_ / Duration);
    const float rest = 1.0f - p;
    const float e = 1.0f - rest * rest * rest;
    const float scale = EntranceScale + (1.0f - EntranceScale) * e;
    if (group) group->SetAlpha(e);
    Transform().SetLocalScale({scale, scale, 1});
    // Past this point the entrance is over. The exact end values are set, input is given back, and
    // the component switches itself off until Play enables it again.
    if (p < 1.0f) return;
    if (group) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    Transform().SetLocalScale({1, 1, 1});
    SetEnabled(false);
}

// Composes the message after an upgrade: the hero's name, the level step, then one block for each
// value that changed.
std::string UnitUpgradeReceipt::Format(std::string_view heroName, int32_t levelBefore, int32_t levelAfter,
                                       const std::vector<Core::Units::UnitStatPresentedValue>& values) {
    std::string text =
        Platform::NumberFormat::Composite("{0}\nLv.{1} → Lv.{2}\n\n", {heroName, levelBefore, levelAfter});
    std::string lines;
    for (const auto& value : values) {
        // The texts are compared, not the numbers, so a change too small to show after rounding is
        // left out, as is a value with no target.
        if (!value.HasTarget || value.CurrentText == value.TargetText) continue;
        // The blank line goes in front of every block but the first, which leaves none trailing at
        // the end.
        if (!lines.empty()) lines += "\n\n";
        lines += UI::GameLanguage::Translate(value.Label) + "\n" + value.CurrentText + " → " + value.TargetText;
        if (!value.DeltaText.empty()) lines += "  （" + value.DeltaText + "）";
    }
    // If no value passed the test, a sentence says that the level rose without changing the combat
    // values, so the message does not break off after the heading.
    text += lines.empty() ? std::string("本次等級已提升，戰鬥數值沒有變化。") : lines;
    return text;
}

} // namespace Pelloran::Screens::Heroes
