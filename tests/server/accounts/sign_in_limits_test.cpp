// The sign-in limits on their own clock: budgets per client, and tables that a flood of keys cannot
// grow past their size.
#include "server/accounts/sign_in_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Pelloran::Server::Accounts::GuessLimit;
using Pelloran::Server::Accounts::SignInLimits;
using Pelloran::Server::Accounts::WindowLimit;

TEST(SignInLimits, CodesAreRateLimitedPerClientAndAddress) {
    int64_t now = 1'800'000'000;
    SignInLimits limits([&now] { return now; });
    EXPECT_EQ(limits.AdmitCode("a@example.com", "10.0.0.1"), 0);
    now += 20;
    EXPECT_EQ(limits.AdmitCode("a@example.com", "10.0.0.1"), 40);
    EXPECT_EQ(limits.AdmitCode("b@example.com", "10.0.0.1"), 0) << "another address has its own limit";
    EXPECT_EQ(limits.AdmitCode("a@example.com", "10.0.0.2"), 0) << "another client has its own budget for it";
    // Four more a minute apart fill the hour's five; the sixth waits for the hour to pass.
    for (int i = 0; i < 4; ++i) {
        now += SignInLimits::ResendSeconds;
        EXPECT_EQ(limits.AdmitCode("a@example.com", "10.0.0.1"), 0) << i;
    }
    now += SignInLimits::ResendSeconds;
    const int64_t capped = limits.AdmitCode("a@example.com", "10.0.0.1");
    EXPECT_EQ(capped, SignInLimits::SendWindowSeconds - 20 - 5 * SignInLimits::ResendSeconds);
    now += capped;
    EXPECT_EQ(limits.AdmitCode("a@example.com", "10.0.0.1"), 0);

    // Across addresses a client gets ten an hour; a refused one is not counted.
    int64_t refused = 0;
    for (int i = 0; i < SignInLimits::MaxSendsPerClient + 1; ++i)
        refused = limits.AdmitCode("x" + std::to_string(i) + "@example.com", "10.0.0.3");
    EXPECT_EQ(refused, SignInLimits::SendWindowSeconds);
    EXPECT_EQ(limits.AdmitCode("y@example.com", "10.0.0.4"), 0);
    EXPECT_EQ(limits.AdmitCode("x0@example.com", ""), 0) << "requests without an address are one client";
    EXPECT_GT(limits.AdmitCode("x0@example.com", ""), 0);
}

TEST(SignInLimits, AFloodOfKeysKeepsTheTablesBoundedAndTheirLocks) {
    constexpr size_t Keys = 100;
    WindowLimit window({1, 60, 0, Keys});
    for (int i = 0; i < 1000; ++i) window.Admit("client-" + std::to_string(i), 1000 + i / 10);
    EXPECT_LE(window.Size(), Keys);
    EXPECT_GT(window.Admit("client-999", 1099), 0) << "the newest keys are kept";

    GuessLimit guesses({0, 60, 2, 3600, 86400, Keys});
    guesses.Fail("victim", 1000);
    guesses.Fail("victim", 1001);
    for (int i = 0; i < 1000; ++i) guesses.Fail("name-" + std::to_string(i), 1002 + i);
    EXPECT_LE(guesses.Size(), Keys);
    const auto wait = guesses.WaitOf("victim", 2002);
    ASSERT_TRUE(wait) << "a flood of other names does not lift a lock";
    EXPECT_TRUE(wait->Locked);
    EXPECT_EQ(wait->RetryAfterSeconds, 1001 + 3600 - 2002);
}

} // namespace
