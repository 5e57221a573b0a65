#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pelloran::Server::Http {

// One injected fault: requests whose method and path match are delayed, answered with a status,
// or have their connection dropped instead. On a WebSocket route, Drop closes the connection in the
// middle of the next message the server sends.
struct FaultRule {
    // Empty: any method.
    std::string Method;
    // The start of the path (before the query) the rule applies to.
    std::string PathPrefix;
    int32_t DelayMilliseconds = 0;
    // 0: answer normally (after the delay).
    int32_t Status = 0;
    bool Drop = false;
    // Carries the request out, then drops the connection instead of answering: the reply is lost
    // after the change was made.
    bool DropAfterApplying = false;
    // How many requests it applies to; 0 for every one until cleared.
    int32_t Times = 0;

    // The rule in a JSON body of the same keys; none (and the reason in error) when a key has the
    // wrong kind or a value is out of range.
    static std::optional<FaultRule> FromJson(const nlohmann::json& body, std::string& error);
};

// The faults in force, for tests only: the server consults it only under its fault-injection switch.
class FaultTable final {
public:
    void Add(FaultRule rule);
    void Clear();
    // The first rule that matches, counting one use of it.
    std::optional<FaultRule> Take(std::string_view method, std::string_view path);

private:
    std::mutex mutex_;
    std::vector<FaultRule> rules_;
};

} // namespace Pelloran::Server::Http
