// The layout audit over small canvases drawn by hand: a frame painted to match, so that each check
// sees exactly the fault it is after.
#include "shell/preview/layout_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Shell::Preview {
namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

// The painted frame, the engine's screen and the size given to the audit all use these two values,
// so one canvas pixel is one image pixel and findings can be worked out by hand.
constexpr int32_t Width = 400;
constexpr int32_t Height = 300;

// A frame of one colour with boxes painted over it (screen pixels, y up, as the canvas places them).
struct Frame {
    Platform::Render::PngImage image;
    explicit Frame(Color ground) {
        image.Width = Width;
        image.Height = Height;
        image.Pixels.resize(static_cast<size_t>(Width) * Height * 4);
        Paint({0, 0, Width, Height}, ground);
    }
    // The upper edges are left out: {300, 0, 100, 100} fills columns 300 to 399 and rows 0 to 99.
    // Nothing is clipped, so a box has to lie inside the frame.
    void Paint(Rect r, Color c) {
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                // Row 0 is the bottom of the screen, since y counts upwards; the pixel at (0, 1)
                // starts at byte 1600.
                const size_t i = (static_cast<size_t>(y) * Width + static_cast<size_t>(x)) * 4;
                image.Pixels[i] = Ui::ToByte(c.r);
                image.Pixels[i + 1] = Ui::ToByte(c.g);
                image.Pixels[i + 2] = Ui::ToByte(c.b);
                image.Pixels[i + 3] = 255;
            }
    }
};

const Color White{1, 1, 1, 1};
const Color Navy{0.05f, 0.07f, 0.2f, 1};
const Color Yellow = Color::FromRgb24(0xFFC832);

// The headless font: every character half the size wide, a line the size high.
class LayoutAuditTest : public ::testing::Test {
protected:
    LayoutAuditTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(Width, Height);
        root.AddComponent<Ui::Canvas>();
    }

    // A node at a box of the screen (from its bottom-left) under the parent.
    static Ui::Node& Box(Ui::Node& parent, const char* name, Rect box) {
        Ui::Node& node = parent.CreateChild(name);
        const Rect p = parent.Transform().WorldBounds();
        // Both anchors sit at the parent's bottom-left corner, so the offsets are the screen box
        // less that corner. Under a parent at (20, 20), {25, 30, 160, 20} becomes (5, 10) to (165,
        // 30). The parent must already be in place, as its bounds are read now.
        node.Transform().Place({0, 0}, {0, 0}, {box.x - p.x, box.y - p.y}, {box.xMax() - p.x, box.yMax() - p.y});
        return node;
    }
    // The Image is what makes a node a card for the audit; a bare Box counts only as a parent.
    static Ui::Node& Card(Ui::Node& parent, const char* name, Rect box, Color color) {
        Ui::Node& node = Box(parent, name, box);
        node.AddComponent<Ui::Image>().SetColor(color);
        return node;
    }
    static Ui::Text& Label(Ui::Node& parent, const char* name, const char* value, float size, Color color, Rect box) {
        Ui::Text& text = Box(parent, name, box).AddComponent<Ui::Text>();
        text.SetFontSize(size);
        text.SetColor(color);
        // Without wrapping, a value stays on one line and is as wide as its characters times half
        // the size, even past its box.
        text.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
        text.SetText(value);
        return text;
    }
    std::vector<AuditedText> Texts() {
        // The draw list is read after the update, so that nodes a test has just added or destroyed
        // are accounted for.
        scene.UpdateCanvas();
        return LayoutAudit::Collect(scene.GetDrawList(), {Width, Height});
    }
    std::vector<LayoutFinding> Audit(const Frame& frame) {
        return LayoutAudit::Check(Texts(), frame.image, {Width, Height});
    }
    static std::vector<std::string> Lines(const std::vector<LayoutFinding>& findings) {
        std::vector<std::string> out;
        for (const LayoutFinding& f : findings) out.push_back(f.Line("lobby", "en"));
        return out;
    }

    // The order matters: the scene is built on the engine and the root in the scene, and members
    // are initialised as declared here.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& root;
};

