/*
 * Decides whether an uploaded profile may be stored, in two stages. CheckUploadedProfile looks at
 * the upload alone: it reads it into a PlayerProfile, writes that back to JSON and compares the
 * two, then checks ranges and the owner. CheckChangeFrom compares an upload with the stored
 * profile it would replace. Both stop at the first problem found and keep no state between calls.
 */
#include "server/profiles/profile_validation.h"

#include <algorithm>
#include <cstdint>

#include "core/profile/player_profile.h"

namespace Pelloran::Server::Profiles {

namespace {

using Core::Profile::PlayerProfile;
using nlohmann::json;

// Compares by value across the library's two integer kinds: the parser gives 7 as unsigned, while
// a signed field writes it back as signed. The comparison as unsigned is made only when neither
// side is negative; otherwise -1 could equal 18446744073709551615. A sent 7.0 is a float and is
// refused.
bool SameInteger(const json& sent, const json& read) {
    if (!sent.is_number_integer()) return false;
    if (sent.is_number_unsigned() || read.is_number_unsigned()) {
        if ((sent.is_number_unsigned() || sent.get<int64_t>() >= 0) &&
            (read.is_number_unsigned() || read.get<int64_t>() >= 0))
            return sent.get<uint64_t>() == read.get<uint64_t>();
        return false;
    }
    return sent.get<int64_t>() == read.get<int64_t>();
}

// Where the sent value differs from what the record read of it; empty when nothing does.
std::string FirstDifference(const json& sent, const json& read, const std::string& path) {
    const auto mismatch = [&](std::string_view expected) { return path + " must be " + std::string(expected); };
    // The kind of the read value decides what is expected, since that is the kind the record
    // writes for this key.
    switch (read.type()) {
    case json::value_t::object:
        if (!sent.is_object()) return mismatch("an object");
        for (const auto& [key, value] : sent.items()) {
            const auto it = read.find(key);
            // A key the record does not write is passed over. Keys the upload leaves out are not
            // looked at either, because the loop runs over what was sent.
            if (it == read.end()) continue;
            if (auto difference = FirstDifference(value, *it, path + "." + key); !difference.empty()) return difference;
        }
        return {};
    case json::value_t::array:
        if (!sent.is_array()) return mismatch("an array");
        // An item dropped on reading would show as a shorter array. Comparing the sizes first also
        // keeps read[i] in bounds below.
        if (sent.size() != read.size()) return mismatch("an array whose every item has the right kind");
        for (size_t i = 0; i < sent.size(); ++i)
            if (auto difference = FirstDifference(sent[i], read[i], path + "[" + std::to_string(i) + "]");
                !difference.empty())
                return difference;
        return {};
    case json::value_t::string: return sent == read ? std::string() : mismatch("a text");
    case json::value_t::boolean: return sent == read ? std::string() : mismatch("true or false");
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return SameInteger(sent, read) ? std::string() : mismatch("a whole number in range");
    // Only the kind is checked, because a value read into a float may come back rounded, as 0.1
    // does in single precision.
    case json::value_t::number_float: return sent.is_number() ? std::string() : mismatch("a number");
    default: return sent.is_null() ? std::string() : mismatch("null");
    }
}

// Answers the first failed rule, in the order below, as a message; empty means all passed. It
// works on the record, so a key missing from the upload is judged by the value the record holds
// for it.
std::string RangeError(const PlayerProfile& p) {
    const auto atLeast = [](int64_t value, int64_t low, const char* name) {
        return value < low ? std::string(name) + " must be at least " + std::to_string(low) : std::string();
    };
    const auto within = [](int64_t value, int64_t low, int64_t high, const char* name) {
        return value < low || value > high
                   ? std::string(name) + " must lie in " + std::to_string(low) + ".." + std::to_string(high)
                   : std::string();
    };
    // Each entry is a finished message or an empty string, so all of these checks run before the
    // first failure is picked. Gold of -5 gives "Profile.Currencies.Gold must be at least 0".
    const std::string checks[] = {
        atLeast(p.SchemaVersion, 1, "Profile.SchemaVersion"),
        atLeast(p.AppliedServerProfileRevision, 0, "Profile.AppliedServerProfileRevision"),
        atLeast(p.ProfileAppearanceRevision, 0, "Profile.ProfileAppearanceRevision"),
        within(p.AccountLevel, 1, PlayerProfile::MaxAccountLevel, "Profile.AccountLevel"),
        atLeast(p.AccountExperience, 0, "Profile.AccountExperience"),
        atLeast(p.Currencies.Gold, 0, "Profile.Currencies.Gold"),
        atLeast(p.Currencies.Diamonds, 0, "Profile.Currencies.Diamonds"),
        atLeast(p.Currencies.GuildCoins, 0, "Profile.Currencies.GuildCoins"),
        atLeast(p.Currencies.LeagueTokens, 0, "Profile.Currencies.LeagueTokens"),
        within(p.ChallengeBestWave, 0, PlayerProfile::MaxRecordedWave, "Profile.ChallengeBestWave"),
        within(p.EndlessBestWave, 0, PlayerProfile::MaxRecordedWave, "Profile.EndlessBestWave"),
        within(p.CoopBestWave, 0, PlayerProfile::MaxRecordedWave, "Profile.CoopBestWave"),
        atLeast(p.VersusWins, 0, "Profile.VersusWins"),
        atLeast(p.PvPRating, 0, "Profile.PvPRating"),
        atLeast(p.AncientChestsClaimed, 0, "Profile.AncientChestsClaimed"),
        atLeast(p.GrowthLoginDays, 0, "Profile.GrowthLoginDays"),
        atLeast(p.Level20RefundGold, 0, "Profile.Level20RefundGold"),
        atLeast(p.Level20RefundPendingGold, 0, "Profile.Level20RefundPendingGold"),
        within(static_cast<int64_t>(p.Settings.DamageNumberMode), 0, 2, "Profile.Settings.DamageNumberMode"),
    };
    for (const auto& check : checks)
        if (!check.empty()) return check;
    // Written as a negated range test so that a NaN, for which each of these comparisons is false,
    // is refused too.
    if (!(p.Settings.MusicVolume >= 0.0f && p.Settings.MusicVolume <= 1.0f) ||
        !(p.Settings.SoundVolume >= 0.0f && p.Settings.SoundVolume <= 1.0f))
        return "Profile.Settings volumes must lie in 0..1";
    for (size_t i = 0; i < p.Units.size(); ++i) {
        const auto& unit = p.Units[i];
        if (unit.UnitId.empty() || unit.Level < 1 || unit.Constellation < 0 || unit.Copies < 0)
            return "Profile.Units[" + std::to_string(i) +
                   "] needs a UnitId, a Level of at least 1 and no negative Constellation or Copies";
    }
    for (size_t i = 0; i < p.Inventory.size(); ++i)
        if (p.Inventory[i].Amount < 0)
            return "Profile.Inventory[" + std::to_string(i) + "].Amount must not be negative";
    return {};
}

} // namespace

bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    // Bytes above 0x7e are refused whether char is signed or not: as a signed char, 0xC3 is
    // negative and falls below 0x21.
    for (const char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

std::optional<ProfileRefusal> CheckUploadedProfile(const json& profile, std::string_view ownerId) {
    if (!profile.is_object()) return ProfileRefusal{"invalid-profile", "Profile must be an object"};
    PlayerProfile read;
    FromJson(profile, read);
    // Runs before the range check, because a value changed or dropped on reading would otherwise
    // be judged in its altered form.
    if (auto difference = FirstDifference(profile, ToJson(read), "Profile"); !difference.empty())
        return ProfileRefusal{"invalid-profile", difference};
    if (auto range = RangeError(read); !range.empty()) return ProfileRefusal{"invalid-profile", range};
    if (read.PlayerId != ownerId)
        return ProfileRefusal{"profile-owner-mismatch", "Profile.PlayerId must be the player the profile is saved for"};
    return std::nullopt;
}

std::optional<ProfileRefusal> CheckChangeFrom(const json& stored, const json& uploaded) {
    PlayerProfile before;
    PlayerProfile after;
    FromJson(stored, before);
    FromJson(uploaded, after);
    const auto lowered = [](int64_t was, int64_t now) { return now < was; };
    // Values that may stay or rise. Fields outside this table, such as the currencies and
    // PvPRating, may go down. With a stored ChallengeBestWave of 30, an upload of 29 is refused
    // and one of 30 passes.
    const struct {
        int64_t Was;
        int64_t Now;
        const char* Name;
    } counters[] = {
        {before.SchemaVersion, after.SchemaVersion, "SchemaVersion"},
        {before.AccountLevel, after.AccountLevel, "AccountLevel"},
        {before.ProfileAppearanceRevision, after.ProfileAppearanceRevision, "ProfileAppearanceRevision"},
        {before.ChallengeBestWave, after.ChallengeBestWave, "ChallengeBestWave"},
        {before.EndlessBestWave, after.EndlessBestWave, "EndlessBestWave"},
        {before.CoopBestWave, after.CoopBestWave, "CoopBestWave"},
        {before.VersusWins, after.VersusWins, "VersusWins"},
        {before.AncientChestsClaimed, after.AncientChestsClaimed, "AncientChestsClaimed"},
        {before.GrowthLoginDays, after.GrowthLoginDays, "GrowthLoginDays"},
    };
    for (const auto& counter : counters)
        if (lowered(counter.Was, counter.Now))
            return ProfileRefusal{"impossible-change", std::string("Profile.") + counter.Name +
                                                           " may not go down from " + std::to_string(counter.Was)};
    // Only presence counts, so the ids may be reordered and new ones added.
    for (const auto& match : before.RecordedMatchIds)
        if (std::find(after.RecordedMatchIds.begin(), after.RecordedMatchIds.end(), match) ==
            after.RecordedMatchIds.end())
            return ProfileRefusal{"impossible-change", "Profile.RecordedMatchIds may not lose a recorded match"};
    return std::nullopt;
}

} // namespace Pelloran::Server::Profiles
