/*
 * Covers the start of a battle with a full-size overlay that shows artwork and titles, goes black,
 * and then fades to the battle. Play creates the overlay and Build fills it; after that Step
 * drives everything from one clock, elapsed_. The battle is prepared by a callback during the
 * black phase, when PrepareReveal also lifts the overlay above canvases that appeared. Finish and
 * Abandon both end the run through the finished_ flag, so the completion callback runs at most
 * once.
 */
#include "screens/battle/results/battle_entry_presentation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/trial_presentation.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Color;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr std::string_view CoopBackdrop = "UI/BattlePresentation/CoopTwinTerrace";
// The phases follow one another: the artwork holds, fades to black by RevealAt, the black holds
// until RevealStart, and then the overlay itself fades.
constexpr float RevealAt = BattleEntryPresentation::ArtworkHoldSeconds + BattleEntryPresentation::ArtworkFadeSeconds;
constexpr float RevealStart = RevealAt + BattleEntryPresentation::BlackHoldSeconds;
// Step takes up to 0.09 off this, so the artwork ends at its plain size of 1.
constexpr float StartZoom = 1.09f;

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;

// Small: the sky is soft, and it is painted on the first battle start.
constexpr int32_t BackdropWidth = 200;
constexpr int32_t BackdropHeight = 356;

// The intro's night sky when its artwork does not ship: a deep gradient, a soft light behind the titles,
// a field of stars, two faint gold rings and the dark line of the hills. Kept dark enough under the
// titles for white text.
void PaintEntryBackdrop(UI::IconCanvas& canvas) {
    const float w = static_cast<float>(BackdropWidth);
    const float h = static_cast<float>(BackdropHeight);
    const Platform::Vector2 centre{w * 0.5f, h * 0.49f};
    const UI::IconShape whole = UI::IconCanvas::Box({w * 0.5f, h * 0.5f}, {w, h}, 0);
    canvas.Fill(whole, Color{0.02f, 0.06f, 0.14f, 1}, Color{0.04f, 0.2f, 0.27f, 1}, 0, h);
    canvas.Glow(centre, h * 0.42f, Color{0.1f, 0.32f, 0.42f, 0.55f});
    // Stars from a fixed sequence, so the sky is the same every time.
    uint32_t state = 0x2f6b3a91u;
    // The state wraps at 32 bits by unsigned arithmetic. Dropping the low 8 bits leaves 24, which
    // a float holds exactly, so results run from 0 up to but not including 1.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 90; ++i) {
        // Stars keep to the rows above 28 percent of the height, about row 100 of 356, clear of
        // the hills that peak at 21 percent. Braces fix the order of the two draws, x before y,
        // which the repeatable sky depends on.
        const Platform::Vector2 at{next() * w, h * 0.28f + next() * h * 0.72f};
        // Multiplying two draws favours small stars. The scale is for a 360 wide picture, so at
        // 200 wide sizes run from about 0.33 to 1.56 pixels.
        const float size = (0.6f + next() * next() * 2.2f) * w / 360.0f;
        const float alpha = 0.35f + next() * 0.55f;
        // Each star touches only the pixels around it.
        const float reach = size * 3.0f + 1.0f;
        canvas.SetClip({at.x - reach, at.y - reach, reach * 2.0f, reach * 2.0f});
        canvas.Glow(at, size * 3.0f, Color{0.75f, 0.88f, 1.0f, alpha * 0.35f});
        canvas.Fill(UI::IconCanvas::Circle(at, size * 0.6f), Color{1, 1, 1, alpha});
        // Without this the rings and hills below would be cut to the last star's square.
        canvas.ClearClip();
    }
    // The rings have radii of 72 and 88 pixels, and both fit within the 100 on either side of the
    // centre.
    canvas.Stroke(UI::IconCanvas::Circle(centre, w * 0.36f), 1.0f, Color{0.95f, 0.78f, 0.4f, 0.22f});
    canvas.Stroke(UI::IconCanvas::Circle(centre, w * 0.44f), 0.7f, Color{0.95f, 0.78f, 0.4f, 0.14f});
    // Hills along the bottom, rows counted from the bottom.
    const UI::IconShape hills = UI::IconCanvas::Polygon({{0, 0},
                                                         {0, h * 0.16f},
                                                         {w * 0.18f, h * 0.21f},
                                                         {w * 0.38f, h * 0.15f},
                                                         {w * 0.6f, h * 0.2f},
                                                         {w * 0.82f, h * 0.14f},
                                                         {w, h * 0.18f},
                                                         {w, 0}},
                                                        2);
    // Drawn last so that the hills cover the glow and the rings where they meet. The gradient ends
    // at the height of the tallest ridge.
    canvas.Fill(hills, Color{0.02f, 0.07f, 0.11f, 1}, Color{0.01f, 0.03f, 0.06f, 1}, 0, h * 0.21f);
}

} // namespace

void BattleEntryPresentation::PaintSkyWhereArtIsMissing(BattlePresentationArt& art) {
    art.PaintWhereMissing("BattleEntryBackdrop", BackdropWidth, BackdropHeight, PaintEntryBackdrop);
}

