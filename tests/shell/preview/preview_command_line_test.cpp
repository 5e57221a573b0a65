// The capture mode's command-line contract and route resolution.
#include "shell/preview/preview_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pelloran::Shell::Preview {
namespace {

bool Table(std::string_view route) { return route == "lobby" || route == "opening" || route == "store"; }

TEST(PreviewCommandLine, TheModeNeedsTheCapturePathWithAValue) {
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({}));
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewCapturePath"}));
    EXPECT_FALSE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewcapturepath", "a.png"}));
    EXPECT_TRUE(PreviewCommandLine::HasPreviewCaptureRequest({"-previewCapturePath", "a.png"}));
}

TEST(PreviewCommandLine, ThePathAndTheRecorderFolderCountOnlyInCaptureMode) {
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

TEST(PreviewRoute, ResolvesAsTheTableSays) {
    struct Case {
        std::vector<std::string> args;
        PreviewRoute::Kind kind;
        std::string name, unit;
    };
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
