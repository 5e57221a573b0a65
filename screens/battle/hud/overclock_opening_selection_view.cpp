/*
 * Shows a modal overlay with one or two cards that flip from back to front, and reports the picked
 * id at most once through a callback. Show builds the nodes, sets the clock and poses the cards;
 * Update then advances age_, and Pose turns that age into the flip until IntroSeconds is reached
 * and the buttons open. After that ready_ and selected_ guard Select, which locks the cards before
 * it calls out. The remaining time comes from the caller, and reaching zero locks the cards as
 * well.
 */
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/look/battle_presentation_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/overclock/overclock_catalog.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/trial_presentation.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/dispatch_paper.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

// The resource is tried for the backdrop of both overlays, the selection and the waiting notice.
constexpr std::string_view BackdropResource = "UI/BattlePresentation/OverclockAtelier";
// A lower bound for the overlay's sorting order, not a fixed value.
constexpr int32_t OverlayOrder = 510;
constexpr float PickedDimAlpha = 0.48f;
// This and SettingsTool are cast to LobbyChrome::GuildTool in ToolIcon, so they have to follow the
// order of that enum.
constexpr int SpeedTool = 2;
constexpr int SettingsTool = 7;

// The sprite is cut from the texture kept beside it, and both are replaced together when the
// generation changes.
struct PaperCache {
    uint64_t generation = 0;
    bool cut = false;
    Platform::Canvas::SpriteRef sprite;
    std::shared_ptr<Platform::Render::Texture2D> texture;
};

// Cut once per graphics device; a missing texture leaves plates flat.
const Platform::Canvas::SpriteRef& PaperSprite() {
    static PaperCache cache;
    if (cache.generation != UI::UiKit::Generation()) {
        cache = PaperCache{};
        cache.generation = UI::UiKit::Generation();
    }
    if (!cache.cut) {
        // Set before the attempt, so a failure counts too: without a device or texture the sprite
        // stays empty until the generation changes, and the load is not repeated for each plate.
        cache.cut = true;
        if (UI::UiKit::Host().Device) cache.texture = UI::DispatchPaper::Texture();
        if (cache.texture) {
            const float w = static_cast<float>(cache.texture->Width());
            const float h = static_cast<float>(cache.texture->Height());
            // Every side uses 14% of the width, so a sheet 500 pixels wide has a border of 70.
            const float border = 0.14f * w;
            cache.sprite = Platform::Render::CreateSprite(*cache.texture, {0, 0, w, h}, {0.5f, 0.5f}, 100.0f,
                                                          {border, border, border, border}, "MatchDispatchPaper");
        }
    }
    return cache.sprite;
}

// The lobby's guild-tool glyph, in its own colours.
Platform::Canvas::RawImage& ToolIcon(Node& parent, int tool, Vector2 min, Vector2 max) {
    return UI::LobbyChrome::ToolIcon(parent, static_cast<UI::LobbyChrome::GuildTool>(tool), min, max);
}

// A 9:16 canvas. PaintAtelier places its shapes as fractions of this size, with y rising from the
// bottom, but gives stroke widths in pixels; a change of size therefore moves the shapes without
// thickening their lines.
constexpr int32_t AtelierWidth = 540, AtelierHeight = 960;

