/*
 * Plays a short splash for a hero's ultimate: a veil, a name plate and a set of moving pieces
 * chosen by theme. Spawn adds the controller to a new child node and calls Build, which settles
 * duration, theme and accent before anything that reads them. The themed builders only describe
 * pieces, giving start, end, delay and colour, and AddPiece turns each into a graphic and a
 * record. Update then poses every record from one shared clock and destroys the node when the time
 * is up.
 */
#include "visuals/effects/ultimate_vfx_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/numbers.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/effects/premium_combat_assets.h"

namespace Pelloran::Visuals {

using Core::Units::UltimateEffectKind;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Vector3;
using Shape = CombatSoftGraphic::Shape;

namespace {

using Platform::Numbers::Pi;
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector3 One{1, 1, 1};
const Color White{1, 1, 1, 1};

constexpr Vector3 Uniform(float s) { return {s, s, s}; }
using Platform::Numbers::Clamp01;
// 3x^2 - 2x^3, kept as written: it rounds apart from Numbers::SmoothStep's t * t * (3 - 2t).
float SmoothExpanded(float x) { return 3.0f * x * x - 2.0f * x * x * x; }
// A point on an ellipse around the centre, in anchor fractions of the parent. Polar(0, 0.43, 0.33)
// gives (0.93, 0.5).
Vector2 Polar(float degrees, float rx, float ry) {
    const float r = degrees * Pi / 180.0f;
    return {0.5f + rx * std::cos(r), 0.5f + ry * std::sin(r)};
}

} // namespace

// Returns null when there is no parent, no hero or no ultimate. The node destroys itself once its
// duration has passed, so the returned pointer must not be kept beyond that.
UltimateVfxController* UltimateVfxController::Spawn(Node* parent, const Core::Units::UnitDefinition* hero,
                                                    float seconds) {
    if (!parent || !hero || !hero->Ultimate()) return nullptr;
    Node& node = parent->CreateChild("UltimateVfx");
    node.Transform().Stretch();
    node.AddComponent<Platform::Canvas::CanvasGroup>();
    UltimateVfxController& controller = node.AddComponent<UltimateVfxController>();
    controller.Build(*hero, seconds);
    return &controller;
}

UltimateVfxController::Theme UltimateVfxController::ResolveTheme(UltimateEffectKind kind) {
    switch (kind) {
    case UltimateEffectKind::MeteorFall:
    case UltimateEffectKind::Supernova:
    case UltimateEffectKind::SolarAnnihilation:
    case UltimateEffectKind::PhoenixJudgment: return Theme::Flame;
    case UltimateEffectKind::AbsoluteZero:
    case UltimateEffectKind::WyrmBlizzard: return Theme::Frost;
    case UltimateEffectKind::ThunderDomain: return Theme::Thunder;
    case UltimateEffectKind::GoldenSwordRain:
    case UltimateEffectKind::HeavenlyTribunal:
    case UltimateEffectKind::DimensionalSever: return Theme::Sword;
    case UltimateEffectKind::FinalDevour:
    case UltimateEffectKind::MoonEclipse:
    case UltimateEffectKind::AbyssRequiem:
    case UltimateEffectKind::EternalMagicEclipse: return Theme::Void;
    default: return Theme::Radiance; // the remaining kinds, and any value outside the known ones
    }
}

Color UltimateVfxController::ResolveAccent(Theme theme, Color heroColor) {
    switch (theme) {
    case Theme::Flame: return {1.0f, 0.64f, 0.26f, 1.0f};
    case Theme::Frost: return {0.28f, 0.82f, 1.0f, 1.0f};
    case Theme::Thunder: return {0.48f, 0.88f, 1.0f, 1.0f};
    case Theme::Sword: return {1.0f, 0.86f, 0.48f, 1.0f};
    case Theme::Void: return {0.65f, 0.2f, 1.0f, 1.0f};
    default:
        // Moves each channel, alpha included, a quarter of the way to 1, so a hero colour channel
        // of 0.2 becomes 0.4.
        return {heroColor.r + (1.0f - heroColor.r) * 0.25f, heroColor.g + (1.0f - heroColor.g) * 0.25f,
                heroColor.b + (1.0f - heroColor.b) * 0.25f, heroColor.a + (1.0f - heroColor.a) * 0.25f};
    }
}

// The order matters: CreateTitle reads accent_, and the builders read both accent_ and, through
// AddPiece, duration_.
void UltimateVfxController::Build(const Core::Units::UnitDefinition& hero, float seconds) {
    const Core::Units::UltimateDefinition* ultimate = hero.Ultimate();
    // NaN takes the shortest splash.
    duration_ = seconds >= MinimumDuration ? std::min(seconds, MaximumDuration) : MinimumDuration;
    // A hero without an ultimate would get the flame theme here, though Spawn turns such heroes
    // away earlier.
    theme_ = ResolveTheme(ultimate ? ultimate->EffectKind() : UltimateEffectKind::MeteorFall);
    accent_ = ResolveAccent(theme_, hero.DisplayColor());
    group_ = &GetNode().GetOrAddComponent<Platform::Canvas::CanvasGroup>();
    group_->SetBlocksRaycasts(false);
    group_->SetInteractable(false);
    Image& veil = CreateImage("Veil", GetNode(), {0.015f, 0.025f, 0.055f, 0.2f});
    Stretch(veil.GetNode().Transform(), {0, 0}, {1, 1});
    CreateTitle(ultimate ? std::string_view(ultimate->DisplayName()) : std::string_view());
    switch (theme_) {
    case Theme::Flame: BuildFallingBursts(); break;
    case Theme::Frost: BuildFrostRings(); break;
    case Theme::Thunder: BuildThunder(); break;
    case Theme::Sword: BuildSwordSlashes(); break;
    case Theme::Void: BuildVoidCollapse(); break;
    default: BuildRadiance(); break;
    }
    // The plate was created before the pieces, so it is moved behind them in sibling order to be
    // drawn on top and keep the name readable.
    if (Node* parent = title_->GetNode().Parent()) parent->SetAsLastSibling();
    GetNode().SetAsLastSibling();
}

Image& UltimateVfxController::CreateImage(std::string name, Node& parent, Color color) {
    Image& image = parent.CreateChild(std::move(name)).AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// With zero offsets the rectangle covers exactly the span between the two anchors, whatever the
// parent's size.
void UltimateVfxController::Stretch(Platform::Canvas::RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax) {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsets({0, 0}, {0, 0});
}

// Builds the plate with the text as its child. It also sets title_, which Build uses to find the
// plate and Update to pulse the text.
void UltimateVfxController::CreateTitle(std::string_view abilityName) {
    Image& plate = CreateImage("UltimateNamePlate", GetNode(), {0.055f, 0.045f, 0.16f, 0.94f});
    Stretch(plate.GetNode().Transform(), {0.18f, 0.44f}, {0.82f, 0.56f});
    auto& outline = plate.GetNode().AddComponent<Platform::Canvas::Outline>();
    outline.SetEffectColor(accent_);
    outline.SetEffectDistance({1, -1});
    Node& node = plate.GetNode().CreateChild("UltimateTitle");
    Stretch(node.Transform(), {0, 0}, {1, 1});
    Platform::Canvas::Text& text = node.AddComponent<Platform::Canvas::Text>();
    text.SetFont(UI::GameTypography::TitleFont());
    text.SetFontSize(38);
    text.SetFontStyle(Platform::Canvas::FontStyle::Normal);
    text.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
    text.SetColor(White);
    // The ability name is translated on its own before it goes into the template.
    text.SetText(UI::GameLanguage::Format(TitleTemplate, UI::GameLanguage::Translate(abilityName)));
    text.SetRaycastTarget(false);
    auto& shadow = node.AddComponent<Platform::Canvas::Shadow>();
    shadow.SetEffectColor({0.02f, 0.01f, 0.04f, 1.0f});
    shadow.SetEffectDistance({1, -1});
    title_ = &text;
}

// Creates one graphic and records its motion. Start and end are anchor fractions of the splash,
// while size is a fixed extent. The graphic is an authored sprite if one is asked for and
// available, otherwise a soft shape of the given geometry.
void UltimateVfxController::AddPiece(std::string name, Vector2 start, Vector2 end, Vector2 size, Vector3 startScale,
                                     Vector3 endScale, float delay, float spin, Color color, Shape geometry,
                                     bool authoredWisp, bool authoredBlade) {
    Platform::Canvas::Graphic* graphic = nullptr;
    Platform::Canvas::SpriteRef sprite;
    // A blade without its sprite falls through to the soft shape, as does a wisp whose sprite is
    // empty.
    if (authoredBlade && swordSprite_)
        sprite = swordSprite_;
    else if (authoredWisp)
        sprite = PremiumCombatAssets::SpiritWisp();
    if (sprite) {
        Image& image = GetNode().CreateChild(std::move(name)).AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        graphic = &image;
    } else {
        CombatSoftGraphic& soft = CombatSoftGraphic::Create(std::move(name), GetNode(), geometry, {0, 0, 0, 0});
        // A soft beam runs along its rectangle's width.
        if (geometry == Shape::Beam && size.x < size.y) {
            // Swapping the sides and adding a quarter turn keeps the look the caller asked for: an
            // 18 by 72 shard becomes a 72 by 18 beam turned by 90 degrees.
            std::swap(size.x, size.y);
            spin += 90.0f;
        }
        graphic = &soft;
    }
    // Starts fully transparent; Update later changes only the alpha and keeps this colour.
    graphic->SetColor({color.r, color.g, color.b, 0.0f});
    Platform::Canvas::RectTransform& rect = graphic->GetNode().Transform();
    // Both anchors are the same point, so the size delta is the actual size and moving the anchors
    // moves the piece.
    rect.SetAnchors(start, start);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetLocalScale(startScale);
    rect.SetRotation(spin);
    Piece piece;
    piece.Rect = &graphic->GetNode();
    piece.Image = graphic;
    piece.Start = start;
    piece.End = end;
    piece.StartScale = startScale;
    piece.EndScale = endScale;
    piece.Delay = delay;
    // Holds the spin after any quarter turn for beams, because Update sets the rotation anew from
    // this value.
    piece.Spin = spin;
    // Cut short so that a late piece finishes with the splash. A delay at or past the duration
    // gives zero or less, which Update raises to 0.1 s before dividing.
    piece.Lifetime = std::min(duration_ - delay, authoredBlade ? 0.62f : 0.76f);
    piece.Opacity = authoredBlade ? 0.94f : geometry == Shape::Halo ? 0.52f : 0.76f;
    pieces_.push_back(piece);
}

// A piece that stays in place and only changes scale: a halo growing from 0.05 to 1.35, or in
// reverse an arc closing from 1.8 to 0.12.
void UltimateVfxController::AddExpandingPiece(std::string name, Vector2 position, Vector2 size, float delay,
                                              Color color, bool reverse) {
    AddPiece(std::move(name), position, position, size, Uniform(reverse ? 1.8f : 0.05f),
             Uniform(reverse ? 0.12f : 1.35f), delay, 0.0f, color, reverse ? Shape::Arc : Shape::Halo, false, false);
}

void UltimateVfxController::BuildFallingBursts() {
    for (int i = 0; i < 13; ++i) {
        const float f = static_cast<float>(i);
        // Starts are spread evenly from x = 0.08 to 0.92 above the top edge. The remainder
        // scatters the landing points between 0.18 and 0.84: for i = 5, 0.685 wraps to 0.025 and
        // the piece lands at x = 0.205.
        AddPiece("Meteor_" + std::to_string(i), {0.08f + 0.07f * f, 1.08f + 0.12f * static_cast<float>(i % 3)},
                 {0.18f + std::fmod(0.137f * f, 0.66f), 0.15f}, {40.0f + 8.0f * static_cast<float>(i % 4), 132.0f},
                 Uniform(0.35f), Uniform(1.3f), 0.07f + 0.028f * f, -22.0f, {1.0f, 0.82f, 0.55f, 1.0f}, Shape::Beam,
                 true, false);
    }
    AddExpandingPiece("FireImpact", {0.5f, 0.46f}, {290, 290}, 0.18f, accent_);
}

void UltimateVfxController::BuildFrostRings() {
    for (int i = 0; i < 5; ++i) {
        // Sides run from 210 to 670 and each ring starts 0.08 s after the one inside it, so the
        // rings spread outward.
        const float side = 210.0f + 115.0f * static_cast<float>(i);
        AddExpandingPiece("FrostRing_" + std::to_string(i), Centre, {side, side}, 0.08f * static_cast<float>(i),
                          accent_);
    }
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees make one full turn, so the shards leave the centre in all
        // directions at once.
        const float alpha = 22.5f * static_cast<float>(i);
        AddPiece("IceShard_" + std::to_string(i), Centre, Polar(alpha, 0.43f, 0.33f), {18, 72}, Uniform(0.2f), One,
                 0.1f, -alpha, accent_, Shape::Beam, false, false);
    }
}

void UltimateVfxController::BuildThunder() {
    for (int i = 0; i < 9; ++i) {
        const bool even = i % 2 == 0;
        const Vector2 start{0.1f + 0.1f * static_cast<float>(i), 1.04f};
        // Neighbouring bolts drift and tilt in opposite directions, which keeps the nine from
        // looking parallel.
        AddPiece("Lightning_" + std::to_string(i), start, {start.x + (even ? 0.04f : -0.04f), 0.12f}, {15, 230},
                 Uniform(0.25f), One, 0.035f * static_cast<float>(i), even ? -13.0f : 13.0f, accent_, Shape::Beam,
                 false, false);
    }
    AddExpandingPiece("ThunderImpact", Centre, {680, 330}, 0.17f, White);
}

void UltimateVfxController::BuildSwordSlashes() {
    for (int i = 0; i < 7; ++i) {
        const float f = static_cast<float>(i);
        // Slashes cross from beyond the right edge to beyond the left one, each ending 0.14 higher
        // than it began.
        AddPiece("SwordSlash_" + std::to_string(i), {1.12f, 0.2f + 0.1f * f}, {-0.12f, 0.34f + 0.1f * f},
                 {520.0f, 20.0f + 7.0f * static_cast<float>(i % 3)}, Uniform(0.45f), One, 0.045f * f, -16.0f, accent_,
                 Shape::Beam, false, false);
    }
    // Looked up before the blades are added, because AddPiece chooses between sprite and beam by
    // this member.
    if (!swordSprite_) swordSprite_ = BallSprites::Find(SwordSpritePath);
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        const float x = 0.27f + 0.23f * f;
        // Three blades drop straight down at x = 0.27, 0.5 and 0.73, tilted by -7, 0 and 7
        // degrees.
        AddPiece("JudgmentBlade_" + std::to_string(i), {x, 1.1f}, {x, 0.35f}, {64, 158}, Uniform(0.8f), One,
                 0.18f + 0.1f * f, 7.0f * f - 7.0f, White, Shape::Beam, false, true);
    }
    AddExpandingPiece("SwordSeal", Centre, {360, 360}, 0.14f, accent_);
}

