#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// The rising-arrow flourish over a ball whose hero type was upgraded: two chevrons, streaks and sparks
// that rise and fade over 0.72 s of unscaled time.
class BoardUpgradeEffect final : public UI::AstrolabeGraphic {
public:
    static constexpr float Duration = 0.72f;
    static constexpr const char* ObjectName = "BoardUpgradeEffect";
    static const Platform::Color Ink;
    static const Platform::Color Amber;
    static const Platform::Color Ice;
    static const Platform::Color Teal;

    // Nothing without an active cell; otherwise (re)starts the cell's flourish on top of its children.
    static BoardUpgradeEffect* Play(Platform::Canvas::Node* orbCell);

    float StartedAt() const { return startedAt; }
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    BoardUpgradeEffect() = default;

    float Now() const;
    void Pose(float phase);
    void Chevron(Platform::Vector2 center, float size, Platform::Color highlight, Platform::Color shade);

    float startedAt = 0.0f;
};

// The star burst over a ball a catalyst merge promoted: a violet star that pops and settles, with an arc
// of one small star per rank, over 0.9 s of unscaled time.
class CatalystStarEffect final : public UI::AstrolabeGraphic {
public:
    static constexpr float Duration = 0.9f;
    static constexpr const char* ObjectName = "CatalystStarEffect";
    static const Platform::Color Violet;
    static const Platform::Color Lilac;

    // Nothing without an active cell; otherwise (re)starts the cell's star burst for the new rank.
    static CatalystStarEffect* Play(Platform::Canvas::Node* cell, int32_t newRank);
    // Hides the cell's star burst at once.
    static void Stop(Platform::Canvas::Node* cell);

    int32_t Stars() const { return stars; }
    float Started() const { return started; }
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    CatalystStarEffect() = default;

    float Now() const;
    void Pose(float t);

    float started = 0.0f;
    int32_t stars = 0;
};

} // namespace Pelloran::Screens::Battle