// The overclock atelier, painted where its artwork did not ship: a lamp-lit workshop of teal and
// brass, the great gear of the forge behind the cards, sparks rising from the bench.
void PaintAtelier(UI::IconCanvas& canvas) {
    using C = UI::IconCanvas;
    // The shapes are laid down from back to front: wall, glow, lamps, gears, bench, sparks. A
    // later fill covers what lies beneath it, so the order of the blocks matters.
    const float w = static_cast<float>(AtelierWidth), h = static_cast<float>(AtelierHeight);
    const Vector2 hub{w * 0.5f, h * 0.56f};
    const Color brass{0.96f, 0.78f, 0.42f, 1};
    canvas.Fill(C::Box({w / 2, h / 2}, {w, h}, 0), Color{0.06f, 0.22f, 0.19f, 1}, Color{0.02f, 0.08f, 0.08f, 1}, 0, h);
    canvas.Glow(hub, h * 0.5f, Color{0.18f, 0.46f, 0.43f, 0.55f});
    // Two lamps high on the walls.
    for (const float x : {w * 0.12f, w * 0.88f}) {
        canvas.Glow({x, h * 0.86f}, w * 0.3f, Color{1.0f, 0.7f, 0.35f, 0.32f});
        canvas.Fill(C::Circle({x, h * 0.86f}, w * 0.018f), Color{1, 0.92f, 0.7f, 0.9f});
    }
    // The great gear: a toothed rim, its inner rings and spokes, all in faint brass.
    const float rim = w * 0.43f;
    // The rim radius is 0.43 of the width, 232.2 pixels, around a hub at x 270. The gear therefore
    // spans about 38 to 502 and stays inside the 540 pixel canvas.
    canvas.Stroke(C::Star(hub, rim, rim * 0.94f, 28, 0), 2.0f, Color{brass.r, brass.g, brass.b, 0.26f});
    canvas.Stroke(C::Circle(hub, rim * 0.86f), 1.2f, Color{brass.r, brass.g, brass.b, 0.2f});
    canvas.Stroke(C::Circle(hub, rim * 0.58f), 1.0f, Color{brass.r, brass.g, brass.b, 0.16f});
    canvas.Stroke(C::Circle(hub, rim * 0.2f), 2.0f, Color{brass.r, brass.g, brass.b, 0.24f});
    // Six spokes at steps of 60 degrees. They run from 0.22 to 0.84 of the rim, just between the
    // hub ring at 0.2 and the ring at 0.86.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        const Vector2 d{std::cos(a), std::sin(a)};
        canvas.Fill(C::Capsule(hub + d * (rim * 0.22f), hub + d * (rim * 0.84f), 2.2f),
                    Color{brass.r, brass.g, brass.b, 0.12f});
    }
    // A smaller gear turning beside it, low on the left.
    const Vector2 side{w * 0.14f, h * 0.3f};
    canvas.Stroke(C::Star(side, w * 0.13f, w * 0.115f, 14, 0.1f), 1.6f, Color{brass.r, brass.g, brass.b, 0.22f});
    canvas.Stroke(C::Circle(side, w * 0.05f), 1.2f, Color{brass.r, brass.g, brass.b, 0.2f});
    // The bench along the bottom, lit along its edge.
    const UI::IconShape bench =
        C::Polygon({{0, 0}, {0, h * 0.17f}, {w * 0.2f, h * 0.2f}, {w * 0.8f, h * 0.2f}, {w, h * 0.17f}, {w, 0}}, 3);
    canvas.Fill(bench, Color{0.05f, 0.12f, 0.13f, 1}, Color{0.01f, 0.03f, 0.04f, 1}, 0, h * 0.2f);
    canvas.Fill(C::Capsule({w * 0.2f, h * 0.2f}, {w * 0.8f, h * 0.2f}, 1.4f), Color{brass.r, brass.g, brass.b, 0.45f});
    // Sparks from a fixed sequence, so the room is the same every time.
    uint32_t state = 0x51c3a7e5u;
    // A linear congruential generator that counts on unsigned wraparound. Dropping the low 8 bits
    // leaves a 24 bit number, which a float holds exactly, so the result lies in 0 up to but not
    // including 1.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
        // Braces evaluate from left to right, so x takes the first draw and y the next two. The
        // product of two draws leans towards 0, which gathers the sparks near the bench. Adding or
        // moving a next() call changes every spark after it.
        const Vector2 at{w * (0.08f + next() * 0.84f), h * (0.2f + next() * next() * 0.7f)};
        const float size = (0.5f + next() * 1.6f) * w / 360.0f;
        // One pixel more than the glow radius, so the clip square does not cut the glow. At this
        // width size runs from 0.75 to 3.15, and reach from 3.25 to 10.45.
        const float reach = size * 3.0f + 1.0f;
        canvas.SetClip({at.x - reach, at.y - reach, reach * 2.0f, reach * 2.0f});
        canvas.Glow(at, size * 3.0f, Color{1.0f, 0.72f, 0.35f, 0.3f});
        canvas.Fill(C::Circle(at, size * 0.55f), Color{1, 0.9f, 0.65f, 0.5f + next() * 0.4f});
        canvas.ClearClip();
    }
}

