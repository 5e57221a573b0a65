#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/account_store.h"

namespace Pelloran::Server::Accounts {

// At most MaxPerWindow admissions of a key per window, MinIntervalSeconds apart.
class WindowLimit final {
public:
    struct Rules {
        int64_t MaxPerWindow = 0;
        int64_t WindowSeconds = 0;
        int64_t MinIntervalSeconds = 0;
        size_t MaxKeys = 0;
    };
    explicit WindowLimit(Rules rules) : rules_(rules) {}

    // 0 when the key may ask now, else the seconds until it may.
    int64_t WaitOf(const std::string& key, int64_t now) const;
    void Count(const std::string& key, int64_t now);
    // WaitOf, counting the request when it is 0.
    int64_t Admit(const std::string& key, int64_t now);
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        int64_t WindowStart = 0;
        int64_t Count = 0;
        int64_t Last = 0;
    };
    void MakeRoom(int64_t now);

    Rules rules_;
    std::map<std::string, Entry> entries_;
};

// Wrong guesses of a key: a few go free, each one past them makes the key wait twice as long as
// the last did, and from LockAfter on the key is locked.
class GuessLimit final {
public:
    struct Rules {
        int64_t FreeFailures = 0;
        int64_t MaxDelaySeconds = 0;
        // 0: never locks.
        int64_t LockAfter = 0;
        int64_t LockSeconds = 0;
        // Failures are forgotten this long after the last one.
        int64_t ForgetSeconds = 0;
        size_t MaxKeys = 0;
    };
    explicit GuessLimit(Rules rules) : rules_(rules) {}

    struct Wait {
        bool Locked = false;
        int64_t RetryAfterSeconds = 0;
    };
    // The wait before the key's next guess; none when it may guess now.
    std::optional<Wait> WaitOf(const std::string& key, int64_t now) const;
    // Counts a guess as wrong, and locks the key once it has guessed wrong LockAfter times.
    void Fail(const std::string& key, int64_t now);
    // Takes back one counted guess: it turned out right.
    void Refund(const std::string& key);
    void Forget(const std::string& key) { entries_.erase(key); }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        int64_t Failures = 0;
        int64_t LastFailure = 0;
        int64_t LockedUntil = 0;
    };
    int64_t DelayAfter(int64_t failures) const;
    void MakeRoom(int64_t now);

    Rules rules_;
    std::map<std::string, Entry> entries_;
};

// The server's limits on guessing and asking, held in memory on the server's clock: login guesses
// per account and per client address, codes per client (for each address and across them) and
// Google challenges per client. A stranger's tries spend the stranger's budget; only the account's
// own lock, which the owner lifts with a mailed code, reaches everyone.
class SignInLimits final {
public:
    // An account's first three wrong passwords go free; then 1 s, 2 s, ... up to 5 minutes; the tenth
    // locks it for an hour, and each wrong one after the lock ends locks it again.
    static constexpr int64_t AccountFreeFailures = 3;
    static constexpr int64_t AccountMaxDelaySeconds = 300;
    static constexpr int64_t AccountLockAfter = 10;
    static constexpr int64_t AccountLockSeconds = 3600;
    // A client address may get twenty wrong across all accounts (a household or a carrier shares
    // one), then waits from 1 s up to 15 minutes; it never locks, as no one could lift it.
    static constexpr int64_t ClientFreeFailures = 20;
    static constexpr int64_t ClientMaxDelaySeconds = 900;
    static constexpr int64_t ForgetSeconds = 86400;
    // A client gets a code for an address once a minute and 5 an hour, and 10 an hour across
    // addresses.
    static constexpr int64_t ResendSeconds = 60;
    static constexpr int64_t SendWindowSeconds = 3600;
    static constexpr int64_t MaxSendsPerAddress = 5;
    static constexpr int64_t MaxSendsPerClient = 10;
    // A client opens at most 20 Google challenges a minute.
    static constexpr int64_t MaxChallengesPerMinute = 20;
    // Keys kept per table; past it the stalest go.
    static constexpr size_t MaxKeys = 20000;

    explicit SignInLimits(UnixClock clock);

    struct Refusal {
        std::string ErrorCode;
        std::string Message;
        int64_t RetryAfterSeconds = 0;
    };
    // Admits a login guess, counted as wrong until LoginSucceeded says otherwise, so guesses sent
    // side by side each see the ones before them; or the refusal: "account-locked" or
    // "login-delayed".
    std::optional<Refusal> AdmitLogin(std::string_view accountKey, std::string_view client);
    void LoginSucceeded(std::string_view accountKey, std::string_view client);
    bool Locked(std::string_view accountKey);
    // The owner proved the account's address: its lock and wrong guesses are forgotten.
    void Unlock(std::string_view accountKey);

    // 0 when the client may have a code mailed to the address now, else the seconds to wait.
    int64_t AdmitCode(std::string_view email, std::string_view client);
    // 0 when the client may open a Google challenge now, else the seconds to wait.
    int64_t AdmitChallenge(std::string_view client);

    // Requests without an address (routes called in process) are one client.
    static std::string ClientKey(std::string_view remoteAddress);

private:
    UnixClock clock_;
    std::mutex mutex_;
    GuessLimit accounts_;
    GuessLimit clients_;
    WindowLimit codesPerAddress_;
    WindowLimit codesPerClient_;
    WindowLimit challenges_;
};

} // namespace Pelloran::Server::Accounts