TEST(LayoutAuditContrast, RatiosFollowTheRelativeLuminanceFormula) {
    struct Case {
        Color a, b;
        double ratio;
    };
    // Black and white give the widest ratio, (1 + 0.05) / (0 + 0.05) = 21, and a colour against
    // itself the narrowest, 1.
    const Case cases[] = {
        {White, {0, 0, 0, 1}, 21.0},
        {White, Color::FromRgb24(0x777777), 4.48},
        {White, Yellow, 1.55},
        {Color::FromRgb24(0x336699), Color::FromRgb24(0x336699), 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LayoutAudit::ContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(LayoutAudit::ContrastRatio(c.b, c.a), c.ratio, 0.01) << "either way round";
    }
    // The cut at 24 px is inclusive: 24.0 already counts as large and needs 3.0, while 23.9 still
    // needs 4.5.
    EXPECT_EQ(LayoutAudit::RequiredContrast(23.9f), 4.5);
    EXPECT_EQ(LayoutAudit::RequiredContrast(24.0f), 3.0);
}

// A navy frame with a yellow corner: not one colour.
Frame NightWithACorner() {
    // The corner keeps the single-colour check quiet, so a test gets just the finding it provokes.
    // It lies clear of the labels in the tests that use this frame.
    Frame frame(Navy);
    frame.Paint({300, 0, 100, 100}, Yellow);
    return frame;
}

TEST_F(LayoutAuditTest, ALabelRunningPastItsCardIsNamedByPathAndText) {
    const Frame frame = NightWithACorner();
    Ui::Node& card = Card(root, "MissionCard", {20, 20, 100, 40}, Navy);
    // The caption reaches x 190, so the title stays inside its direct parent and overruns only the
    // card above. Having no Image, the caption must be passed over in the search for the card.
    Ui::Node& caption = Box(card, "Caption", {20, 20, 170, 40});
    // 16 characters of 10 px from x 25: to x 185, 85 px past the card's right edge.
    Label(caption, "Title", "Starter missions", 20, White, {25, 30, 160, 20});
    Card(root, "OtherCard", {200, 200, 150, 50}, Navy);
    Label(*root.FindDescendant("OtherCard"), "Title", "Daily", 20, White, {210, 215, 100, 20});

    const std::vector<std::string> lines = Lines(Audit(frame));
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    // The finding counts y from the top: the title, 30 to 50 from the bottom, becomes 300 - 50 =
    // 250 to 300 - 30 = 270. It ends at x 185 and the card at 120, hence 65 px.
    EXPECT_EQ(lines[0], "lobby en outside-card Canvas/MissionCard/Caption/Title \"Starter missions\": box "
                        "(25,250)-(185,270) past Canvas/MissionCard (20,240)-(120,280): right 65 px");
}

TEST_F(LayoutAuditTest, ALabelPastItsParentIsFoundThoughTheParentIsNoCard) {
    const Frame frame = NightWithACorner();
    Ui::Node& row = Box(root, "RewardRow", {20, 20, 100, 40});
    // Ten characters of 10 px from x 30 end at 130, 10 px past the row's edge at 120. The leading
    // sign is two bytes in UTF-8, so counting bytes would give 20 px.
    Label(row, "Amount", "×1,000,000", 20, White, {30, 30, 100, 20});
    const std::vector<LayoutFinding> findings = Audit(frame);
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(Lines(findings));
    EXPECT_EQ(findings[0].Check, "outside-parent");
    EXPECT_EQ(findings[0].Node, "Canvas/RewardRow/Amount \"×1,000,000\"");
    EXPECT_NE(findings[0].Detail.find("right 10 px"), std::string::npos) << findings[0].Detail;
}

TEST_F(LayoutAuditTest, TextsDrawnOverEachOtherAreFoundButAShadowCopyIsNot) {
    Frame frame(Navy);
    // Health covers x 100 to 160 and y 100 to 120; NextHealth starts at (130, 105), inside it. The
    // node drawn later is the one the finding names first.
    Label(root, "Health", "352.5K", 20, White, {100, 100, 60, 20});
    Label(root, "NextHealth", "1K", 20, White, {130, 105, 20, 20});
    // The same words 2 px off, as a kit draws a shadow as a node of its own.
    Label(root, "TitleShadow", "Harbor", 30, Navy, {102, 198, 90, 30});
    Label(root, "Title", "Harbor", 30, White, {100, 200, 90, 30});

    const std::vector<LayoutFinding> findings = Audit(frame);
    std::vector<std::string> overlaps;
    // The frame is navy all over and brings a single-colour finding of its own, so only the
    // overlaps are picked out.
    for (const LayoutFinding& f : findings)
        if (f.Check == "overlap") overlaps.push_back(f.Node + " " + f.Detail);
    EXPECT_EQ(overlaps, std::vector<std::string>{"Canvas/NextHealth \"1K\" draws over Canvas/Health \"352.5K\""});
}

TEST_F(LayoutAuditTest, ContrastIsJudgedAgainstThePixelsUnderTheTextAtItsSizesThreshold) {
    struct Case {
        const char* name;
        Color ink, ground;
        float size;
        bool found;
    };
    // Grey #949494 on black is 7.2:1; on #595959 it is 2.3:1; #767676 on #1F1F1F about 3.7:1.
    const Case cases[] = {
        {"white on yellow", White, Yellow, 30, true},
        {"navy on yellow", Navy, Yellow, 20, false},
        {"grey on black", Color::FromRgb24(0x949494), {0, 0, 0, 1}, 20, false},
        {"large at 3.7", Color::FromRgb24(0x767676), Color::FromRgb24(0x1F1F1F), 24, false},
        {"small at 3.7", Color::FromRgb24(0x767676), Color::FromRgb24(0x1F1F1F), 22, true},
    };
    // The ratio of #767676 on #1F1F1F falls between the two thresholds, so size alone decides: 24
    // px needs 3.0 and passes, 22 px needs 4.5 and is found.
    for (const Case& c : cases) {
        Ui::Node& box = Box(root, c.name, {0, 0, Width, Height});
        Label(box, "Label", "Activate", c.size, c.ink, {50, 100, 200, 40});
        Frame frame(Navy);
        frame.Paint({40, 90, 240, 80}, c.ground);
        // Some ink pixels inside the glyphs, as drawn.
        frame.Paint({60, 122, 60, 8}, c.ink);
        const std::vector<LayoutFinding> findings = Audit(frame);
        bool contrast = false;
        for (const LayoutFinding& f : findings) contrast |= f.Check == "contrast";
        EXPECT_EQ(contrast, c.found) << c.name << "\n" << testing::PrintToString(Lines(findings));
        // The next case draws in the same place, so this label has to go or it would be audited
        // again.
        box.DestroyImmediate();
    }
}

TEST_F(LayoutAuditTest, AContrastFindingGivesTheRatioTheColoursAndTheNeed) {
    Label(root, "Activate", "Activate Star Fate", 20, White, {50, 100, 200, 30});
    Frame frame(Navy);
    frame.Paint({40, 90, 260, 50}, Yellow);
    const std::vector<LayoutFinding> findings = Audit(frame);
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(Lines(findings));
    EXPECT_EQ(findings[0].Line("constellation:moonfan", "vi"),
              "constellation:moonfan vi contrast Canvas/Activate \"Activate Star Fate\": 1.55:1, ink #FFFFFF over "
              "#FFC832, needs 4.5:1 at 20 px");
}

TEST_F(LayoutAuditTest, ATextUnderAModalsScrimIsNotJudgedButOneUnderAFaintSheenIs) {
    // The two alphas test both sides only as long as CoverAlpha lies between 0.2 and 0.7.
    for (const float alpha : {0.7f, 0.2f}) {
        Ui::Node& screen = Box(root, "Screen", {0, 0, Width, Height});
        Label(screen, "Behind", "Start trial", 20, White, {50, 100, 200, 30});
        // Added after the label, the scrim is drawn over it. The frame is painted alike for both
        // alphas, so only the draw list can tell the audit about the cover.
        Card(screen, "Scrim", {0, 0, Width, Height}, {0, 0, 0, alpha});
        const std::vector<AuditedText> texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Covered, alpha > LayoutAudit::CoverAlpha) << alpha;
        Frame frame(Navy);
        frame.Paint({40, 90, 260, 50}, Yellow);
        const std::vector<LayoutFinding> findings = LayoutAudit::Check(texts, frame.image, {Width, Height});
        EXPECT_EQ(findings.empty(), alpha > LayoutAudit::CoverAlpha) << alpha;
        screen.DestroyImmediate();
    }
}

