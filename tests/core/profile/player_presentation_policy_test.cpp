/*
 * Sends biography and region together through PlayerPresentationPolicy::TryNormalize, which gives
 * one verdict for the pair but writes both cleaned texts, and checks avatar keys separately.
 * Length is counted in composed characters, with 100 allowed for a biography and 20 for a region.
 * Line breaks are accepted in a biography and refused in a region.
 */
#include <gtest/gtest.h>

#include "core/profile/player_presentation_policy.h"

using Pelloran::Core::Profile::PlayerPresentationPolicy;

namespace {

std::string Repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

} // namespace

TEST(PlayerPresentationPolicy, BiographyAndRegionTable) {
    struct Case {
        std::string biography;
        std::string region;
        bool ok;
        std::string bio;
        std::string place;
    };
    // Fifty pairs make 100 characters. Trimming removes the last line feed, a single byte, so the
    // expected biography is one byte shorter.
    const std::string hundred = Repeat("星\n", 50);
    const std::string marked = Repeat("e\u0301", 100); // composes to 100 characters
    // Counting follows composition: 200 code points of e and accent become 100 characters and
    // pass. The letter with U+20DD has no composed form and stays at 40 code points, yet counts as
    // 20. CR LF turns into LF, while a lone CR is refused.
    const std::vector<Case> cases = {
        {"", "", true, "", ""},
        {"  嗨\r\n你好 \r\n", " 臺北 ", true, "嗨\n你好", "臺北"},
        {hundred, "臺北", true, hundred.substr(0, hundred.size() - 1), "臺北"},
        {Repeat("星", 101), "", false, Repeat("星", 101), ""},
        {marked, "", true, Repeat("\u00e9", 100), ""},
        {Repeat("\u1100\u1161", 100), "", true, Repeat("\uac00", 100), ""},
        {Repeat("\U0001F31F", 100), "", true, Repeat("\U0001F31F", 100), ""},
        {"", Repeat("a", 21), false, "", Repeat("a", 21)},
        {"", Repeat("a\u20dd", 20), true, "", Repeat("a\u20dd", 20)},
        {"<b>粗體</b>", "", false, "<b>粗體</b>", ""},
        {"a > b", "", false, "a > b", ""},
        {"", "<color>", false, "", "<color>"},
        {"一行\r二行", "", false, "一行\r二行", ""},
        {"鈴\x07", "", false, "鈴\x07", ""},
        {"", "臺\t北", false, "", "臺\t北"},
        {"", "臺\n北", false, "", "臺\n北"},
    };
    for (const Case& c : cases) {
        // Starting from "stale" shows that both outputs are overwritten, also when the verdict is
        // a refusal.
        std::string bio = "stale", place = "stale";
        EXPECT_EQ(PlayerPresentationPolicy::TryNormalize(c.biography, c.region, bio, place), c.ok)
            << c.biography << c.region;
        EXPECT_EQ(bio, c.bio) << c.biography;
        EXPECT_EQ(place, c.place) << c.region;
    }
}

TEST(PlayerPresentationPolicy, TextThatIsNotUtf8IsRefused) {
    std::string bio, place;
    EXPECT_FALSE(PlayerPresentationPolicy::TryNormalize("\xff\xfe", "臺北", bio, place));
    EXPECT_TRUE(bio.empty());
    EXPECT_FALSE(PlayerPresentationPolicy::TryNormalize("嗨", "\xed\xa0\x80", bio, place)); // an encoded surrogate
    EXPECT_TRUE(place.empty());
}

TEST(PlayerPresentationPolicy, AvatarKeys) {
    EXPECT_EQ(PlayerPresentationPolicy::DefaultAvatar, "flare");
    EXPECT_TRUE(PlayerPresentationPolicy::IsAvatarKey("flare"));
    EXPECT_TRUE(PlayerPresentationPolicy::IsAvatarKey("ice_queen-2"));
    // The longest key accepted has 64 characters.
    EXPECT_TRUE(PlayerPresentationPolicy::IsAvatarKey(Repeat("a", 64)));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey(Repeat("a", 65)));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey("Flare"));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey(""));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey("fl are"));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey("../x"));
    EXPECT_FALSE(PlayerPresentationPolicy::IsAvatarKey("星"));
}
