#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/records/battle_match_descriptor.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::Screens::MetaArt {

// The drawn pieces of the arena art: the plates of the salute, its versus burst, and the promotion
// and win-streak flourishes of a settlement.
class ArenaFlourish final : public UI::KitDrawnGraphic {
public:
    enum class Kind { RivalPlate, OwnPlate, Versus, Promotion, Streak };
    void SetKind(Kind kind);
    Kind Shape() const { return kind_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    ArenaFlourish() = default;

    void DrawPlate(const Platform::Rect& rect, Platform::Color accent);
    void DrawVersus(const Platform::Rect& rect);
    void DrawPromotion(const Platform::Rect& rect);
    void DrawStreak(const Platform::Rect& rect);

    Kind kind_ = Kind::Versus;
};

// The opening salute before a two-player match: the two players slide in on their plates, the
// versus burst lands between them, and the whole fades away. Reduced effects show it settled.
class ArenaSalute final : public Platform::Canvas::Component {
public:
    static constexpr float SlideSeconds = 0.35f;
    static constexpr float HoldSeconds = 1.6f;
    // A held opening choice waits for the salute: it leaves sooner.
    static constexpr float DealingHoldSeconds = 0.9f;
    static constexpr float FadeSeconds = 0.35f;

    float Age() const { return age_; }
    float Lifetime() const { return hold_ + FadeSeconds; }
    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    friend struct ArenaArt;
    ArenaSalute() = default;

    void Pose();

    Platform::Canvas::Ref<Platform::Canvas::Node> rival_, own_, versus_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    float age_ = 0.0f;
    float hold_ = HoldSeconds;
};

// Arena laurels, the salute and the settlement art of a result card.
struct ArenaArt {
    static constexpr int32_t Cells = 9;
    static constexpr int32_t CellPixels = 128;
    // An authored atlas at this path replaces the generated one; it is read as 3 x 3 equal cells, cell
    // 0 top left, in rows.
    static constexpr std::string_view AtlasResource = "UI/Arena/ArenaLaurels";
    // Trophies a league grade spans; the grade is the laurel cell.
    static constexpr int32_t TrophiesPerGrade = 400;

    // What a settlement reads of the server's result receipt.
    struct Receipt {
        std::string MatchId;
        std::string Outcome; // "Victory", "Defeat" or "Draw"
        int32_t TrophiesBefore = 0;
        int32_t TrophiesAfter = 0;
        int32_t TrophyChange = 0;
        int32_t WinStreak = 0;
    };
    using HeroLookup = std::function<const Core::Units::UnitDefinition*(std::string_view id)>;

    // The laurel of a cell (clamped 0..8) in a square "<id>Nest" on the anchors (left, bottom, right,
    // top); the image is named id.
    static Platform::Canvas::Image& Badge(Platform::Canvas::Node& host, std::string id, int32_t cell, float l, float b,
                                          float r, float t);
    // The sprite of a cell (clamped 0..8) of the laurel atlas.
    static Platform::Canvas::SpriteRef Laurel(int32_t cell);
    // The atlas cell rectangle in pixels of a texture of that size, rows counted from the top.
    static Platform::Rect CellRect(int32_t cell, int32_t width, int32_t height);
    // The league grade, and so the laurel cell, of a trophy count.
    static int32_t Grade(int32_t trophies);

    // The salute over the host, for a match of two players; none for fewer. `owner` is the local player
    // id, `online` whether the match came from the server, `dealing` whether an opening choice follows.
    static Platform::Canvas::Node* Open(Platform::Canvas::Node& host,
                                        const Core::Records::BattleMatchDescriptor& descriptor, std::string_view owner,
                                        bool online, const HeroLookup& hero, bool dealing);
    // Adds the settlement art to a result card once: the league laurel of the trophies after the match,
    // a promotion flourish when the grade rose, a win-streak badge after a victory.
    static Platform::Canvas::Node& Settlement(Platform::Canvas::Node& card, const Receipt& receipt);
};

} // namespace Pelloran::Screens::MetaArt
