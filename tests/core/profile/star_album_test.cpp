/*
 * Fixes the rules by which a saved and an incoming star album are checked and merged. The text
 * checks and the validity table come first, because Combine refuses an album that is not valid.
 * The merge tests then cover routes, medals, days and haloes, the size limits, and which halo ends
 * up worn at which revision. Each test builds its own albums, so no state passes from one to the
 * next. The last test holds the JSON form to its exact text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/profile/star_album.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"

using Pelloran::Core::Profile::StarAlbum;
using Route = StarAlbum::Route;
using Medal = StarAlbum::Medal;
using Day = StarAlbum::Day;

namespace {

// Takes pointers so that a missing album can be tested too. An ArgumentError comes back as its
// text and a merge that goes through as "no fault"; an exception of another type is not caught
// here and fails the test.
std::string Message(const StarAlbum* saved, const StarAlbum* incoming) {
    try {
        StarAlbum::Combine(saved, incoming);
    } catch (const Pelloran::Platform::ArgumentError& e) {
        return e.what();
    }
    return "no fault";
}

std::string Hero(int i) { return "hero-" + std::to_string(i); }

} // namespace

TEST(StarAlbum, StaticChecks) {
    EXPECT_TRUE(StarAlbum::Key("hero_1-x"));
    // The length limit is inclusive: 80 characters pass and 81 fail. Empty text, an upper-case
    // letter and a slash are refused as well.
    EXPECT_TRUE(StarAlbum::Key(std::string(80, 'a')));
    EXPECT_FALSE(StarAlbum::Key(std::string(81, 'a')));
    EXPECT_FALSE(StarAlbum::Key(""));
    EXPECT_FALSE(StarAlbum::Key("Hero"));
    EXPECT_FALSE(StarAlbum::Key("hero/1"));
    EXPECT_TRUE(StarAlbum::Date("2026-03-01"));
    // 2028 is a leap year and 2026 is not, so 29 February passes for one and fails for the other.
    EXPECT_TRUE(StarAlbum::Date("2028-02-29"));
    EXPECT_FALSE(StarAlbum::Date("2026-02-29"));
    // The shape must be exact. A missing zero, a trailing space and a leading plus sign are
    // refused, although a lenient number parser could read past them.
    EXPECT_FALSE(StarAlbum::Date("2026-3-01"));
    EXPECT_FALSE(StarAlbum::Date("2026-03-01 "));
    EXPECT_FALSE(StarAlbum::Date("+026-03-01"));
    EXPECT_TRUE(StarAlbum::Month("2026-03"));
    EXPECT_FALSE(StarAlbum::Month("2026-13"));
    EXPECT_FALSE(StarAlbum::Month("2026-03-01"));
    // Zero or less means no result, so the other value wins. Between two positive values the lower
    // one wins: 8 against 11 gives 8.
    EXPECT_EQ(StarAlbum::Best(0, 6), 6);
    EXPECT_EQ(StarAlbum::Best(8, 0), 8);
    EXPECT_EQ(StarAlbum::Best(8, 11), 8);
    EXPECT_EQ(StarAlbum::Best(-1, 4), 4);
}

TEST(StarAlbum, ValidityTable) {
    // Each edit is applied to a fresh album, which is valid as it stands, so a row's verdict comes
    // from its own change alone. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    struct Case {
        const char* what;
        void (*edit)(StarAlbum&);
        bool valid;
    };
    const Case cases[] = {
        {"new", [](StarAlbum&) {}, true},
        {"full",
         [](StarAlbum& a) {
             a.Wishes = {{"volt", 8, 6, 3}};
             a.Exhibition = {{"volt", 3, 31}};
         },
         true},
        {"negative revision", [](StarAlbum& a) { a.HaloRevision = -1; }, false},
        {"largest revision", [](StarAlbum& a) { a.HaloRevision = std::numeric_limits<int64_t>::max(); }, false},
        {"one below", [](StarAlbum& a) { a.HaloRevision = std::numeric_limits<int64_t>::max() - 1; }, true},
        {"long halo", [](StarAlbum& a) { a.EquippedHalo = "wish/" + std::string(81, 'a'); }, false},
        {"route unsolved",
         [](StarAlbum& a) {
             // A route with no solved chapter may not be stored at all; a hero without progress
             // has no entry.
             a.Wishes = {{"volt", 0, 0, 0}};
         },
         false},
        {"third without second",
         [](StarAlbum& a) {
             // Chapters are filled in order, so a third value with 0 in the second place is
             // refused.
             a.Wishes = {{"volt", 8, 0, 3}};
         },
         false},
        {"bad hero",
         [](StarAlbum& a) {
             a.Wishes = {{"Volt", 8, 0, 0}};
         },
         false},
        {"witnessed 32",
         [](StarAlbum& a) {
             // Witnessed goes up to 31, the five low bits, as in the "full" row; 32 would need a
             // sixth bit.
             a.Exhibition = {{"volt", 1, 32}};
         },
         false},
        {"medal 0",
         [](StarAlbum& a) {
             a.Exhibition = {{"volt", 0, 1}};
         },
         false},
        {"day count 4",
         [](StarAlbum& a) {
             a.Days = {{"2026-03-01", 4}};
         },
         false},
        {"bad day",
         [](StarAlbum& a) {
             // The text has the right shape, but February has no 30th day, so the calendar is
             // checked and not just the format.
             a.Days = {{"2026-02-30", 1}};
         },
         false},
        {"65 days",
         [](StarAlbum& a) {
             a.Days.assign(65, Day{"2026-03-01", 1});
         },
         false},
        {"129 haloes", [](StarAlbum& a) { a.Haloes.assign(129, "2026-03"); }, false},
        {"bad halo", [](StarAlbum& a) { a.Haloes = {"2026-3"}; }, false},
    };
    for (const Case& c : cases) {
        StarAlbum album;
        c.edit(album);
        EXPECT_EQ(album.Valid(), c.valid) << c.what;
    }
}

TEST(StarAlbum, OwnedHaloes) {
    StarAlbum album;
    album.Haloes = {"2026-03"};
    album.Wishes = {{"volt", 8, 0, 0}};
    // The empty id means no halo and counts as owned. A wish halo is owned through a route of the
    // hero named after the slash, and the whole id must match: with volt in the album, vol, volt2
    // and a capital W all fail.
    EXPECT_TRUE(album.Owned(""));
    EXPECT_TRUE(album.Owned("2026-03"));
    EXPECT_TRUE(album.Owned("wish/volt"));
    EXPECT_FALSE(album.Owned("wish/vol"));
    EXPECT_FALSE(album.Owned("wish/volt2"));
    EXPECT_FALSE(album.Owned("Wish/volt"));
    EXPECT_FALSE(album.Owned("2026-04"));
}

TEST(StarAlbum, CombineMergesRoutesMedalsAndDays) {
    StarAlbum saved, incoming;
    // volt is in both albums. First becomes 8, the lower of 8 and 11; Second becomes 6, because
    // the saved 0 means unsolved; Third stays 0, as neither side has it.
    saved.Wishes = {{"volt", 8, 0, 0}, {"frost", 5, 4, 0}};
    incoming.Wishes = {{"volt", 11, 6, 0}, {"bloom", 3, 0, 0}};
    // For volt the higher medal, 3, is kept, while the Witnessed values 5 and 8, which share no
    // bit, join to 13.
    saved.Exhibition = {{"volt", 1, 5}};
    incoming.Exhibition = {{"volt", 3, 8}, {"alder", 2, 1}};
    // 2026-03-01 is in both albums with counts 1 and 2. It must come out once, with the higher
    // count.
    saved.Days = {{"2026-03-01", 1}, {"2026-03-09", 3}};
    incoming.Days = {{"2026-03-05", 2}, {"2026-03-01", 2}};
    saved.Haloes = {"2026-01"};
    incoming.Haloes = {"2026-02", "2026-01"};
    // A copy taken before the merge, to check afterwards that the saved lists have kept their
    // sizes.
    const StarAlbum savedBefore = saved;

    const StarAlbum merged = StarAlbum::Combine(saved, incoming);
    ASSERT_EQ(merged.Wishes.size(), 3u);
    // Routes and medals come out in ascending order of hero, whatever the order of the inputs,
    // while days and haloes run from the newest to the oldest.
    EXPECT_EQ(merged.Wishes[0].Hero, "bloom");
    EXPECT_EQ(merged.Wishes[1].Hero, "frost");
    const Route& volt = merged.Wishes[2];
    EXPECT_EQ(volt.Hero, "volt");
    EXPECT_EQ(volt.First, 8);
    EXPECT_EQ(volt.Second, 6);
    EXPECT_EQ(volt.Third, 0);
    ASSERT_EQ(merged.Exhibition.size(), 2u);
    EXPECT_EQ(merged.Exhibition[0].Hero, "alder");
    EXPECT_EQ(merged.Exhibition[1].Count, 3);
    EXPECT_EQ(merged.Exhibition[1].Witnessed, 13);
    ASSERT_EQ(merged.Days.size(), 3u);
    EXPECT_EQ(merged.Days[0].Date, "2026-03-09");
    EXPECT_EQ(merged.Days[1].Date, "2026-03-05");
    EXPECT_EQ(merged.Days[2].Date, "2026-03-01");
    EXPECT_EQ(merged.Days[2].Count, 2);
    // Three March days exist only across both albums.
    EXPECT_EQ(merged.Haloes, (std::vector<std::string>{"2026-03", "2026-02", "2026-01"}));
    EXPECT_EQ(saved.Wishes.size(), savedBefore.Wishes.size());
    EXPECT_EQ(saved.Days.size(), savedBefore.Days.size());
    EXPECT_FALSE(merged.Wear);
}

TEST(StarAlbum, CombineKeepsTheNewestDaysAndEarnsOnlyFromThem) {
    StarAlbum saved, incoming;
    // Three December days would earn that month, but 64 later days push them out.
    saved.Days = {{"2024-12-01", 1}, {"2024-12-02", 1}, {"2024-12-03", 1}};
    // Adds the first days of a month, with a zero before one-digit numbers because dates must be
    // exact. The three calls add 31 + 28 + 5 = 64 days, the most that an album may hold, so the
    // incoming album is still valid by itself.
    const auto addMonth = [&](const std::string& month, int days) {
        for (int i = 1; i <= days; ++i) incoming.Days.push_back({month + (i < 10 ? "-0" : "-") + std::to_string(i), 1});
    };
    addMonth("2025-03", 31);
    addMonth("2025-02", 28);
    addMonth("2025-01", 5);
    const StarAlbum merged = StarAlbum::Combine(saved, incoming);
    ASSERT_EQ(merged.Days.size(), 64u);
    EXPECT_EQ(merged.Days.front().Date, "2025-03-31");
    EXPECT_EQ(merged.Days.back().Date, "2025-01-01");
    // 2024-12 is absent because haloes are earned from the 64 days left after the cut, not from
    // all 67 that went in.
    EXPECT_EQ(merged.Haloes, (std::vector<std::string>{"2025-03", "2025-02", "2025-01"}));
}

TEST(StarAlbum, CombineFaults) {
    StarAlbum good, bad;
    bad.Exhibition = {{"volt", 1, 32}};
    EXPECT_EQ(Message(&good, &bad), "Invalid star album");
    EXPECT_EQ(Message(&bad, &good), "Invalid star album");
    // Only the saved album may be missing. A null incoming album is refused with the same text as
    // an invalid one.
    EXPECT_EQ(Message(&good, nullptr), "Invalid star album");
    EXPECT_EQ(Message(nullptr, &good), "no fault");

    StarAlbum a, b;
    for (int i = 0; i < 100; ++i) a.Wishes.push_back({Hero(i), 5, 0, 0});
    // Heroes 71 to 99 are in both albums, so 100 + 57 routes merge into the 128 heroes 0 to 127,
    // exactly the limit. hero-200 then makes 129, which is a fault of the merge and not of either
    // input.
    for (int i = 71; i < 128; ++i) b.Wishes.push_back({Hero(i), 5, 0, 0});
    ASSERT_TRUE(a.Valid() && b.Valid());
    EXPECT_EQ(Message(&a, &b), "no fault"); // 128 heroes
    b.Wishes.push_back({Hero(200), 5, 0, 0});
    EXPECT_EQ(Message(&a, &b), "Star album capacity exceeded");

    StarAlbum c, d;
    // Medals have the same limit of 128. c is full, and the one new hero in d is too many.
    for (int i = 0; i < 128; ++i) c.Exhibition.push_back({Hero(i), 1, 0});
    d.Exhibition.push_back({Hero(500), 1, 0});
    EXPECT_EQ(Message(&c, &d), "Star album capacity exceeded");
}

TEST(StarAlbum, WornHaloTable) {
    // The first four values after the name go into the two albums, wear marks the incoming halo as
    // a deliberate change, and the last two are what the merge must give.
    struct Case {
        const char* what;
        std::string savedHalo;
        int64_t savedRevision;
        std::string incomingHalo;
        int64_t incomingRevision;
        bool wear;
        std::string halo;
        int64_t revision;
    };
    // A wear request at the saved revision replaces the halo if the new one is owned, and raises
    // the revision by one: 4 becomes 5. With an older revision, or for a halo that is not owned,
    // the saved one stays. A request for what is already worn changes nothing, except at revision
    // 0, where it gives 1. Without a request, the incoming halo is taken when the saved side is at
    // revision 0 and wears nothing.
    const std::vector<Case> cases = {
        {"wear at the same revision", "2026-01", 4, "2026-02", 4, true, "2026-02", 5},
        {"wear against an older revision", "2026-01", 4, "2026-02", 3, true, "2026-01", 4},
        {"wear of a halo not owned", "2026-01", 4, "2025-07", 4, true, "2026-01", 4},
        {"wear of the worn halo", "2026-01", 4, "2026-01", 4, true, "2026-01", 4},
        {"wear taking the halo off", "2026-01", 4, "", 4, true, "", 5},
        {"wear of nothing over nothing", "", 4, "", 4, true, "", 4},
        {"wear of nothing at revision 0", "", 0, "", 0, true, "", 1},
        {"adopted without wear", "", 0, "wish/volt", 0, false, "wish/volt", 1},
        {"not adopted past revision 0", "", 2, "wish/volt", 2, false, "", 2},
        {"not adopted over a worn halo", "2026-01", 0, "2026-02", 0, false, "2026-01", 0},
        {"saved halo no longer owned", "wish/frost", 3, "", 3, false, "", 3},
    };
    for (const Case& c : cases) {
        StarAlbum saved, incoming;
        // Together the albums own 2026-01, 2026-02 and wish/volt in each row. So 2025-07 cannot be
        // worn, and a saved wish/frost is taken off while its revision stays 3.
        saved.Haloes = {"2026-01"};
        incoming.Haloes = {"2026-02"};
        incoming.Wishes = {{"volt", 9, 0, 0}};
        saved.EquippedHalo = c.savedHalo;
        saved.HaloRevision = c.savedRevision;
        incoming.EquippedHalo = c.incomingHalo;
        incoming.HaloRevision = c.incomingRevision;
        incoming.Wear = c.wear;
        const StarAlbum merged = StarAlbum::Combine(saved, incoming);
        EXPECT_EQ(merged.EquippedHalo, c.halo) << c.what;
        EXPECT_EQ(merged.HaloRevision, c.revision) << c.what;
    }
}

TEST(StarAlbum, JsonUsesTheFieldNames) {
    StarAlbum album;
    album.Wishes = {{"volt", 8, 6, 0}};
    album.Exhibition = {{"volt", 2, 9}};
    album.Days = {{"2026-03-01", 3}};
    album.Haloes = {"2026-03"};
    album.EquippedHalo = "wish/volt";
    album.HaloRevision = 7;
    album.Wear = true;
    const auto json = ToJson(album);
    // The whole text is compared, so a renamed or reordered member fails here. The round trip is
    // compared as text too, which covers every member without an equality operator.
    EXPECT_EQ(json.dump(),
              R"({"Wishes":[{"Hero":"volt","First":8,"Second":6,"Third":0}],"Exhibition":[{"Hero":"volt","Count":2,)"
              R"("Witnessed":9}],"Days":[{"Date":"2026-03-01","Count":3}],"Haloes":["2026-03"],)"
              R"("EquippedHalo":"wish/volt","HaloRevision":7,"Wear":true})");
    StarAlbum back;
    FromJson(json, back);
    EXPECT_EQ(ToJson(back).dump(), json.dump());
}
