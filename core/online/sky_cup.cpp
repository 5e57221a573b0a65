/*
 * Answers the cup's questions from fixed tables, without any state. Grades count from 0 and stages
 * from 1, so each lookup checks its range before it shifts the number to an index.
 */
#include "core/online/sky_cup.h"

#include <array>
#include <limits>

namespace Pelloran::Core::Online {

namespace {

// Ascending, one entry for each grade from 1 to TopGrade; GradeNames holds one more, for grade 0.
constexpr std::array<int32_t, 6> Floors = {1080, 1200, 1400, 1700, 2000, 2400};
constexpr std::array<std::string_view, 7> GradeNames = {"青銅羅盤", "白銀羅盤", "黃金羅盤", "翡翠羅盤",
                                                        "晶藍羅盤", "星耀羅盤", "天穹羅盤"};
constexpr std::array<std::string_view, 3> SealNames = {"啟航徽印", "遠航徽印", "星港徽印"};
constexpr std::array<int32_t, 3> Needs = {3, 8, 15};

} // namespace

int32_t SkyCup::Grade(int32_t trophies) {
    int32_t grade = 0;
    // Counts the floors reached: 1500 trophies pass 1080, 1200 and 1400, which gives grade 3.
    for (const int32_t floor : Floors)
        if (trophies >= floor) ++grade;
    return grade;
}

int32_t SkyCup::Floor(int32_t grade) {
    return grade >= 1 && grade <= TopGrade ? Floors[static_cast<size_t>(grade - 1)] : 0;
}

std::string_view SkyCup::GradeName(int32_t grade) {
    return grade >= 1 && grade <= TopGrade ? GradeNames[static_cast<size_t>(grade)] : GradeNames[0];
}

std::string_view SkyCup::ContestName(std::string_view kind) {
    if (kind == "summit") return "巔峰對戰";
    if (kind == "mirror") return "鏡像競技";
    return "玩家對戰";
}

std::string_view SkyCup::SealName(int32_t stage) {
    return stage >= 1 && stage <= SealStages ? SealNames[static_cast<size_t>(stage - 1)] : std::string_view();
}

int32_t SkyCup::Need(int32_t stage) {
    // An unknown stage asks for more wins than a season can bring.
    return stage >= 1 && stage <= SealStages ? Needs[static_cast<size_t>(stage - 1)]
                                             : std::numeric_limits<int32_t>::max();
}

} // namespace Pelloran::Core::Online
