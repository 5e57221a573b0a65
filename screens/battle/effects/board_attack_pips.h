#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

class BoardDoroVori;

// The dice-like star pips on a ball's rank badge: the next one to fire glows shortly before each attack,
// pulses when the shot leaves and is where the shot's projectile starts. A short history of shots lets a
// late or repeated shot event find the pip it first left from.
class BoardAttackPips final : public Platform::Canvas::Component {
public:
    static constexpr Platform::Vector2 Center{0.5f, 0.5f};
    // Pip centres per star rank 1 to 6 in the pip group's unit square, in firing order.
    static const std::array<std::vector<Platform::Vector2>, 6> Patterns;
    static constexpr int32_t HistorySize = 16;
    static constexpr float FlashSide = 24.0f;
    static constexpr float FlashSeconds = 0.067f;
    static constexpr float PulseSeconds = 0.15f;
    static constexpr float PipHalfExtent = 0.162f;
    static constexpr float GlowLead = 0.132f;

    // `group`'s first six children are the pips; `starMark` stands in for them at rank 7.
    void Bind(Platform::Canvas::Node* group, Platform::Canvas::Node* starMark, int32_t rank);
    // `left` is the time to the ball's next attack (+infinity when none), `visible` the glow's alpha factor.
    void Prepare(float left, float visible);
    // Registers a shot and answers the world point it leaves from.
    Platform::Vector2 Fire(int32_t sourceId, float shotTime);
    void ResetPulse();
    void PrepareFlash();

    void Update(float unscaledDeltaTime) override;

    int32_t Count() const { return count; }
    int32_t Cursor() const { return cursor; }
    int32_t Owner() const { return owner; }
    bool Primed() const { return primed; }
    bool Stepping() const { return stepping; }
    float FlashScale() const { return flashScale; }
    Platform::Canvas::Node* Point(int32_t i) const { return points[static_cast<size_t>(i)].Get(); }
    Platform::Canvas::Node* ActivePoint() const { return activePoint.Get(); }
    Platform::Canvas::Node* FlashNode() const { return flash.Get(); }
    Platform::Canvas::Graphic* FlashRenderer() const { return flashRenderer.Get(); }

private:
    friend class Platform::Canvas::Node;
    BoardAttackPips() = default;

    Platform::Canvas::Node* NextPoint() const;
    // A point's world centre; the component's own when the point is gone.
    Platform::Vector2 WorldCentre(const Platform::Canvas::Node* point) const;
    void MoveFlashTo(Platform::Vector2 world);
    void SetFlashScale(float scale);
    void SetStepping(bool on);

    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 6> points{};
    std::array<std::pair<float, Platform::Canvas::Ref<Platform::Canvas::Node>>, HistorySize> recentShots{};
    int32_t nextShot = 0;
    int32_t historyCount = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> star;
    Platform::Canvas::Ref<Platform::Canvas::Node> flash;
    Platform::Canvas::Ref<Platform::Canvas::Graphic> flashRenderer;
    float flashScale = 1.0f;
    bool useStar = false;
    Platform::Canvas::Ref<Platform::Canvas::Node> activePoint;
    int32_t count = 0;
    int32_t cursor = 0;
    int32_t owner = -1;
    bool primed = false;
    float lastShotTime = -std::numeric_limits<float>::infinity();
    float elapsed = 0.0f;
    bool stepping = false;
};

} // namespace Pelloran::Screens::Battle
