#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Invariant-culture number text: "," groups of three, "." point, "-" minus.
namespace Pelloran::Platform::NumberFormat {

// Custom patterns ("0", "00", "0.0", "0.#", "0.##", "#,0", ...): '0' a fixed digit, '#' an optional
// digit, '.' the point, ',' grouping, "E+0" an exponent, '%' x100, quotes and '\\' literal text around
// one number body. Standard formats "N0".."N99" (grouped), "P0".."P99" (x100, written "25%" without a
// space), "F0".."F99", "D".."D99" (integers only) and "" (default). A float is first turned into its
// shortest round-trip digits, then rounded half away from zero to the pattern. A negative number that
// rounds to zero is written without its minus ("0"). NaN and infinities are "NaN", "Infinity" and
// "-Infinity". Throws ArgumentError when the format is not accepted.
std::string Format(double value, std::string_view format);
std::string Format(float value, std::string_view format);
std::string Format(int64_t value, std::string_view format);
inline std::string Format(int32_t value, std::string_view format) {
    return Format(static_cast<int64_t>(value), format);
}
// As Format, written over `out`, which keeps its storage: a caller that keeps one string per label
// formats every later number without allocating once that string has room for the longest. A format
// that is not accepted throws before `out` changes.
void FormatTo(std::string& out, double value, std::string_view format);
void FormatTo(std::string& out, float value, std::string_view format);
void FormatTo(std::string& out, int64_t value, std::string_view format);
inline void FormatTo(std::string& out, int32_t value, std::string_view format) {
    FormatTo(out, static_cast<int64_t>(value), format);
}

// Whether the formatter accepts the format string for a floating-point value.
bool IsValidFormat(std::string_view format);
// Formats with the given format, or with "0.##" when the format is not accepted.
std::string FormatOrDefault(double value, std::string_view format);

// Shortest round-trip text of a float or double ("0.1", "1E+20" forms as the default number format).
std::string ToShortestString(float value);
std::string ToShortestString(double value);

// The marks a language writes inside a number; the default is the invariant one every data text uses.
struct Separators {
    char Group = ',';
    char Point = '.';
    bool operator==(const Separators&) const = default;
};
// An invariant number text with its grouping commas and point written with the given marks.
std::string WithSeparators(std::string_view invariant, Separators separators);

// One argument of a composite format.
struct FormatArg {
    enum class Kind { Int, Float, Double, String } kind = Kind::String;
    int64_t i = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s;

    FormatArg(int32_t v) : kind(Kind::Int), i(v) {}
    FormatArg(int64_t v) : kind(Kind::Int), i(v) {}
    FormatArg(float v) : kind(Kind::Float), f(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(std::string v) : kind(Kind::String), s(std::move(v)) {}
    FormatArg(std::string_view v) : kind(Kind::String), s(v) {}
    FormatArg(const char* v) : kind(Kind::String), s(v) {}
};

// Composite format "{0}", "{1:0.#}", with "{{" and "}}" escapes. Throws ArgumentError (FormatError
// semantics) when the template is malformed or names a missing argument.
std::string Composite(std::string_view templateText, const std::vector<FormatArg>& args, Separators separators = {});
// As Composite, but answers false instead of throwing.
bool TryComposite(std::string_view templateText, const std::vector<FormatArg>& args, std::string& result,
                  Separators separators = {});

} // namespace Pelloran::Platform::NumberFormat
