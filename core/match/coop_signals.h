#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Core::Match {

// Every action and message a co-op player can send; ids compare ordinally.
struct CoopSignals {
    static constexpr std::string_view Focus = "focus";
    static constexpr std::string_view Help = "help";
    static constexpr std::string_view Merge = "merge";
    static constexpr std::string_view Thanks = "thanks";
    static constexpr std::string_view Assist = "assist";
    static constexpr std::string_view Guard = "guard";
    static constexpr std::string_view Return = "return";
    static constexpr std::string_view Stay = "stay";
    static constexpr std::string_view Fast = "fast";
    static constexpr std::string_view Normal = "normal";
    static constexpr std::string_view Rest = "rest";
    static constexpr std::string_view Continue = "continue";
    static constexpr std::string_view Lift = "tandem";
    static constexpr std::string_view Lower = "hold";
    static constexpr std::string_view Horizon = "voyage";
    static constexpr std::string_view Coast = "coast";
    static constexpr std::string_view Joy = "joy";
    static constexpr std::string_view Love = "love";
    static constexpr std::string_view Cheer = "cheer";
    static constexpr std::string_view Wow = "wow";
    static constexpr std::string_view Cry = "cry";
    static constexpr std::string_view Bravo = "bravo";

    // 0 to 5 for the six faces, else -1.
    static int32_t Face(const std::optional<std::string>& id);
    static bool IsMessage(const std::optional<std::string>& id);
    static bool IsKnown(const std::optional<std::string>& id);
    // A co-op command carries its action id in the unit id field and nothing else.
    static bool IsValid(int32_t board, int32_t source, int32_t target, const std::optional<std::string>& id,
                        const std::optional<std::string>& module);
};

} // namespace Pelloran::Core::Match