TEST_F(LayoutAuditTest, ALabelOfAControlThatCannotBeUsedNowIsNotHeldToContrast) {
    for (const bool usable : {true, false}) {
        Ui::Node& holder = Card(root, "UpgradeButton", {40, 90, 260, 50}, Yellow);
        // The label is a child of the button, so its state has to be found on an ancestor. White
        // on this yellow is 1.55:1, under the 3.0 that 26 px needs, so the usable case must be
        // found.
        holder.AddComponent<Ui::Button>().SetInteractable(usable);
        Label(holder, "Cost", "$200", 26, White, {50, 100, 200, 30});
        Frame frame = NightWithACorner();
        frame.Paint({40, 90, 260, 50}, Yellow);
        bool contrast = false;
        for (const LayoutFinding& f : Audit(frame)) contrast |= f.Check == "contrast";
        EXPECT_EQ(contrast, usable) << (usable ? "usable" : "unusable");
        holder.DestroyImmediate();
    }
}

TEST_F(LayoutAuditTest, AShadowsCopiesInTheMeshAreNotTheTextsOwnGlyphs) {
    Ui::Text& text = Label(root, "Title", "Voyage", 20, White, {50, 100, 60, 20});
    Ui::Shadow& shadow = text.GetNode().AddComponent<Ui::Shadow>();
    shadow.SetEffectColor({0, 0, 0, 1});
    // Far enough to show: a shadow copy counted as glyphs would stretch the box to x 150 and down
    // to y 60.
    shadow.SetEffectDistance({40, -40});
    Ui::Outline& outline = text.GetNode().AddComponent<Ui::Outline>();
    outline.SetEffectColor({0, 0, 0, 1});
    outline.SetEffectDistance({2, -2});
    const std::vector<AuditedText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    const Rect box = texts[0].Bounds();
    EXPECT_NEAR(box.xMin(), 50, 0.01);
    EXPECT_NEAR(box.xMax(), 110, 0.01);
    EXPECT_GE(box.yMin(), 99.99f) << "no copy 40 px below";
    // One for each letter, with no copy counted. The ink is the text's white, not the effects'
    // black, while Outlined still records the outline.
    EXPECT_EQ(texts[0].Glyphs.size(), 6u);
    EXPECT_EQ(Ui::ToColor32(texts[0].Ink), Ui::ToColor32(White));
    EXPECT_TRUE(texts[0].Outlined);
}

