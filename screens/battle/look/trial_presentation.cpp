/*
 * Builds the intro, captions, rules, metrics and plate buttons of the trial style as nodes under a
 * parent the caller passes in. Pictures come through the host's graphics device, and where one is
 * missing the text and the layout still stand. Metric is two Labels stacked in one rect, while
 * Intro and ActionButton draw their captions through the same best-fit helper. No state is kept
 * between calls, so each call adds a new set of nodes.
 */
#include "screens/battle/look/trial_presentation.h"

#include <memory>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/dispatch_paper.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;

// Null when the host has no device, so a caller has to cope with a missing texture; Intro then
// writes its title straight into the slot.
std::shared_ptr<Platform::Render::Texture2D> LoadArt(std::string_view resourcePath) {
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!device) return nullptr;
    return device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
}

std::string ArtPath(std::string_view name) { return std::string(TrialPresentation::Art) + std::string(name); }

// The advance and return plates: the authored art when it ships, else a lit plate painted in code,
// gold to go on and pale jade to go back, both light under the dark label.
std::shared_ptr<Platform::Render::Texture2D> ButtonArt(bool primary) {
    // Without a device there is nothing to paint on, and ActionButton leaves its image without a
    // texture.
    if (!UI::UiKit::Host().Device) return nullptr;
    return UI::StyleKitPaint::AuthoredOrPainted(
        ArtPath(primary ? "TrialAdvanceButton" : "TrialReturnButton"), 360, 120, [primary](UI::IconCanvas& b) {
            UI::PlateLook look;
            look.Face = primary ? Platform::Color{0.98f, 0.78f, 0.36f, 1} : Platform::Color{0.84f, 0.93f, 0.88f, 1};
            look.TopLight = primary ? Platform::Color{1, 0.92f, 0.62f, 1} : Platform::Color{0.95f, 0.99f, 0.96f, 1};
            look.BottomDim = primary ? Platform::Color{0.82f, 0.55f, 0.18f, 1} : Platform::Color{0.62f, 0.76f, 0.7f, 1};
            look.Rim = primary ? Platform::Color{0.6f, 0.36f, 0.1f, 1} : Platform::Color{0.25f, 0.45f, 0.4f, 1};
            look.InnerLight = {1, 1, 1, 0.7f};
            look.Radius = 30;
            look.RimWidth = 4;
            look.Band = 40;
            // The plate sits 3 pixels inside the 360 by 120 canvas on each side, hence 354 by 114.
            UI::StyleKitPaint::Plate(b, {3, 3, 354, 114}, look);
        });
}

// Adds a picture that lets touches through to whatever lies below it. A null texture still yields
// the component, so callers can tint or keep it either way.
Platform::Canvas::RawImage& ArtImage(Node& node, const std::shared_ptr<Platform::Render::Texture2D>& texture) {
    auto& raw = node.AddComponent<Platform::Canvas::RawImage>();
    if (texture) raw.SetTexture(texture->Handle());
    raw.SetRaycastTarget(false);
    return raw;
}

Platform::Canvas::Text& BestFitDisplay(std::string name, Node& parent, std::string_view value, float size, int minimum,
                                       Platform::Color color, Vector2 min, Vector2 max) {
    auto& text =
        UI::UiFactory::DisplayText(std::move(name), parent, value, size, color, TextAnchor::MiddleCenter, min, max);
    // The requested size is also the upper limit of the fit: 64 with a minimum of 20 starts at 64
    // and may shrink to 20 for a long translation.
    text.SetBestFit(true, minimum, static_cast<int32_t>(size));
    return text;
}

} // namespace

std::string TrialPresentation::StageCaption(int stage, bool periodic) {
    // The captions are written in the source language and also serve as the keys that Format looks
    // up.
    return UI::GameLanguage::Format(periodic ? PeriodicCaption : TowerCaption, stage);
}

