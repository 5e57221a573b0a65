/*
 * Checks star albums and merges a saved one with one sent by a device. Combine refuses invalid
 * input, then joins both sides entry by entry so that progress from either is kept up to the size
 * limits. It derives month haloes from the merged days, and only then settles which halo is worn,
 * because ownership depends on the merged wishes and haloes. The worn halo is the one part where
 * the sides can conflict, and a revision number decides it.
 */
#include "core/profile/star_album.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;

namespace {

constexpr std::string_view WishPrefix = "wish/";
constexpr size_t KeyLimit = 80;
// Room for the longest wish halo: the 5 characters of "wish/" plus a key of 80.
constexpr size_t HaloLimit = 85;
constexpr size_t DayLimit = 64;
// The largest revision is refused so that a merge can always raise it by one.
constexpr int64_t LatestRevision = std::numeric_limits<int64_t>::max() - 1;

template <class T, class Check>
bool All(const std::vector<T>& list, Check check) {
    return std::all_of(list.begin(), list.end(), check);
}

// Keys are ASCII, so byte order is their ordinal order.
template <class T>
std::vector<T> Values(std::map<std::string, T>&& merged) {
    // The map hands its values over sorted by key, so the merged lists have the same order
    // whichever side an entry came from.
    std::vector<T> out;
    out.reserve(merged.size());
    for (auto& [key, value] : merged) out.push_back(std::move(value));
    return out;
}

} // namespace

bool StarAlbum::Key(std::string_view key) {
    if (key.empty() || key.size() > KeyLimit) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}

// The length test insists on the full ten characters, since merging compares dates as text and
// cuts the month from the first seven.
bool StarAlbum::Date(std::string_view day) { return day.size() == 10 && Platform::Time::ParseDate(day).has_value(); }

// A month is valid if its first day is: "2024-05" is tested as "2024-05-01".
bool StarAlbum::Month(std::string_view month) { return month.size() == 7 && Date(std::string(month) + "-01"); }

// The lower positive value wins and 0 or less means none: 50 and 42 give 42, 0 and 42 give 42.
int32_t StarAlbum::Best(int32_t a, int32_t b) {
    if (b <= 0) return a;
    if (a <= 0) return b;
    return std::min(a, b);
}

bool StarAlbum::Valid() const {
    if (HaloRevision < 0 || HaloRevision > LatestRevision) return false;
    if (Text::Utf16Length(EquippedHalo) > HaloLimit) return false;
    if (Wishes.size() > Capacity || Exhibition.size() > Capacity || Days.size() > DayLimit || Haloes.size() > Capacity)
        return false;
    return All(Wishes,
               [](const Route& r) {
                   // The steps of a route fill in order, so a third value needs a second. Combine
                   // preserves this, as a side that brings a third also brings its second.
                   return Key(r.Hero) && r.First > 0 && r.Second >= 0 && r.Third >= 0 && (r.Third <= 0 || r.Second > 0);
               }) &&
           All(Exhibition,
               [](const Medal& m) {
                   return Key(m.Hero) && m.Count >= 1 && m.Count <= 3 && m.Witnessed >= 0 && m.Witnessed <= 31;
               }) &&
           All(Days, [](const Day& d) { return Date(d.Date) && d.Count >= 1 && d.Count <= 3; }) &&
           All(Haloes, [](const std::string& h) { return Month(h); });
}

// Wearing nothing is always allowed. A halo is otherwise owned by being in the list, or as "wish/"
// plus a hero who has a route in Wishes.
bool StarAlbum::Owned(std::string_view id) const {
    if (id.empty()) return true;
    if (std::find(Haloes.begin(), Haloes.end(), id) != Haloes.end()) return true;
    if (!Text::StartsWith(id, WishPrefix)) return false;
    const std::string_view hero = id.substr(WishPrefix.size());
    return std::any_of(Wishes.begin(), Wishes.end(), [&](const Route& r) { return r.Hero == hero; });
}