// For strings that are already translated or put together by the caller. The text is marked before
// the string goes in.
Text& Literal(Text& text, std::string value) {
    UI::VexmoorText::Literal(text);
    text.SetText(value);
    return text;
}

} // namespace

Image& OverclockOpeningSelectionView::Plate(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax,
                                            Color tint) {
    Image& plate = UI::UiFactory::Panel(std::move(name), parent, tint, anchorMin, anchorMax);
    const auto& sprite = PaperSprite();
    plate.SetSprite(sprite);
    plate.SetType(Platform::Canvas::ImageType::Sliced);
    // The border is 0.14 of the sprite's width and the multiplier is the width over 365, so their
    // ratio is 51.1 for any texture size and the corners do not grow with a larger sheet. Without
    // a sprite there is no width to read, hence the plain 1.
    plate.SetPixelsPerUnitMultiplier(sprite ? sprite->rect.width / 365.0f : 1.0f);
    return plate;
}

// Common ground of Show and ShowWaiting: a full-size panel in its own modal canvas, with the
// backdrop as its first content so that whatever the caller adds later lies over it.
Node& OverclockOpeningSelectionView::WorkshopOverlay(std::string name, Node& parent) {
    Node& overlay = UI::UiFactory::Panel(std::move(name), parent, Patina, {0, 0}, {1, 1}).GetNode();
    auto& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&overlay);
    // Only ever raises the order; a higher one set by ConfigureModalLayer stays.
    if (canvas.SortingOrder() < OverlayOrder) canvas.SetSortingOrder(OverlayOrder);
    overlay.AddComponent<UI::RewardOverlayViewport>();
    Node& backdrop = UI::UiFactory::Rect("WorkshopBackdrop", overlay, {0, 0}, {1, 1});
    BattlePresentationArt& art = BattlePresentationArt::Create(backdrop, BackdropResource, false);
    art.PaintWhereMissing("OverclockAtelier", AtelierWidth, AtelierHeight, PaintAtelier);
    return overlay;
}

Text& OverclockOpeningSelectionView::Label(std::string name, Node& parent, std::string_view caption, float size,
                                           Vector2 anchorMin, Vector2 anchorMax, TextAnchor anchor, Color ink) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, caption, size, ink, anchor, anchorMin, anchorMax);
    UI::GameTypography::Apply(label, UI::TypographyRole::EmphasizedLabel);
    // The text may shrink to two thirds of its size but not below 21: 72 goes down to 48, 40 to
    // 26, and 30 stops at 21. A size under 21 would put the minimum above the maximum.
    label.SetBestFit(true, std::max(21, static_cast<int32_t>(std::floor(2.0f * size / 3.0f))),
                     static_cast<int32_t>(size));
    return label;
}

// Keeps the round parts of the dial round when the area given to it is not square.
Node& OverclockOpeningSelectionView::FittedSquare(Node& bounds) {
    Node& square = UI::UiFactory::Rect("Dial", bounds, {0, 0}, {1, 1});
    auto& fitter = square.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    return square;
}

OverclockOpeningSelectionView* OverclockOpeningSelectionView::Show(
    Node* parent, std::string_view heroName, const std::vector<MetaArt::OverclockPresentationItem>& choices,
    std::function<void(const std::string&)> choose, float secondsRemaining, bool replayIntro) {
    // Checked before the parent, so three choices throw even when there is nothing to show them
    // on. A null parent or an empty list builds nothing and returns null.
    if (choices.size() > 2) throw Platform::ArgumentError("Expected up to two opening choices.", "choices");
    if (!parent || choices.empty()) return nullptr;
    Node& overlay = WorkshopOverlay("OverclockOpeningSelection", *parent);
    auto& view = overlay.AddComponent<OverclockOpeningSelectionView>();
    view.chosen_ = std::move(choose);
    view.Build(heroName, choices);
    // Needs the timer and ticks that Build creates. A time of zero or less already locks the
    // choice here, and Pose below then leaves the buttons shut.
    view.SetRemainingSeconds(secondsRemaining);
    // Without the intro the age starts at its end, so the Pose call below shows the fronts and
    // opens the buttons at once.
    view.age_ = replayIntro ? 0.0f : IntroSeconds;
    view.Pose();
    return &view;
}

