/*
 * Tests the checks on account input and the wiping of secrets. A table of credentials is run
 * through Validate, with an empty message standing for accepted input; a second test makes sure
 * that ClearSecrets empties only the secret fields.
 */
#include "core/accounts/game_account_input_policy.h"

#include <gtest/gtest.h>

#include <string>

using Pelloran::Core::Accounts::GameAccountCredentials;
using Pelloran::Core::Accounts::GameAccountInputPolicy;

namespace {

constexpr const char* BadAccount = "帳號需為 4–20 位英文字母或數字。";
constexpr const char* BadPassword = "密碼需為 8–64 位英文字母或數字。";
constexpr const char* Mismatch = "兩次輸入的密碼不一致。";

GameAccountCredentials Credentials(std::string account, std::string password, std::string confirmation) {
    GameAccountCredentials credentials;
    credentials.AccountName = std::move(account);
    credentials.Password = std::move(password);
    credentials.ConfirmPassword = std::move(confirmation);
    return credentials;
}

} // namespace

TEST(GameAccountInputPolicy, ChecksAccountThenPasswordThenConfirmation) {
    const std::string max64(64, 'a');
    // The rows sit on the limits: names of 4 and 20 characters pass, 3 and 21 fail; passwords of 8
    // and 64 pass, 7 and 65 fail. The name in Chinese characters fails for its kind, not its
    // length. With everything empty, the account message wins because it is checked first. A
    // differing confirmation matters only when Registration is true, and there letter case counts.
    const struct {
        std::string Account, Password, Confirmation;
        bool Registration;
        const char* Message;
    } cases[] = {
        {"abcd", "abcd1234", "", false, ""},
        {"Abcd1234Abcd1234Abcd", max64, max64, true, ""},
        {"abc", "abcd1234", "abcd1234", true, BadAccount},
        {"abcdefghijklmnopqrstu", "abcd1234", "abcd1234", false, BadAccount},
        {"ab_cd", "abcd1234", "", false, BadAccount},
        {"ab cd", "abcd1234", "", false, BadAccount},
        {"帳號帳號", "abcd1234", "", false, BadAccount},
        {"", "", "", false, BadAccount},
        {"abcd", "abc1234", "", false, BadPassword},
        {"abcd", max64 + "a", "", false, BadPassword},
        {"abcd", "abcd 1234", "", false, BadPassword},
        {"abcd", "abcd123!", "", false, BadPassword},
        {"abcd", "abcd1234", "abcd1235", false, ""},
        {"abcd", "abcd1234", "abcd1235", true, Mismatch},
        {"abcd", "abcd1234", "ABCD1234", true, Mismatch},
        {"abcd", "abcd1234", "", true, Mismatch},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameAccountInputPolicy::Validate(Credentials(c.Account, c.Password, c.Confirmation), c.Registration),
                  c.Message)
            << "'" << c.Account << "' / '" << c.Password << "' / '" << c.Confirmation << "'";
    }
}

TEST(GameAccountCredentials, ClearSecretsKeepsNameAndEmail) {
    auto credentials = Credentials("abcd", "abcd1234", "abcd1234");
    credentials.Email = "a@example.com";
    credentials.VerificationCode = "123456";
    // The verification code counts as a secret along with both passwords, while the name and email
    // must survive.
    credentials.ClearSecrets();
    EXPECT_EQ(credentials.Password, "");
    EXPECT_EQ(credentials.ConfirmPassword, "");
    EXPECT_EQ(credentials.VerificationCode, "");
    EXPECT_EQ(credentials.AccountName, "abcd");
    EXPECT_EQ(credentials.Email, "a@example.com");
}