TEST_F(LayoutAuditTest, TheGlyphsMarginIsTakenOffToFindTheirInk) {
    Label(root, "Title", "Ab", 40, White, {50, 100, 100, 40});
    std::vector<Rect> quads;
    scene.UpdateCanvas();
    for (const float margin : {0.0f, 0.125f}) {
        // A margin of 0.125 comes to 5 px on each side, the left and right included, so it is a
        // share of the 40 px size and not of the 20 px glyph width.
        const std::vector<AuditedText> texts = LayoutAudit::Collect(scene.GetDrawList(), {Width, Height}, margin);
        ASSERT_EQ(texts.size(), 1u);
        quads.push_back(texts[0].Bounds());
    }
    // Two glyphs of 20 x 40 from x 50; 5 px off each side of each.
    EXPECT_EQ(quads[0], Rect(50, 100, 40, 40));
    // The glyphs shrink to x 55 to 65 and 75 to 85, and the bounds span both: 55 to 85 is 30 wide.
    EXPECT_EQ(quads[1], Rect(55, 105, 30, 30));
}

TEST_F(LayoutAuditTest, AFrameOfOneColourIsFoundAndAFrameWithSomethingOnItIsNot) {
    // The canvas holds no text, yet the frame itself is still checked, and the line names no node.
    EXPECT_EQ(Lines(Audit(Frame({40 / 255.0f, 76 / 255.0f, 74 / 255.0f, 1}))),
              std::vector<std::string>{"lobby en single-colour: 100% of the frame is RGB 40,76,74"});
    Frame drawn({40 / 255.0f, 76 / 255.0f, 74 / 255.0f, 1});
    // 60 x 60 of 400 x 300 pixels is 3% of the frame, and that is enough to clear it.
    drawn.Paint({100, 100, 60, 60}, Yellow);
    EXPECT_TRUE(Audit(drawn).empty());
}

TEST(LayoutAuditReport, SitsBesideTheCapture) {
    EXPECT_EQ(LayoutAudit::ReportPath("/tmp/out/lobby-en.png"), "/tmp/out/lobby-en.layout.json");
    // The dot in the folder's name is not taken for an extension; the file has none, so the ending
    // is simply added.
    EXPECT_EQ(LayoutAudit::ReportPath("/tmp/out.d/lobby"), "/tmp/out.d/lobby.layout.json");
}

} // namespace
} // namespace Pelloran::Shell::Preview
