/*
 * Checks the account store against a real database file, with password hashing and the email rules
 * tested beside it. The fixture gives each store test a fresh file and a clock, now_, that moves
 * only when the test changes it. Most store tests follow one path: GrantCode issues a code for an
 * address and account name, then Register or SpendCode uses it up or says why not.
 */
#include "server/accounts/account_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "server/accounts/password_hash.h"
#include "server/store/database.h"

using Pelloran::Server::Accounts::AccountStore;
using Pelloran::Server::Accounts::PasswordHash;
using Pelloran::Server::Store::Database;

namespace {

// Members depend on each other in declaration order: the database opens path_, and the store uses
// database_ and reads now_ through its callback. Reordering them would hand the store something
// not yet constructed.
class AccountStoreTest : public ::testing::Test {
protected:
    // The file name carries the seed and test name to keep tests apart. The comma expression
    // deletes any file left by an earlier run before the database opens that path, so no test
    // starts with old accounts.
    AccountStoreTest()
        : path_(std::filesystem::temp_directory_path() /
                ("accounts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")),
          database_((std::filesystem::remove(path_), path_)), store_(database_, [this] { return now_; }) {}
    ~AccountStoreTest() override {
        std::error_code ignored;
        // The database can keep a write-ahead log and a shared-memory file beside the main one.
        // The error_code overload is used because a missing file must not throw out of a
        // destructor.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ignored);
    }

    std::filesystem::path path_;
    Database database_;
    int64_t now_ = 1'800'000'000;
    AccountStore store_;
};

} // namespace

// The same password hashed twice must differ in both salt and hash, so equal passwords cannot be
// spotted by comparing stored values. Each hash still has to match using its own salt.
TEST(PasswordHash, MatchesOnlyItsPasswordAndSaltsEachHash) {
    const auto first = PasswordHash::Create("abcd1234", 10000);
    const auto second = PasswordHash::Create("abcd1234", 10000);
    EXPECT_TRUE(first.Matches("abcd1234"));
    EXPECT_FALSE(first.Matches("abcd1235"));
    EXPECT_FALSE(first.Matches(""));
    EXPECT_NE(first.SaltHex, second.SaltHex);
    EXPECT_NE(first.HashHex, second.HashHex);
    EXPECT_EQ(first.HashHex.find("abcd1234"), std::string::npos);
}

TEST_F(AccountStoreTest, ACodeIsSingleUseForItsAccountAndExpires) {
    const auto hash = PasswordHash::Create("abcd1234", 10000);
    const std::string code = store_.GrantCode("a@example.com", "alice");
    // Picks a code sure to differ from the granted one: "000000" normally, "000001" in the one
    // case where that was granted.
    const std::string wrong = code == "000000" ? "000001" : "000000";
    EXPECT_EQ(store_.Register("alice", "b@example.com", code, hash).Result, AccountStore::Registration::InvalidCode)
        << "another address";
    EXPECT_EQ(store_.Register("bob1", "a@example.com", code, hash).Result, AccountStore::Registration::InvalidCode)
        << "another account";
    EXPECT_EQ(store_.Register("alice", "a@example.com", wrong, hash).Result, AccountStore::Registration::InvalidCode);
    // The three refusals above must not use the code up, since this registration still needs it.
    // The name is sent as "Alice" though the code was granted to "alice"; lookup ignores case,
    // while the stored name keeps the spelling given here.
    const auto created = store_.Register("Alice", "a@example.com", code, hash);
    ASSERT_EQ(created.Result, AccountStore::Registration::Created) << "the name's case does not matter";
    EXPECT_EQ(store_.Register("alice", "a@example.com", code, hash).Result, AccountStore::Registration::AccountExists);
    const auto found = store_.Find("ALICE");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->PlayerId, created.PlayerId);
    EXPECT_EQ(found->AccountName, "Alice");
    EXPECT_TRUE(found->Password.Matches("abcd1234"));

    const std::string second = store_.GrantCode("c@example.com", "carol");
    EXPECT_EQ(store_.Register("carol", "c@example.com", second, hash).Result == AccountStore::Registration::Created,
              true);
    const std::string late = store_.GrantCode("d@example.com", "dave");
    // Moves the clock by exactly the lifetime, so a code whose age equals CodeLifetimeSeconds
    // already counts as expired.
    now_ += AccountStore::CodeLifetimeSeconds;
    EXPECT_EQ(store_.Register("dave", "d@example.com", late, hash).Result, AccountStore::Registration::CodeExpired);
    EXPECT_EQ(store_.Register("dave", "d@example.com", late, hash).Result, AccountStore::Registration::InvalidCode)
        << "an expired code is forgotten";
}

