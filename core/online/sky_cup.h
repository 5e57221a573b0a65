#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Core::Online {

// The monthly cup's rules: trophy grades and their floors, the contest names and the season seals.
struct SkyCup {
    static constexpr int32_t TopGrade = 6;
    static constexpr int32_t SealStages = 3;
    // The trophies the summit contest asks for.
    static constexpr int32_t SummitTrophies = 1400;

    // 0 below 1080, then 1080, 1200, 1400, 1700, 2000 and from 2400 grade 6.
    static int32_t Grade(int32_t trophies);
    // The lowest trophy count of grades 1..6; 0 otherwise.
    static int32_t Floor(int32_t grade);
    // The grade's name; the bronze compass outside 1..6.
    static std::string_view GradeName(int32_t grade);
    // "巔峰對戰" for "summit", "鏡像競技" for "mirror", else "玩家對戰".
    static std::string_view ContestName(std::string_view kind);
    // The seal of stages 1..3; empty otherwise.
    static std::string_view SealName(int32_t stage);
    // Season wins of stages 1..3: 3, 8, 15; the largest int otherwise.
    static int32_t Need(int32_t stage);
};

} // namespace Pelloran::Core::Online
