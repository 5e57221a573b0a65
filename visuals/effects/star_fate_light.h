#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

class StarFateLight;

// One seal of a star-fate light: a small drawn jewel on its own box under the light, posed by the light
// through its box position, scale and renderer alpha.
class StarFateSeal final : public AstrolabeGraphic {
public:
    int32_t Rank() const { return rank_; }
    Platform::Color Tint() const { return tint_; }
    // Redraws only when the rank or the tint changes.
    void Set(int32_t rank, Platform::Color tint);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Ui::Node;
    friend class StarFateLight;
    StarFateSeal() = default;
    int32_t rank_ = 0;
    Platform::Color tint_ = Platform::Color::White();
};

// The short burst that shows a hero's star-fate rank lighting up: a ring with the rank's stars, a rising
// seal of the rank and companion seals of the other ranks that joined in. Hidden until played and again
// once its time is over; it runs on the unscaled clock.
class StarFateLight final : public AstrolabeGraphic {
public:
    static constexpr int32_t MaxCompanions = 4;
    static constexpr float Life = 0.74f;
    static constexpr float CelebrationLife = 1.16f;

    // A hidden light that takes no pointer hits, on a full-size box "FateLight" under the parent.
    static StarFateLight& Create(Platform::Ui::Node& parent);
    // The colour a hero's light is drawn in: fixed for a few heroes, else the given colour made more
    // saturated and bright.
    static Platform::Color Enamel(std::string_view hero, Platform::Color color);

    // Restarts the light for the rank (at most 5; below 1 plays as 1) with the ranks of the mask and the
    // played rank's own as its contributions.
    void Play(std::string_view hero, Platform::Color enamel, int32_t rank, bool celebration, int32_t contributions);
    // Adds the low five bits of the mask; every contributing rank but the played one gets a companion seal.
    void Include(int32_t mask);
    void Hide();

    bool InFlight() const { return Enabled() && progress_ < 1.0f; }
    int32_t Contributions() const { return contributions_; }
    void SetContributions(int32_t mask) { contributions_ = mask; }
    int32_t Tier() const { return tier_; }
    const std::string& Hero() const { return hero_; }
    Platform::Color TintColor() const { return tint_; }
    bool Celebration() const { return grand_; }
    float Progress() const { return progress_; }
    int32_t Companions() const { return companions_; }
    StarFateSeal* Leader() const { return leader_; }
    StarFateSeal* Companion(int32_t index) const { return pearls_[static_cast<size_t>(index)]; }

    // Poses the light at its age on the unscaled clock; every frame does this itself.
    void Pose();
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Ui::Node;
    StarFateLight() = default;
    StarFateSeal& MakeSeal(const char* name);
    float Now() const;
    void PoseAt(float t);

    StarFateSeal* leader_ = nullptr;
    std::array<StarFateSeal*, MaxCompanions> pearls_{};
    int32_t companions_ = 0;
    std::string hero_;
    int32_t contributions_ = 0;
    Platform::Color tint_ = Platform::Color::White();
    int32_t tier_ = 1;
    bool grand_ = false;
    float start_ = 0.0f;
    float life_ = Life;
    float progress_ = 1.0f;
};

} // namespace Pelloran::UI