void UltimateVfxController::BuildVoidCollapse() {
    for (int i = 0; i < 18; ++i) {
        const float alpha = 20.0f * static_cast<float>(i);
        // The reverse of the frost shards: these start on the ellipse and shrink into the centre,
        // one every 0.018 s.
        AddPiece("VoidShard_" + std::to_string(i), Polar(alpha, 0.55f, 0.42f), Centre, {24, 76}, One, Uniform(0.08f),
                 0.018f * static_cast<float>(i), alpha, accent_, Shape::Beam, false, false);
    }
    // Reversed, so the core closes in along with the shards.
    AddExpandingPiece("VoidCore", Centre, {420, 420}, 0.1f, accent_, true);
}

void UltimateVfxController::BuildRadiance() {
    for (int i = 0; i < 14; ++i) {
        // Fourteen rays divide the full turn into steps of about 25.7 degrees.
        const float alpha = 360.0f / 14.0f * static_cast<float>(i);
        AddPiece("RadianceRay_" + std::to_string(i), Centre, Polar(alpha, 0.48f, 0.36f), {22, 180}, Uniform(0.15f), One,
                 0.018f * static_cast<float>(i), 90.0f - alpha, accent_, Shape::Beam, false, false);
    }
    AddExpandingPiece("RadianceHalo", Centre, {560, 560}, 0.12f, accent_);
}

