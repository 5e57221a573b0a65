#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

class StarFateLight;

// One seal of a star-fate light: a box under the light showing the rank's symbol, or for the moon-fan
// hero its moon seal, posed by the light through the box's anchors and the image's alpha.
class StarFateSeal final {
public:
    int32_t Rank() const { return rank_; }
    // The symbol cell shown, or -1 for the moon seal.
    int32_t Cell() const { return cell_; }
    // The box of the image in use.
    Platform::Canvas::Node& GetNode() const { return *box_; }
    Platform::Canvas::RectTransform& Transform() const { return box_->Transform(); }
    Platform::Canvas::RawImage* Metal() const { return metal_; }
    Platform::Canvas::Image* Fan() const { return fan_; }
    Platform::Canvas::Graphic* Visible() const { return visible_; }

private:
    friend class StarFateLight;
    // Hides the seal, then shows the hero's rank on its image (made once, on a box of that name).
    void Set(Platform::Canvas::Node& parent, std::string_view hero, int32_t rank, const char* name);
    // Anchors the box on (x -+ radius, y -+ radius) of the light and colours it white at the opacity.
    void Move(float x, float y, float radius, float opacity);
    void Hide();

    Platform::Canvas::Node* box_ = nullptr;
    Platform::Canvas::Node* metalBox_ = nullptr;
    Platform::Canvas::Node* fanBox_ = nullptr;
    Platform::Canvas::RawImage* metal_ = nullptr;
    Platform::Canvas::Image* fan_ = nullptr;
    Platform::Canvas::Graphic* visible_ = nullptr;
    int32_t rank_ = 0;
    int32_t cell_ = 0;
};

// The short burst that shows a hero's star-fate rank lighting up: a ring with ornaments of the rank's
// symbol, the hero's own signature, the rank's stars, a rising seal of the rank and companion seals of
// the other ranks that joined in. Hidden until played and again once its time is over; it runs on the
// unscaled clock and redraws every frame while it plays.
class StarFateLight final : public UI::AstrolabeGraphic {
public:
    static constexpr int32_t MaxCompanions = 4;
    static constexpr float Life = 0.74f;
    static constexpr float CelebrationLife = 1.16f;

    // A hidden light that takes no pointer hits, on a full-size box "FateLight" under the parent.
    static StarFateLight& Create(Platform::Canvas::Node& parent);
    // The colour a hero's light is drawn in: fixed for a few heroes, else the given colour made more
    // saturated and bright.
    static Platform::Color Enamel(std::string_view hero, Platform::Color color);

    // Restarts the light for the rank (at most 5; below 2 plays as 1) with the ranks of the mask and the
    // played rank's own as its contributions.
    void Play(std::string_view hero, Platform::Color enamel, int32_t rank, bool celebration, int32_t contributions);
    // Adds the low five bits of the mask; every contributing rank but the played one gets a companion seal.
    void Include(int32_t mask);
    void Hide();

    bool InFlight() const { return Enabled() && progress_ < 1.0f; }
    int32_t Contributions() const { return contributions_; }
    void SetContributions(int32_t mask) { contributions_ = mask; }
    int32_t Tier() const { return tier_; }
    int32_t SymbolCell() const { return cell_; }
    const std::string& Hero() const { return hero_; }
    Platform::Color TintColor() const { return tint_; }
    bool Celebration() const { return grand_; }
    float Progress() const { return progress_; }
    int32_t Companions() const { return companions_; }
    StarFateSeal* Leader() const { return leader_.box_ ? const_cast<StarFateSeal*>(&leader_) : nullptr; }
    StarFateSeal* Companion(int32_t index) const {
        const StarFateSeal& seal = pearls_[static_cast<size_t>(index)];
        return seal.box_ ? const_cast<StarFateSeal*>(&seal) : nullptr;
    }

    // Poses the light at its age on the unscaled clock; every frame does this itself.
    void Pose();
    // Poses the light at that share of its life (at 1 or more it hides).
    void PoseAt(float t);
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarFateLight() = default;
    float Now() const;
    // The hero's own drawing under the ring; false for a hero without one.
    bool DrawSignature(Platform::Vector2 c, float side, float p, float open, float opacity);
    void DrawOrnaments(Platform::Vector2 c, float side, float radius, float p, float open, float opacity, bool signed_);

    StarFateSeal leader_;
    std::array<StarFateSeal, MaxCompanions> pearls_{};
    int32_t companions_ = 0;
    std::string hero_;
    int32_t contributions_ = 0;
    Platform::Color tint_ = Platform::Color::White();
    int32_t tier_ = 1;
    int32_t cell_ = 0;
    bool grand_ = false;
    float start_ = 0.0f;
    float life_ = Life;
    float progress_ = 1.0f;
};

} // namespace Pelloran::Visuals
