#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/vector2.h"
#include "shell/host/capture_request.h"

namespace Pelloran::Shell::Preview {

// The capture mode's switches. A switch is an exact, case-sensitive whole argument; its value is the
// argument after it, and a switch that is the last argument counts as absent.
struct PreviewCommandLine {
    static constexpr std::string_view CapturePathSwitch = CaptureRequest::CapturePathSwitch;
    static constexpr std::string_view ScreenSwitch = "-previewScreen";
    static constexpr std::string_view KeepOpenSwitch = "-previewKeepOpen";
    static constexpr std::string_view RecordDirectorySwitch = "-previewRecordDirectory";
    static constexpr std::string_view LanguageSwitch = CaptureRequest::LanguageSwitch;
    // "WIDTHxHEIGHT": the screen a capture is drawn for, in place of the reference 1080 x 1920 (a
    // taller phone for a route whose geometry needs one).
    static constexpr std::string_view ScreenSizeSwitch = "-previewScreenSize";
    static constexpr int32_t MaximumScreenSide = 8192;
    static constexpr std::string_view DefaultRoute = "lobby";
    // Logs the route table on one line, starting with RouteTableLine, and quits without a capture.
    static constexpr std::string_view RouteTableSwitch = "-previewRouteTable";
    static constexpr std::string_view RouteTableLine = "PELLORAN_PREVIEW_ROUTES: ";

    explicit PreviewCommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

    static std::optional<std::string> Value(const std::vector<std::string>& args, std::string_view name);
    static bool Has(const std::vector<std::string>& args, std::string_view name);
    // The mode is on exactly when the capture path switch has a value.
    static bool HasPreviewCaptureRequest(const std::vector<std::string>& args);

    bool CaptureRequested() const { return HasPreviewCaptureRequest(args_); }
    // Empty outside capture mode: the path and the recorder folder are honoured only inside it.
    std::string CapturePath() const;
    std::string RecordDirectory() const;
    // The language code a capture shows its screen in, so that one route can be looked at in every
    // language; empty outside capture mode.
    std::string Language() const;
    bool KeepOpen() const { return CaptureRequested() && Has(args_, KeepOpenSwitch); }
    // The screen size the switch asks for; none outside capture mode or for a value that is not two
    // positive whole numbers of at most 8192 joined by "x".
    std::optional<Platform::Vector2Int> ScreenSize() const;
    const std::vector<std::string>& Args() const { return args_; }

private:
    std::vector<std::string> args_;
};

// Which screen a capture opens.
struct PreviewRoute {
    enum class Kind { Pvp, Named, Unit };
    Kind RouteKind = Kind::Named;
    // The trimmed, lower-cased route ("lobby" when none was given).
    std::string Name;
    // For Unit: the prefix ("unit:", "constellation:", "upgrade:", "appearance:") and the hero id.
    std::string Prefix;
    std::string UnitId;

    static constexpr std::string_view UnitPrefixes[] = {"unit:", "constellation:", "upgrade:", "appearance:"};

    // "pvp" in any case (untrimmed) is the PvP harness; otherwise the route is trimmed and lower-cased;
    // a route not in the table is tried against the unit prefixes.
    static PreviewRoute Resolve(const std::vector<std::string>& args, bool (*inTable)(std::string_view));
};

} // namespace Pelloran::Shell::Preview
