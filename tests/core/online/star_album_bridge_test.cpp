/*
 * Checks how a player's journal is turned into an album for upload and how the album that comes
 * back is merged in. Capture makes the album; Import takes the journal, the remote album and the
 * album that was sent. It needs the sent one to tell whether the worn halo changed again while the
 * upload ran. Entries are united, the worn halo follows the revision, and an album that fails
 * validation must leave the journal as it was.
 */
#include "core/online/star_album_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/json_fields.h"

using Pelloran::Core::Online::StarAlbumBridge;
using Pelloran::Core::Profile::StarAlbum;
using Pelloran::Core::Profile::StarJournal;

namespace {

// The common starting point: days with the newest first, one halo earned and worn, revision 3. A
// wish lists its hero and three values; an exhibition entry has a count and a bit mask of stars,
// here 0b00011.
StarJournal Journal() {
    StarJournal journal;
    journal.Days = {{"2026-03-09", 2}, {"2026-03-05", 1}, {"2026-03-01", 3}};
    journal.Haloes = {"2026-03"};
    journal.Wishes = {{"flare", 8, 0, 0}};
    journal.Exhibition = {{"frost", 2, 0b00011}};
    journal.EquippedHalo = "2026-03";
    journal.HaloRevision = 3;
    return journal;
}

// One string comparison then covers whatever fields ToJson writes.
std::string Text(const StarJournal& journal) { return ToJson(journal).dump(); }

} // namespace

TEST(StarAlbumBridge, CaptureCopiesTheJournalWithThePendingChangeAsWear) {
    StarJournal journal = Journal();
    // The pending flag is not a field of the album under that name; it goes out as "Wear":true.
    journal.HaloChangePending = true;
    const StarAlbum album = StarAlbumBridge::Capture(journal);
    EXPECT_EQ(
        ToJson(album).dump(),
        R"({"Wishes":[{"Hero":"flare","First":8,"Second":0,"Third":0}],)"
        R"("Exhibition":[{"Hero":"frost","Count":2,"Witnessed":3}],)"
        R"("Days":[{"Date":"2026-03-09","Count":2},{"Date":"2026-03-05","Count":1},{"Date":"2026-03-01","Count":3}],)"
        R"("Haloes":["2026-03"],"EquippedHalo":"2026-03","HaloRevision":3,"Wear":true})");
    EXPECT_TRUE(album.Valid());

    // An album carries at most 128 haloes, the newest first as the journal keeps them.
    StarJournal many;
    // Twelve years, 2100 down to 2089, of twelve months give 144 haloes, so the 16 oldest must be
    // dropped to reach 128.
    for (int32_t year = 2100; year > 2088; --year)
        for (int32_t month = 12; month >= 1; --month)
            many.Haloes.push_back(std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month));
    const StarAlbum bounded = StarAlbumBridge::Capture(many);
    ASSERT_EQ(bounded.Haloes.size(), 128u);
    EXPECT_EQ(bounded.Haloes.front(), "2100-12");
    EXPECT_TRUE(bounded.Valid());
}

TEST(StarAlbumBridge, ImportUnitesTheEntriesOfBoth) {
    StarJournal journal = Journal();
    const StarAlbum sent = StarAlbumBridge::Capture(journal);
    StarAlbum remote = sent;
    remote.Days.push_back({"2026-02-10", 1});
    // The entry for 2026-03-09, which the journal has at 2. The higher count wins, so it becomes
    // 3.
    remote.Days[0].Count = 3;
    // For flare the journal's First of 8 stays against 11, while its Second is 0 and takes the 6.
    // Moonfan is new and is added whole.
    remote.Wishes = {{"flare", 11, 6, 0}, {"moonfan", 4, 0, 0}};
    // Counts are not summed: 2 and 1 stay 2. The star masks are joined, 0b00011 with 0b10100
    // giving 0b10111.
    remote.Exhibition = {{"frost", 1, 0b10100}};
    remote.Haloes = {"2026-03", "2025-12"};
    ASSERT_TRUE(StarAlbumBridge::Import(journal, remote, sent));

    EXPECT_EQ(journal.Best("2026-03-09"), 3);
    EXPECT_EQ(journal.Best("2026-02-10"), 1);
    EXPECT_EQ(journal.Best("2026-03-01"), 3);
    ASSERT_NE(journal.Wish("flare"), nullptr);
    EXPECT_EQ(journal.Wish("flare")->First, 8);
    EXPECT_EQ(journal.Wish("flare")->Second, 6);
    ASSERT_NE(journal.Wish("moonfan"), nullptr);
    EXPECT_EQ(journal.MedalCount("frost"), 2);
    EXPECT_EQ(journal.SeenStars("frost"), 0b10111);
    EXPECT_EQ(journal.Haloes, (std::vector<std::string>{"2026-03", "2025-12"}));
}

