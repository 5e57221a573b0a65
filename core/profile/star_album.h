#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {

// The shareable copy of the star chart: wish results, exhibition medals, expedition days, season
// haloes and the worn halo, with the rules that accept an album and merge two of them.
struct StarAlbum {
    // Best wish puzzle steps of a hero per chapter; 0 = not solved.
    struct Route {
        std::string Hero;
        int32_t First = 0;
        int32_t Second = 0;
        int32_t Third = 0;
    };
    struct Medal {
        std::string Hero;
        int32_t Count = 0;
        int32_t Witnessed = 0;
    };
    struct Day {
        std::string Date;
        int32_t Count = 0;
    };

    static constexpr int32_t Capacity = 128;

    std::vector<Route> Wishes;
    std::vector<Medal> Exhibition;
    std::vector<Day> Days;
    std::vector<std::string> Haloes;
    std::string EquippedHalo;
    int64_t HaloRevision = 0;
    bool Wear = false;

    // Not empty, at most 80 characters of a to z, 0 to 9, "-" and "_".
    static bool Key(std::string_view key);
    // Exactly "yyyy-MM-dd", a real date.
    static bool Date(std::string_view day);
    // Exactly "yyyy-MM", a real month.
    static bool Month(std::string_view month);
    // The fewer steps of two, where 0 or less is unsolved.
    static int32_t Best(int32_t a, int32_t b);

    bool Valid() const;
    // The empty id, an earned season halo, or the wish frame of a hero with a route.
    bool Owned(std::string_view id) const;

    // A new album merged from the two; a missing saved album counts as empty. Throws ArgumentError
    // "Invalid star album" for a missing incoming album or an invalid one, and "Star album capacity
    // exceeded" when the merge holds more than Capacity routes or medals.
    static StarAlbum Combine(const StarAlbum* saved, const StarAlbum* incoming);
    static StarAlbum Combine(const StarAlbum& saved, const StarAlbum& incoming) { return Combine(&saved, &incoming); }
};

void FromJson(const Platform::Json::json& j, StarAlbum::Route& value);
Platform::Json::json ToJson(const StarAlbum::Route& value);
void FromJson(const Platform::Json::json& j, StarAlbum::Medal& value);
Platform::Json::json ToJson(const StarAlbum::Medal& value);
void FromJson(const Platform::Json::json& j, StarAlbum::Day& value);
Platform::Json::json ToJson(const StarAlbum::Day& value);
void FromJson(const Platform::Json::json& j, StarAlbum& value);
Platform::Json::json ToJson(const StarAlbum& value);

} // namespace Pelloran::Core::Profile
