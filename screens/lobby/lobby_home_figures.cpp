/*
 * Turns profile numbers into the texts, fractions and anchor rectangles that the home page draws.
 * The functions hold no state, so a result depends on the arguments alone. The rating text and its
 * bar share one target, and the challenge text and its bar share one upper limit.
 */
#include "screens/lobby/lobby_home_figures.h"

#include <algorithm>

#include "platform/base/number_format.h"

namespace Pelloran::Screens::Lobby {

namespace NF = Platform::NumberFormat;

int32_t LobbyHomeFigures::TrophyTarget(int32_t rating) {
    const int32_t r = std::max(rating, 0);
    // Integer division drops the remainder: 250 gives 300, and an exact 300 moves on to 400.
    return std::max(100, r / 100 * 100 + 100);
}

std::string LobbyHomeFigures::TrophyRatingText(int32_t rating) {
    const int32_t r = std::max(rating, 0);
    return NF::Composite("{0:N0} / {1:N0}", {r, TrophyTarget(r)});
}

float LobbyHomeFigures::TrophyFillRight(int32_t rating) {
    const int32_t r = std::max(rating, 0);
    const float share = static_cast<float>(r) / static_cast<float>(TrophyTarget(r));
    if (share < 0) return 0.012f;
    if (share > 1) return 0.988f;
    // Maps 0 to 1 onto 0.012 to 0.988; 250 of 300 gives about 0.825.
    return 0.012f + 0.976f * share;
}

std::string LobbyHomeFigures::ChestProgressText(int32_t available, int32_t clearedCoopWaves, int32_t chestsClaimed) {
    if (available >= 1) return NF::Composite("可領取 ×{0}", {available});
    if (clearedCoopWaves == AllCoopWaves) return "已全數領取";
    // After 3 claimed chests the goal is 3 * 5 + 5 = 20 waves, capped at 800.
    const int32_t next = std::min(chestsClaimed * 5 + 5, AllCoopWaves);
    return NF::Composite("合作 {0} / {1} 回合", {clearedCoopWaves, next});
}

int32_t LobbyHomeFigures::DisplayedChallengeWave(int32_t bestWave) { return std::clamp(bestWave, 0, ChallengeWaves); }

float LobbyHomeFigures::ChallengeProgress01(int32_t bestWave) {
    return static_cast<float>(DisplayedChallengeWave(bestWave)) / ChallengeWaves;
}

std::string LobbyHomeFigures::ChallengeProgressLabel(int32_t bestWave) {
    if (bestWave > 2) return "目前進度 3/3 回合 · 已完成";
    return NF::Composite("目前進度 {0}/3 回合", {DisplayedChallengeWave(bestWave)});
}

LobbyHomeFigures::Harbor LobbyHomeFigures::HarborLayout(float width, float height, Platform::Vector2 playBase,
                                                        float playMaxY) {
    Harbor h;
    // The negated test also turns away a NaN height, and it comes before the division by height.
    if (!(height >= 1)) return h;
    h.Applies = true;
    // The top of the bottom navigation (its height is its width / 5.5) and 6 pixels more.
    h.Bottom = std::clamp((width / 5.5f + 6) / height, 0.101f, 0.15f);
    // At 1080 x 1920, Bottom is about 0.105, so Top is at least 0.167.
    h.Top = std::max(playBase.y, h.Bottom + 0.062f);
    h.PlayMinY = playMaxY >= h.Top + 0.048f ? h.Top : playBase.y;
    h.ChartMin = {0.245f, h.Bottom};
    h.ChartMax = {0.805f, h.Top - 0.003f};
    h.CaptainMin = {0.066f, h.Bottom - 0.001f};
    h.CaptainMax = {0.244f, h.Top + 0.028f};
    return h;
}

} // namespace Pelloran::Screens::Lobby
