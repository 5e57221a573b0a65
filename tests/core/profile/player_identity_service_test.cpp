/*
 * Checks paid renames through PlayerIdentityService: the name is tidied, 20 diamonds are taken and
 * the request id is remembered, so a retry neither renames nor charges again. Refused renames must
 * leave the whole profile as it was.
 */
#include <gtest/gtest.h>

#include "core/profile/player_identity_service.h"
#include "core/profile/player_service.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;

namespace {

// The service under test is given the address of players, so players must be declared before it
// and outlive it.
struct Fixture {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "frost", "volt", "void", "stone"}), "p1"};
    PlayerIdentityService identity{&players};

    PlayerProfile& Profile() { return players.Profile(); }
};

} // namespace

TEST(PlayerIdentityService, RequiresThePlayerService) {
    try {
        PlayerIdentityService identity(nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "playerService");
    }
}

TEST(PlayerIdentityService, RenamePaysTwentyDiamondsOncePerRequest) {
    Fixture f;
    f.Profile().Currencies.Diamonds = 50;
    // Outer spaces are dropped and the double space inside becomes one. The price turns 50
    // diamonds into 30.
    const auto first = f.identity.Rename("  新的  指揮官 ", "rename-1");
    ASSERT_TRUE(first.Success) << first.ErrorCode;
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(f.Profile().DisplayName, "新的 指揮官");
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 30);

    // A retry is answered from the committed id, whatever name it carries now.
    const auto again = f.identity.Rename("!!", "rename-1");
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.TransactionId, "rename-1");
    EXPECT_EQ(f.Profile().DisplayName, "新的 指揮官");
    EXPECT_EQ(f.Profile().Currencies.Diamonds, 30);
}

TEST(PlayerIdentityService, RefusalsTakeNoDiamonds) {
    struct Case {
        std::string name;
        std::string requestId;
        int32_t diamonds;
        std::string code;
        std::string message;
    };
    // The tab case gets the empty-name refusal, not the one for invalid characters. The unchanged
    // name is padded with spaces, so it must be compared after trimming. 19 diamonds are one short
    // of the price.
    const std::vector<Case> cases = {
        {"新名字", " ", 50, "missing-request-id", "改名操作缺少識別碼，請重試。"},
        {"a\tb", "r", 50, "name-empty", "請輸入玩家名字。"},
        {"hi!", "r", 50, "name-invalid-character", "名字只能使用中英文字、數字、空格與常用分隔符號。"},
        {" 星核指揮官 ", "r", 50, "name-unchanged", "新名字和目前名字相同，不會扣除鑽石。"},
        {"新名字", "r", 19, "insufficient-diamonds", "鑽石不足，改名需要 20 鑽石。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Profile().Currencies.Diamonds = c.diamonds;
        // Taken after the diamonds are set, so any difference later comes from Rename itself.
        const std::string before = Fields(f.Profile());
        const auto result = f.identity.Rename(c.name, c.requestId);
        EXPECT_FALSE(result.Success) << c.code;
        EXPECT_EQ(result.ErrorCode, c.code);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(Fields(f.Profile()), before) << c.code;
    }
}
