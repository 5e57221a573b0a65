#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/balls/duel_orb_art.h"

namespace Pelloran::Visuals {

// The orb art of one board cell: the layers stacked over the cell's ball portrait, bound to the cell's
// hero and posed by the board on every tick.
class DuelOrbCell {
public:
    static constexpr float SlotPhase = 2.39996f;
    static constexpr float MantleScale = 1.066f;
    static constexpr float MantleAlpha = 0.91f;
    static constexpr float PetrifiedFireIntensity = 0.24f;
    static constexpr float FreshShotSeconds = 0.32f;

    explicit DuelOrbCell(Platform::Canvas::Node& portrait) : portrait_(&portrait) {}

    // A mantle item outside the wardrobe's jewels (0 for none) disables an existing mantle.
    void Bind(std::string_view heroId, Platform::Color impact, int32_t stars, bool framed, int32_t mantleItem);
    // firedAt is minus infinity before the hero's first shot.
    void Tick(float now, int32_t slot, float firedAt, bool critical);
    // The tick of a petrified ball: only the fire hero keeps its embers going.
    void TickPetrified(float now, int32_t slot, bool critical);
    // The cell became empty or holds another unit.
    void Clear();
    void Petrify();
    // Whether the board's next idle tick is due: it waits 0.025 (1 + 0.55 level) s after a tick unless
    // the last shot is fresh.
    bool Due(float now, float firedAt, int32_t cadenceLevel) const;

    DuelOrbArt* Glass() const { return glass_.Get(); }
    DuelOrbArt* Glint() const { return glint_.Get(); }
    DuelOrbArt* Signature() const { return signature_.Get(); }
    DuelOrbArt* Orbit() const { return orbit_.Get(); }
    Platform::Canvas::RawImage* Mantle() const { return mantle_.Get(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> portrait_;
    Platform::Canvas::Ref<Platform::Canvas::RawImage> mantle_;
    Platform::Canvas::Ref<DuelOrbArt> glass_, glint_, signature_, orbit_;
    int32_t mantleItem_ = 0;
    int32_t stars_ = 0;
    bool motif_ = false;
    bool electric_ = false;
    bool fire_ = false;
    float lastTick_ = -std::numeric_limits<float>::infinity();
};

// The orb art of the wardrobe's spinning preview ball: glass, glint and motif at four stars, unframed.
class DuelOrbPreview {
public:
    static constexpr int32_t Rank = 4;
    static constexpr float GlintIntensity = 0.91f;

    explicit DuelOrbPreview(Platform::Canvas::Node& portrait) : portrait_(&portrait) {}

    void Bind(std::string_view heroId, Platform::Color impact);
    // One frame on unscaled time; nothing moves while effects are reduced.
    void Step(float time);

    DuelOrbArt* Glass() const { return glass_.Get(); }
    DuelOrbArt* Glint() const { return glint_.Get(); }
    DuelOrbArt* Signature() const { return signature_.Get(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> portrait_;
    Platform::Canvas::Ref<DuelOrbArt> glass_, glint_, signature_;
    bool motif_ = false;
    bool electric_ = false;
};

} // namespace Pelloran::Visuals
