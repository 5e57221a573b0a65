#include "platform/base/number_format.h"

#include "platform/base/errors.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Pelloran::Platform::NumberFormat {

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^point, without leading or trailing
// zeros (zero has no digits).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

void Normalize(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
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
        if (text[k] != '.') d.digits.push_back(text[k]);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

template <class F>
Decimal FromFloating(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Magnitude in unsigned arithmetic, so that INT64_MIN is safe.
    uint64_t magnitude = d.negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero (the decimal digits are the
// number as written, so a 5 is an exact half or more).
void RoundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        Normalize(d);
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Normalize(d);
}

void RoundToFraction(Decimal& d, int fractionDigits) { RoundToDigits(d, d.point + fractionDigits); }

std::string GroupThousands(const std::string& integerDigits) {
    std::string out;
    const size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
    return out;
}

struct Layout {
    int minInteger = 1;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
};

// The rounded number in fixed notation, without its sign.
std::string RenderFixed(Decimal d, const Layout& layout) {
    RoundToFraction(d, layout.maxFraction);
    std::string integer;
    for (int i = 0; i < d.point; ++i) integer.push_back(d.DigitAt(i));
    if (static_cast<int>(integer.size()) < layout.minInteger)
        integer.insert(0, static_cast<size_t>(layout.minInteger) - integer.size(), '0');
    if (layout.grouping) integer = GroupThousands(integer);
    std::string fraction;
    for (int j = 0; j < layout.maxFraction; ++j) fraction.push_back(d.DigitAt(d.point + j));
    while (static_cast<int>(fraction.size()) > layout.minFraction && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? integer : integer + "." + fraction;
}

bool IsZeroAfterRounding(Decimal d, int fractionDigits) {
    RoundToFraction(d, fractionDigits);
    return d.IsZero();
}

enum class Source { Floating, Integer };

// A custom pattern: literal text around one contiguous number body of '0', '#', '.' and ',', an
// optional exponent "E+0" / "E-0" / "E0" after the body, and '%' in the literal text (x100).
struct CustomPattern {
    std::string prefix;
    std::string suffix;
    Layout layout;
    int integerPlaceholders = 0;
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
    s.kind = static_cast<char>(letter & ~0x20);
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), s.precision);
    return s;
}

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
                p.scaleThousands = pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == ',') {
            if (!inFraction) ++pendingCommas;
        } else if (inFraction) {
            ++p.layout.maxFraction;
            if (c == '0') p.layout.minFraction = p.layout.maxFraction;
        } else {
            // A comma between digit placeholders groups; commas right before the point scale.
            if (pendingCommas > 0 && p.integerPlaceholders > 0) p.layout.grouping = true;
            pendingCommas = 0;
            ++p.integerPlaceholders;
            if (c == '0') seenIntegerZero = true;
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

std::string Sign(const Decimal& d, bool zero) { return d.negative && !zero ? "-" : ""; }

std::string FormatStandard(Decimal d, StandardFormat s) {
    if (s.kind == 'D') {
        // Integers only: at least `precision` digits.
        const std::string digits = RenderFixed(d, Layout{std::max(1, s.precision), 0, 0, false});
        return Sign(d, d.IsZero()) + digits;
    }
    const int precision = s.precision < 0 ? 2 : s.precision;
    if (s.kind == 'P') d.point += 2;
    const Layout layout{1, precision, precision, s.kind != 'F'};
    const bool zero = IsZeroAfterRounding(d, precision);
    // The percent sign follows the number without a space ("25%"), as the game's texts write it.
    return Sign(d, zero) + RenderFixed(d, layout) + (s.kind == 'P' ? "%" : "");
}

std::string FormatCustom(Decimal d, const CustomPattern& p) {
    d.point += 2 * p.percentCount - 3 * p.scaleThousands;
    if (!p.scientific) {
        // A negative number that rounds to zero is written "0", without a minus.
        const bool zero = IsZeroAfterRounding(d, p.layout.maxFraction);
        return Sign(d, zero) + p.prefix + RenderFixed(d, p.layout) + p.suffix;
    }
    const int integerDigits = std::max(1, p.integerPlaceholders);
    int exponent = 0;
    if (!d.IsZero()) {
        RoundToDigits(d, integerDigits + p.layout.maxFraction);
        exponent = d.point - integerDigits;
        d.point = integerDigits;
    }
    Layout layout = p.layout;
    layout.minInteger = std::max(layout.minInteger, 1);
    std::string text = Sign(d, d.IsZero()) + p.prefix + RenderFixed(d, layout) + "E";
    if (exponent < 0)
        text += "-";
    else if (p.exponentAlwaysSigned)
        text += "+";
    std::string expDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(expDigits.size()) < p.exponentMinDigits)
        expDigits.insert(0, static_cast<size_t>(p.exponentMinDigits) - expDigits.size(), '0');
    return text + expDigits + p.suffix;
}