void TrialPresentation::Intro(Node& parent, std::string_view stageCaption) {
    // Only the source language can use the wordmark, because its lettering is part of the picture.
    // Other languages get the advance plate as a backing and have the title written over it.
    const bool traditional = UI::GameLanguage::Current() == UI::GameLanguage::SourceCode;
    const auto texture = LoadArt(ArtPath(traditional ? "TrialStartWordmark" : "TrialAdvanceButton"));
    Node& slot = UI::UiFactory::Rect("TrialWordmarkSlot", parent, {0, 0.32f}, {1, 0.99f});
    // With artwork the title hangs under the fitted picture rather than the slot, so its 0.12 to
    // 0.88 band follows the picture's real width when the aspect ratio leaves part of the slot
    // empty.
    Node* titleParent = &slot;
    if (texture) {
        Node& artwork = UI::UiFactory::Rect("TrialStartArtwork", slot, {0, 0}, {1, 1});
        auto& fitter = artwork.AddComponent<Platform::Canvas::AspectRatioFitter>();
        fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
        // Both sides are cast before dividing, since whole numbers would turn a 360 by 120
        // picture's ratio of 3 into the right value but a 500 by 200 one into 2 instead of 2.5.
        fitter.SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
        ArtImage(artwork, texture);
        titleParent = &artwork;
    }
    // The wordmark carries its own lettering.
    if (!traditional || !texture)
        BestFitDisplay("BattleEntryTitle", *titleParent, IntroTitle, 64, 20, texture ? Ink : Platform::Color::White(),
                       {0.12f, 0.1f}, {0.88f, 0.9f});
    auto& stage = BestFitDisplay("BattleEntryStage", parent, stageCaption, 38, 20, Platform::Color::White(), {0, 0.06f},
                                 {1, 0.28f});
    // Already in the interface language.
    UI::VexmoorText::Literal(stage);
    UI::UiFactory::AddOutline(stage, StageOutline, {2, -2});
}

Node& TrialPresentation::ResultFolio(Node& card, Platform::Color tint) {
    Node& folio = UI::UiFactory::Rect("TrialResultFolio", card, {0, 0.015f}, {1, 0.68f});
    auto& raw = ArtImage(folio, UI::DispatchPaper::Texture());
    raw.SetColor(tint);
    return folio;
}

Platform::Canvas::Image& TrialPresentation::Rule(Node& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax) {
    // With the same y in both anchors the rect has no height of its own, and the trailing 2 gives
    // the line its thickness.
    Node& node = UI::UiFactory::Rect(std::move(name), parent, anchorMin, anchorMax, {0, 0}, {0, 2});
    auto& image = node.AddComponent<Platform::Canvas::Image>();
    image.SetColor(RuleColor);
    image.SetRaycastTarget(false);
    return image;
}

Platform::Canvas::Text& TrialPresentation::Label(std::string name, Node& parent, std::string_view value, float size,
                                                 Platform::Color color, Vector2 anchorMin, Vector2 anchorMax,
                                                 TextAnchor alignment) {
    auto& text =
        UI::UiFactory::DisplayText(std::move(name), parent, value, size, color, alignment, anchorMin, anchorMax);
    text.SetColor(color);
    // Markup in a value, such as a name with angle brackets, shows as typed instead of being read
    // as formatting.
    text.SetRichText(false);
    // Text shrinks from the given size down to 16, and what still does not fit at 16 is cut off by
    // the truncation set below. Sizes passed in should therefore not be under 16.
    text.SetBestFit(true, 16, static_cast<int32_t>(size));
    text.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);
    return text;
}

Node& TrialPresentation::Metric(Node& parent, std::string name, std::string_view label, std::string_view value,
                                Vector2 anchorMin, Vector2 anchorMax) {
    // The caption takes the top 38 percent and the value the lower 64, so the two boxes overlap by
    // 2 percent of the height.
    Node& metric = UI::UiFactory::Rect(std::move(name), parent, anchorMin, anchorMax);
    Label("Label", metric, label, 28, Teal, {0.04f, 0.62f}, {0.96f, 1}, TextAnchor::MiddleCenter);
    Label("Value", metric, value, 48, Ink, {0.04f, 0}, {0.96f, 0.64f}, TextAnchor::MiddleCenter);
    return metric;
}

Platform::Canvas::Button& TrialPresentation::ActionButton(std::string name, Node& parent, std::string_view label,
                                                          Vector2 anchorMin, Vector2 anchorMax,
                                                          std::function<void()> onClick, bool primary) {
    Node& node = UI::UiFactory::Rect(std::move(name), parent, anchorMin, anchorMax);
    auto& raw = node.AddComponent<Platform::Canvas::RawImage>();
    if (auto texture = ButtonArt(primary)) raw.SetTexture(texture->Handle());
    auto& button = node.AddComponent<Platform::Canvas::Button>();
    // The plate image is the button's target graphic, so it has to be added before the button is
    // wired to it.
    button.SetTargetGraphic(&raw);
    UI::CrystalUi::OpaqueStates(button);
    // The listener owns the moved callback. An empty one is allowed and leaves a button that only
    // clicks, where calling an empty std::function would throw.
    button.AddClickListener([action = std::move(onClick)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    // One line that shrinks: a wrapped caption crowds the button's rim.
    UI::GameLanguage::FitLine(BestFitDisplay("Label", node, label, 36, 18, Ink, {0.1f, 0.12f}, {0.9f, 0.88f}), 18);
    return button;
}

} // namespace Pelloran::Screens::Battle