// The overlay has no view component and no way to close itself; the returned node is the caller's
// handle for removing it.
Node* OverclockOpeningSelectionView::ShowWaiting(Node* parent) {
    if (!parent) return nullptr;
    Node& overlay = WorkshopOverlay("OverclockOpponentWaiting", *parent);
    Node& content = MetaArt::CartoonRewardStyle::SafeContent(overlay);
    Image& plaque = Plate("WaitingPlaque", content, {0.1f, 0.43f}, {0.9f, 0.56f}, Patina);
    Label("Waiting", plaque.GetNode(), "等待對手選擇增幅…", 40, {0.06f, 0.14f}, {0.94f, 0.86f},
          TextAnchor::MiddleCenter, Ivory);
    return &overlay;
}

void OverclockOpeningSelectionView::Build(std::string_view heroName,
                                          const std::vector<MetaArt::OverclockPresentationItem>& choices) {
    Node& content = MetaArt::CartoonRewardStyle::SafeContent(GetNode());
    Node& bounds = UI::UiFactory::Rect("SelectionBounds", content, {0.04f, 0.075f}, {0.96f, 0.9f});
    Node& table = UI::UiFactory::Rect("SelectionTable", bounds, {0, 0}, {1, 1});
    auto& fitter = table.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // The table keeps this ratio of width to height inside the bounds, so the header and cards,
    // placed as fractions of it, hold their proportions on any screen.
    fitter.SetAspectRatio(0.715f);

    Node& header = Plate("SelectionHeader", table, {0, 0.805f}, {1, 0.99f}, Patina).GetNode();
    Text& heading =
        Label("Heading", header, "超頻啟動", 72, {0.065f, 0.44f}, {0.68f, 0.88f}, TextAnchor::MiddleLeft, Ivory);
    UI::GameTypography::Apply(heading, UI::TypographyRole::DisplayTitle);
    UI::GameLanguage::FitLine(heading, 32);
    const std::string prompt =
        UI::GameLanguage::Translate(choices.size() == 1 ? "點選啟動本局增幅" : "選擇一項本局增幅");
    // An empty name or the team label stands for no single hero, so the line holds the prompt
    // alone instead of "name · prompt".
    const bool team = heroName.empty() || heroName == TeamLabel;
    Text& hero = Label("Hero", header, "", 30, {0.068f, 0.14f}, {0.68f, 0.44f}, TextAnchor::MiddleLeft, Ivory);
    Literal(hero, team ? prompt : UI::GameLanguage::TranslateNumbers(heroName) + " · " + prompt);
    UI::GameLanguage::FitLine(hero, 17);

    Node& clock = UI::UiFactory::Rect("SelectionClock", header, {0.695f, 0.16f}, {0.93f, 0.85f});
    // Update scales this node for the pulse, so the icon, the number and the ticks swell together.
    clock_ = &clock;
    ToolIcon(clock, SpeedTool, {0, 0.3f}, {0.38f, 0.86f});
    Text& timer =
        UI::UiFactory::Text("Countdown", clock, "", 62, Gold, TextAnchor::MiddleCenter, {0.39f, 0.24f}, {1, 0.9f});
    UI::VexmoorText::Literal(timer);
    timer.SetFont(Visuals::DamageNumberSystem::ArcadeFont());
    timer.SetBestFit(true, 22, 62);
    timer.SetRaycastTarget(false);
    timer_ = &timer;
    for (int i = 0; i < TickCount; ++i) {
        // Each tick is 0.12 wide and starts 0.157 after the last: the first covers 0.04 to 0.16,
        // the second 0.197 to 0.317.
        const float x = 0.157f * static_cast<float>(i);
        Image& tick =
            UI::UiFactory::Panel("Tick" + std::to_string(i), clock, Gold, {0.04f + x, 0.09f}, {0.16f + x, 0.13f});
        tick.SetRaycastTarget(false);
        ticks_[static_cast<size_t>(i)] = &tick;
    }
    // Show lets no more than two choices through.
    cards_.reserve(2);
    for (size_t i = 0; i < choices.size(); ++i)
        BuildCard(table, choices[i], static_cast<int>(i), static_cast<int>(choices.size()));
}

