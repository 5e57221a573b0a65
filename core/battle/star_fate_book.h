#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Core::Battle {

enum class FateCondition : int32_t {
    None = 0,
    Alone = 1,
    Armored = 2,
    Boss = 3,
    Broken = 4,
    Burn = 5,
    Chilled = 6,
    Clean = 7,
    Copy = 8,
    Crisis = 9,
    Critical = 10,
    Crowd = 11,
    Early = 12,
    Empowered = 13,
    Exposed = 14,
    Five = 15,
    FullRow = 16,
    Group = 17,
    Grow = 18,
    Growing = 19,
    High = 20,
    Horde = 21,
    Kill = 22,
    Late = 23,
    Linked = 24,
    Low = 25,
    Merge = 26,
    Neighbor = 27,
    Relay = 28,
    Resisted = 29,
    Rooted = 30,
    Row = 31,
    Seven = 32,
    Solitary = 33,
    Three = 34,
    Trio = 35,
    Unsealed = 36,
};

enum class FateGift : int32_t {
    Empty = 0,
    Armor = 1,
    Chill = 2,
    Control = 3,
    Drag = 4,
    Front = 5,
    Lead = 6,
    Pair = 7,
    Penetrate = 8,
    Pierce = 9,
    Power = 10,
    Rear = 11,
    Soon = 12,
    Spread = 13,
    Ward = 14,
    Wave = 15,
    Weak = 16,
};

// One battle-side constellation node: a condition, a gift while it holds, and the gift's size.
struct StarFate {
    std::string_view Name;
    FateCondition When = FateCondition::None;
    FateGift Gift = FateGift::Empty;
    int32_t Value = 0;

    constexpr StarFate() = default;
    constexpr StarFate(std::string_view name, FateCondition when, FateGift gift, int32_t value)
        : Name(name), When(when), Gift(gift), Value(value) {}

    float Ratio() const { return static_cast<float>(Value) * 0.01f; }
    bool Active() const { return When != FateCondition::None; }
    bool Direct() const { return Gift == FateGift::Penetrate || Gift == FateGift::Pierce || Gift == FateGift::Power; }
};

// The five nodes of each hero with a page, keyed by hero id (ordinal, case-sensitive).
struct StarFateBook {
    using Page = std::array<StarFate, 5>;

    // Null when the hero has no page.
    static const Page* For(std::string_view id);
    // The node of that rank (1..5), or the empty node.
    static const StarFate& Node(std::string_view id, int32_t rank);
    static const StarFate& EmptyNode();
};

} // namespace Pelloran::Core::Battle
