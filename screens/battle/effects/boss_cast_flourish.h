/*
 * Declares a self-contained canvas component that is started through one of three static factories
 * and needs no further calls. The factory creates the node, stores the run's parameters and adds
 * the layers; Update then ages it until the node is destroyed. Pose depends only on the fraction
 * it is given and on those stored parameters, so any moment of the run can be set directly.
 */
#pragma once

#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// One short mark of a versus boss's cast: a seal over the boss, a monster swallowed along a bowed flight,
// or a weave squeezing away the hero a boss replaced. It runs on unscaled time and destroys itself; no
// one keeps a reference.
class BossCastFlourish final : public Platform::Canvas::Component {
public:
    // Selects the branch in Pose and the suffix of the node's name, such as BossAbsorb.
    enum class Motion { Seal = 0, Absorb = 1, Weave = 2 };

    // Sizes are canvas units and durations seconds. A weave has no size constant because Reweave
    // takes the size from its caller.
    static constexpr float SealSize = 80.0f;
    static constexpr float SealDuration = 0.55f;
    static constexpr float AbsorbSize = 52.0f;
    static constexpr float AbsorbDuration = 0.48f;
    static constexpr float WeaveDuration = 0.62f;
    static constexpr Platform::Color DevourColor{0.56f, 0.28f, 0.94f, 1.0f};
    static constexpr Platform::Color SealColor{1.0f, 0.72f, 0.25f, 1.0f};
    static constexpr Platform::Color AbsorbColor{0.6f, 0.36f, 1.0f, 1.0f};
    static constexpr Platform::Color WeaveColor{0.82f, 0.36f, 0.94f, 1.0f};
    static constexpr std::string_view SlashResource = "Art/VFX/HunterBlade/HunterBlade_Slash";

    // Each answers the flourish, or null without a root.
    static BossCastFlourish* Seal(Platform::Canvas::Node* root, Platform::Vector2 point,
                                  Platform::Canvas::SpriteRef boss, int skill);
    static BossCastFlourish* Absorb(Platform::Canvas::Node* root, Platform::Vector2 from, Platform::Vector2 to,
                                    Platform::Canvas::SpriteRef mob);
    static BossCastFlourish* Reweave(Platform::Canvas::Node* root, Platform::Vector2 point, float size,
                                     Platform::Canvas::SpriteRef oldHero);

    // Leaves the node without layers, so nothing shows until Decorate has run.
    static BossCastFlourish& Create(Platform::Canvas::Node& root, Motion motion, Platform::Vector2 from,
                                    Platform::Vector2 to, float size, float duration);
    // Meant to be called once after Create: each call adds three new layers and points the refs at
    // them.
    void Decorate(const Platform::Canvas::SpriteRef& sprite, Platform::Color color);
    Platform::Canvas::Image& Layer(std::string_view id, const Platform::Canvas::SpriteRef& sprite,
                                   Platform::Color color);

    // Poses the flourish at a fraction of its run, 0..1.
    void Pose(float t);

    // Destroys the node once the age reaches the duration, so a pointer answered by a factory must
    // not be kept beyond that.
    void Update(float unscaledDeltaTime) override;

    Motion GetMotion() const { return motion; }
    // This and the three getters below answer null while their ref is empty, as before Decorate
    // for the images.
    Platform::Canvas::Image* Art() const { return art.Get(); }
    Platform::Canvas::Image* FirstArc() const { return firstArc.Get(); }
    Platform::Canvas::Image* SecondArc() const { return secondArc.Get(); }
    Platform::Canvas::CanvasGroup* Opacity() const { return opacity.Get(); }
    Platform::Vector2 Start() const { return start; }
    Platform::Vector2 End() const { return end; }
    float Age() const { return age; }
    float Size() const { return size; }
    float Duration() const { return duration; }

protected:
    void Awake() override;

private:
    // The constructor is private, so the component is made through the node's AddComponent.
    friend class Platform::Canvas::Node;
    BossCastFlourish() = default;

    Motion motion = Motion::Seal;
    Platform::Canvas::Ref<Platform::Canvas::Node> node;
    // The images live on child nodes and are only referred to here; Pose checks each ref before
    // using it.
    Platform::Canvas::Ref<Platform::Canvas::Image> art;
    Platform::Canvas::Ref<Platform::Canvas::Image> firstArc;
    Platform::Canvas::Ref<Platform::Canvas::Image> secondArc;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> opacity;
    // Equal for a seal and a weave; only Absorb travels between them.
    Platform::Vector2 start;
    Platform::Vector2 end;
    float age = 0.0f;
    // Also the upper limit for the sideways bow of an Absorb flight.
    float size = 0.0f;
    // Zero until Create fills it in; an Update before that would end the flourish at once.
    float duration = 0.0f;
};

} // namespace Pelloran::Screens::Battle