// Both faces hang from one pivot, and Pose moves only the pivot, so they turn as one card. The
// layout has two forms: a lone card is tall with its parts centred, one of a pair is wide with the
// medallion on the left.
void OverclockOpeningSelectionView::BuildCard(Node& table, const MetaArt::OverclockPresentationItem& item, int index,
                                              int count) {
    const bool single = count == 1;
    // Of two cards the first spans 0.438 to 0.783 of the table and the second 0.065 to 0.410,
    // which leaves a gap of 0.028. A lone card takes 0.115 to 0.783.
    const float shift = 0.373f * static_cast<float>(index);
    Node& pivot = UI::UiFactory::Rect("ChoicePivot_" + std::to_string(index), table,
                                      {0, single ? 0.115f : 0.438f - shift}, {1, single ? 0.783f : 0.783f - shift});
    Image& front = Plate("Module_" + item.Id, pivot, {0, 0}, {1, 1}, Color::White());
    auto& button = front.GetNode().AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&front);
    UI::CrystalUi::OpaqueStates(button);
    // Stays shut until Pose finds the intro finished.
    button.SetInteractable(false);
    // The index is also the card's place in cards_, because Build creates the cards in order and
    // each call appends one entry.
    button.AddClickListener([this, index] { Select(index); });
    Node& face = front.GetNode();

    Node& medallion =
        UI::UiFactory::Rect("ModuleMedallion", face, single ? Vector2{0.25f, 0.45f} : Vector2{0.055f, 0.16f},
                            single ? Vector2{0.75f, 0.94f} : Vector2{0.34f, 0.855f});
    Node& dial = FittedSquare(medallion);
    ToolIcon(dial, SettingsTool, {0, 0}, {1, 1});
    // Decoration takes no raycasts, so it does not come between the pointer and the card's button.
    UI::UiFactory::CirclePanel("EnamelInset", dial, Patina, {0.15f, 0.15f}, {0.85f, 0.85f})
        .GetComponent<Image>()
        ->SetRaycastTarget(false);
    auto& artwork = MetaArt::ModuleArtworkView::Create(dial, {0.07f, 0.07f}, {0.93f, 0.93f});
    // An id the catalog does not know only loses its picture; the name, grade and description come
    // from the item and still show.
    if (const auto* definition = Core::Overclock::OverclockCatalog::Find(item.Id))
        MetaArt::ModuleArtworkView::Bind(artwork, *definition, true);
    else
        artwork.SetEnabled(false);

    auto& grade = MetaArt::ModulePresentationStyle::Grade(face, single ? Vector2{0.75f, 0.77f} : Vector2{0.053f, 0.66f},
                                                          single ? Vector2{0.9f, 0.92f} : Vector2{0.15f, 0.9f});
    MetaArt::ModulePresentationStyle::BindGrade(grade, item.Grade);

    Text& name = Label("ModuleName", face, item.Name, single ? 65.0f : 52.0f,
                       single ? Vector2{0.1f, 0.35f} : Vector2{0.36f, 0.62f},
                       single ? Vector2{0.9f, 0.48f} : Vector2{0.935f, 0.87f},
                       single ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft, WorkshopInk);
    name.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    UI::GameLanguage::FitLine(name, single ? 26 : 21);

    const float lineY = single ? 0.33f : 0.6f;
    // Both anchors share one height, so the offsets of -1 and 1 alone give the line its thickness
    // of 2 units at any card size.
    Image& line =
        UI::UiFactory::Panel("EngravedLine", face, TrialPresentation::RuleColor, {single ? 0.12f : 0.36f, lineY},
                             {single ? 0.88f : 0.93f, lineY}, {0, -1}, {0, 1});
    line.SetRaycastTarget(false);

    Text& description = Label(
        "ModuleDescription", face, "", single ? 37.0f : 34.0f, single ? Vector2{0.12f, 0.075f} : Vector2{0.36f, 0.11f},
        single ? Vector2{0.88f, 0.315f} : Vector2{0.937f, 0.585f}, TextAnchor::MiddleLeft, WorkshopInk);
    Literal(description, MetaArt::ModulePresentationStyle::Description(item.Description, item.Id));
    description.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Wrap);
    description.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);
    // A long description wraps and shrinks down to 18 first; what still does not fit is cut off.
    description.SetBestFit(true, 18, static_cast<int32_t>(description.FontSize()));

    // Covers the same area as the front. Pose keeps exactly one of the two active.
    Image& back = Plate("CardBack", pivot, {0, 0}, {1, 1}, Patina);
    back.SetRaycastTarget(false);
    ToolIcon(back.GetNode(), SettingsTool, {0.34f, 0.22f}, {0.66f, 0.78f});

    auto& group = pivot.AddComponent<Platform::Canvas::CanvasGroup>();
    // The last value is the resting position, read before the first Pose. Lifts are added to it
    // and not to the current position, so they do not pile up from frame to frame.
    cards_.push_back({item.Id, &pivot, &front, &back, &button, &group, pivot.Transform().AnchoredPosition()});
}

