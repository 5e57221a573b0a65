#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/field_report.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {

// The best seals won on one expedition day.
struct ExpeditionSeal {
    std::string Date;
    int32_t Count = 0;
};

// A hero's exhibition medal and the exhibition stars seen (bits 0 to 4).
struct ExhibitionMedal {
    std::string Hero;
    int32_t Count = 0;
    int32_t Witnessed = 0;
};

// The fewest steps in which each chapter of a hero's wish puzzle was solved; 0 = not solved.
struct StarWishRecord {
    std::string Hero;
    int32_t First = 0;
    int32_t Second = 0;
    int32_t Third = 0;

    int32_t Level() const;
    // The chapter's value; 0 for a chapter other than 1 to 3.
    int32_t Best(int32_t chapter) const;
    // Writes the chapter's value; other chapters are ignored.
    void Set(int32_t chapter, int32_t count);
    void Normalize();
};

// The star chart part of the profile. Plain data: it never saves; every change happens inside a
// profile transaction.
struct StarJournal {
    static constexpr int32_t HistoryLimit = 16;
    static constexpr int32_t SeasonDays = 3;

    std::vector<ExpeditionSeal> Days;
    std::vector<std::string> Haloes;
    int64_t HaloRevision = 0;
    bool HaloChangePending = false;
    std::string EquippedHalo;
    std::vector<FieldReport> Reports;
    std::vector<HeroPractice> Practice;
    std::vector<ExhibitionMedal> Exhibition;
    std::vector<StarWishRecord> Wishes;
    bool RelayLesson = false;

    int32_t SeenStars(std::string_view hero) const;
    int32_t MedalCount(std::string_view hero) const;
    int32_t Best(std::string_view date) const;
    int32_t Cleared(std::string_view month) const;
    const StarWishRecord* Wish(std::string_view hero) const;
    StarWishRecord* Wish(std::string_view hero);
    const HeroPractice* Find(std::string_view unitId) const;
    // The worn halo as shown; a wish halo carries "/" and the wish level.
    std::string DisplayHalo() const;

    static bool DateIsValid(std::string_view date);
    static bool MonthIsValid(std::string_view month);

    // Records a better expedition result of a day; false when it changes nothing.
    bool Improve(std::string_view date, int32_t count);
    // Files a field report and counts practice for the owned heroes that fought.
    void Record(const FieldReport* report, const std::vector<std::string>* owned);
    void Record(const FieldReport& report, const std::vector<std::string>& owned) { Record(&report, &owned); }
    // Repairs and bounds every list.
    void Normalize();
};

void FromJson(const Platform::Json::json& j, ExpeditionSeal& value);
Platform::Json::json ToJson(const ExpeditionSeal& value);
void WriteJson(Platform::Json::JsonWriter& writer, const ExpeditionSeal& value);
void FromJson(const Platform::Json::json& j, ExhibitionMedal& value);
Platform::Json::json ToJson(const ExhibitionMedal& value);
void WriteJson(Platform::Json::JsonWriter& writer, const ExhibitionMedal& value);
void FromJson(const Platform::Json::json& j, StarWishRecord& value);
Platform::Json::json ToJson(const StarWishRecord& value);
void WriteJson(Platform::Json::JsonWriter& writer, const StarWishRecord& value);
void FromJson(const Platform::Json::json& j, StarJournal& value);
Platform::Json::json ToJson(const StarJournal& value);
void WriteJson(Platform::Json::JsonWriter& writer, const StarJournal& value);

} // namespace Pelloran::Core::Profile