TEST_F(AccountStoreTest, FiveWrongCodesBurnTheCode) {
    const auto hash = PasswordHash::Create("abcd1234", 10000);
    const std::string code = store_.GrantCode("a@example.com", "alice");
    const std::string wrong = code == "000000" ? "000001" : "000000";
    // Uses up the allowed wrong tries, after which even the right code is refused. The result is
    // InvalidCode, the same as for a wrong guess.
    for (int64_t i = 0; i < AccountStore::MaxWrongCodes; ++i)
        EXPECT_EQ(store_.Register("alice", "a@example.com", wrong, hash).Result,
                  AccountStore::Registration::InvalidCode);
    EXPECT_EQ(store_.Register("alice", "a@example.com", code, hash).Result, AccountStore::Registration::InvalidCode);
}

TEST_F(AccountStoreTest, SpendingACodeProvesTheAccountsAddress) {
    const auto hash = PasswordHash::Create("abcd1234", 10000);
    ASSERT_EQ(store_.Register("alice", "a@example.com", store_.GrantCode("a@example.com", "alice"), hash).Result,
              AccountStore::Registration::Created);
    EXPECT_EQ(store_.Find("alice")->Email, "a@example.com");
    // A code can also be granted for an account that already exists. SpendCode then checks
    // account, address and code together without registering anything.
    const std::string code = store_.GrantCode("a@example.com", "alice");
    const std::string wrong = code == "000000" ? "000001" : "000000";
    using Check = AccountStore::CodeCheck;
    EXPECT_EQ(store_.SpendCode("bob1", "a@example.com", code), Check::InvalidCode) << "another account";
    EXPECT_EQ(store_.SpendCode("alice", "a@example.com", wrong), Check::InvalidCode);
    EXPECT_EQ(store_.SpendCode("ALICE", "a@example.com", code), Check::Spent);
    EXPECT_EQ(store_.SpendCode("alice", "a@example.com", code), Check::InvalidCode) << "single use";
    const std::string late = store_.GrantCode("a@example.com", "alice");
    now_ += AccountStore::CodeLifetimeSeconds;
    EXPECT_EQ(store_.SpendCode("alice", "a@example.com", late), Check::CodeExpired);
}

TEST_F(AccountStoreTest, AnIdentityKeepsItsPlayer) {
    // A player is keyed by provider and subject together: the same subject under "apple" is
    // someone else. The display name comes from the first call, so "Other" changes nothing.
    const std::string first = store_.PlayerForIdentity("google", "dev-1", "Ann");
    EXPECT_EQ(store_.PlayerForIdentity("google", "dev-1", "Other"), first);
    EXPECT_NE(store_.PlayerForIdentity("apple", "dev-1", "Ann"), first);
    EXPECT_EQ(store_.DisplayNameOf(first), "Ann");
}

TEST(AccountStoreRules, EmailAddresses) {
    EXPECT_EQ(AccountStore::NormalizeEmail("  A.B@Example.COM \t"), "a.b@example.com");
    for (const char* good : {"a@b.c", "first.last+tag@example.co.uk"})
        EXPECT_TRUE(AccountStore::IsValidEmail(good)) << good;
    // Each entry breaks one rule, such as no dot in the domain, an empty part beside the @ or a
    // dot, a space, or a second @.
    for (const char* bad : {"", "a@b", "@b.c", "a@.c", "a@b.", "a@@b.c", "a b@c.d", "a@b@c.d"})
        EXPECT_FALSE(AccountStore::IsValidEmail(bad)) << bad;
}