BattleEntryPresentation*
BattleEntryPresentation::Play(Node* parent, std::optional<std::string> stageTitle, std::optional<std::string> subtitle,
                              std::function<void()> onFinished, std::function<void()> beforeReveal,
                              std::string_view backdropResource, std::optional<std::string> trialStage,
                              std::function<void(Node&)> customTitle) {
    // With nowhere to show the intro the caller is still told it finished, before Play returns.
    // The null result then means there is nothing to step, and beforeReveal does not run.
    if (!parent) {
        if (onFinished) onFinished();
        return nullptr;
    }
    Platform::Canvas::Image& black =
        UI::UiFactory::Panel("BattleEntryTransition", *parent, {0, 0, 0, 1}, {0, 0}, {1, 1});
    Node& overlay = black.GetNode();
    // The black panel takes the touches meant for the screen behind it while the intro runs.
    black.SetRaycastTarget(true);
    UI::CombatVisualLayers::ConfigureModalLayer(&overlay);
    overlay.SetAsLastSibling();
    auto& presentation = overlay.AddComponent<BattleEntryPresentation>();
    // Set here because Build does not receive it; Step needs it once the artwork has faded.
    presentation.beforeReveal_ = std::move(beforeReveal);
    presentation.Build(std::move(stageTitle), std::move(subtitle), std::move(onFinished), backdropResource,
                       std::move(trialStage), customTitle);
    return &presentation;
}

void BattleEntryPresentation::Build(std::optional<std::string> stageTitle, std::optional<std::string> subtitle,
                                    std::function<void()> onFinished, std::string_view backdropResource,
                                    std::optional<std::string> trialStage,
                                    const std::function<void(Node&)>& customTitle) {
    Node& overlay = GetNode();
    onFinished_ = std::move(onFinished);
    auto& group = overlay.GetOrAddComponent<Platform::Canvas::CanvasGroup>();
    group.SetAlpha(1.0f);
    group_ = &group;

    Node& artwork = UI::UiFactory::Rect("BattleEntryArtwork", overlay, {0, 0}, {1, 1});
    artworkGroup_ = &artwork.AddComponent<Platform::Canvas::CanvasGroup>();
    BattlePresentationArt& art = BattlePresentationArt::Create(artwork, backdropResource, false);
    PaintSkyWhereArtIsMissing(art);
    art.SetZoom(StartZoom);
    art_ = &art;

    // The titles are children of the artwork, so they fade out with it although they fade in
    // through a group of their own.
    Node& titles = UI::UiFactory::Rect("BattleEntryTitles", artwork, {0.12f, 0.4f}, {0.88f, 0.62f});
    auto& textGroup = titles.AddComponent<Platform::Canvas::CanvasGroup>();
    textGroup.SetAlpha(0.0f);
    textGroup_ = &textGroup;
    titleRoot_ = &titles;

    // A custom title wins over a trial stage, and both replace the default title and subtitle
    // completely.
    if (customTitle) {
        customTitle(titles);
    } else if (trialStage) {
        TrialPresentation::Intro(titles, *trialStage);
    } else {
        Text& title = UI::UiFactory::DisplayText("BattleEntryTitle", titles, stageTitle ? *stageTitle : "準備出戰", 64,
                                                 {0.46f, 1, 0.81f, 1}, TextAnchor::MiddleCenter, {0, 0.46f}, {1, 1});
        title.SetBestFit(true, 34, 64);
        Text& sub = UI::UiFactory::Text("BattleEntrySubtitle", titles, subtitle ? *subtitle : "", 30,
                                        {0.78f, 0.9f, 1, 1}, TextAnchor::MiddleCenter, {0, 0.1f}, {1, 0.42f});
        // The co-op picture gets a flatter title band, 12 percent of the height instead of 22, and
        // outlined text to stand out from the picture.
        if (backdropResource == CoopBackdrop) {
            titles.Transform().SetAnchorMin({0.12f, 0.45f});
            titles.Transform().SetAnchorMax({0.88f, 0.57f});
            const Color outline = Color::FromBytes(27, 61, 70);
            title.SetColor(Color::FromBytes(255, 222, 157));
            UI::UiFactory::AddOutline(title, outline, {2, -2});
            sub.SetColor(Color::White());
            UI::UiFactory::AddOutline(sub, outline, {1, -1});
        }
    }

    auto* black = overlay.GetComponent<Platform::Canvas::Image>();
    auto& button = overlay.AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(black);
    button.SetTransition(Platform::Canvas::Button::Transition::None);
    std::vector<Platform::Canvas::Graphic*> graphics;
    overlay.GetComponentsInChildren(graphics, true);
    // Runs after the titles are built, custom ones included, so that only the black panel and its
    // button receive touches. A graphic added later would not be covered.
    for (auto* graphic : graphics)
        if (graphic != black) graphic->SetRaycastTarget(false);
}

