#pragma once

#include <cstdint>
#include <string>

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
};

} // namespace Pelloran::UI
