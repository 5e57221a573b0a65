/*
 * Turns numbers into text by a format string, and fills numbered templates with such texts. A
 * number first becomes a short record of decimal digits; rounding, scaling and layout then work on
 * those digits, so no binary rounding creeps in after the conversion. A format is either a
 * standard one (a letter with optional precision) or a custom pattern, and it is parsed before the
 * output is touched. Text is built with ',' and '.', and other separators are swapped in at the
 * end, for template arguments. Invalid formats and malformed templates end in an ArgumentError,
 * which the Try form turns into false. No state is kept between calls.
 */
#include "platform/base/number_format.h"

#include "platform/base/errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace Pelloran::Platform::NumberFormat {

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^point, without leading or trailing
// zeros (zero has no digits). The digits stay inside the record: a double has at most 17 significant
// digits, an int64 19, and rounding adds one, so no number on its way to text touches the heap.
struct Decimal {
    bool negative = false;
    std::array<char, 24> digits{};
    int count = 0;
    int point = 0;

    bool IsZero() const { return count == 0; }
    // Positions outside the stored digits read as '0', so the layout code can ask for padding
    // zeros on either side of the number without checking bounds.
    char DigitAt(int index) const { return index >= 0 && index < count ? digits[static_cast<size_t>(index)] : '0'; }
    void Push(char c) {
        if (count < static_cast<int>(digits.size())) digits[static_cast<size_t>(count++)] = c;
    }
};

// Restores the record's form after digits were parsed or rounded. Each leading zero removed lowers
// the point by one to keep the value: digits 00125 with point 3 become 125 with point 1, both
// 1.25. Trailing zeros carry no value and just go. Zero ends with no digits and point 0 but keeps
// its sign flag.
void Normalize(Decimal& d) {
    int lead = 0;
    while (lead < d.count && d.digits[static_cast<size_t>(lead)] == '0') ++lead;
    if (lead > 0) {
        std::memmove(d.digits.data(), d.digits.data() + lead, static_cast<size_t>(d.count - lead));
        d.count -= lead;
    }
    d.point -= lead;
    while (d.count > 0 && d.digits[static_cast<size_t>(d.count - 1)] == '0') --d.count;
    if (d.count == 0) d.point = 0;
}

// Parses std::to_chars scientific output ("-1.2345e+06").
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e', i);
    for (size_t k = i; k < e; ++k)
        if (text[k] != '.') d.Push(text[k]);
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is parsed as part of
    // the exponent.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Scientific text has one digit before its point while the record has none, hence the extra
    // one: 1234.5 arrives as 1.2345e+03 and becomes digits 12345 with point 4.
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

