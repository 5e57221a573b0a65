/*
 * Reads the capture settings from the raw argument list on each call, with nothing parsed ahead.
 * Switch values come through CaptureRequest, and the recorder folder and screen size stay empty
 * unless a capture was asked for. Route resolution does not check that mode: it works on whatever
 * list and table lookup it is given.
 */
#include "shell/preview/preview_command_line.h"

#include <cctype>
#include <charconv>

namespace Pelloran::Shell::Preview {

namespace {

// Changes ASCII letters alone, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<std::string> PreviewCommandLine::Value(const std::vector<std::string>& args, std::string_view name) {
    return CaptureRequest::Value(args, name);
}

bool PreviewCommandLine::Has(const std::vector<std::string>& args, std::string_view name) {
    for (const std::string& a : args)
        if (a == name) return true;
    return false;
}

bool PreviewCommandLine::HasPreviewCaptureRequest(const std::vector<std::string>& args) {
    return CaptureRequest::Requested(args);
}

std::string PreviewCommandLine::CapturePath() const { return Value(args_, CapturePathSwitch).value_or(""); }

std::string PreviewCommandLine::RecordDirectory() const {
    if (!CaptureRequested()) return {};
    return Value(args_, RecordDirectorySwitch).value_or("");
}

std::optional<Platform::Vector2Int> PreviewCommandLine::ScreenSize() const {
    if (!CaptureRequested()) return std::nullopt;
    const std::optional<std::string> value = Value(args_, ScreenSizeSwitch);
    if (!value) return std::nullopt;
    const size_t x = value->find('x');
    if (x == std::string::npos) return std::nullopt;
    // The end check refuses trailing text: "1080x2400" gives 1080 by 2400, while "1080x2400px",
    // "1080x" and "0x1920" give no size.
    auto whole = [](std::string_view digits, int32_t& out) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() && out > 0 &&
               out <= MaximumScreenSide;
    };
    Platform::Vector2Int size;
    const std::string_view text = *value;
    if (!whole(text.substr(0, x), size.x) || !whole(text.substr(x + 1), size.y)) return std::nullopt;
    return size;
}

std::string PreviewCommandLine::Language() const { return CaptureRequest::Language(args_); }

PreviewRoute PreviewRoute::Resolve(const std::vector<std::string>& args, bool (*inTable)(std::string_view)) {
    PreviewRoute route;
    const std::optional<std::string> value = PreviewCommandLine::Value(args, PreviewCommandLine::ScreenSwitch);
    // Compared before trimming, so "PvP" matches here, but the same word with blanks around it
    // goes on as an ordinary route.
    if (value && Lower(*value) == "pvp") {
        route.RouteKind = Kind::Pvp;
        route.Name = "pvp";
        return route;
    }
    route.Name = value ? Lower(Trim(*value)) : std::string(PreviewCommandLine::DefaultRoute);
    // The table is asked first, so a listed name that begins with a unit prefix stays Named.
    if (inTable && inTable(route.Name)) return route;
    // "unit:7" gives the prefix "unit:" and the id "7"; a name that fits no prefix stays Named as
    // typed.
    for (std::string_view prefix : UnitPrefixes) {
        if (route.Name.size() >= prefix.size() && std::string_view(route.Name).substr(0, prefix.size()) == prefix) {
            route.RouteKind = Kind::Unit;
            route.Prefix = std::string(prefix);
            route.UnitId = route.Name.substr(prefix.size());
            return route;
        }
    }
    return route;
}

} // namespace Pelloran::Shell::Preview
