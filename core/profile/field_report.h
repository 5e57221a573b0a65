#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/match_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {

// One hero left on the board at the end of a match.
struct FieldHero {
    std::string UnitId;
    int32_t Star = 0;
    int32_t Count = 0;
    int32_t Upgrade = 0;
    float Damage = 0.0f;
};

// The short record of the local player's lane after a match, kept in the star journal.
// Mode, Outcome and Reason hold the match layer's enumeration values.
struct FieldReport {
    // MatchMode
    static constexpr int32_t ModeChallenge = 0;
    static constexpr int32_t ModeEndless = 1;
    static constexpr int32_t ModeVersus = 2;
    static constexpr int32_t ModeCoop = 3;
    // MatchOutcome
    static constexpr int32_t OutcomePlaying = 0;
    static constexpr int32_t OutcomeVictory = 1;
    static constexpr int32_t OutcomeDefeat = 2;
    static constexpr int32_t OutcomeDraw = 3;
    // MatchEndReason
    static constexpr int32_t ReasonDisconnectTimeout = 3;
    static constexpr int32_t ReasonJointReturn = 6;

    int32_t Mode = 0;
    int32_t Outcome = 0;
    int32_t Reason = 0;
    int64_t AtUnix = 0;
    int32_t Stage = 0;
    int32_t Wave = 0;
    int32_t Seconds = 0;
    int32_t Kills = 0;
    int32_t BossLeaks = 0;
    int32_t Lives = 0;
    int32_t StartLives = 0;
    int32_t Resonance = 0;
    int32_t Assists = -1;
    int32_t Combinations = 0;
    int32_t Interrupts = 0;
    int32_t Dispatches = 0;
    bool Surrendered = false;
    bool TacticUsed = false;
    bool Periodic = false;
    float Damage = 0.0f;
    std::vector<FieldHero> Heroes;

    // Whether the heroes that fought gain practice from this match.
    bool EarnsPractice() const;
    // Mode title of the review page.
    std::string ModeName() const;
    // One-word result.
    std::string Conclusion() const;
    // One line of advice for the next match.
    std::string Lesson() const;

    // Not blank and at most 80 characters.
    static bool ValidId(std::string_view id);
};

// How often one hero has fought in matches that count.
struct HeroPractice {
    std::string UnitId;
    int32_t Battles = 0;
    int32_t Wins = 0;
    int32_t BestStar = 0;

    int32_t Grade() const;
    // Battles needed for the next grade; 0 at the top grade.
    int32_t Next() const;
    std::string Title() const;
};

void FromJson(const Platform::Json::json& j, FieldHero& value);
Platform::Json::json ToJson(const FieldHero& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FieldHero& value);
void FromJson(const Platform::Json::json& j, FieldReport& value);
Platform::Json::json ToJson(const FieldReport& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FieldReport& value);
void FromJson(const Platform::Json::json& j, HeroPractice& value);
Platform::Json::json ToJson(const HeroPractice& value);
void WriteJson(Platform::Json::JsonWriter& writer, const HeroPractice& value);

} // namespace Pelloran::Core::Profile