StarAlbum StarAlbum::Combine(const StarAlbum* saved, const StarAlbum* incoming) {
    // Stands in for a missing saved album and must live as long as the pointer to it. A missing
    // incoming album is an error instead.
    const StarAlbum empty;
    if (saved == nullptr) saved = &empty;
    if (incoming == nullptr || !saved->Valid() || !incoming->Valid())
        throw Platform::ArgumentError("Invalid star album");
    const StarAlbum* both[] = {saved, incoming};

    std::map<std::string, Route> routes;
    std::map<std::string, Medal> medals;
    std::map<std::string, int32_t> days;
    for (const StarAlbum* album : both) {
        for (const Route& route : album->Wishes) {
            Route& merged = routes.try_emplace(route.Hero, Route{route.Hero}).first->second;
            merged.First = Best(merged.First, route.First);
            merged.Second = Best(merged.Second, route.Second);
            merged.Third = Best(merged.Third, route.Third);
        }
        for (const Medal& medal : album->Exhibition) {
            Medal& merged = medals.try_emplace(medal.Hero, Medal{medal.Hero}).first->second;
            merged.Count = std::max(merged.Count, medal.Count);
            // Witnessed is a set of five bits, so the union keeps what either side has: 5 and 6
            // give 7.
            merged.Witnessed |= medal.Witnessed;
        }
        for (const Day& day : album->Days) {
            int32_t& count = days.try_emplace(day.Date, 0).first->second;
            // The higher count and not the sum, so sending the same album twice changes nothing.
            count = std::max(count, day.Count);
        }
    }
    if (routes.size() > Capacity || medals.size() > Capacity)
        throw Platform::ArgumentError("Star album capacity exceeded");

    StarAlbum result;
    result.Wishes = Values(std::move(routes));
    result.Exhibition = Values(std::move(medals));
    // Walks from the latest date back, so the days beyond the limit that drop out are the oldest.
    for (auto it = days.rbegin(); it != days.rend() && result.Days.size() < DayLimit; ++it)
        result.Days.push_back({it->first, it->second});

    std::map<std::string, int32_t> monthDays;
    for (const Day& day : result.Days) ++monthDays[day.Date.substr(0, 7)];
    std::vector<std::string> haloes = saved->Haloes;
    haloes.insert(haloes.end(), incoming->Haloes.begin(), incoming->Haloes.end());
    // Three different days in a month earn its halo, whatever their counts. Earned haloes are
    // stored, so they outlast the days that fall out of the list.
    for (const auto& [month, count] : monthDays)
        if (count >= 3) haloes.push_back(month);
    std::sort(haloes.begin(), haloes.end(), std::greater<>());
    haloes.erase(std::unique(haloes.begin(), haloes.end()), haloes.end());
    // Sorted latest first, so the cut removes the oldest months. Wishes and medals over capacity
    // are an error instead.
    if (haloes.size() > Capacity) haloes.resize(Capacity);
    result.Haloes = std::move(haloes);

    // The worn halo follows the device only for a change made against the saved revision.
    result.EquippedHalo = result.Owned(saved->EquippedHalo) ? saved->EquippedHalo : std::string();
    result.HaloRevision = saved->HaloRevision;
    const std::string& id = incoming->EquippedHalo;
    // Besides an explicit Wear, a halo is taken from the device if none was ever settled on the
    // saved side.
    const bool considered = incoming->Wear || (saved->HaloRevision == 0 && result.EquippedHalo.empty() && !id.empty());
    // With both at revision 4, an accepted change makes it 5. A second device still at 4 then
    // keeps its progress in the merge but cannot change the halo.
    if (considered && incoming->HaloRevision == saved->HaloRevision && result.Owned(id) &&
        (id != result.EquippedHalo || result.HaloRevision == 0)) {
        result.EquippedHalo = id;
        ++result.HaloRevision;
    }
    return result;
}

PELLORAN_JSON_RECORD(StarAlbum::Route, Hero, First, Second, Third)
PELLORAN_JSON_RECORD(StarAlbum::Medal, Hero, Count, Witnessed)
PELLORAN_JSON_RECORD(StarAlbum::Day, Date, Count)
PELLORAN_JSON_RECORD(StarAlbum, Wishes, Exhibition, Days, Haloes, EquippedHalo, HaloRevision, Wear)

} // namespace Pelloran::Core::Profile
