/*
 * Derives the review texts of a finished match and the practice grade of a hero from stored
 * counters. The texts come from ordered checks in which the first match wins, so moving a check
 * changes what the player reads. HeroPractice maps its battle count to a grade, and that grade
 * indexes the tables for the next threshold and the title.
 */
#include "core/profile/field_report.h"

#include <algorithm>

#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace {

std::string ReplaceFirst(std::string text, std::string_view placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

// Every condition has to hold: a match of 4 seconds, or one without kills, damage or assists,
// earns nothing.
bool FieldReport::EarnsPractice() const {
    return !Surrendered && Seconds >= 5 && (Kills > 0 || Damage > 0.0f || Assists > 0) && Outcome != OutcomePlaying &&
           !Heroes.empty();
}

std::string FieldReport::ModeName() const {
    switch (Mode) {
    case ModeChallenge: return ReplaceFirst(Periodic ? "週期試煉 {0} 關" : "試煉 {0} 層", "{0}", std::to_string(Stage));
    case ModeVersus: return "對戰";
    case ModeCoop: return "合作";
    default: return "無盡";
    }
}

// Surrender and joint return are tested before the outcome, so they hide a victory or defeat
// stored in the same report.
std::string FieldReport::Conclusion() const {
    if (Surrendered) return "退出";
    if (Reason == ReasonJointReturn) return "收隊";
    if (Outcome == OutcomeVictory) return "勝利";
    if (Outcome == OutcomeDefeat) return "失守";
    return "平手";
}

// Causes that outweigh play style come first, then advice for the mode, then general advice. A
// versus or co-op report that meets none of its mode's checks falls through to the general part.
std::string FieldReport::Lesson() const {
    if (Surrendered) return "提前離場，這一局不累計熟練度。";
    if (Reason == ReasonDisconnectTimeout) return "連線中斷逾時，重新連線時請保留遊戲畫面。";
    if (BossLeaks > 0)
        return ReplaceFirst("首領穿過防線 {0} 次，下一場可以在首領到來前保留升級金幣。", "{0}",
                            std::to_string(BossLeaks));
    if (Mode == ModeVersus) {
        if (!TacticUsed) return "本局未用戰術。下一場可在怪潮靠近終點時保留一次救援機會。";
        if (Dispatches <= 0) return "這局沒有主動派怪。先觀察對手防線，再決定何時施壓。";
    }
    if (Mode == ModeCoop) {
        // Assists starts at -1, which matches neither this check nor the next, so such a report
        // gets no advice about support.
        if (Assists == 0) return "還沒使用支援。隊友即將漏怪時，按下援助可以護住共同防線。";
        if (Assists >= 1 && Combinations == 0) return "先送出準備合成，在隊友升星後六秒內升星，能一起緩速怪群。";
        if (Combinations >= 1) {
            // The inner call fills {0} before the outer one fills {1}: 3 combinations and 1
            // interrupt read as 3 and 1.
            return ReplaceFirst(ReplaceFirst("一起連動 {0} 次，打斷首領 {1} 次。保留合成機會等首領蓄力。", "{0}",
                                             std::to_string(Combinations)),
                                "{1}", std::to_string(Interrupts));
        }
    }
    // This has to come before the all_of checks, which are true for an empty list.
    if (Heroes.empty()) return "結束時場上沒有球。開場先用免費召喚建立防線。";
    if (std::all_of(Heroes.begin(), Heroes.end(), [](const FieldHero& h) { return h.Upgrade == 0; }))
        return "結束時留場英雄都沒花金幣強化。主力有多顆時可一起升級。";
    if (std::all_of(Heroes.begin(), Heroes.end(), [](const FieldHero& h) { return h.Star < 2; }))
        return "場上還沒有二星球，試著合成兩顆相同的一星球。";
    // Without the test for StartLives above 0, a report with both counters left at 0 would count
    // as a flawless defence.
    if (StartLives > 0 && StartLives == Lives) return "完整守住防線。記住這次留場的主力與金幣分配。";
    return "比較各英雄的金幣等級和輸出，下一場試著調整第一筆升級。";
}

// The length is counted in UTF-16 units, so a character outside the basic plane, such as most
// emoji, takes two of the 80.
bool FieldReport::ValidId(std::string_view id) {
    return !Platform::Text::IsBlank(id) && Platform::Text::Utf16Length(id) <= 80;
}

int32_t HeroPractice::Grade() const {
    if (Battles <= 0) return 0;
    if (Battles <= 4) return 1;
    if (Battles <= 19) return 2;
    if (Battles <= 49) return 3;
    return 4;
}

// Gives the total number of battles, not the number still missing: 7 battles are grade 2, so the
// result is 20. Needed and Titles must keep one entry for each grade from 0 to 4.
int32_t HeroPractice::Next() const {
    static constexpr int32_t Needed[] = {1, 5, 20, 50, 0};
    return Needed[Grade()];
}

std::string HeroPractice::Title() const {
    static constexpr const char* Titles[] = {"待出戰", "初識", "熟練", "精通", "宗師"};
    return Titles[Grade()];
}

// Every field of the three structs is named in these lists, so a new field needs its place here
// too.
PELLORAN_JSON_STREAMED_RECORD(FieldHero, UnitId, Star, Count, Upgrade, Damage)
PELLORAN_JSON_STREAMED_RECORD(FieldReport, Mode, Outcome, Reason, AtUnix, Stage, Wave, Seconds, Kills, BossLeaks, Lives,
                              StartLives, Resonance, Assists, Combinations, Interrupts, Dispatches, Surrendered,
                              TacticUsed, Periodic, Damage, Heroes)
PELLORAN_JSON_STREAMED_RECORD(HeroPractice, UnitId, Battles, Wins, BestStar)

} // namespace Pelloran::Core::Profile