[[noreturn]] void ThrowInvalidFormat() { throw ArgumentError("Format specifier was invalid.", "format"); }

std::string FormatDecimal(const Decimal& d, std::string_view format, Source source) {
    if (LooksStandard(format)) {
        if (!Accepts(format, source)) ThrowInvalidFormat();
        return FormatStandard(d, *ParseStandard(format));
    }
    const auto pattern = ParseCustom(format);
    if (!pattern) ThrowInvalidFormat();
    return FormatCustom(d, *pattern);
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The default number text: shortest round-trip digits, in exponent form below 1E-04 and from
// 10^precision up (15 digits for a double, 7 for a float) unless more digits are needed anyway.
std::string Shortest(const Decimal& d, int precision) {
    if (d.IsZero()) return d.negative ? "-0" : "0";
    const int n = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    if (d.point > std::max(n, precision) || d.point < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        const int exponent = d.point - 1;
        const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        return out + (exponent < 0 ? "E-" : "E+") + (e.size() < 2 ? "0" : "") + e;
    }
    return out + RenderFixed(d, Layout{1, 0, std::max(0, n - d.point), false});
}

} // namespace

std::string Format(double value, std::string_view format) {
    if (!std::isfinite(value)) {
        if (!Accepts(format, Source::Floating)) ThrowInvalidFormat();
        return NonFinite(value);
    }
    if (format.empty()) return ToShortestString(value);
    return FormatDecimal(FromFloating(value), format, Source::Floating);
}

std::string Format(float value, std::string_view format) {
    if (!std::isfinite(value)) {
        if (!Accepts(format, Source::Floating)) ThrowInvalidFormat();
        return NonFinite(static_cast<double>(value));
    }
    if (format.empty()) return ToShortestString(value);
    return FormatDecimal(FromFloating(value), format, Source::Floating);
}

std::string Format(int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    return FormatDecimal(FromInteger(value), format, Source::Integer);
}

bool IsValidFormat(std::string_view format) { return Accepts(format, Source::Floating); }

std::string FormatOrDefault(double value, std::string_view format) {
    return Format(value, IsValidFormat(format) ? format : std::string_view("0.##"));
}

std::string ToShortestString(float value) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    return Shortest(FromFloating(value), 7);
}

std::string ToShortestString(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Shortest(FromFloating(value), 15);
}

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
    for (char& c : out) {
        if (c == ',')
            c = separators.Group;
        else if (c == '.')
            c = separators.Point;
    }
    return out;
}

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
            if (index > 1000000) ThrowMalformed();
            ++i;
        }
        if (i == digitsStart || i >= n) ThrowMalformed();
        std::string_view format;
        if (templateText[i] == ':') {
            const size_t formatStart = ++i;
            while (i < n && templateText[i] != '}' && templateText[i] != '{') ++i;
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
        result = Composite(templateText, args, separators);
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

} // namespace Pelloran::Platform::NumberFormat