template <class F>
Decimal FromFloating(F value) {
    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same F. The type
    // therefore matters: 0.1f yields the single digit 1, but widened to double it would yield
    // 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Magnitude in unsigned arithmetic, so that INT64_MIN is safe.
    uint64_t magnitude = d.negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const auto result = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), magnitude);
    d.count = static_cast<int>(result.ptr - d.digits.data());
    // An integer's point sits right after its last digit. Normalize then drops trailing zeros
    // without moving it: 1200 becomes digits 12 with point 4.
    d.point = d.count;
    Normalize(d);
    return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero (the decimal digits are the
// number as written, so a 5 is an exact half or more).
void RoundToDigits(Decimal& d, int keep) {
    if (keep >= d.count) return;
    // The value is then below a tenth of the last kept place, so it cannot round up: 0.04 with no
    // fraction digits has point -1 and becomes zero.
    if (keep < 0) {
        d.count = 0;
        Normalize(d);
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.count = keep;
    if (up) {
        // Carries the round-up leftwards through the nines. For 9.996 kept to three digits, 999
        // turns into 000 and the carry runs off the front.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // The digits move right to make room for a new leading 1, and the point moves with
            // them: 9.996 ends as digit 1 with point 2, which is 10. This also serves keep == 0,
            // where 0.6 becomes 1.
            std::memmove(d.digits.data() + 1, d.digits.data(), static_cast<size_t>(d.count));
            d.digits[0] = '1';
            ++d.count;
            ++d.point;
        }
    }
    Normalize(d);
}

// Counts the kept digits from the start of the record: 12.345 has point 2, so two fraction digits
// keep four digits and give 12.35.
void RoundToFraction(Decimal& d, int fractionDigits) { RoundToDigits(d, d.point + fractionDigits); }

// Digit counts for fixed notation. Integer digits are padded with zeros up to minInteger and never
// cut; fraction digits between minFraction and maxFraction appear only as far as the last nonzero
// one.
struct Layout {
    int minInteger = 1;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
};

// Appends the rounded number in fixed notation, without its sign.
void AppendFixed(Decimal d, const Layout& layout, std::string& out) {
    // Must come before the digits are counted, because rounding can lengthen the integer part:
    // 9.99 with one fraction digit needs two integer digits. The record is taken by value, so the
    // caller's copy stays unrounded.
    RoundToFraction(d, layout.maxFraction);
    const int written = std::max(d.point, 0);
    const int integerDigits = std::max(written, layout.minInteger);
    const int pad = integerDigits - written;
    for (int k = 0; k < integerDigits; ++k) {
        // A comma goes in where a multiple of three digits remains, padding zeros included: 7
        // under "0,000" is written 0,007.
        if (layout.grouping && k != 0 && (integerDigits - k) % 3 == 0) out.push_back(',');
        out.push_back(k < pad ? '0' : d.DigitAt(k - pad));
    }
    // Drops optional trailing zeros, down to the required minimum: 1.5 with zero to two fraction
    // digits tries two, finds a 0 in second place and writes 1.5.
    int fraction = layout.maxFraction;
    while (fraction > layout.minFraction && d.DigitAt(d.point + fraction - 1) == '0') --fraction;
    if (fraction <= 0) return;
    out.push_back('.');
    for (int j = 0; j < fraction; ++j) out.push_back(d.DigitAt(d.point + j));
}

// Tells whether the number will show as zero, working on its own copy. The sign is written before
// the digits, so it has to be decided ahead of the real rounding: -0.001 with two fraction digits
// is written 0.00.
bool IsZeroAfterRounding(Decimal d, int fractionDigits) {
    RoundToFraction(d, fractionDigits);
    return d.IsZero();
}

void AppendSign(const Decimal& d, bool zero, std::string& out) {
    if (d.negative && !zero) out.push_back('-');
}

// Appends the exponent's digits, zero-padded to `minDigits`.
void AppendExponent(int exponent, int minDigits, std::string& out) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, exponent < 0 ? -exponent : exponent);
    const int length = static_cast<int>(result.ptr - buffer);
    if (length < minDigits) out.append(static_cast<size_t>(minDigits - length), '0');
    out.append(buffer, static_cast<size_t>(length));
}

enum class Source { Floating, Integer };

// A custom pattern: literal text around one contiguous number body of '0', '#', '.' and ',', an
// optional exponent "E+0" / "E-0" / "E0" after the body, and '%' in the literal text (x100).
struct CustomPattern {
    std::string prefix;
    std::string suffix;
    Layout layout;
    // Counts '0' and '#' alike before the point; in scientific form this is the number of integer
    // digits shown.
    int integerPlaceholders = 0;
    // Each step divides by a thousand; it comes from commas right before the point or at the end
    // of the body.
    int scaleThousands = 0;
    int percentCount = 0;
    bool scientific = false;
    bool exponentAlwaysSigned = false;
    int exponentMinDigits = 0;
};

// Standard formats: one letter and at most two precision digits.
struct StandardFormat {
    char kind = 0; // 'N', 'F', 'P' or 'D'
    int precision = -1;
};

bool IsBodyChar(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty() || format.size() > 3) return std::nullopt;
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return std::nullopt;
    StandardFormat s;
    // Clearing this bit turns a lowercase ASCII letter into its capital, so "n2" and "N2" are the
    // same format.
    s.kind = static_cast<char>(letter & ~0x20);
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), s.precision);
    return s;
}

// Deliberately wider than ParseStandard, which takes at most two precision digits. A format that
// matches here but not there is refused instead of being tried as a pattern: "N100" would
// otherwise read as the literal text N1 followed by the body 00.
bool LooksStandard(std::string_view format) {
    if (format.empty() || format.size() > 10) return false;
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return false;
    return true;
}

// Reads literal text up to the next body character; answers false on an unterminated quote.
bool ReadLiteral(std::string_view format, size_t& i, std::string& out, int& percentCount, bool stopAtBody) {
    while (i < format.size()) {
        const char c = format[i];
        if (stopAtBody && IsBodyChar(c)) return true;
        // Escaped and quoted characters are copied before the checks below see them, so a '%'
        // there is plain text that does not scale, and a digit placeholder or ';' there is plain
        // text too.
        if (c == '\\') {
            if (i + 1 >= format.size()) return false;
            out.push_back(format[i + 1]);
            i += 2;
        } else if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) return false;
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == ';') {
            return false; // sections are not supported
        } else {
            if (!stopAtBody && IsBodyChar(c)) return false; // a second number body
            if (c == '%') ++percentCount;
            out.push_back(c);
            ++i;
        }
    }
    return true;
}