// Scale, position and rotation follow from age_ alone, so calling this again at the same age
// changes nothing.
void OverclockOpeningSelectionView::Pose() {
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    for (size_t i = 0; i < cards_.size(); ++i) {
        Choice& card = cards_[i];
        Node* pivot = card.Pivot.Get();
        if (!pivot) continue;
        // Card 0 flips from 0.045 to 0.665 seconds and card 1 from 0.135 to 0.755. Update stops
        // posing once IntroSeconds is reached, so a longer or later flip has to end before that or
        // it freezes halfway.
        const float c = std::clamp((age_ - 0.045f - 0.09f * static_cast<float>(i)) / 0.62f, 0.0f, 1.0f);
        const float d = Platform::Numbers::SmoothStep(c);
        // The faces change places at the middle of the turn, where the card is at its narrowest
        // and the switch goes unseen.
        if (Image* front = card.Front.Get()) front->GetNode().SetActive(d >= 0.5f);
        if (Image* back = card.Back.Get()) back->GetNode().SetActive(d < 0.5f);
        // Rises from 0 to 1 and falls back to 0 over the flip, driving the lift, the stretch and
        // the tilt. With reduced effects it stays 0 and only the change of width is left.
        const float h = reduced ? 0.0f : std::sin(std::numbers::pi_v<float> * d);
        auto& rect = pivot->Transform();
        // The cosine narrows the card like a turn about its upright axis: at d 0.25 the width is
        // 0.71. The absolute value keeps the front from being mirrored in the second half, and the
        // floor of 0.018 keeps the scale from reaching zero.
        rect.SetLocalScale({std::max(std::abs(std::cos(std::numbers::pi_v<float> * d)), 0.018f), 1.0f + 0.055f * h, 1});
        rect.SetAnchoredPosition(card.Rest + Vector2{0, 21.0f * h});
        rect.SetRotation((i == 0 ? 3.0f : -3.0f) * h);
    }
    // Happens once. If the time ran out during the deal, selected_ is already set and the cards
    // turn up but stay locked.
    if (!ready_ && age_ >= IntroSeconds) {
        ready_ = true;
        if (!selected_) EnableCards(true);
    }
}

void OverclockOpeningSelectionView::EnableCards(bool enabled) {
    for (Choice& card : cards_)
        if (auto* button = card.Button.Get()) button->SetInteractable(enabled);
}

