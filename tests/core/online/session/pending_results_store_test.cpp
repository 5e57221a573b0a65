// The pending match results file of a player: its name, its exact bytes, the empty cases and a file
// that does not read as a queue, which is kept aside while a new queue takes its place.
#include "core/online/session/pending_results_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using Pelloran::Core::Online::PendingCommunityResults;
using Pelloran::Core::Online::PendingResultsStore;
namespace fs = std::filesystem;

// Binary mode stops newline translation, so comparisons hold byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is destroyed at the end of the statement, which closes the file, so the
// text can be read by the next call. An existing file is overwritten.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Directory iteration has no specified order, so the names are sorted to make whole lists
// comparable.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The test framework builds a new fixture for each test, so every test has its own TempFolder
// object.
class PendingResultsStoreTest : public ::testing::Test {
protected:
    Pelloran::Testing::TempFolder folder{"pending-results"};
};

// The expected names are written out and not computed, so a change to the hash, the letter case or
// the id's encoding fails here. Such a change would make Read look for existing queues under
// another name.
TEST(PendingResultsFileName, IsTheUpperCaseSha256OfThePlayersUtf8Id) {
    const struct {
        const char* player;
        const char* name;
    } cases[] = {
        {"abc", "pending-results-BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD.json"},
        {"星核-7", "pending-results-CFAB639848B4ABF6C555801F44CE9933CE7C8F274785A06789B8613893CA0DE0.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(PendingResultsStore::FileName(c.player), c.name) << c.player;
}

TEST_F(PendingResultsStoreTest, WritesTheQueueAsOneCompactResultsListThroughAReplace) {
    const fs::path nested = folder.Path() / "data";
    PendingResultsStore store(nested);
    PendingCommunityResults queue;
    // The second result has an empty winner, which must be written as an empty string and not left
    // out.
    queue.Results = {{"m-1", "p-1"}, {"m-2", ""}};
    store.Write("p-1", queue);
    EXPECT_EQ(Slurp(store.PathOf("p-1")),
              R"({"Results":[{"MatchId":"m-1","WinnerPlayerId":"p-1"},{"MatchId":"m-2","WinnerPlayerId":""}]})");
    EXPECT_EQ(Names(nested), std::vector<std::string>{PendingResultsStore::FileName("p-1")})
        << "the folder is made and no temporary file is left";

    // A second Write replaces the queue and does not add to it: with m-1 removed, the file must
    // read back as m-2 alone.
    queue.Results.erase(queue.Results.begin());
    store.Write("p-1", queue);
    const PendingCommunityResults read = store.Read("p-1");
    ASSERT_EQ(read.Results.size(), 1u);
    EXPECT_EQ(read.Results[0].MatchId, "m-2");
    EXPECT_EQ(read.Results[0].WinnerPlayerId, "");
    EXPECT_TRUE(store.Read("someone-else").Results.empty()) << "each player has a file of their own";
}

TEST_F(PendingResultsStoreTest, AMissingEmptyOrNullFileIsAnEmptyQueueAndStaysWhereItIs) {
    PendingResultsStore store(folder.Path());
    EXPECT_TRUE(store.Read("p-1").Results.empty());
    // These texts count as an empty queue and not as damage. The listing after each Read shows
    // that the file kept its name and was not set aside.
    for (const char* text : {"", "  \n", "null", "{}", R"({"Results":null})"}) {
        Put(store.PathOf("p-1"), text);
        EXPECT_TRUE(store.Read("p-1").Results.empty()) << text;
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{PendingResultsStore::FileName("p-1")}) << text;
    }
}

TEST_F(PendingResultsStoreTest, AFileThatIsNoQueueIsKeptAsideAndANewQueueStarts) {
    PendingResultsStore store(folder.Path());
    const std::string file = PendingResultsStore::FileName("p-1");
    // The first text is cut off and does not parse. The others are valid JSON of the wrong shape:
    // a list, a number, and a Results that is a string.
    for (const std::string text : {R"({"Results":[{"MatchId":"m-1")", "[1,2]", "42", R"({"Results":"m-1"})"}) {
        // Each round leaves two files behind, the kept copy and the new queue. Without this
        // clearing, the check for a single name would fail from the second text on.
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry.path());
        Put(store.PathOf("p-1"), text);

        EXPECT_TRUE(store.Read("p-1").Results.empty()) << text;
        const std::vector<std::string> names = Names(folder.Path());
        ASSERT_EQ(names.size(), 1u) << text;
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the name begins with this prefix. Whatever follows ".corrupt-" is left open.
        EXPECT_EQ(names[0].rfind(file + ".corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(Slurp(folder.Path() / names[0]), text) << "kept byte for byte for support";

        // The next result is kept in a new file and reads back.
        PendingCommunityResults queue;
        queue.Results = {{"m-9", "p-1"}};
        store.Write("p-1", queue);
        const PendingCommunityResults read = store.Read("p-1");
        ASSERT_EQ(read.Results.size(), 1u) << text;
        EXPECT_EQ(read.Results[0].MatchId, "m-9");
        EXPECT_EQ(Names(folder.Path()).size(), 2u) << "the kept copy stays beside the new queue";
    }
}

} // namespace
