#include "server/accounts/sign_in_limits.h"

#include <algorithm>
#include <vector>

namespace Pelloran::Server::Accounts {

namespace {

// Drops the stalest quarter of a full table, so a flood of new keys costs one sort now and then
// rather than one scan per key.
template <class Entries, class Freshness>
void DropStalest(Entries& entries, Freshness freshness) {
    std::vector<int64_t> times;
    times.reserve(entries.size());
    for (const auto& [key, entry] : entries) times.push_back(freshness(entry));
    const auto cut = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 4);
    std::nth_element(times.begin(), cut, times.end());
    const int64_t oldest = *cut;
    std::erase_if(entries, [&](const auto& item) { return freshness(item.second) <= oldest; });
}

} // namespace

int64_t WindowLimit::WaitOf(const std::string& key, int64_t now) const {
    const auto found = entries_.find(key);
    if (found == entries_.end() || now - found->second.WindowStart >= rules_.WindowSeconds) return 0;
    const Entry& entry = found->second;
    int64_t wait = std::max<int64_t>(0, entry.Last + rules_.MinIntervalSeconds - now);
    if (entry.Count >= rules_.MaxPerWindow) wait = std::max(wait, entry.WindowStart + rules_.WindowSeconds - now);
    return wait;
}

void WindowLimit::Count(const std::string& key, int64_t now) {
    auto found = entries_.find(key);
    if (found == entries_.end() || now - found->second.WindowStart >= rules_.WindowSeconds) {
        if (found == entries_.end() && entries_.size() >= rules_.MaxKeys) MakeRoom(now);
        entries_[key] = {now, 1, now};
        return;
    }
    ++found->second.Count;
    found->second.Last = now;
}

int64_t WindowLimit::Admit(const std::string& key, int64_t now) {
    const int64_t wait = WaitOf(key, now);
    if (wait == 0) Count(key, now);
    return wait;
}

void WindowLimit::MakeRoom(int64_t now) {
    std::erase_if(entries_, [&](const auto& item) { return now - item.second.WindowStart >= rules_.WindowSeconds; });
    if (entries_.size() >= rules_.MaxKeys) DropStalest(entries_, [](const Entry& entry) { return entry.Last; });
}

int64_t GuessLimit::DelayAfter(int64_t failures) const {
    if (failures <= rules_.FreeFailures) return 0;
    const int64_t doublings = std::min<int64_t>(failures - rules_.FreeFailures - 1, 30);
    return std::min(int64_t{1} << doublings, rules_.MaxDelaySeconds);
}

std::optional<GuessLimit::Wait> GuessLimit::WaitOf(const std::string& key, int64_t now) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    const Entry& entry = found->second;
    if (entry.LockedUntil > now) return Wait{true, entry.LockedUntil - now};
    const int64_t until = entry.LastFailure + DelayAfter(entry.Failures);
    if (until > now) return Wait{false, until - now};
    return std::nullopt;
}

void GuessLimit::Fail(const std::string& key, int64_t now) {
    auto found = entries_.find(key);
    if (found != entries_.end() && now - found->second.LastFailure >= rules_.ForgetSeconds &&
        found->second.LockedUntil <= now) {
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        if (entries_.size() >= rules_.MaxKeys) MakeRoom(now);
        found = entries_.emplace(key, Entry{}).first;
    }
    Entry& entry = found->second;
    ++entry.Failures;
    entry.LastFailure = now;
    if (rules_.LockAfter > 0 && entry.Failures >= rules_.LockAfter) entry.LockedUntil = now + rules_.LockSeconds;
}

void GuessLimit::Refund(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    if (--found->second.Failures <= 0) entries_.erase(found);
}

void GuessLimit::MakeRoom(int64_t now) {
    std::erase_if(entries_, [&](const auto& item) {
        return now - item.second.LastFailure >= rules_.ForgetSeconds && item.second.LockedUntil <= now;
    });
    // A lock outlives every delay, so locked keys are the last to go.
    if (entries_.size() >= rules_.MaxKeys)
        DropStalest(entries_, [](const Entry& entry) { return std::max(entry.LastFailure, entry.LockedUntil); });
}

SignInLimits::SignInLimits(UnixClock clock)
    : clock_(std::move(clock)), accounts_({AccountFreeFailures, AccountMaxDelaySeconds, AccountLockAfter,
                                           AccountLockSeconds, ForgetSeconds, MaxKeys}),
      clients_({ClientFreeFailures, ClientMaxDelaySeconds, 0, 0, ForgetSeconds, MaxKeys}),
      codesPerAddress_({MaxSendsPerAddress, SendWindowSeconds, ResendSeconds, MaxKeys}),
      codesPerClient_({MaxSendsPerClient, SendWindowSeconds, 0, MaxKeys}),
      challenges_({MaxChallengesPerMinute, 60, 0, MaxKeys}) {}

std::string SignInLimits::ClientKey(std::string_view remoteAddress) {
    return remoteAddress.empty() ? std::string("local") : std::string(remoteAddress);
}

std::optional<SignInLimits::Refusal> SignInLimits::AdmitLogin(std::string_view accountKey, std::string_view client) {
    const int64_t now = clock_();
    const std::string account(accountKey);
    const std::string address = ClientKey(client);
    std::lock_guard lock(mutex_);
    if (const auto wait = accounts_.WaitOf(account, now); wait && wait->Locked)
        return Refusal{"account-locked", "Too many wrong passwords: unlock the account with a code mailed to it.",
                       wait->RetryAfterSeconds};
    auto wait = accounts_.WaitOf(account, now);
    const auto clientWait = clients_.WaitOf(address, now);
    if (clientWait && (!wait || clientWait->RetryAfterSeconds > wait->RetryAfterSeconds)) wait = clientWait;
    if (wait)
        return Refusal{"login-delayed", "Too many wrong passwords: wait before trying again.", wait->RetryAfterSeconds};
    accounts_.Fail(account, now);
    clients_.Fail(address, now);
    return std::nullopt;
}

void SignInLimits::LoginSucceeded(std::string_view accountKey, std::string_view client) {
    std::lock_guard lock(mutex_);
    accounts_.Forget(std::string(accountKey));
    // The address keeps its other wrong guesses: one right password must not clear a spray.
    clients_.Refund(ClientKey(client));
}

bool SignInLimits::Locked(std::string_view accountKey) {
    const int64_t now = clock_();
    std::lock_guard lock(mutex_);
    const auto wait = accounts_.WaitOf(std::string(accountKey), now);
    return wait && wait->Locked;
}

void SignInLimits::Unlock(std::string_view accountKey) {
    std::lock_guard lock(mutex_);
    accounts_.Forget(std::string(accountKey));
}

int64_t SignInLimits::AdmitCode(std::string_view email, std::string_view client) {
    const int64_t now = clock_();
    const std::string address = ClientKey(client);
    std::lock_guard lock(mutex_);
    // The address's budget is the client's own: a stranger spends its share, never the owner's.
    const std::string pair = address + "\n" + std::string(email);
    const int64_t wait = std::max(codesPerClient_.WaitOf(address, now), codesPerAddress_.WaitOf(pair, now));
    if (wait > 0) return wait;
    codesPerClient_.Count(address, now);
    codesPerAddress_.Count(pair, now);
    return 0;
}

int64_t SignInLimits::AdmitChallenge(std::string_view client) {
    const int64_t now = clock_();
    std::lock_guard lock(mutex_);
    return challenges_.Admit(ClientKey(client), now);
}

} // namespace Pelloran::Server::Accounts
