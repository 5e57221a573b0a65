/*
 * Makes the pieces of the growth journey lists, mostly by taking widgets of the shared kits and
 * adjusting them. Scroll starts from the commerce scroll list and changes its look and movement.
 * Row is a Space with a surface on it, so both hold their height through the same LayoutElement
 * and belong under a stacking parent such as Scroll's content. The slider knob and the ticket have
 * painters here, which draw back to front in fixed pixel positions.
 */
#include "screens/commerce_kit/growth_journey_artwork.h"

#include <algorithm>
#include <utility>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::CommerceKit {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Paint = UI::StyleKitPaint;

namespace {

constexpr Color Gilt{1, 0.86f, 0.45f, 1}, GiltDeep{0.72f, 0.45f, 0.12f, 1};

SpriteRef HandleSprite() {
    return Paint::SlicedSprite("ShardSliderHandle", 96, 0, [](UI::IconCanvas& b) {
        // The dark glow goes first and sits 4 lower than the ball, so it shows as a shadow under
        // the knob.
        Paint::Glow(b, {48, 46}, 48, {0.02f, 0.01f, 0.08f, 0.55f});
        Paint::Ball(b, {48, 50}, 38, Gilt, GiltDeep);
        // The smaller ball leaves a rim 8 wide of the first one showing, 38 against 30.
        Paint::Ball(b, {48, 50}, 30, {1, 0.97f, 0.84f, 1}, {0.95f, 0.74f, 0.3f, 1});
        Paint::Star(b, {48, 49}, 16, 7, GiltDeep, GiltDeep);
        Paint::Sparkle(b, {36, 64}, 10, {1, 1, 1, 0.9f});
    });
}

void PaintTicket(UI::IconCanvas& b) {
    Paint::Glow(b, {96, 96}, 96, {1, 0.78f, 0.3f, 0.4f});
    UI::PlateLook look;
    look.Face = {0.96f, 0.72f, 0.26f, 1};
    look.TopLight = {1, 0.92f, 0.62f, 1};
    look.BottomDim = {0.7f, 0.42f, 0.1f, 1};
    look.Rim = {1, 0.98f, 0.86f, 1};
    look.InnerLight = {1, 1, 1, 0.6f};
    look.Radius = 16;
    look.RimWidth = 4;
    look.Band = 40;
    Paint::Plate(b, {16, 46, 160, 100}, look);
    // The tear line: eight dots from y 54 to 131 in steps of 11, all within the plate, which spans
    // 46 to 146.
    for (float y = 54; y < 140; y += 11) Paint::Disc(b, {58, y}, 2.5f, {0.6f, 0.34f, 0.06f, 0.8f});
    Paint::Star(b, {114, 96}, 34, 14, {0.55f, 0.3f, 0.85f, 1}, {0.3f, 0.12f, 0.55f, 1});
    Paint::Sparkle(b, {160, 140}, 18, {1, 1, 1, 1});
}

} // namespace

Text& GrowthJourneyArtwork::Label(std::string name, Node& parent, std::string_view value, float size, Vector2 anchorMin,
                                  Vector2 anchorMax, Color color, TextAnchor alignment) {
    Text& text = UI::OrluneUi::Label(std::move(name), parent, value, size, anchorMin, anchorMax, color, alignment);
    // Taking the smaller of the two keeps the range in order for small labels: size 18 gives 18 to
    // 18, not 21 to 18. A fractional size is cut to a whole one.
    text.SetBestFit(true, std::min(LabelMinSize, static_cast<int32_t>(size)), static_cast<int32_t>(size));
    text.SetRaycastTarget(false);
    return text;
}

Button& GrowthJourneyArtwork::Button(std::string name, Node& parent, std::string_view title, Vector2 anchorMin,
                                     Vector2 anchorMax, std::function<void()> action, float size) {
    // The type is written out in full because inside this method the plain name Button means the
    // method itself.
    Platform::Canvas::Button& button =
        UI::CrystalUi::Button(std::move(name), parent, title, anchorMin, anchorMax, std::move(action), 0, size);
    UI::UiButtonFeedback::Attach(button.GetNode()).Configure(&UI::CrystalUi::Label(button).GetNode());
    return button;
}

Node& GrowthJourneyArtwork::Space(Node& parent, std::string name, float height) {
    Node& space = UI::UiFactory::Rect(std::move(name), parent, {0, 1}, {1, 1});
    auto& element = space.AddComponent<LayoutElement>();
    element.SetPreferredHeight(height);
    // With the minimum equal to the preferred height, the gap or row does not shrink when the list
    // is tight.
    element.SetMinHeight(height);
    return space;
}

