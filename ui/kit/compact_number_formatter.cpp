/*
 * Turns amounts into display text: a double is rounded and held at 0 or above, then written plain,
 * grouped or scaled to a suffix. The string-returning double overloads build a string and pass it
 * to their To counterparts, which overwrite it.
 */
#include "ui/kit/compact_number_formatter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/number_format.h"

namespace Pelloran::UI {

namespace NumberFormat = Platform::NumberFormat;

namespace {

struct Unit {
    double Divisor;
    const char* Suffix;
};
// Must stay in ascending order, since the first unit that fits wins: 1,234,567 fails at K (1234.6)
// and becomes "1.2M".
constexpr std::array<Unit, 4> Units{Unit{1e3, "K"}, Unit{1e6, "M"}, Unit{1e9, "B"}, Unit{1e12, "T"}};

} // namespace

void CompactNumberFormatter::FormatTo(std::string& out, double amount) {
    if (!std::isfinite(amount)) {
        out.assign("0");
        return;
    }
    const double value = std::max(0.0, std::round(amount));
    if (value < 1000.0) return NumberFormat::FormatTo(out, value, "0");
    for (const Unit& unit : Units) {
        const double scaled = value / unit.Divisor;
        // 999,950 is "1M", not "1000K": a mantissa that rounds up to 1000 moves to the next unit.
        if (std::round(scaled * 10.0) < 10000.0) {
            NumberFormat::FormatTo(out, scaled, "0.#");
            out += unit.Suffix;
            return;
        }
    }
    // Reached once even the T mantissa rounds to 1000, so from 999.95 trillion up.
    NumberFormat::FormatTo(out, value, "0.##E+0");
}

std::string CompactNumberFormatter::Format(double amount) {
    std::string out;
    FormatTo(out, amount);
    return out;
}

std::string CompactNumberFormatter::Format(int64_t amount) { return Format(static_cast<double>(amount)); }

void CompactNumberFormatter::FormatDamageTo(std::string& out, double amount, bool groupThousands) {
    if (!std::isfinite(amount)) {
        out.assign("0");
        return;
    }
    const double value = std::max(0.0, std::round(amount));
    NumberFormat::FormatTo(out, value, groupThousands ? "#,0" : "0");
}

std::string CompactNumberFormatter::FormatDamage(double amount, bool groupThousands) {
    std::string out;
    FormatDamageTo(out, amount, groupThousands);
    return out;
}

std::string CompactNumberFormatter::FormatDamage(int64_t amount, bool groupThousands) {
    // The clamp works on the integer itself, without the double step of Format; a double holds
    // whole numbers exactly only up to 2^53.
    return NumberFormat::Format(amount < 0 ? int64_t{0} : amount, groupThousands ? "#,0" : "0");
}

} // namespace Pelloran::UI