// Reads prefix, number body, optional exponent and suffix in that order, with i moving on through
// all four. For example "#,##0.0#" gives grouping, at least one integer digit and one to two
// fraction digits.
std::optional<CustomPattern> ParseCustom(std::string_view format) {
    CustomPattern p;
    size_t i = 0;
    if (!ReadLiteral(format, i, p.prefix, p.percentCount, true)) return std::nullopt;
    if (i >= format.size()) return std::nullopt; // no digit placeholder at all

    bool inFraction = false;
    bool seenIntegerZero = false;
    int integerZeros = 0; // placeholders from the first integer '0' to the point
    int pendingCommas = 0;
    for (; i < format.size() && IsBodyChar(format[i]); ++i) {
        const char c = format[i];
        if (c == '.') {
            if (!inFraction) {
                inFraction = true;
                // Commas still pending at the point had no placeholder after them, so they scale:
                // "0,,.0" divides by a million and writes 1234567 as 1.2.
                p.scaleThousands = pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == ',') {
            if (!inFraction) ++pendingCommas;
        } else if (inFraction) {
            ++p.layout.maxFraction;
            // The last '0' in the fraction sets the minimum, so a '#' before it is required as
            // well: "0.0#0" always shows three fraction digits.
            if (c == '0') p.layout.minFraction = p.layout.maxFraction;
        } else {
            // A comma between digit placeholders groups; commas right before the point scale.
            if (pendingCommas > 0 && p.integerPlaceholders > 0) p.layout.grouping = true;
            pendingCommas = 0;
            ++p.integerPlaceholders;
            if (c == '0') seenIntegerZero = true;
            // Once a '0' has been seen, a later '#' counts as required too: "0#" writes at least
            // two digits.
            if (seenIntegerZero) ++integerZeros;
        }
    }
    if (!inFraction) p.scaleThousands = pendingCommas;
    p.layout.minInteger = integerZeros;

    if (i < format.size() && (format[i] == 'E' || format[i] == 'e')) {
        size_t j = i + 1;
        bool always = false;
        if (j < format.size() && (format[j] == '+' || format[j] == '-')) {
            always = format[j] == '+';
            ++j;
        }
        int zeros = 0;
        while (j < format.size() && format[j] == '0') {
            ++zeros;
            ++j;
        }
        // Without a zero after it, the E is no exponent. As i has not moved, the suffix then takes
        // it as literal text.
        if (zeros > 0) {
            p.scientific = true;
            p.exponentAlwaysSigned = always;
            p.exponentMinDigits = zeros;
            i = j;
        }
    }
    if (!ReadLiteral(format, i, p.suffix, p.percentCount, false)) return std::nullopt;
    return p;
}

// Applies the same parsers as the writing code, so a format accepted here does not throw when a
// number of that source is written. An empty format is accepted and means the default text.
bool Accepts(std::string_view format, Source source) {
    if (format.empty()) return true;
    if (LooksStandard(format)) {
        const auto s = ParseStandard(format);
        if (!s) return false;
        if (s->kind == 'D') return source == Source::Integer;
        return s->kind == 'N' || s->kind == 'F' || s->kind == 'P';
    }
    return ParseCustom(format).has_value();
}

void AppendStandard(Decimal d, StandardFormat s, std::string& out) {
    if (s.kind == 'D') {
        // Integers only: at least `precision` digits.
        AppendSign(d, d.IsZero(), out);
        AppendFixed(d, Layout{std::max(1, s.precision), 0, 0, false}, out);
        return;
    }
    const int precision = s.precision < 0 ? 2 : s.precision;
    if (s.kind == 'P') d.point += 2;
    // A missing precision means two fraction digits, and exactly that many are written. N and P
    // group thousands, F does not: 1234.5 becomes 1,234.50 with "N" and 1234.50 with "F".
    const Layout layout{1, precision, precision, s.kind != 'F'};
    AppendSign(d, IsZeroAfterRounding(d, precision), out);
    AppendFixed(d, layout, out);
    // The percent sign follows the number without a space ("25%"), as the game's texts write it.
    if (s.kind == 'P') out.push_back('%');
}

void AppendCustom(Decimal d, const CustomPattern& p, std::string& out) {
    // Moving the point scales by powers of ten without touching the digits: two places up for each
    // percent sign, three down for each scaling comma.
    d.point += 2 * p.percentCount - 3 * p.scaleThousands;
    // The minus goes in front of the whole pattern, prefix included: -5 under "$0" is written -$5.
    if (!p.scientific) {
        // A negative number that rounds to zero is written "0", without a minus.
        AppendSign(d, IsZeroAfterRounding(d, p.layout.maxFraction), out);
        out += p.prefix;
        AppendFixed(d, p.layout, out);
        out += p.suffix;
        return;
    }
    const int integerDigits = std::max(1, p.integerPlaceholders);
    int exponent = 0;
    if (!d.IsZero()) {
        // Rounding has to precede the exponent, since a carry changes it. Under "0.0E+0", 9.96
        // rounds to 10, the exponent becomes 1 and the text is 1.0E+1; 1234.5 gives 1.2E+3.
        RoundToDigits(d, integerDigits + p.layout.maxFraction);
        exponent = d.point - integerDigits;
        d.point = integerDigits;
    }
    Layout layout = p.layout;
    // Matters for zero, which has no digit of its own to show: "#E+0" writes it as 0E+0.
    layout.minInteger = std::max(layout.minInteger, 1);
    AppendSign(d, d.IsZero(), out);
    out += p.prefix;
    AppendFixed(d, layout, out);
    out.push_back('E');
    if (exponent < 0)
        out.push_back('-');
    else if (p.exponentAlwaysSigned)
        out.push_back('+');
    AppendExponent(exponent, p.exponentMinDigits, out);
    out += p.suffix;
}

[[noreturn]] void ThrowInvalidFormat() { throw ArgumentError("Format specifier was invalid.", "format"); }

// Checks the format before `out` is touched, so that a refused one leaves it as it was.
void WriteDecimal(const Decimal& d, std::string_view format, Source source, std::string& out) {
    // Callers deal with an empty format first; here it would be refused as a pattern without a
    // body.
    if (LooksStandard(format)) {
        if (!Accepts(format, source)) ThrowInvalidFormat();
        out.clear();
        AppendStandard(d, *ParseStandard(format), out);
        return;
    }
    const auto pattern = ParseCustom(format);
    if (!pattern) ThrowInvalidFormat();
    out.clear();
    AppendCustom(d, *pattern, out);
}

void WriteNonFinite(double value, std::string& out) {
    if (std::isnan(value))
        out.assign("NaN");
    else
        out.assign(value < 0 ? "-Infinity" : "Infinity");
}

// The default number text: shortest round-trip digits, in exponent form below 1E-04 and from
// 10^precision up (15 digits for a double, 7 for a float) unless more digits are needed anyway.
void WriteShortest(const Decimal& d, int precision, std::string& out) {
    out.clear();
    if (d.IsZero()) {
        out.assign(d.negative ? "-0" : "0");
        return;
    }
    const int n = d.count;
    if (d.negative) out.push_back('-');
    // With precision 15, 1e14 has point 15 and is written out in full, while 1e15 has point 16 and
    // becomes 1E+15. At the small end 0.0001 has point -3 and stays plain, and 0.00001 becomes
    // 1E-05.
    if (d.point > std::max(n, precision) || d.point < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits.data() + 1, static_cast<size_t>(n - 1));
        }
        const int exponent = d.point - 1;
        out.append(exponent < 0 ? "E-" : "E+");
        AppendExponent(exponent, 2, out);
        return;
    }
    // Asks for exactly as many fraction digits as the number has, so nothing is rounded away:
    // 0.0001 has one digit and point -3, hence four.
    AppendFixed(d, Layout{1, 0, std::max(0, n - d.point), false}, out);
}