void OverclockOpeningSelectionView::Update(float dt) {
    // A held deal stays at its first pose, while the clock's pulse below goes on. A negative dt
    // counts as zero in both.
    if (!ready_ && !dealHeld_) {
        age_ = std::min(IntroSeconds, age_ + std::max(0.0f, dt));
        Pose();
    }
    if (pulseRemaining_ > 0.0f) {
        pulseRemaining_ = std::max(0.0f, pulseRemaining_ - std::max(0.0f, dt));
        // Half a sine wave: the clock peaks at 1.085 when half the pulse is left and returns to 1
        // when nothing is left, so no reset is needed afterwards.
        const float scale =
            1.0f + 0.085f * std::sin(std::numbers::pi_v<float> * (1.0f - pulseRemaining_ / PulseSeconds));
        if (Node* clock = clock_.Get()) clock->Transform().SetLocalScale({scale, scale, 1});
    }
}

void OverclockOpeningSelectionView::SetRemainingSeconds(float seconds) {
    // A clock fed nonsense shows the time as up rather than a garbage count.
    const double rounded = std::isfinite(seconds) ? std::ceil(static_cast<double>(seconds)) : 0.0;
    // Clamped while still a double, so the cast to int cannot overflow. 2.1 shows as 3 and -4 as
    // 0.
    const int s = static_cast<int>(std::clamp(rounded, 0.0, 86400.0));
    // The caller may pass the time as often as it likes; text, colours and pulse change only when
    // the shown second does.
    if (s == displayedSeconds_) return;
    displayedSeconds_ = s;
    const Color color = s > 2 ? Gold : Urgent;
    if (Text* timer = timer_.Get()) {
        timer->SetText(std::to_string(s) + "s");
        timer->SetColor(color);
    }
    pulseRemaining_ = UI::UiMotionPolicy::ReducedEffects() ? 0.0f : PulseSeconds;
    // At 3 seconds the first three ticks are lit and the rest are spent; with TickCount seconds or
    // more all are lit.
    for (int i = 0; i < TickCount; ++i)
        if (Image* tick = ticks_[static_cast<size_t>(i)].Get()) tick->SetColor(i < s ? color : SpentTick);
    if (s == 0) SetWaitingForServer();
}

// Uses the same flag as a pick, and nothing here clears it, so a later, larger time updates the
// clock but does not open the cards again.
void OverclockOpeningSelectionView::SetWaitingForServer() {
    selected_ = true;
    EnableCards(false);
}

// Turns the cards back to their start and keeps them there until BeginDeal. It does nothing once
// the intro is over, which includes a view shown without one.
void OverclockOpeningSelectionView::HoldDeal() {
    if (ready_) return;
    dealHeld_ = true;
    age_ = 0.0f;
    Pose();
}

// Update picks the deal up from age 0 on its next call.
void OverclockOpeningSelectionView::BeginDeal() { dealHeld_ = false; }

void OverclockOpeningSelectionView::Close() {
    // Dropped first, so a view that is closing can no longer report a choice.
    chosen_ = nullptr;
    GetNode().SetActive(false);
    GetNode().Destroy();
}

void OverclockOpeningSelectionView::Select(int index) {
    // Refuses clicks during the deal, after a pick and after the time ran out, as well as an index
    // without a card.
    if (!ready_ || selected_ || index < 0 || static_cast<size_t>(index) >= cards_.size()) return;
    EnableCards(false);
    // Set before the callback runs, so a second click or a call back into Select from there is
    // turned away.
    selected_ = true;
    for (size_t i = 0; i < cards_.size(); ++i)
        if (auto* group = cards_[i].Group.Get()) group->SetAlpha(static_cast<int>(i) == index ? 1.0f : PickedDimAlpha);
    const Choice& picked = cards_[static_cast<size_t>(index)];
    if (Image* front = picked.Front.Get())
        MetaArt::CartoonRewardBurst::Play(&front->GetNode(), UI::KitTheme::Palette().LegendaryGold);
    // Moved to a local so that it runs at most once, and so that Close, called from inside it,
    // clears an empty member and not the function being executed.
    auto callback = std::move(chosen_);
    chosen_ = nullptr;
    Audio::GameAudioService::PlayUiClick();
    if (callback) callback(picked.Id);
}

} // namespace Pelloran::Screens::Battle
