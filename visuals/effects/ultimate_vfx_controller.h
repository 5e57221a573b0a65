/*
 * Declares a canvas component whose look is fixed by a hero's ultimate and whose motion is driven
 * by a per-frame delta. Spawn is the entry point and takes pointers that may be null, while Build
 * takes the hero by reference and so needs one that exists. The effect kind maps to a theme, and
 * the theme together with the hero's colour maps to an accent. Moving parts are kept as Piece
 * records in one vector, next to the elapsed time and duration that Update works with.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "core/units/unit_enums.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Visuals {

// The full-screen splash of a hero's ultimate: a dark veil, the title plate and one of six themed
// choreographies of moving soft pieces. Animates itself on unscaled time and destroys itself when done.
class UltimateVfxController final : public Platform::Canvas::Component {
public:
    enum class Theme : int32_t { Flame = 0, Frost = 1, Thunder = 2, Sword = 3, Void = 4, Radiance = 5 };

    // One moving part: the node and graphic it drives, held as non-owning pointers, plus the end
    // points of its motion. Scales default to 1, so a piece left at the defaults keeps its size.
    struct Piece {
        Platform::Canvas::Node* Rect = nullptr;
        Platform::Canvas::Graphic* Image = nullptr;
        Platform::Vector2 Start;
        Platform::Vector2 End;
        Platform::Canvas::Vector3 StartScale{1, 1, 1};
        Platform::Canvas::Vector3 EndScale{1, 1, 1};
        float Delay = 0.0f;
        float Spin = 0.0f;
        // Lifetime and Opacity are not parameters of AddPiece, so a change to either has to be
        // made where the record is filled, not at the call.
        float Lifetime = 0.0f;
        float Opacity = 0.0f;
    };

    static constexpr float MinimumDuration = 1.0f;
    static constexpr float MaximumDuration = 2.0f;
    static constexpr std::string_view SwordSpritePath = "VFX/PremiumCombat/Ruzezire_ImpactBlade_V5";
    static constexpr std::string_view TitleTemplate = "終結技 · {0}";

    // None without a parent, a hero or the hero's ultimate; else the splash stretched over the parent.
    static UltimateVfxController* Spawn(Platform::Canvas::Node* parent, const Core::Units::UnitDefinition* hero,
                                        float seconds);

    // Seconds is a request; the limits above bound the splash to between 1 and 2.
    void Build(const Core::Units::UnitDefinition& hero, float seconds);
    static Theme ResolveTheme(Core::Units::UltimateEffectKind kind);
    // Needs the theme first, so ResolveTheme comes before it. Both are static and depend on their
    // arguments alone.
    static Platform::Color ResolveAccent(Theme theme, Platform::Color heroColor);

    // Start, end and size share a type, as do the two scales and the two closing flags, so swapped
    // arguments still compile.
    void AddPiece(std::string name, Platform::Vector2 start, Platform::Vector2 end, Platform::Vector2 size,
                  Platform::Canvas::Vector3 startScale, Platform::Canvas::Vector3 endScale, float delay, float spin,
                  Platform::Color color, CombatSoftGraphic::Shape geometry, bool authoredWisp, bool authoredBlade);
    // Takes a single position instead of a start and an end, which leaves scale to carry the
    // motion.
    void AddExpandingPiece(std::string name, Platform::Vector2 position, Platform::Vector2 size, float delay,
                           Platform::Color color, bool reverse = false);

    // A live view, not a copy: adding a piece can reallocate the vector and invalidate references
    // to its elements.
    const std::vector<Piece>& Pieces() const { return pieces_; }
    Platform::Canvas::CanvasGroup* Group() const { return group_; }
    Platform::Canvas::Text* Title() const { return title_; }
    float Elapsed() const { return elapsed_; }
    float Duration() const { return duration_; }
    Theme GetTheme() const { return theme_; }
    Platform::Color Accent() const { return accent_; }

    void Update(float unscaledDeltaTime) override;

private:
    void CreateTitle(std::string_view abilityName);
    Platform::Canvas::Image& CreateImage(std::string name, Platform::Canvas::Node& parent, Platform::Color color);
    static void Stretch(Platform::Canvas::RectTransform& rect, Platform::Vector2 anchorMin,
                        Platform::Vector2 anchorMax);
    void BuildFallingBursts();
    void BuildFrostRings();
    void BuildThunder();
    void BuildSwordSlashes();
    void BuildVoidCollapse();
    void BuildRadiance();

    std::vector<Piece> pieces_;
    Platform::Canvas::CanvasGroup* group_ = nullptr;
    Platform::Canvas::Text* title_ = nullptr;
    float elapsed_ = 0.0f;
    // Starts at the minimum rather than zero, so elapsed over duration is 0 / 1 even before Build.
    float duration_ = MinimumDuration;
    Theme theme_ = Theme::Radiance;
    Platform::Color accent_;
    Platform::Canvas::SpriteRef swordSprite_;
};

} // namespace Pelloran::Visuals
