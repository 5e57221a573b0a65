// The capture mode's command-line contract and route resolution.
#include "shell/preview/preview_command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Pelloran::Shell::Preview {
namespace {

// Knows three routes. "nowhere", used below, is not among them, and Resolve still gives it back as
// a Named route.
bool Table(std::string_view route) { return route == "lobby" || route == "opening" || route == "store"; }

TEST(PreviewCommandLine, TheModeNeedsTheCapturePathWithAValue) {
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({}));
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewCapturePath"}));
    // Flags are matched by exact case, unlike the route names further down.
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewcapturepath", "a.png"}));
    EXPECT_TRUE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewCapturePath", "a.png"}));
}

TEST(PreviewCommandLine, ThePathAndTheRecorderFolderCountOnlyInCaptureMode) {
    // The same flags as in the second half, less the capture path: without it the getters give
    // empty strings and false, whatever else was passed.
    const PreviewCommandLine off({"-previewRecordDirectory", "/tmp/rec", "-previewKeepOpen", "-previewLanguage", "ja"});
    EXPECT_EQ(off.CapturePath(), "");
    EXPECT_EQ(off.RecordDirectory(), "");
    EXPECT_FALSE(off.KeepOpen());
    EXPECT_EQ(off.Language(), "");
    const PreviewCommandLine on({"-previewCapturePath", "out.png", "-previewRecordDirectory", "/tmp/rec",
                                 "-previewKeepOpen", "-previewLanguage", "ja"});
    EXPECT_EQ(on.CapturePath(), "out.png");
    EXPECT_EQ(on.RecordDirectory(), "/tmp/rec");
    EXPECT_TRUE(on.KeepOpen());
    EXPECT_EQ(on.Language(), "ja");
}

TEST(PreviewCommandLine, TheScreenSizeIsTwoPositiveWholeNumbersAndOnlyInCaptureMode) {
    struct Case {
        const char* value;
        std::optional<Platform::Vector2Int> size;
    };
    // The form is two runs of digits joined by a small x, both above zero and with no space
    // trimmed. 9000 is refused although it is a positive whole number, so there is an upper limit,
    // somewhere above 2340.
    const Case cases[] = {
        {"1080x2340", Platform::Vector2Int{1080, 2340}},
        {"720x1280", Platform::Vector2Int{720, 1280}},
        {"1080X2340", std::nullopt},
        {"1080x", std::nullopt},
        {"x2340", std::nullopt},
        {"1080x2340x3", std::nullopt},
        {"0x1920", std::nullopt},
        {"-1080x1920", std::nullopt},
        {"1080x9000", std::nullopt},
        {" 1080x2340", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Platform::Vector2Int> size =
            PreviewCommandLine({"-previewCapturePath", "a.png", "-previewScreenSize", c.value}).ScreenSize();
        // A mismatch ends the test here, so c.size is sure to hold a value whenever size does and
        // can be read below.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.value;
        if (size) {
            EXPECT_EQ(size->x, c.size->x) << c.value;
            EXPECT_EQ(size->y, c.size->y) << c.value;
        }
    }
    EXPECT_FALSE(PreviewCommandLine({"-previewScreenSize", "1080x2340"}).ScreenSize()) << "outside capture mode";
    EXPECT_FALSE(PreviewCommandLine({"-previewCapturePath", "a.png"}).ScreenSize());
}

TEST(PreviewRoute, ResolvesAsTheTableSays) {
    struct Case {
        std::vector<std::string> args;
        PreviewRoute::Kind kind;
        std::string name, unit;
    };
    // None of these arguments carries a capture path, so a route resolves outside capture mode
    // too. With no value it is the lobby. "PVP" matches whatever its case, but before trimming: "
    // pvp" misses the special kind and becomes a Named route, trimmed afterwards. Both unit: and
    // appearance: give the Unit kind; the id is lower-cased, and Name keeps the prefix.
    const Case cases[] = {
        {{}, PreviewRoute::Kind::Named, "lobby", ""},
        {{"-previewScreen"}, PreviewRoute::Kind::Named, "lobby", ""},
        {{"-previewScreen", "PVP"}, PreviewRoute::Kind::Pvp, "pvp", ""},
        {{"-previewScreen", " pvp"}, PreviewRoute::Kind::Named, "pvp", ""},
        {{"-previewScreen", "Store "}, PreviewRoute::Kind::Named, "store", ""},
        {{"-previewScreen", "unit:moonfan"}, PreviewRoute::Kind::Unit, "unit:moonfan", "moonfan"},
        {{"-previewScreen", "UNIT:MoonFan"}, PreviewRoute::Kind::Unit, "unit:moonfan", "moonfan"},
        {{"-previewScreen", "appearance:frost"}, PreviewRoute::Kind::Unit, "appearance:frost", "frost"},
        {{"-previewScreen", "nowhere"}, PreviewRoute::Kind::Named, "nowhere", ""},
    };
    for (const Case& c : cases) {
        const PreviewRoute r = PreviewRoute::Resolve(c.args, &Table);
        EXPECT_EQ(r.RouteKind, c.kind) << c.name;
        EXPECT_EQ(r.Name, c.name);
        EXPECT_EQ(r.UnitId, c.unit) << c.name;
    }
}

} // namespace
} // namespace Pelloran::Shell::Preview