template <class F>
void WriteFloating(F value, std::string_view format, int precision, std::string& out) {
    if (!std::isfinite(value)) {
        // The format does not shape NaN or infinity but is still checked, so that a bad format
        // fails whatever the value.
        if (!Accepts(format, Source::Floating)) ThrowInvalidFormat();
        WriteNonFinite(static_cast<double>(value), out);
        return;
    }
    if (format.empty()) return WriteShortest(FromFloating(value), precision, out);
    WriteDecimal(FromFloating(value), format, Source::Floating, out);
}

} // namespace

void FormatTo(std::string& out, double value, std::string_view format) { WriteFloating(value, format, 15, out); }

void FormatTo(std::string& out, float value, std::string_view format) { WriteFloating(value, format, 7, out); }

void FormatTo(std::string& out, int64_t value, std::string_view format) {
    const Decimal d = FromInteger(value);
    // Without a format an integer is written in full at any size; the exponent form applies to
    // floating-point values only.
    if (!format.empty()) return WriteDecimal(d, format, Source::Integer, out);
    out.clear();
    AppendSign(d, d.IsZero(), out);
    AppendFixed(d, Layout{}, out);
}

std::string Format(double value, std::string_view format) {
    std::string out;
    FormatTo(out, value, format);
    return out;
}

