/*
 * Runs wallet and transaction calls against a real save folder and checks that a refused request
 * leaves balances and profile as they were. Spend, Grant and Exchange take an amount, a request id
 * and sometimes a follow-up that edits the same profile. The follow-up's changes and the currency
 * change must be kept or dropped together. A used request id marks a repeat, so the tests give
 * each new attempt that should commit its own id. The last test calls the currency helpers
 * directly on a separate profile, outside a transaction.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Core::Economy;
using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
using Pelloran::Tests::TemporaryFolder;

namespace {

// A balance may reach this value but not pass it: from Max - 5, a grant of 5 fits and a grant of 6
// is refused.
constexpr int32_t Max = 2147483647;

// Members are built in declaration order: the folder comes before the repository that uses its
// path, and the service before the two references bound to it.
struct Fixture {
    TemporaryFolder folder;
    std::shared_ptr<JsonPlayerRepository> repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "p1");
    PlayerService service{repository, MakeUnits({"flare", "frost"}), "p1"};
    WalletService& wallet = service.Wallet();
    TransactionService& transactions = service.Transactions();

    // Returns the raw bytes of the save, so two calls can prove that nothing was written in
    // between. Binary mode avoids newline translation, and a file that can't be opened gives an
    // empty string.
    std::string File() const {
        std::ifstream in(repository->SavePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST(TransactionService, RequestsNeedAnIdAndAMutation) {
    Fixture f;
    // If Execute looked for repeated ids before blank ones, the next call could come back as a
    // duplicate instead of an error.
    f.service.ExecuteAtomic(" ", "", [](PlayerProfile&) { return true; }); // even a committed blank id
    const auto blank = f.transactions.Execute(" ", "op", [](PlayerProfile&) { return true; });
    EXPECT_EQ(blank.ErrorCode, "missing-request-id");
    EXPECT_EQ(blank.Message, "每筆操作都需要 RequestId。 ");
    const auto missing = f.transactions.Execute("tx-1", "op", nullptr);
    EXPECT_EQ(missing.ErrorCode, "missing-mutation");
    EXPECT_EQ(missing.Message, "交易內容不存在。 ");
    EXPECT_EQ(f.transactions.PlayerId(), "p1");
}

TEST(TransactionService, NewIdsArePrefixDashAndAGuid) {
    const std::string id = TransactionService::NewId("unit-upgrade");
    ASSERT_EQ(id.size(), std::string("unit-upgrade-").size() + 32);
    EXPECT_TRUE(id.starts_with("unit-upgrade-"));
    // The prefix and its dash take 13 characters, so the search starts at the first GUID digit.
    // Finding nothing means lower-case hex without inner dashes.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 13), std::string::npos);
    // A blank prefix falls back to "tx".
    EXPECT_TRUE(TransactionService::NewId("  ").starts_with("tx-"));
    EXPECT_NE(TransactionService::NewId("x"), TransactionService::NewId("x"));
}

TEST(WalletService, SpendTakesOnlyWhatTheBalanceAndTheFollowUpAllow) {
    Fixture f;
    EXPECT_EQ(f.wallet.Spend(CurrencyKind::Gold, 0, "s0", "r").ErrorCode, "invalid-amount");
    EXPECT_EQ(f.wallet.Spend(CurrencyKind::Gold, 0, "s0", "r").Message, "消耗數量必須大於 0。 ");
    // The player starts with 100 diamonds, so 101 is the smallest amount that must fail.
    EXPECT_EQ(f.wallet.Spend(CurrencyKind::Diamond, 101, "s1", "r").ErrorCode, "transaction-rejected");
    // There is enough gold here, so the refusal comes from the follow-up alone. Both the debit of
    // 5 and the level it set must be undone.
    EXPECT_EQ(f.wallet
                  .Spend(CurrencyKind::Gold, 5, "s2", "r",
                         [](PlayerProfile& p) {
                             p.AccountLevel = 9;
                             return false;
                         })
                  .ErrorCode,
              "transaction-rejected");
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Gold), 100000);
    EXPECT_EQ(f.service.Profile().AccountLevel, 1);

    const auto spent = f.wallet.Spend(CurrencyKind::Diamond, 40, "s3", "r", [](PlayerProfile& p) {
        p.InventoryFor("gacha_ticket").Amount += 1;
        return true;
    });
    EXPECT_TRUE(spent.Success);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Diamond), 60);
    // Loading again reads the save, which shows that the spend was stored and not just changed in
    // memory.
    EXPECT_EQ(f.repository->Load()->Currencies.Diamonds, 60);
    // Repeating s3 reports a duplicate and takes nothing: the balance stays 60 instead of dropping
    // to 20.
    EXPECT_TRUE(f.wallet.Spend(CurrencyKind::Diamond, 40, "s3", "r").Duplicate);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Diamond), 60);

    // A follow-up that spends from the same balance cannot make the spend take less than asked.
    EXPECT_FALSE(f.wallet
                     .Spend(CurrencyKind::Diamond, 50, "s4", "r",
                            [&](PlayerProfile& p) { return f.wallet.Debit(&p, CurrencyKind::Diamond, 30); })
                     .Success);
    // The two debits together ask for 80 out of 60, so neither the 50 nor the 30 may remain.
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Diamond), 60);

    // The whole balance can be spent, and not one more.
    EXPECT_FALSE(f.wallet.Spend(CurrencyKind::Diamond, 61, "s5", "r").Success);
    EXPECT_TRUE(f.wallet.Spend(CurrencyKind::Diamond, 60, "s6", "r").Success);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Diamond), 0);
}

TEST(WalletService, BalancesNeverOverflow) {
    Fixture f;
    f.service.Profile().Currencies.GuildCoins = Max - 5;
    // Saving first puts the edited balance in the file too, so the later comparisons start from
    // matching states.
    f.service.Save();
    const std::string before = Fields(f.service.Profile());
    const std::string file = f.File();

    const auto grant = f.wallet.Grant(CurrencyKind::GuildCoin, 6, "g1", "r");
    EXPECT_EQ(grant.ErrorCode, "balance-overflow");
    EXPECT_EQ(grant.Message, "數值超出允許範圍，資源未變更。");
    // The 10 gold are affordable and only the receiving side overflows, so the gold must not be
    // lost.
    const auto exchange = f.wallet.Exchange(CurrencyKind::Gold, 10, CurrencyKind::GuildCoin, 6, "e1", "coins");
    EXPECT_EQ(exchange.ErrorCode, "balance-overflow");
    // The mutation ends in true, yet the overflow must still fail the transaction. The 1 gold
    // credited before it has to be rolled back as well.
    const auto credit = f.transactions.Execute("c1", "r", [&](PlayerProfile& p) {
        f.wallet.Credit(&p, CurrencyKind::Gold, 1);
        f.wallet.Credit(&p, CurrencyKind::GuildCoin, 6);
        return true;
    });
    EXPECT_EQ(credit.ErrorCode, "balance-overflow");
    EXPECT_EQ(Fields(f.service.Profile()), before);
    EXPECT_EQ(f.File(), file);

    EXPECT_TRUE(f.wallet.Grant(CurrencyKind::GuildCoin, 5, "g2", "r").Success);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::GuildCoin), Max);
}

TEST(WalletService, GrantAndExchange) {
    Fixture f;
    EXPECT_EQ(f.wallet.Grant(CurrencyKind::Gold, -1, "g0", "r").ErrorCode, "invalid-amount");
    EXPECT_EQ(f.wallet.Grant(CurrencyKind::Gold, 0, "g0", "r").Message, "獲得數量必須大於 0。 ");
    // Had the refused follow-up kept its tokens, the balance after g2 would be 10 instead of 5.
    EXPECT_FALSE(f.wallet.Grant(CurrencyKind::LeagueToken, 5, "g1", "r", [](PlayerProfile&) { return false; }).Success);
    EXPECT_TRUE(f.wallet.Grant(CurrencyKind::LeagueToken, 5, "g2", "r").Success);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::LeagueToken), 5);

    // An exchange needs two different currencies and, as the next check shows, a cost above zero.
    EXPECT_EQ(f.wallet.Exchange(CurrencyKind::Gold, 10, CurrencyKind::Gold, 1, "e0", "x").ErrorCode,
              "invalid-exchange");
    EXPECT_EQ(f.wallet.Exchange(CurrencyKind::Gold, 0, CurrencyKind::Diamond, 1, "e0", "x").Message, "兌換設定無效。 ");
    EXPECT_EQ(f.wallet.Exchange(CurrencyKind::Diamond, 101, CurrencyKind::Gold, 1, "e1", "x").ErrorCode,
              "transaction-rejected");
    EXPECT_TRUE(f.wallet.Exchange(CurrencyKind::Diamond, 10, CurrencyKind::Gold, 1000, "e2", "x").Success);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Diamond), 90);
    EXPECT_EQ(f.wallet.Balance(CurrencyKind::Gold), 101000);
}

TEST(WalletService, ReadWriteCreditAndDebitOnAGivenWallet) {
    PlayerProfile p;
    // Write stores a negative balance as zero.
    WalletService::Write(p.Currencies, CurrencyKind::Gold, -50);
    EXPECT_EQ(p.Currencies.Gold, 0);
    // A value outside the known currencies reads as 0, and writing to it changes no field.
    EXPECT_EQ(WalletService::Read(p.Currencies, static_cast<CurrencyKind>(9)), 0);
    const std::string before = Fields(p);
    WalletService::Write(p.Currencies, static_cast<CurrencyKind>(9), 5);
    EXPECT_EQ(Fields(p), before);

    Fixture f;
    // A null profile and a zero amount are ignored by Credit, which reports nothing. Debit answers
    // false for both.
    f.wallet.Credit(nullptr, CurrencyKind::Gold, 5);
    f.wallet.Credit(&p, CurrencyKind::Diamond, 0);
    EXPECT_EQ(p.Currencies.Diamonds, 100);
    f.wallet.Credit(&p, CurrencyKind::Diamond, 5);
    EXPECT_EQ(p.Currencies.Diamonds, 105);
    EXPECT_FALSE(f.wallet.Debit(nullptr, CurrencyKind::Diamond, 1));
    EXPECT_FALSE(f.wallet.Debit(&p, CurrencyKind::Diamond, 0));
    // The balance is 105 by now, so 106 is one too many and 105 empties it exactly.
    EXPECT_FALSE(f.wallet.Debit(&p, CurrencyKind::Diamond, 106));
    EXPECT_TRUE(f.wallet.Debit(&p, CurrencyKind::Diamond, 105));
    EXPECT_EQ(p.Currencies.Diamonds, 0);
}