// The nodes may be gone while this object is still asked, so a lost group reads as fully
// transparent.
float BattleEntryPresentation::OverlayAlpha() const { return group_.Get() ? group_.Get()->Alpha() : 0.0f; }
float BattleEntryPresentation::ArtworkAlpha() const {
    return artworkGroup_.Get() ? artworkGroup_.Get()->Alpha() : 0.0f;
}
float BattleEntryPresentation::TextAlpha() const { return textGroup_.Get() ? textGroup_.Get()->Alpha() : 0.0f; }

// Jumps to the start of the artwork fade, not to the end, so the black phase and the battle's
// preparation still take place. A skip during the fade or later changes nothing on the clock,
// since max never moves it back.
void BattleEntryPresentation::Skip() {
    if (finished_ || elapsed_ < EarliestSkipSeconds) return;
    // A hold left in place would make the next Step pull the clock back to it.
    holdAt_.reset();
    elapsed_ = std::max(elapsed_, ArtworkHoldSeconds);
}

void BattleEntryPresentation::Step(float unscaledDeltaTime) {
    if (finished_) return;
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    // A hold freezes the clock at its time however many frames pass, until it is cleared.
    if (holdAt_) elapsed_ = std::min(elapsed_, *holdAt_);
    // During the hold the quotient is negative and clamps to 0, which keeps the artwork opaque;
    // halfway through the fade it gives 0.5.
    if (auto* artwork = artworkGroup_.Get())
        artwork->SetAlpha(1.0f - SmoothStep(Clamp01((elapsed_ - ArtworkHoldSeconds) / ArtworkFadeSeconds)));
    if (!revealPrepared_ && elapsed_ >= RevealAt) {
        // A long frame still shows the black hold: the battle is built before anything fades.
        elapsed_ = RevealAt;
        PrepareReveal();
        // The callback may have ended the intro, and nothing further may be drawn then.
        if (finished_) return;
    }
    if (auto* group = group_.Get())
        group->SetAlpha(1.0f - SmoothStep(Clamp01((elapsed_ - RevealStart) / RevealSeconds)));
    // A cubic ease-out over 0.38 seconds: at 0.19 the ratio is 0.5, f is 1 - 0.125 = 0.875, and
    // the titles stand at a scale of 0.9925.
    const float f = 1.0f - std::pow(1.0f - Clamp01(elapsed_ / 0.38f), 3.0f);
    if (auto* text = textGroup_.Get()) text->SetAlpha(f);
    if (Node* titles = titleRoot_.Get()) {
        const float scale = 0.94f + 0.06f * f;
        titles->Transform().SetLocalScale({scale, scale, 1});
    }
    if (auto* art = art_.Get()) art->SetZoom(StartZoom - 0.09f * Clamp01(elapsed_ / DurationSeconds));
    // Comes last because Finish destroys the node that the lines above work on.
    if (elapsed_ >= DurationSeconds) Finish();
}

void BattleEntryPresentation::PrepareReveal() {
    // Marked before the callback runs, so a Step from inside it cannot prepare the battle twice.
    revealPrepared_ = true;
    // Moved to a local so the callback outlives any change it makes to this object. The member is
    // cleared explicitly because a moved-from std::function has no specified content.
    auto reveal = std::move(beforeReveal_);
    beforeReveal_ = nullptr;
    if (reveal) reveal();
    if (finished_) return;
    Node& overlay = GetNode();
    // The search for canvases starts at the topmost node, since the battle may have put its own
    // anywhere in the tree. It follows the callback so that canvases created there count too.
    Node* top = &overlay;
    while (top->Parent()) top = top->Parent();
    auto* own = overlay.GetComponent<Platform::Canvas::Canvas>();
    if (!own) return;
    std::vector<Platform::Canvas::Canvas*> canvases;
    top->GetComponentsInChildren(canvases, false);
    int32_t highest = own->SortingOrder();
    for (auto* canvas : canvases) {
        // Canvases inside the overlay are passed over, as counting them would push the overlay
        // above its own content.
        if (canvas == own || !canvas->SortsItself() || canvas->GetNode().IsChildOf(overlay)) continue;
        // An overlay at 100 beside a canvas at 120 moves to 121; beside one at 90 it stays at 100,
        // so the order only ever rises.
        highest = std::max(highest, canvas->EffectiveSortingOrder() + 1);
    }
    if (highest != own->SortingOrder()) own->SetSortingOrder(highest);
}

void BattleEntryPresentation::Finish() {
    if (finished_) return;
    // Set before anything else so that a call coming back from the steps below returns at once.
    finished_ = true;
    auto done = std::move(onFinished_);
    onFinished_ = nullptr;
    beforeReveal_ = nullptr;
    GetNode().SetActive(false);
    GetNode().Destroy();
    // Runs from a local after the node is hidden and destroyed, so the callback can start the next
    // screen without this overlay in front.
    if (done) done();
}

// Ends the run like Finish but leaves the node alone, for when something else disposes of it.
// Whoever waits for the completion callback still gets it.
void BattleEntryPresentation::Abandon() {
    if (finished_) return;
    finished_ = true;
    auto done = std::move(onFinished_);
    onFinished_ = nullptr;
    beforeReveal_ = nullptr;
    if (done) done();
}

} // namespace Pelloran::Screens::Battle
