/*
 * Builds page pieces as child nodes placed by anchor fractions of their parent. Box makes the
 * rectangle that Square, Art, Medal and Portrait start from, and Card is a fixed use of Medal.
 * Captions from both Label and Action end in Style, so a change there reaches either kind. No
 * state is kept here between calls: the results live in the node tree under the given parent.
 */
#include "ui/kit/star_court_art.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

// Layers go on back to front: shadow, ball, gilt rings, star, then the white highlights. Radii are
// shares of half the shorter side, so a 200 x 100 rectangle gets a centred round drawing with r =
// 50.
void StarCourtPortraitPlaceholder::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float r = std::min(rect.width, rect.height) / 2;
    Glow(c + Vector2{0, -r * 0.06f}, r * 0.98f, Fade(ShadowInk, 0.6f), Fade(ShadowInk, 0));
    Glow(c, r * 0.86f, StarCourtArt::Jade, StarCourtArt::Deep);
    Ring(c, r * 0.84f, r * 0.07f, Gold, 64);
    Ring(c, r * 0.885f, r * 0.02f, Light, 64);
    Star(c, r * 0.42f, Fade(StarCourtArt::Aqua, 0.9f));
    Glow(c, r * 0.2f, Fade(Color::White(), 0.7f), Fade(Color::White(), 0));
    Glow(c + Vector2{-r * 0.32f, r * 0.36f}, r * 0.3f, Fade(Color::White(), 0.45f), Fade(Color::White(), 0));
}

Node& StarCourtArt::Box(Node& parent, std::string name, float left, float bottom, float right, float top) {
    return UiFactory::Rect(std::move(name), parent, {left, bottom}, {right, top}, {0, 0}, {0, 0});
}

// The fitter sizes the box against its direct parent, so the box's own anchors stop deciding its
// size. A second call finds the same fitter and just changes the ratio.
Node& StarCourtArt::Fit(Node& box, float aspect) {
    auto& fit = box.GetOrAddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(aspect);
    return box;
}

Node& StarCourtArt::Square(Node& parent, std::string id, float left, float bottom, float right, float top) {
    // The outer node keeps the anchors while the fitter resizes the inner one. id is copied for
    // the outer name first, because the next statement moves it away.
    Node& bounds = Box(parent, id + "Bounds", left, bottom, right, top);
    return Fit(Box(bounds, std::move(id), 0, 0, 1, 1), 1.0f);
}

RawImage& StarCourtArt::Art(Node& parent, std::string id, std::string_view path, float left, float bottom, float right,
                            float top) {
    RawImage& image = Box(parent, std::move(id), left, bottom, right, top).AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    std::string resource = "UI/";
    resource += path;
    // A missing texture still leaves a valid image node for the caller; the clear colour hides its
    // untextured rectangle.
    if (const auto texture = KitTextures::Authored(resource))
        image.SetTexture(*texture);
    else
        image.SetColor(Color::Clear());
    return image;
}