TEST(StarAlbumBridge, TheWornHaloFollowsTheRevisionAndTheChangeNotYetSent) {
    struct Case {
        const char* name;
        // The journal when the reply arrives.
        bool pending;
        std::string worn;
        // What went out.
        bool sentWear;
        std::string sentHalo;
        // The server's answer.
        std::string remoteHalo;
        int64_t remoteRevision;
        // The journal after.
        std::string halo;
        int64_t revision;
        bool stillPending;
    };
    // The journal starts at revision 3. A newer remote revision is taken over in each case, but
    // the remote halo is worn only if no unsent change remains. In the third case "2025-12" was
    // sent and "" is worn now, so "" stays pending; in the fourth the upload had Wear false, so
    // the change has not gone out. Revision 2 in the last case is older and changes nothing.
    const Case cases[] = {
        {"the server took the change", true, "2025-12", true, "2025-12", "2025-12", 4, "2025-12", 4, false},
        {"another device changed first", true, "2025-12", true, "2025-12", "2026-03", 4, "2026-03", 4, false},
        {"worn again while the upload ran", true, "", true, "2025-12", "2025-12", 4, "", 4, true},
        {"worn after a plain upload", true, "2025-12", false, "2026-03", "2026-03", 5, "2025-12", 5, true},
        {"nothing pending, newer on the server", false, "2026-03", false, "2026-03", "2025-12", 7, "2025-12", 7, false},
        {"nothing pending, the journal is newer", false, "2026-03", false, "2026-03", "2025-12", 2, "2026-03", 3,
         false},
    };
    for (const Case& c : cases) {
        StarJournal journal = Journal();
        // Both haloes must be owned, or Import would refuse the album for wearing one it lacks.
        journal.Haloes = {"2026-03", "2025-12"};
        StarAlbum sent = StarAlbumBridge::Capture(journal);
        sent.Wear = c.sentWear;
        sent.EquippedHalo = c.sentHalo;
        journal.EquippedHalo = c.worn;
        journal.HaloChangePending = c.pending;
        // Starts from the sent album, so the halo, its revision and the Wear flag are all that the
        // reply can differ in.
        StarAlbum remote = sent;
        remote.Wear = false;
        remote.EquippedHalo = c.remoteHalo;
        remote.HaloRevision = c.remoteRevision;
        ASSERT_TRUE(StarAlbumBridge::Import(journal, remote, sent)) << c.name;
        EXPECT_EQ(journal.EquippedHalo, c.halo) << c.name;
        EXPECT_EQ(journal.HaloRevision, c.revision) << c.name;
        EXPECT_EQ(journal.HaloChangePending, c.stillPending) << c.name;
    }
}

TEST(StarAlbumBridge, AnAlbumThatIsNotValidOrWearsWhatItLacksChangesNothing) {
    const StarJournal original = Journal();
    const StarAlbum sent = StarAlbumBridge::Capture(original);
    struct Case {
        const char* name;
        void (*spoil)(StarAlbum&);
    };
    // 32 is the sixth bit, one past the five stars. The two halo cases name haloes that the album
    // does not hold as earned.
    const Case cases[] = {
        {"a medal with stars past the five", [](StarAlbum& a) { a.Exhibition[0].Witnessed = 32; }},
        {"a day that is no date",
         [](StarAlbum& a) {
             a.Days.push_back({"2026-02-30", 1});
         }},
        {"a negative revision", [](StarAlbum& a) { a.HaloRevision = -1; }},
        {"a halo not earned", [](StarAlbum& a) { a.EquippedHalo = "2024-01"; }},
        {"a wish halo without its route", [](StarAlbum& a) { a.EquippedHalo = "wish/moonfan"; }},
    };
    for (const Case& c : cases) {
        StarAlbum remote = sent;
        // A valid new day goes into each album before it is spoiled. An Import that merged days
        // before it had checked the rest would leave 2026-01-01 in the journal.
        remote.Days.push_back({"2026-01-01", 3});
        c.spoil(remote);
        StarJournal journal = original;
        EXPECT_FALSE(StarAlbumBridge::Import(journal, remote, sent)) << c.name;
        EXPECT_EQ(Text(journal), Text(original)) << c.name;
    }
}
