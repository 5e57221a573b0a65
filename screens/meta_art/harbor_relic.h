#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::MetaArt {

// The relic pictures cut from the festival's relic sheet, and the receipt drawn after a festival claim.
class HarborRelic {
public:
    enum class Relic : int32_t { Winter = 0, Portal, Pennant, Comet, Crystal, Whale, Ship, Towers, Arena };

    static constexpr const char* SheetPath = "LobbyRefresh/HarborRelics";
    static constexpr int32_t SheetPixels = 1254;
    // Pixel edges of the 3 x 3 grid, from the top and from the left.
    static constexpr std::array<int32_t, 4> Rows = {2, 398, 794, 1224};
    static constexpr std::array<int32_t, 4> Cols = {3, 419, 817, 1251};

    // The image of a relic in a box name + "Slot" on the anchors of root; drifting when asked.
    static Platform::Canvas::Image& Place(Platform::Canvas::Node& root, Relic what, const std::string& name, float l,
                                          float b, float r, float t, bool drift);
    // The relic of a keepsake bit set: 1 Winter, else 2 Portal, else 4 Pennant, else Comet.
    static Relic ImageFor(int32_t bits);
    // The display name of a keepsake bit set: 1 "雪庭棋盤", else 2 "霜花傳送門", else 4 "歸航者旗幟",
    // else "金色航跡" (untranslated; the caller translates).
    static const char* KeepsakeName(int32_t bits);
    // The receipt body inside a dialogue: the keepsake, the rewards, then the crystals.
    static void Receipt(Platform::Canvas::Node& page, const std::vector<Core::Rewards::RewardDefinition>& rewards,
                        int32_t keepsake, int32_t crystals);
};

// Eases a progress bar's right anchor to its goal fill over 0.37 s, then switches itself off.
class FestivalGauge final : public Platform::Canvas::Component {
public:
    static constexpr float Seconds = 0.37f;
    void Run(float fill);
    float Goal() const { return goal_; }
    void Update(float unscaledDeltaTime) override;

private:
    void Paint();
    float goal_ = 0;
    double start_ = 0;
};

// The pop-in of a festival element: from small and turned, with a short overshoot, to rest.
class FestivalArrival final : public Platform::Canvas::Component {
public:
    static constexpr float Seconds = 0.349f;
    void Arrive(float delay);
    void Update(float unscaledDeltaTime) override;

private:
    void Step();
    double start_ = 0;
};

} // namespace Pelloran::Screens::MetaArt
