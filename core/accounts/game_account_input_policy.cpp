/*
 * Checks the game-account form and wipes its secrets. Validate stops at the first broken rule, so
 * the player sees one message at a time.
 */
#include "core/accounts/game_account_input_policy.h"

#include <algorithm>

namespace Pelloran::Core::Accounts {

namespace {

bool AsciiLettersOrDigits(const std::string& text, size_t low, size_t high) {
    // Both bounds are inclusive and count bytes, not characters. Two Chinese characters in UTF-8
    // are six bytes: they pass the length check for a name, then fail the letter test.
    if (text.size() < low || text.size() > high) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Plain stores can be dropped by the optimiser before a free; these go through a volatile pointer.
void Wipe(std::string& secret) {
    volatile char* bytes = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    // Clearing must come last, because the loop above takes its length from size().
    secret.clear();
}

} // namespace

void GameAccountCredentials::ClearSecrets() {
    Wipe(Password);
    Wipe(ConfirmPassword);
    Wipe(VerificationCode);
}

bool GameAccountInputPolicy::IsValidAccountName(const std::string& accountName) {
    return AsciiLettersOrDigits(accountName, MinAccountLength, MaxAccountLength);
}

bool GameAccountInputPolicy::IsValidPassword(const std::string& password) {
    return AsciiLettersOrDigits(password, MinPasswordLength, MaxPasswordLength);
}

std::string GameAccountInputPolicy::Validate(const GameAccountCredentials& credentials, bool registration) {
    if (!IsValidAccountName(credentials.AccountName)) return "帳號需為 4–20 位英文字母或數字。";
    if (!IsValidPassword(credentials.Password)) return "密碼需為 8–64 位英文字母或數字。";
    // Compared only when registering, so a sign-in may leave the confirmation empty.
    if (registration && credentials.ConfirmPassword != credentials.Password) return "兩次輸入的密碼不一致。";
    return {};
}

} // namespace Pelloran::Core::Accounts
