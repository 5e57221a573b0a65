/*
 * Answers star chart lookups by scanning plain lists for a hero, date or month, and takes in new
 * results. Improve files a day's seal, may add the month's halo and then runs Normalize, while
 * Record files a report and practice counts without running it. Normalize rebuilds the lists one
 * after another, dropping bad entries and merging duplicates, and judges the worn halo by the
 * rebuilt haloes and wishes. DisplayHalo combines the worn halo with its wish record, so the shown
 * text follows the chapters solved.
 */
#include "core/profile/star_journal.h"

#include <algorithm>
#include <limits>

#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {

namespace {

// Tells a wish halo, "wish/" plus the hero, from a season halo, which is a bare "yyyy-MM" month.
// Both share the one EquippedHalo string.
constexpr std::string_view WishPrefix = "wish/";
constexpr size_t MaxDays = 64;
// Equal to StarAlbum::Capacity, as is MaxWishes, so a normalized journal never holds more medals
// or routes than an album merge accepts.
constexpr size_t MaxMedals = 128;
constexpr size_t MaxWishes = 128;
constexpr int64_t LatestUnix = 253402300799; // 9999-12-31T23:59:59Z
constexpr int32_t MaxBattles = 100000000;

// Narrows FieldReport::ValidId to lower case letters, digits and "-". With "/" ruled out, the hero
// part of "wish/hero/2" has clear ends.
bool ValidWishHero(std::string_view hero) {
    if (!FieldReport::ValidId(hero)) return false;
    return std::all_of(hero.begin(), hero.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Returns the first match, or null. The pointer leads into the vector, so it must not be kept
// across a change to that list.
template <class T>
const T* FindHero(const std::vector<T>& list, std::string_view hero) {
    for (const T& entry : list)
        if (entry.Hero == hero) return &entry;
    return nullptr;
}

} // namespace

// Counts chapters solved without a gap, so it is right even before Normalize: First 5, Second 0,
// Third 4 gives level 1, not 2.
int32_t StarWishRecord::Level() const {
    if (First < 1) return 0;
    if (Second < 1) return 1;
    if (Third > 0) return 3;
    return 2;
}

int32_t StarWishRecord::Best(int32_t chapter) const {
    switch (chapter) {
    case 1: return First;
    case 2: return Second;
    case 3: return Third;
    default: return 0;
    }
}

void StarWishRecord::Set(int32_t chapter, int32_t count) {
    switch (chapter) {
    case 1: First = count; break;
    case 2: Second = count; break;
    case 3: Third = count; break;
    default: break;
    }
}

// A chapter counts only when the one before it is solved, so a gap wipes what follows: 5, 0, 7
// becomes 5, 0, 0. Negative steps become 0, meaning unsolved.
void StarWishRecord::Normalize() {
    First = std::max(0, First);
    if (First == 0) {
        Second = 0;
        Third = 0;
        return;
    }
    Second = std::max(0, Second);
    Third = Second > 0 ? std::max(0, Third) : 0;
}

int32_t StarJournal::SeenStars(std::string_view hero) const {
    const ExhibitionMedal* medal = FindHero(Exhibition, hero);
    // Keeps the five star bits and drops higher ones, which a list not yet normalized may hold: 37
    // (binary 100101) gives 5.
    return medal ? (medal->Witnessed & 0x1F) : 0;
}

int32_t StarJournal::MedalCount(std::string_view hero) const {
    const ExhibitionMedal* medal = FindHero(Exhibition, hero);
    return medal ? medal->Count : 0;
}

int32_t StarJournal::Best(std::string_view date) const {
    for (const ExpeditionSeal& seal : Days)
        if (seal.Date == date) return seal.Count;
    return 0;
}

// Counts the month's seals whatever their count. It counts entries, not distinct dates, so it
// relies on Days holding one seal per date.
int32_t StarJournal::Cleared(std::string_view month) const {
    if (!MonthIsValid(month)) return 0;
    const std::string prefix = std::string(month) + "-";
    int32_t count = 0;
    for (const ExpeditionSeal& seal : Days)
        if (Platform::Text::StartsWith(seal.Date, prefix)) ++count;
    return count;
}

const StarWishRecord* StarJournal::Wish(std::string_view hero) const { return FindHero(Wishes, hero); }

// Reuses the const lookup. The const_cast is sound because this overload runs only on a journal
// that is not const.
StarWishRecord* StarJournal::Wish(std::string_view hero) {
    return const_cast<StarWishRecord*>(std::as_const(*this).Wish(hero));
}

const HeroPractice* StarJournal::Find(std::string_view unitId) const {
    for (const HeroPractice& practice : Practice)
        if (practice.UnitId == unitId) return &practice;
    return nullptr;
}

// A season halo is returned unchanged. "wish/abc" becomes "wish/abc/2" when two chapters are
// solved, and an empty string when the hero has no record or no first chapter.
std::string StarJournal::DisplayHalo() const {
    if (!Platform::Text::StartsWith(EquippedHalo, WishPrefix)) return EquippedHalo;
    const StarWishRecord* wish = Wish(std::string_view(EquippedHalo).substr(WishPrefix.size()));
    if (wish == nullptr || wish->First < 1) return {};
    return EquippedHalo + "/" + std::to_string(wish->Level());
}

bool StarJournal::DateIsValid(std::string_view date) { return Platform::Time::ParseDate(date).has_value(); }

bool StarJournal::MonthIsValid(std::string_view month) {
    // Every month has a first day, so "2024-02" is tested as the date "2024-02-01".
    return month.size() == 7 && DateIsValid(std::string(month) + "-01");
}

// Accepts only a valid date with 1 to 3 seals that beats the stored count; an equal result returns
// false and leaves the journal untouched.
bool StarJournal::Improve(std::string_view date, int32_t count) {
    if (count < 1 || count > 3 || !DateIsValid(date) || Best(date) >= count) return false;
    // The old seal goes before the new one is added, so a better result for the same day replaces
    // it and Cleared does not count that day twice.
    std::erase_if(Days, [&](const ExpeditionSeal& seal) { return seal.Date == date; });
    Days.push_back({std::string(date), count});
    const std::string month(date.substr(0, 7));
    // Runs after the push, so the new day counts itself: with two days of 2024-05 already sealed,
    // a third reaches SeasonDays and adds "2024-05". The halo has its own list and stays even if
    // the cap on Days later drops those seals.
    if (Cleared(month) >= SeasonDays && std::find(Haloes.begin(), Haloes.end(), month) == Haloes.end())
        Haloes.push_back(month);
    Normalize();
    return true;
}

// An unfinished report is ignored. A finished one is filed even when it earns no practice or owned
// is null; then only the practice counts are skipped.
void StarJournal::Record(const FieldReport* report, const std::vector<std::string>* owned) {
    if (report == nullptr || report->Outcome == FieldReport::OutcomePlaying) return;
    // Newest goes first, so the resize below cuts the oldest. The report is read again after this
    // insert, so it must not point into Reports.
    Reports.insert(Reports.begin(), *report);
    if (Reports.size() > static_cast<size_t>(HistoryLimit)) Reports.resize(HistoryLimit);
    if (!report->EarnsPractice() || owned == nullptr) return;
    for (const FieldHero& line : report->Heroes) {
        if (std::find(owned->begin(), owned->end(), line.UnitId) == owned->end()) continue;
        auto it = std::find_if(Practice.begin(), Practice.end(),
                               [&](const HeroPractice& p) { return p.UnitId == line.UnitId; });
        if (it == Practice.end()) {
            Practice.push_back(HeroPractice{line.UnitId, 0, 0, 0});
            // push_back may move the vector's storage, so the iterator is taken again from the
            // end.
            it = Practice.end() - 1;
        }
        // Counters read from a file may sit at their limits: never step past them.
        it->Battles = static_cast<int32_t>(std::min<int64_t>(MaxBattles, int64_t{it->Battles} + 1));
        // Wins rise only on a victory, while the battle above counts for every finished report
        // that earns practice.
        if (report->Outcome == FieldReport::OutcomeVictory) it->Wins = Platform::Numbers::SaturatingAdd(it->Wins, 1);
        it->BestStar = std::max(it->BestStar, line.Star);
    }
}

// The order of steps matters: the worn halo is checked in step 7 against the Haloes and Wishes
// that steps 2, 4 and 6 have already repaired. Entries that break a rule are dropped, while a bad
// HaloRevision restarts at 0; the largest value counts as bad because it has no successor.
void StarJournal::Normalize() {
    // 1. One seal per valid date, the highest count (the earliest among equals), newest first.
    {
        std::vector<ExpeditionSeal> kept;
        for (const ExpeditionSeal& seal : Days) {
            if (seal.Count < 1 || seal.Count > 3 || !DateIsValid(seal.Date)) continue;
            auto it =
                std::find_if(kept.begin(), kept.end(), [&](const ExpeditionSeal& k) { return k.Date == seal.Date; });
            if (it == kept.end())
                kept.push_back(seal);
            else if (seal.Count > it->Count)
                *it = seal;
        }
        // Dates are fixed-width "yyyy-MM-dd", so comparing them as text orders them by time.
        // Sorting before the cut makes the cut drop the oldest days.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const ExpeditionSeal& a, const ExpeditionSeal& b) { return a.Date > b.Date; });
        if (kept.size() > MaxDays) kept.resize(MaxDays);
        Days = std::move(kept);
    }
    // 2. Valid months, once each, newest first.
    {
        std::vector<std::string> kept;
        for (const std::string& month : Haloes)
            if (MonthIsValid(month) && std::find(kept.begin(), kept.end(), month) == kept.end()) kept.push_back(month);
        std::sort(kept.begin(), kept.end(), std::greater<>());
        Haloes = std::move(kept);
    }
    // 3. One medal per hero: the highest count and the union of the valid masks.
    {
        std::vector<ExhibitionMedal> merged;
        for (const ExhibitionMedal& medal : Exhibition) {
            if (!FieldReport::ValidId(medal.Hero) || medal.Count < 1 || medal.Count > 3) continue;
            // A mask outside 0 to 31 costs the hero only the seen stars; the medal itself is kept
            // with mask 0.
            const int32_t mask = (medal.Witnessed >= 0 && medal.Witnessed <= 31) ? medal.Witnessed : 0;
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const ExhibitionMedal& m) { return m.Hero == medal.Hero; });
            if (it == merged.end()) {
                merged.push_back({medal.Hero, medal.Count, mask});
            } else {
                // Count and mask are merged separately: count 1 with mask 3 and count 2 with mask
                // 12 give count 2 with mask 15.
                it->Count = std::max(it->Count, medal.Count);
                it->Witnessed |= mask;
            }
        }
        // With the highest counts first, the cut below removes the lowest; the stable sort keeps
        // equal medals in their earlier order.
        std::stable_sort(merged.begin(), merged.end(),
                         [](const ExhibitionMedal& a, const ExhibitionMedal& b) { return a.Count > b.Count; });
        if (merged.size() > MaxMedals) merged.resize(MaxMedals);
        Exhibition = std::move(merged);
    }
    // 4. One wish record per hero, the fewest steps of each chapter.
    {
        std::vector<StarWishRecord> merged;
        for (const StarWishRecord& wish : Wishes) {
            if (!ValidWishHero(wish.Hero) || wish.First <= 0) continue;
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const StarWishRecord& m) { return m.Hero == wish.Hero; });
            const int32_t second = wish.Second > 0 ? wish.Second : 0;
            // The third chapter is judged against the second of the same entry, before merging.
            // Entries 9, 12, 0 and 7, 0, 5 therefore merge to 7, 12, 0: the stray 5 is lost.
            const int32_t third = (wish.Second >= 1 && wish.Third > 0) ? wish.Third : 0;
            if (it == merged.end()) {
                merged.push_back({wish.Hero, wish.First, second, third});
                continue;
            }
            it->First = std::min(it->First, wish.First);
            // 0 means unsolved and must not win the minimum, so it is ruled out on both sides
            // first.
            if (second > 0) it->Second = it->Second > 0 ? std::min(it->Second, second) : second;
            if (third > 0) it->Third = it->Third > 0 ? std::min(it->Third, third) : third;
        }
        // Wishes are not sorted, so the cut drops the heroes that appear last in the list.
        if (merged.size() > MaxWishes) merged.resize(MaxWishes);
        Wishes = std::move(merged);
    }
    // 5.
    if (HaloRevision < 0 || HaloRevision == std::numeric_limits<int64_t>::max()) HaloRevision = 0;
    // 6.
    for (StarWishRecord& wish : Wishes) wish.Normalize();
    // 7. The worn halo must be earned: a season halo or the wish halo of a recorded hero.
    {
        // The lists are clean by now, so a halo whose month or hero was dropped above is taken off
        // too.
        const bool season = std::find(Haloes.begin(), Haloes.end(), EquippedHalo) != Haloes.end();
        const bool wish = std::any_of(Wishes.begin(), Wishes.end(), [&](const StarWishRecord& w) {
            return EquippedHalo == std::string(WishPrefix) + w.Hero;
        });
        if (!season && !wish) EquippedHalo.clear();
    }
    // 8. Reports with a plausible time and only valid hero lines, first 16.
    {
        std::vector<FieldReport> kept;
        for (const FieldReport& report : Reports) {
            if (report.AtUnix < 0 || report.AtUnix > LatestUnix) continue;
            // One bad hero line drops the whole report, since a report without some of its heroes
            // would tell a different battle.
            if (!std::all_of(report.Heroes.begin(), report.Heroes.end(),
                             [](const FieldHero& h) { return FieldReport::ValidId(h.UnitId); }))
                continue;
            kept.push_back(report);
            // Record puts the newest report first, so stopping here keeps the latest ones.
            if (kept.size() == static_cast<size_t>(HistoryLimit)) break;
        }
        Reports = std::move(kept);
    }
    // 9. One practice record per hero, the one with most battles, most battles first.
    {
        std::vector<HeroPractice> kept;
        for (const HeroPractice& practice : Practice) {
            if (!FieldReport::ValidId(practice.UnitId) || practice.Battles <= 0) continue;
            auto it = std::find_if(kept.begin(), kept.end(),
                                   [&](const HeroPractice& k) { return k.UnitId == practice.UnitId; });
            // Duplicates are not added up: the entry with more battles replaces the other whole,
            // so 10 battles with 4 wins beats 7 with 7 wins and stays at 4 wins.
            if (it == kept.end())
                kept.push_back(practice);
            else if (practice.Battles > it->Battles)
                *it = practice;
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const HeroPractice& a, const HeroPractice& b) { return a.Battles > b.Battles; });
        Practice = std::move(kept);
    }
}

PELLORAN_JSON_STREAMED_RECORD(ExpeditionSeal, Date, Count)
PELLORAN_JSON_STREAMED_RECORD(ExhibitionMedal, Hero, Count, Witnessed)
PELLORAN_JSON_STREAMED_RECORD(StarWishRecord, Hero, First, Second, Third)
PELLORAN_JSON_STREAMED_RECORD(StarJournal, Days, Haloes, HaloRevision, HaloChangePending, EquippedHalo, Reports,
                              Practice, Exhibition, Wishes, RelayLesson)

} // namespace Pelloran::Core::Profile