std::string Format(float value, std::string_view format) {
    std::string out;
    FormatTo(out, value, format);
    return out;
}

std::string Format(int64_t value, std::string_view format) {
    std::string out;
    FormatTo(out, value, format);
    return out;
}

// Judges for floating-point values, so "D" formats are refused here although the int64_t overload
// of Format takes them.
bool IsValidFormat(std::string_view format) { return Accepts(format, Source::Floating); }

std::string FormatOrDefault(double value, std::string_view format) {
    // An invalid format falls back to at most two fraction digits, while an empty one is valid and
    // gives the shortest text.
    return Format(value, IsValidFormat(format) ? format : std::string_view("0.##"));
}

std::string ToShortestString(float value) { return Format(value, std::string_view()); }

std::string ToShortestString(double value) { return Format(value, std::string_view()); }

namespace {

[[noreturn]] void ThrowMalformed() { throw ArgumentError("Input string was not in a correct format.", "format"); }

std::string FormatArgument(const FormatArg& arg, std::string_view format, Separators separators) {
    switch (arg.kind) {
    case FormatArg::Kind::Int: return WithSeparators(Format(arg.i, format), separators);
    case FormatArg::Kind::Float: return WithSeparators(Format(arg.f, format), separators);
    case FormatArg::Kind::Double: return WithSeparators(Format(arg.d, format), separators);
    case FormatArg::Kind::String: break;
    }
    return arg.s; // a format on a string argument is ignored
}

} // namespace

std::string WithSeparators(std::string_view invariant, Separators separators) {
    std::string out(invariant);
    if (separators == Separators{}) return out;
    // Both characters are swapped in a single pass, so that exchanging them works: 1,234.5 can
    // become 1.234,5, which two replacements in a row would muddle.
    for (char& c : out) {
        if (c == ',')
            c = separators.Group;
        else if (c == '.')
            c = separators.Point;
    }
    return out;
}

// Copies literal text, turns doubled braces into single ones and replaces each item by its
// argument: "{0:0.0}/{1}" with 2.5 and 4 gives 2.5/4. Arguments may be repeated or left unused.
// Alignment such as "{0,5}" is malformed.
std::string Composite(std::string_view templateText, const std::vector<FormatArg>& args, Separators separators) {
    std::string out;
    size_t i = 0;
    const size_t n = templateText.size();
    while (i < n) {
        const char c = templateText[i];
        if (c == '}') {
            if (i + 1 < n && templateText[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowMalformed();
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && templateText[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A format item: {index[:format]}
        ++i;
        size_t index = 0;
        const size_t digitsStart = i;
        while (i < n && templateText[i] >= '0' && templateText[i] <= '9') {
            index = index * 10 + static_cast<size_t>(templateText[i] - '0');
            // Checked after each digit, so a long run of digits is refused long before the index
            // could overflow.
            if (index > 1000000) ThrowMalformed();
            ++i;
        }
        if (i == digitsStart || i >= n) ThrowMalformed();
        std::string_view format;
        if (templateText[i] == ':') {
            const size_t formatStart = ++i;
            while (i < n && templateText[i] != '}' && templateText[i] != '{') ++i;
            // The format runs to the first closing brace and cannot contain a brace, even inside
            // quotes. An empty one, as in "{0:}", gives the default text.
            if (i >= n || templateText[i] == '{') ThrowMalformed();
            format = templateText.substr(formatStart, i - formatStart);
        }
        if (templateText[i] != '}') ThrowMalformed();
        ++i;
        if (index >= args.size())
            throw ArgumentError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.",
                "args");
        out += FormatArgument(args[index], format, separators);
    }
    return out;
}

bool TryComposite(std::string_view templateText, const std::vector<FormatArg>& args, std::string& result,
                  Separators separators) {
    try {
        // Assigned only once the whole text is built, so result keeps its old value on failure.
        // Malformed templates, missing arguments and invalid formats answer false; other
        // exceptions pass through.
        result = Composite(templateText, args, separators);
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

} // namespace Pelloran::Platform::NumberFormat
