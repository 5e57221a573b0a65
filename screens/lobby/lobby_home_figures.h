#pragma once

#include <cstdint>
#include <string>

#include "platform/base/vector2.h"

namespace Pelloran::Screens::Lobby {

// The figures the home page shows and places, kept apart from its drawing.
struct LobbyHomeFigures {
    static constexpr int32_t ChallengeWaves = 3;
    static constexpr int32_t AllCoopWaves = 800;

    // The next full hundred above the rating (at least 100); a negative rating counts as 0.
    static int32_t TrophyTarget(int32_t rating);
    // "{rating:N0} / {target:N0}".
    static std::string TrophyRatingText(int32_t rating);
    // The fill's right edge on the trophy track for a rating.
    static float TrophyFillRight(int32_t rating);
    // The ancient chest card's progress line.
    static std::string ChestProgressText(int32_t available, int32_t clearedCoopWaves, int32_t chestsClaimed);

    static int32_t DisplayedChallengeWave(int32_t bestWave);
    static float ChallengeProgress01(int32_t bestWave);
    static std::string ChallengeProgressLabel(int32_t bestWave);

    // Where the harbor layout puts the lower part of the page for a safe area of W x H pixels; the
    // start button's built anchors are its base.
    struct Harbor {
        bool Applies = false;
        float Bottom = 0;
        float Top = 0;
        // The start button's anchorMin.y (unchanged when it would grow too thin).
        float PlayMinY = 0;
        Platform::Vector2 ChartMin, ChartMax;
        Platform::Vector2 CaptainMin, CaptainMax;
    };
    static Harbor HarborLayout(float width, float height, Platform::Vector2 playBase, float playMaxY);
};

} // namespace Pelloran::Screens::Lobby