Node& GrowthJourneyArtwork::Row(std::string name, Node& parent, float height) {
    Node& row = Space(parent, std::move(name), height);
    Image& surface = row.AddComponent<Image>();
    UI::CrystalUi::Surface(surface, 0);
    surface.SetRaycastTarget(false);
    return row;
}

Node& GrowthJourneyArtwork::Scroll(Node& parent, const std::string& name) {
    Node& content = CommerceUi::ScrollContent(parent, name, false);
    // ScrollContent returns the inner content, and its parent is the viewport that carries the
    // tint and the ScrollRect adjusted below.
    Node& viewport = *content.Parent();
    if (auto* tint = viewport.GetComponent<Image>()) tint->SetColor({1, 1, 1, 0});
    if (auto* scroll = viewport.GetComponent<ScrollRect>()) scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // ScrollContent adds this group to each content it makes, so it is used without a test. Its
    // padding and spacing replace those set there.
    auto* layout = content.GetComponent<VerticalLayoutGroup>();
    layout->SetPadding({8, 8, 2, 16});
    layout->SetSpacing(ScrollSpacing);
    return content;
}

Slider& GrowthJourneyArtwork::ShardQuantitySlider(Node& parent, Vector2 anchorMin, Vector2 anchorMax) {
    Node& node = UI::UiFactory::Rect("ShardQuantitySlider", parent, anchorMin, anchorMax);
    Image& track = UI::UiFactory::Panel("Track", node, {0.04f, 0.05f, 0.14f, 0.92f}, {0, 0.3f}, {1, 0.7f});
    track.SetSprite(UI::OrluneUi::PillSprite());
    track.SetType(ImageType::Sliced);
    UI::UiFactory::AddOutline(track, {0.55f, 0.66f, 0.95f, 0.45f}, {1.5f, -1.5f});
    Node& fillArea = UI::UiFactory::Rect("FillArea", node, {0, 0.3f}, {1, 0.7f}, {6, 4}, {-6, -4});
    // The fill starts with no width, both its horizontal anchors being at 0; the slider spreads it
    // across FillArea as the value grows.
    Image& fill = UI::UiFactory::Panel("Fill", fillArea, UI::OrluneUi::Gold(), {0, 0}, {0, 1});
    fill.SetSprite(UI::OrluneUi::PillSprite());
    fill.SetType(ImageType::Sliced);
    // Touches pass through the fill to the track beneath it.
    fill.SetRaycastTarget(false);
    // The inset of 20 at each end holds back the knob's travel. At the lowest value its centre is
    // at 20 and its left edge, 28 further out, overhangs the slider by 8.
    Node& handleArea = UI::UiFactory::Rect("HandleSlideArea", node, {0, 0}, {1, 1}, {20, 0}, {-20, 0});
    Node& handle = UI::UiFactory::Rect("Handle", handleArea, {0, 0}, {0, 1}, {-28, -6}, {28, 6});
    Image& knob = handle.AddComponent<Image>();
    knob.SetSprite(HandleSprite());
    knob.SetPreserveAspect(true);
    auto& slider = node.AddComponent<Slider>();
    slider.SetFillRect(&fill.GetNode());
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(&knob);
    slider.SetWholeNumbers(true);
    // Only a starting range: with whole numbers it allows just 0 and 1, so the caller sets the
    // real limits once it knows the quantity.
    slider.SetRange(0, 1);
    return slider;
}

Node& GrowthJourneyArtwork::LegendaryToken(Node& parent, const Core::Rewards::RewardDefinition& reward,
                                           Vector2 anchorMin, Vector2 anchorMax) {
    Node& cell = UI::UiFactory::Rect("LegendaryToken", parent, anchorMin, anchorMax);
    // The fitter keeps the ticket square inside its slot beside the name.
    Node& slot = UI::UiFactory::Rect("TicketSlot", cell, {0, 0.04f}, {0.34f, 0.96f});
    Node& art = UI::UiFactory::Rect("Ticket", slot, {0, 0}, {1, 1});
    RawImage& image = art.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    // PaintTicket uses fixed positions made for a canvas of 192 by 192, so the size here and the
    // numbers there have to change together.
    image.SetTexture(Paint::AuthoredOrPainted(TicketResource, 192, 192, PaintTicket)->Handle());
    auto& fit = art.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1);
    Text& name = Label("Name", cell, MetaArt::PassRewardVisuals::Name(reward), 28, {0.37f, 0}, {1, 1},
                       UI::OrluneUi::Gold(), TextAnchor::MiddleLeft);
    // The callback holds its own copy of the reward because it can run on a later language change,
    // when the caller's reference may be gone.
    if (auto* localising = name.GetNode().GetComponent<UI::VexmoorText>())
        localising->ReformatForLanguage = [reward] { return MetaArt::PassRewardVisuals::Name(reward); };
    return cell;
}

} // namespace Pelloran::Screens::CommerceKit
