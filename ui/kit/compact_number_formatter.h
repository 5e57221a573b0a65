#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::UI {

// Damage, gold and counts as the game prints them, in the invariant culture.
struct CompactNumberFormatter {
    // Rounded half away from zero, never below 0: an integer below 1000, then at most one decimal with
    // "K", "M", "B" or "T", and "0.##E+0" from 1e15. "0" for a number that is not finite.
    static std::string Format(double amount);
    static std::string Format(int64_t amount);
    static std::string Format(int32_t amount) { return Format(static_cast<int64_t>(amount)); }

    // Rounded half away from zero, never below 0, "#,0" when grouping thousands, else "0". "0" for a
    // number that is not finite.
    static std::string FormatDamage(double amount, bool groupThousands);
    static std::string FormatDamage(int64_t amount, bool groupThousands);
    static std::string FormatDamage(int32_t amount, bool groupThousands) {
        return FormatDamage(static_cast<int64_t>(amount), groupThousands);
    }

    // As Format and FormatDamage, written over `out`, which keeps its storage, for a label whose number
    // changes every frame.
    static void FormatTo(std::string& out, double amount);
    static void FormatDamageTo(std::string& out, double amount, bool groupThousands);
    // Every character Format and FormatDamage write, for a label to prepare in its font up front.
    static constexpr std::string_view Characters = "0123456789.,KMBTE+";
    // The longest FormatDamage text of a float amount, ungrouped: the 39 digits of the largest float.
    static constexpr size_t LongestFloatDamage = 39;
};

} // namespace Pelloran::UI