void UltimateVfxController::Update(float unscaledDeltaTime) {
    // A null group means Build has not run, so there is no title or duration to work with yet.
    if (GetNode().IsDestroyed() || !group_) return;
    elapsed_ += unscaledDeltaTime;
    const float a = elapsed_ / duration_;
    // Fades in over the first 12 percent, holds until 78 percent, then fades out; at a = 0.89 the
    // alpha is 0.5.
    group_->SetAlpha(a < 0.0f ? 0.0f : a < 0.12f ? a / 0.12f : Clamp01((1.0f - a) / 0.22f));
    // One pulse in the first quarter: the title reaches 1.045 at a = 0.125 and is back to 1 at a =
    // 0.25.
    const float swell = 1.0f + 0.045f * std::sin(Pi * Clamp01(4.0f * a));
    title_->GetNode().Transform().SetLocalScale({swell, swell, swell});
    for (const Piece& piece : pieces_) {
        // Stays at 0 until the delay has passed, which holds the piece at its start pose with
        // alpha 0.
        const float f = Clamp01((elapsed_ - piece.Delay) / std::max(piece.Lifetime, 0.1f));
        // Cubic ease-out for position, scale and rotation: at f = 0.5 a piece has covered 0.875 of
        // its way.
        const float g = 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
        const Vector2 at = piece.Start + (piece.End - piece.Start) * g;
        Platform::Canvas::RectTransform& rect = piece.Rect->Transform();
        rect.SetAnchors(at, at);
        rect.SetLocalScale({piece.StartScale.x + (piece.EndScale.x - piece.StartScale.x) * g,
                            piece.StartScale.y + (piece.EndScale.y - piece.StartScale.y) * g,
                            piece.StartScale.z + (piece.EndScale.z - piece.StartScale.z) * g});
        rect.SetRotation(piece.Spin + 9.0f * g);
        Color color = piece.Image->GetColor();
        // Uses f rather than the eased g, so the fade keeps even time. Full opacity lasts from f =
        // 0.12 to 0.48; at f = 0.74 half is left, so a piece with opacity 0.76 shows 0.38.
        color.a =
            SmoothExpanded(Clamp01(f / 0.12f)) * (1.0f - SmoothExpanded(Clamp01((f - 0.48f) / 0.52f))) * piece.Opacity;
        piece.Image->SetColor(color);
    }
    // Comes last because the node holds the title, the pieces and this controller, all of which
    // are used above.
    if (elapsed_ >= duration_) GetNode().Destroy();
}

} // namespace Pelloran::Visuals