Text& StarCourtArt::Style(Text& label, float size, bool wrap, std::optional<Color> colour) {
    label.SetColor(colour.value_or(Color::White()));
    label.SetRichText(false);
    label.SetFontSize(size);
    // The bounds are whole numbers with fractions cut off: size 30 allows 18 to 30, while 12.5
    // gives 12 to 12 and leaves no room to shrink.
    label.SetBestFit(true, static_cast<int32_t>(std::min(18.0f, size)), static_cast<int32_t>(size));
    label.SetHorizontalOverflow(wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // What counts is whether a colour was passed, not which one: an explicit white gets no outline
    // here.
    if (!colour) VexmoorText::OutlineCaption(label);
    return label;
}

Text& StarCourtArt::Label(Node& parent, std::string id, std::string_view text, float size, float left, float bottom,
                          float right, float top, TextAnchor alignment, std::optional<Color> colour, bool wrap) {
    Text& label = UiFactory::Text(std::move(id), parent, text, size, colour.value_or(Color::White()), alignment,
                                  {left, bottom}, {right, top});
    return Style(label, size, wrap, colour);
}

Button& StarCourtArt::Action(Node& parent, std::string name, std::string_view title, std::function<void()> click,
                             float left, float bottom, float right, float top, float fontSize, bool main) {
    const Color fill = main ? OrluneUi::Gold() : OrluneUi::Inset();
    // The factory's caption is looked up by name afterwards and restyled. Without a child of that
    // name the button is returned with the factory's own text look.
    Button& button = UiFactory::FlatButton(std::move(name), parent, title, fill, fill, std::move(click), {left, bottom},
                                           {right, top}, {}, {}, fontSize, UiSurfaceStyle::CommercialRounded);
    // White would read at less than 2 : 1 on the gold: the main action's caption is in ink.
    if (Node* label = button.GetNode().FindChild("Label"))
        if (Text* text = label->GetComponent<Text>())
            Style(*text, fontSize, false, main ? std::optional<Color>(Ink) : std::nullopt);
    return button;
}

Button& StarCourtArt::Touch(Node& rect, std::function<void()> click) {
    // A graphic already on the rectangle becomes the hit area and keeps its look; only a bare
    // rectangle gets the image with alpha 0.
    Graphic* graphic = rect.GetComponent<Graphic>();
    if (!graphic) {
        auto& image = rect.AddComponent<Image>();
        image.SetColor(Color{1, 1, 1, 0});
        graphic = &image;
    }
    // Needed for a reused graphic too: Art images and medals are built with raycasts off and would
    // not receive the press otherwise.
    graphic->SetRaycastTarget(true);
    auto& button = rect.GetOrAddComponent<Button>();
    button.SetTargetGraphic(graphic);
    button.SetTransition(Selectable::Transition::None);
    // The callback is tested because calling an empty std::function throws; without one the press
    // still sounds. Another Touch on the same rectangle adds a further listener to the same
    // button.
    button.AddClickListener([action = std::move(click)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    return button;
}

Node& StarCourtArt::Portrait(Node& parent, std::string name, const Core::Units::UnitDefinition* hero,
                             std::string_view visual, float left, float bottom, float right, float top) {
    Node& square = Square(parent, std::move(name), left, bottom, right, top);
    // An explicit look wins over the hero's id. With neither, the view stays empty and the source
    // is not asked.
    const std::string_view look = !visual.empty() ? visual : hero ? std::string_view(hero->Id()) : std::string_view();
    Node* thumbnail = nullptr;
    if (IHeroThumbnailSource* source = HeroThumbnails::Current(); source && !look.empty())
        thumbnail = source->Build(square, "Thumbnail", look, {0, 0}, {1, 1});
    // Reached with no source installed, with an empty look, or when Build answers null.
    if (!thumbnail) Box(square, "Placeholder", 0, 0, 1, 1).AddComponent<StarCourtPortraitPlaceholder>();
    std::vector<Graphic*> graphics;
    // The sweep comes last so that it also covers graphics the thumbnail source has just added.
    square.GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    return square;
}

StarCourtMedal& StarCourtArt::Medal(Node& parent, std::string name, StarCourtMedal::Cut cut, Color tint, float left,
                                    float bottom, float right, float top, int32_t level) {
    StarCourtMedal& medal = Box(parent, std::move(name), left, bottom, right, top).AddComponent<StarCourtMedal>();
    // DrawAs clamps the level to 1..7, so 0 draws as 1 and 9 as 7.
    medal.DrawAs(cut, tint, level);
    return medal;
}

StarCourtMedal& StarCourtArt::Card(Node& parent, std::string name, Color tint, float left, float bottom, float right,
                                   float top) {
    // Level 1 has no visible effect: the Frame cut returns before the grade is drawn.
    return Medal(parent, std::move(name), StarCourtMedal::Cut::Frame, tint, left, bottom, right, top, 1);
}

void StarCourtArt::Motions(Node& parent, float x, float y, float radius, Color tint, int32_t count) {
    for (int32_t n = 0; n < count; ++n) {
        // A golden-angle walk outwards spreads the motes evenly however many there are.
        const float reach = radius * std::sqrt((static_cast<float>(n) + 0.5f) / static_cast<float>(count));
        // The offset is in anchor units, so in a parent that is not square the round spread
        // becomes an ellipse.
        const Vector2 at = Vector2{x, y} + AstrolabeGraphic::Axis(MoteAngleStep * static_cast<float>(n)) * reach;
        // Sizes repeat as 21, 25.5 and 30.
        const float size = MoteSize * (0.7f + 0.15f * static_cast<float>(n % 3));
        // Both anchors sit on one point, so the offsets alone set the size and it does not grow
        // with the parent.
        Node& mote = UiFactory::Rect("GoldMote" + std::to_string(n), parent, at, at, {-size / 2, -size / 2},
                                     {size / 2, size / 2});
        mote.AddComponent<StarCourtMedal>().DrawAs(StarCourtMedal::Cut::Spark, tint, 1);
        // Starts are staggered by 0.23 s, so mote 3 waits 0.69 s. Configure takes the current
        // position as home, so it has to follow the placement.
        mote.AddComponent<StarCourtMotion>().Configure(0.23f * static_cast<float>(n), 8, 0.18f, 6);
    }
}

} // namespace Pelloran::UI
