/*
 * Reads fault rules from JSON and keeps them in an ordered list, from which a request takes at
 * most one. FromJson does the validation and Add stores what it is given, so a rule built by hand
 * goes in unchecked. One mutex guards the list, so rules may change while requests consult it.
 */
#include "server/http/fault_table.h"

#include <utility>

namespace Pelloran::Server::Http {

std::optional<FaultRule> FaultRule::FromJson(const nlohmann::json& body, std::string& error) {
    FaultRule rule;
    // A missing key succeeds and leaves the default; only a wrong kind fails. The contains test
    // has to come first, because operator[] on a const JSON object requires the key to exist.
    const auto text = [&](const char* key, std::string& out) {
        if (!body.contains(key)) return true;
        if (!body[key].is_string()) return false;
        out = body[key].get<std::string>();
        return true;
    };
    const auto number = [&](const char* key, int32_t& out, int32_t low, int32_t high) {
        if (!body.contains(key)) return true;
        if (!body[key].is_number_integer()) return false;
        // Read as 64 bits so that the range test sees the real value: 4294967297 narrowed first
        // would pass as 1.
        const auto value = body[key].get<int64_t>();
        if (value < low || value > high) return false;
        out = static_cast<int32_t>(value);
        return true;
    };
    if (!text("Method", rule.Method) || !text("PathPrefix", rule.PathPrefix) ||
        !number("DelayMilliseconds", rule.DelayMilliseconds, 0, 60000) || !number("Status", rule.Status, 0, 599) ||
        !number("Times", rule.Times, 0, 1000000)) {
        error = "Method and PathPrefix are texts; DelayMilliseconds is 0-60000, Status 0 or 100-599, Times 0 or more.";
        return std::nullopt;
    }
    for (const auto& [key, flag] :
         {std::pair{"Drop", &rule.Drop}, std::pair{"DropAfterApplying", &rule.DropAfterApplying}}) {
        if (!body.contains(key)) continue;
        if (!body[key].is_boolean()) {
            error = std::string(key) + " is true or false.";
            return std::nullopt;
        }
        *flag = body[key].get<bool>();
    }
    // Status values 1 to 99 pass the range above and are stopped here. A missing PathPrefix is
    // refused as empty, and that test must precede front(), which is undefined on an empty string.
    if ((rule.Status != 0 && rule.Status < 100) || rule.PathPrefix.empty() || rule.PathPrefix.front() != '/') {
        error = "Status is 0 or 100-599, and PathPrefix starts with \"/\".";
        return std::nullopt;
    }
    return rule;
}

void FaultTable::Add(FaultRule rule) {
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

void FaultTable::Clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

// The oldest matching rule wins, so a broad rule added first hides narrower ones behind it.
std::optional<FaultRule> FaultTable::Take(std::string_view method, std::string_view path) {
    std::lock_guard lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (!it->Method.empty() && it->Method != method) continue;
        // A plain text prefix, not whole segments: "/api" also matches "/apis".
        if (path.substr(0, it->PathPrefix.size()) != it->PathPrefix) continue;
        // Copied before the erase below, which invalidates the iterator. A rule with Times 1 drops
        // to 0 and is removed; one with Times 0 is never decremented and stays.
        FaultRule taken = *it;
        if (it->Times > 0 && --it->Times == 0) rules_.erase(it);
        return taken;
    }
    return std::nullopt;
}

} // namespace Pelloran::Server::Http
