#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas_fixture.h"

namespace Pelloran::Platform::Canvas::Testing {

namespace {

// A drawn graphic as the UI kit's procedural art builds them: a triangle over its rectangle.
class Wedge final : public Graphic {
public:
    // Counts mesh builds, so a test can tell a real rebuild from a mesh that was kept.
    int draws = 0;

protected:
    // AddVertex returns the index that AddTriangle needs. The order matters to the tests: vertex 1
    // is the right-hand corner, whose x shows the width the mesh was built for.
    void OnPopulateMesh(Mesh& mesh) override {
        ++draws;
        const Rect r = GetPixelAdjustedRect();
        const Color32 c = ToColor32(GetColor());
        const uint32_t a = mesh.AddVertex({r.xMin(), r.yMin()}, c);
        const uint32_t b = mesh.AddVertex({r.xMax(), r.yMin()}, c);
        const uint32_t t = mesh.AddVertex(r.center(), c);
        mesh.AddTriangle(a, b, t);
    }
};

// Rewrites every vertex after the build, as a warp effect would.
class Lift final : public Component, public IMeshModifier {
public:
    // The shift is added to what is already there, so running it twice over the same vertices
    // would lift them by 10. An exact offset of 5 therefore also shows that it runs once for each
    // build.
    void ModifyMesh(Mesh& mesh) override {
        for (UiVertex& v : mesh.vertices) v.position.y += 5;
    }
};

// One glyph in a red rich-text colour, slanted and thickened, beside a plain one.
class StyledGlyphs final : public ITextLayout {
public:
    // Sizes and glyphs ignore the text, so any string gives the same two quads.
    float PreferredWidth(std::string_view, const TextSettings&) override { return 20; }
    float PreferredHeight(std::string_view, const TextSettings&, float) override { return 10; }
    void Layout(std::string_view, const TextSettings&, const Rect&, TextLayoutResult& result) override {
        // The caller's result may hold glyphs from an earlier layout, and without clearing they
        // would be drawn again with the new ones.
        result.Clear();
        // This reference points into the vector and may dangle once another glyph is added, so the
        // plain glyph is filled in completely before the styled one is pushed.
        GlyphQuad& plain = result.glyphs.emplace_back();
        plain.position = {0, 0, 10, 10};
        plain.uv = {0, 0, 1, 1};
        GlyphQuad styled;
        styled.position = {10, 0, 10, 10};
        styled.uv = {0, 0, 1, 1};
        styled.hasColor = true;
        // The colour is opaque on purpose: when the drawn glyph has half alpha, that can only have
        // come from the graphic.
        styled.color = Color(1, 0, 0, 1);
        styled.skew = 2;
        styled.dilate = 0.5f;
        result.glyphs.push_back(styled);
    }
    bool HasCharacters(const FontHandle&, std::string_view) override { return true; }
};

// The fixed-advance font, counting its layouts.
class CountedLayouts final : public ITextLayout {
public:
    int layouts = 0;
    // Width and height requests share this counter, while Layout has its own, because a label may
    // measure without laying out.
    int measures = 0;
    float PreferredWidth(std::string_view text, const TextSettings& s) override {
        ++measures;
        return font.PreferredWidth(text, s);
    }
    float PreferredHeight(std::string_view text, const TextSettings& s, float width) override {
        ++measures;
        return font.PreferredHeight(text, s, width);
    }
    void Layout(std::string_view text, const TextSettings& s, const Rect& rect, TextLayoutResult& result) override {
        ++layouts;
        font.Layout(text, s, rect, result);
    }
    bool HasCharacters(const FontHandle&, std::string_view) override { return true; }

private:
    // Does the real work, so labels measured through the counter get the same numbers as with the
    // plain font.
    FixedAdvanceFont font;
};

} // namespace

class Meshes : public CanvasTest {};

// Building is the costly step, so position and renderer alpha must bypass it, while colour and
// size, which are baked into the vertices, must trigger it.
TEST_F(Meshes, AMeshIsRebuiltOnlyWhenMarkedDirty) {
    Node& n = Box(root, "Art", {0, 0}, {0, 0}, {0, 0}, {100, 50});
    auto& g = n.AddComponent<Wedge>();
    scene.UpdateCanvas();
    EXPECT_EQ(g.draws, 1);
    for (int i = 0; i < 3; ++i) engine.Frame(0.016);
    EXPECT_EQ(g.draws, 1) << "steady frames rebuild nothing";

    n.Transform().SetAnchoredPosition({300, 300});
    g.SetRendererAlpha(0.5f);
    scene.UpdateCanvas();
    EXPECT_EQ(g.draws, 1) << "moving and fading go through the transform and renderer colour";

    // Three changes before one update cost one build, made from the final state: green, and a
    // right edge at 200 / 2 = 100.
    g.SetColor({1, 0, 0, 1});
    g.SetColor({0, 1, 0, 1});
    n.Transform().SetSizeDelta({200, 50});
    scene.UpdateCanvas();
    EXPECT_EQ(g.draws, 2) << "colour and size changes share one rebuild";
    EXPECT_EQ(g.GetMesh().vertices[1].position.x, 100.0f);
    EXPECT_EQ(g.GetMesh().vertices[0].color, (Color32{0, 255, 0, 255}));
}

// The 100 by 50 box spans (-50, -25) to (50, 25) about its centre. Lifted by 5, its corners become
// (-50, -20) and (50, 30). The six indices make two triangles sharing the diagonal from vertex 0
// to vertex 2, and a modifier that only moves vertices leaves them as they were.
TEST_F(Meshes, ModifiersRewriteTheBuiltVertices) {
    Node& n = Box(root, "Art", {0, 0}, {0, 0}, {0, 0}, {100, 50});
    auto& g = n.AddComponent<Image>();
    n.AddComponent<Lift>();
    scene.UpdateCanvas();
    const Mesh& m = g.GetMesh();
    ASSERT_EQ(m.VertexCount(), 4u) << "a simple image is one quad";
    EXPECT_EQ(m.vertices[0].position.XY(), Vector2(-50, -20)); // bottom-left, lifted
    EXPECT_EQ(m.vertices[2].position.XY(), Vector2(50, 30));   // top-right, lifted
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

// The shadow is a shifted copy placed ahead of the original in the same mesh, so drawing in index
// order puts it behind. The corner (-5, -5) moves by (3, -3) to (-2, -8). The effect's alpha is
// multiplied by the graphic's: 1 * 0.5 * 255 rounds to 128.
TEST_F(Meshes, ShadowDrawsBehindAndOutlineIsFourShadows) {
    Node& n = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto& g = n.AddComponent<Image>();
    g.SetColor({1, 1, 1, 0.5f});
    auto& shadow = n.AddComponent<Shadow>();
    shadow.SetEffectColor({0, 0, 0, 1});
    shadow.SetEffectDistance({3, -3});
    scene.UpdateCanvas();
    ASSERT_EQ(g.GetMesh().VertexCount(), 8u);
    EXPECT_EQ(g.GetMesh().vertices[0].position.XY(), Vector2(-2, -8));
    EXPECT_EQ(g.GetMesh().vertices[0].color, (Color32{0, 0, 0, 128})) << "alpha follows the graphic";
    EXPECT_EQ(g.GetMesh().vertices[4].position.XY(), Vector2(-5, -5)) << "the original comes last, on top";
    EXPECT_EQ(g.GetMesh().TriangleCount(), 4u);
    // Switching the shadow off keeps it out of the next count: four outline copies plus the
    // original are 5 * 4 = 20 vertices.
    shadow.SetEnabled(false);
    auto& outline = n.AddComponent<Outline>();
    outline.SetEffectDistance({1.5f, -1.5f});
    scene.UpdateCanvas();
    EXPECT_EQ(g.GetMesh().VertexCount(), 20u);
    EXPECT_EQ(g.GetMesh().TriangleCount(), 10u);
    // "The first shadow that is not an outline".
    std::vector<Shadow*> shadows;
    // An Outline is also a Shadow, so both are returned, in the order they were added and
    // including the disabled one. Code that wants the plain shadow has to rule out outlines by
    // type.
    n.GetComponents(shadows);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_EQ(dynamic_cast<Outline*>(shadows[0]), nullptr);
}

// Slicing gives nine patches of four vertices, 36 in all, and dropping the centre leaves 32.
// Vertex 2 is the inner corner of the bottom-left patch, at the border's full 84 by 58 from the
// edge whatever the size of the panel. Its texture coordinate is the border over the texture
// width, 84 / 200.
TEST_F(Meshes, SlicedImagesKeepTheirBordersAndMayDropTheCentre) {
    TextureHandle tex{7, 200, 100, "Card"};
    auto sprite = MakeSprite("Card", tex, {84, 58, 84, 58}, 100);
    auto& img = Panel(root, "Card", {0, 0}, {0, 0}, {0, 0}, {400, 300});
    img.SetSprite(sprite);
    img.SetType(ImageType::Sliced);
    scene.UpdateCanvas();
    EXPECT_EQ(img.GetMesh().VertexCount(), 36u);
    EXPECT_EQ(img.GetMesh().vertices[2].position.XY(), Vector2(-200 + 84, -150 + 58)) << "the corner keeps its size";
    EXPECT_FLOAT_EQ(img.GetMesh().vertices[2].uv0.x, 84.0f / 200.0f);
    img.SetFillCenter(false);
    scene.UpdateCanvas();
    EXPECT_EQ(img.GetMesh().VertexCount(), 32u);
    // Narrower than both borders: they shrink in proportion.
    img.GetNode().Transform().SetSizeDelta({84, 300});
    // The multiplier divides the border's drawn size: 84 / 2.65 is about 31.7, so the left patch
    // ends near -42 + 31.7 = -10.3. The preferred width is the two side borders together, 168 /
    // 2.65.
    img.SetPixelsPerUnitMultiplier(2.65f);
    scene.UpdateCanvas();
    EXPECT_NEAR(img.GetMesh().vertices[2].position.x, -42 + 84 / 2.65f, 1e-3f);
    EXPECT_FLOAT_EQ(img.PreferredWidth(), 168 / 2.65f);
}

// One shrink factor serves both axes, taken from the tighter one. Scaling only the height would
// leave caps 40 long and 10 high, which would look stretched. With the common quarter each border
// is 10 both ways.
TEST_F(Meshes, AThinSlicedBarShrinksItsBordersAlikeOnBothAxesSoItsCapsStayRound) {
    auto sprite = MakeSprite("Pill", {8, 100, 100, "Pill"}, {40, 40, 40, 40}, 100);
    auto& img = Panel(root, "Track", {0, 0}, {0, 0}, {0, 0}, {300, 20});
    img.SetSprite(sprite);
    img.SetType(ImageType::Sliced);
    scene.UpdateCanvas();
    // The 80 units of border across are squeezed into 20: a quarter, and the same quarter along.
    const Mesh& m = img.GetMesh();
    EXPECT_NEAR(m.vertices[2].position.x, -150 + 10, 1e-3f);
    EXPECT_NEAR(m.vertices[2].position.y, -10 + 10, 1e-3f);
    // Only the drawn border shrinks. The texture coordinate is still 40 / 100, so the whole corner
    // of the picture is squeezed into the smaller patch.
    EXPECT_FLOAT_EQ(m.vertices[2].uv0.x, 0.4f) << "the texture's corner stays whole";
}

// The fill is a fan around the centre that follows the rectangle's edge, not a circle. A quarter
// from the top passes the top-right corner, which needs a vertex of its own, so two triangles
// cover the 50 by 50 quadrant.
TEST_F(Meshes, RadialFillSweepsClockwiseFromTheTop) {
    auto sprite = MakeSprite("Ring", {3, 64, 64, "Ring"}, {}, 100);
    auto& img = Panel(root, "Cooldown", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    img.SetSprite(sprite);
    img.SetType(ImageType::Filled);
    img.SetFillMethod(FillMethod::Radial360);
    img.SetFillOrigin(static_cast<int>(FillOrigin::Top));
    img.SetFillAmount(0.25f);
    scene.UpdateCanvas();
    const Mesh& m = img.GetMesh();
    ASSERT_EQ(m.VertexCount(), 4u); // centre, top, top-right corner, right
    EXPECT_EQ(m.vertices[0].position.XY(), Vector2(0, 0));
    EXPECT_NEAR(m.vertices[1].position.x, 0, 1e-4f);
    EXPECT_NEAR(m.vertices[1].position.y, 50, 1e-4f);
    EXPECT_NEAR(m.vertices[2].position.x, 50, 1e-4f);
    EXPECT_NEAR(m.vertices[2].position.y, 50, 1e-4f);
    EXPECT_NEAR(m.vertices[3].position.x, 50, 1e-4f);
    EXPECT_NEAR(m.vertices[3].position.y, 0, 1e-4f);
    EXPECT_EQ(m.TriangleCount(), 2u);
    // An empty fill has to give an empty mesh rather than triangles without area.
    img.SetFillAmount(0);
    scene.UpdateCanvas();
    EXPECT_EQ(img.GetMesh().VertexCount(), 0u);
}

// The 200 by 100 sprite is scaled by the smaller factor, 100 / 200 = 0.5, and centred. It covers
// 100 by 50, which leaves 25 free above and below.
TEST_F(Meshes, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    auto sprite = MakeSprite("Wide", {4, 200, 100, "Wide"}, {}, 100);
    auto& img = Panel(root, "Art", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    img.SetSprite(sprite);
    img.SetPreserveAspect(true);
    scene.UpdateCanvas();
    EXPECT_EQ(img.GetMesh().vertices[0].position.XY(), Vector2(-50, -25));
    EXPECT_EQ(img.GetMesh().vertices[2].position.XY(), Vector2(50, 25));
}

TEST_F(Meshes, RawImageDrawsItsUvRectangle) {
    auto& raw = Box(root, "Artwork", {0, 0}, {0, 0}, {0, 0}, {10, 10}).AddComponent<RawImage>();
    raw.SetTexture({9, 512, 256, "Atlas"});
    // The rectangle is an origin and a size, so the top-right vertex gets x plus width, not the
    // third value itself.
    raw.SetUvRect({0.17414966f, 0.73271024f, 0.63673466f, 0.26728973f});
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(raw.GetMesh().vertices[2].uv0.x, 0.17414966f + 0.63673466f);
    ASSERT_EQ(scene.GetDrawList().commands.size(), 1u);
    // The command carries the handle's first value, the texture's id.
    EXPECT_EQ(scene.GetDrawList().commands[0].texture, 9u);
}

// The badge overrides its sorting and so draws on a layer of its own, but it still lies beneath
// the page. Switching the page's canvas off removes it together with the card, and only the bar
// outside the page remains.
TEST_F(Meshes, ANestedLayerSwitchedOffDrawsNothingOfItsOwn) {
    Node& page = Box(root, "Page", {0, 0}, {1, 1});
    auto& layer = page.AddComponent<Canvas>();
    Panel(page, "Card", {0, 0}, {1, 1});
    Node& badge = Box(page, "Badge", {0, 0}, {1, 1});
    badge.AddComponent<Canvas>().SetOverrideSorting(true);
    badge.AddComponent<Image>();
    Panel(root, "Bar", {0, 0}, {1, 1});
    scene.UpdateCanvas();
    EXPECT_EQ(scene.GetDrawList().commands.size(), 3u);
    layer.SetEnabled(false);
    scene.UpdateCanvas();
    ASSERT_EQ(scene.GetDrawList().commands.size(), 1u);
    EXPECT_EQ(scene.GetDrawList().commands[0].graphic->GetNode().Name(), "Bar");
}

// A character is half the font size wide. At 40 the text wraps to "ab cd", "efgh" and "ij", 120
// high in a box of 90, while at 30 the same three lines fit exactly. Preferred sizes are still
// given at the set size: 13 * 20 = 260 unwrapped and 3 * 40 = 120 wrapped. Spaces count as shown
// characters but have no quads.
TEST_F(Meshes, TextLaysOutWithTheFixedAdvanceFont) {
    auto& t = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 90}).AddComponent<Text>();
    t.SetFontSize(40);
    t.SetText("ab cd efgh ij"); // 20 units per character: five per line, wrapped at spaces
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(t.FontSizeUsed(), 30) << "three lines of 40 are too high for 90: it shrinks until they fit";
    EXPECT_EQ(t.LineCount(), 3);
    EXPECT_EQ(t.GetMesh().VertexCount(), 10u * 4u) << "one quad per visible character";
    EXPECT_FALSE(t.Truncated());
    EXPECT_EQ(t.ShownCharacters(), 13);
    EXPECT_EQ(t.CharacterCount(), 13);
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 260);
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 120);
    t.SetVerticalOverflow(VerticalWrapMode::Overflow);
    scene.UpdateCanvas();
    EXPECT_EQ(t.LineCount(), 3);
    EXPECT_FLOAT_EQ(t.FontSizeUsed(), 40) << "overflowing text keeps its size";
    EXPECT_FALSE(t.Truncated());
    EXPECT_EQ(t.ShownCharacters(), 13);
    t.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // At 28 a character is 14 wide, so seven fit a line and twenty letters need three lines, 84
    // high. At 29 only six fit, and four lines of 29 would be 116.
    t.SetBestFit(true, 10, 40);
    t.SetText("abcdefghijklmnopqrst");
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(t.FontSizeUsed(), 28) << "three lines of seven are the largest that fit";
    EXPECT_EQ(t.LineCount(), 3);
}

TEST_F(Meshes, TheStandInFontShrinksALabelToItsFloorThenEndsACutLineWithAnEllipsis) {
    // One label in a box 40 wide. For a cut line, quads includes the ellipsis and shown does not,
    // so "abcde…" has six quads and five shown characters.
    struct Case {
        const char* text;
        float height;
        bool oneLineFit; // best fit from 12 to 20 on one line that overflows its width
        int32_t quads;
        int32_t shown;
        bool truncated;
        float size; // the size used
    };
    // 40 units wide at size 20: four characters a line. A label of size 20 shrinks down to 12 (six
    // characters a line), where a cut line ends with a one-character ellipsis.
    const Case cases[] = {
        {"abc", 10, false, 3, 3, false, 20},      // lower than its line: still shown, at its size
        {"abc", 0, false, 0, 0, true, 12},        // collapsed
        {"abcdefgh", 30, false, 8, 8, false, 15}, // shrinks until its two lines fit
        {"abcdefgh", 20, false, 6, 5, true, 12},  // "abcde…" at the floor
        {"ab cdefg", 20, false, 3, 2, true, 12},  // "ab…": the space before the cut goes
        {"abcdefgh", 40, false, 8, 8, false, 20}, // two whole lines
        {"abcdefghij", 20, true, 6, 5, true, 12}, // "abcde…" inside the width
        {"abcdef", 20, true, 6, 6, false, 13},    // the largest size at which the line fits
    };
    for (const Case& c : cases) {
        Node& box = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {40, c.height});
        auto& t = box.AddComponent<Text>();
        t.SetFontSize(20);
        // The other cases leave best fit unset, so they exercise the shrinking a label does by
        // default.
        if (c.oneLineFit) {
            t.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
            t.SetBestFit(true, 12, 20);
        }
        t.SetText(c.text);
        scene.UpdateCanvas();
        EXPECT_EQ(t.GetMesh().VertexCount(), static_cast<uint32_t>(c.quads) * 4u) << c.text << " in " << c.height;
        EXPECT_EQ(t.ShownCharacters(), c.shown) << c.text << " in " << c.height;
        EXPECT_EQ(t.Truncated(), c.truncated) << c.text << " in " << c.height;
        EXPECT_EQ(t.FontSizeUsed(), c.size) << c.text << " in " << c.height;
        for (uint32_t v = 0; v < t.GetMesh().VertexCount(); ++v) {
            EXPECT_LE(t.GetMesh().vertices[v].position.x, 40.01f) << c.text << ": inside the width";
        }
        // Removes this label before the next is built, so one case's text is not laid out again
        // during another's update.
        box.DestroyImmediate();
    }
}

// The expected values fit three fifths of the size, rounded: 88 gives 52.8 and so 53, and 20 gives
// 12. For 17 the fraction would be about 10, so the lower limit of 12 takes over. That limit never
// raises a size, which is why 10 and 0 come back unchanged.
TEST_F(Meshes, TheShrinkFloorIsAFractionOfTheSizeButNotBelowTwelve) {
    EXPECT_EQ(Text::ShrinkFloor(88), 53);
    EXPECT_EQ(Text::ShrinkFloor(20), 12);
    EXPECT_EQ(Text::ShrinkFloor(17), 12);
    EXPECT_EQ(Text::ShrinkFloor(10), 10) << "a small label does not shrink";
    EXPECT_EQ(Text::ShrinkFloor(0), 0);
}

TEST_F(Meshes, TextIsLaidOutAgainOnlyWhenItsGlyphsCanMove) {
    auto counted = std::make_shared<CountedLayouts>();
    // The counter is installed before the label exists, so even its first layout is counted.
    scene.SetTextLayout(counted);
    Node& n = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 40});
    auto& t = n.AddComponent<Text>();
    t.SetFontSize(20);
    t.SetText("12 34");
    scene.UpdateCanvas();
    ASSERT_EQ(counted->layouts, 1);
    // Copied by value, because the colour change below rebuilds the mesh this vertex lives in.
    const Vector3 firstCorner = t.GetMesh().vertices[0].position;

    t.SetColor(Color(1, 0, 0, 1));
    scene.UpdateCanvas();
    EXPECT_EQ(counted->layouts, 1) << "a colour change rebuilds the mesh from the glyphs laid out before";
    EXPECT_EQ(t.GetMesh().vertices[0].color, ToColor32(Color(1, 0, 0, 1)));
    EXPECT_EQ(t.GetMesh().vertices[0].position, firstCorner);
    EXPECT_EQ(t.GetMesh().VertexCount(), 4u * 4u);

    // The node and the text are passed in so that the lambdas capture nothing and can convert to
    // plain function pointers.
    struct Change {
        const char* name;
        void (*apply)(Node&, Text&);
    };
    const Change changes[] = {
        {"string", [](Node&, Text& x) { x.SetText("56 78"); }},
        {"size", [](Node&, Text& x) { x.SetFontSize(16); }},
        {"alignment", [](Node&, Text& x) { x.SetAlignment(TextAnchor::MiddleCenter); }},
        {"rectangle",
         [](Node& node, Text&) {
             node.Transform().SetSizeDelta({60, 40});
         }},
    };
    // The changes add up: the rectangle case still has the new string, size and alignment. Each
    // case therefore compares the count with the one just before it, and must add exactly one
    // layout.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const int before = counted->layouts;
        c.apply(n, t);
        scene.UpdateCanvas();
        EXPECT_EQ(counted->layouts, before + 1);
        TextLayoutResult expected;
        // A fresh font lays out the label's present text, settings and rectangle. Comparing with
        // it catches a layout that did run but used old values, which the count alone would miss.
        FixedAdvanceFont().Layout(t.GetText(), t.Settings(), t.GetPixelAdjustedRect(), expected);
        ASSERT_EQ(t.GetMesh().VertexCount(), expected.glyphs.size() * 4u);
        EXPECT_EQ(t.GetMesh().vertices[0].position.x, expected.glyphs[0].position.xMin());
    }
}

// The first four vertices are the plain glyph and the next four the styled one. Dilation travels
// to the renderer in the third texture coordinate, 0 for a plain glyph. The slant moves only the
// top edge: vertex 5, top-left, is 2 to the right of vertex 4, while vertex 7, bottom-right, stays
// one glyph width of 10 away.
TEST_F(Meshes, GlyphsKeepTheirOwnColourSlantAndDilation) {
    scene.SetTextLayout(std::make_shared<StyledGlyphs>());
    auto& t = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 20}).AddComponent<Text>();
    t.SetColor(Color(0, 0, 1, 0.5f));
    t.SetText("ab");
    scene.UpdateCanvas();
    const Mesh& m = t.GetMesh();
    ASSERT_EQ(m.VertexCount(), 8u);
    EXPECT_EQ(m.vertices[0].color, ToColor32(Color(0, 0, 1, 0.5f)));
    EXPECT_EQ(m.vertices[0].uv0.z, 0.0f);
    EXPECT_EQ(m.vertices[4].color, ToColor32(Color(1, 0, 0, 0.5f))) << "the tag colour, the graphic's alpha";
    EXPECT_EQ(m.vertices[4].uv0.z, 0.5f);
    EXPECT_FLOAT_EQ(m.vertices[5].position.x, m.vertices[4].position.x + 2) << "the top edge slants right";
    EXPECT_FLOAT_EQ(m.vertices[7].position.x, m.vertices[4].position.x + 10);
}

// ---- The draw list ----

class DrawLists : public CanvasTest {};

// Sorting order is compared first and tree order settles ties. Board and Hud share the root's
// order of 100, so Spark at 120 draws after Hud although its node comes before it in the tree.
// Canvas nodes without a graphic of their own add no command.
TEST_F(DrawLists, CommandsFollowSortingOrderThenTreeOrder) {
    NullRenderer renderer;
    scene.SetRenderer(&renderer);
    Panel(root, "Board", {0, 0}, {1, 1});
    Node& fx = Box(root, "Effects", {0, 0}, {1, 1});
    auto& c = fx.AddComponent<Canvas>();
    c.SetOverrideSorting(true);
    c.SetSortingOrder(120);
    Panel(fx, "Spark", {0, 0}, {1, 1});
    Panel(root, "Hud", {0, 0}, {1, 1});
    Node& modal = scene.CreateRoot("Modal");
    modal.AddComponent<Canvas>().SetSortingOrder(200);
    Panel(modal, "Veil", {0, 0}, {1, 1});
    engine.Frame(0.016);
    const auto& cmds = renderer.Last().commands;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].graphic->GetNode().Name(), "Board");
    EXPECT_EQ(cmds[1].graphic->GetNode().Name(), "Hud");
    EXPECT_EQ(cmds[2].graphic->GetNode().Name(), "Spark");
    EXPECT_EQ(cmds[2].sortingOrder, 120);
    EXPECT_EQ(cmds[3].graphic->GetNode().Name(), "Veil");
    EXPECT_EQ(renderer.FramesRendered(), 1);
    // A nested canvas that stops overriding draws in its parent's order again.
    c.SetOverrideSorting(false);
    scene.UpdateCanvas();
    EXPECT_EQ(scene.GetDrawList().commands[1].graphic->GetNode().Name(), "Spark");
    EXPECT_EQ(scene.GetDrawList().commands[1].sortingOrder, 100);
}

// The alphas along the way multiply: group 0.5 by renderer 0.5 gives 0.25. A graphic whose colour
// is fully transparent gets no command unless its culling is switched off, which is the only
// difference between Hidden and Kept.
TEST_F(DrawLists, GroupAlphaMultipliesAndTransparentMeshesAreSkipped) {
    Node& layer = Box(root, "Layer", {0, 0}, {1, 1});
    auto& group = layer.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& a = Panel(layer, "A", {0, 0}, {1, 1});
    a.SetRendererAlpha(0.5f);
    auto& hidden = Panel(layer, "Hidden", {0, 0}, {1, 1});
    hidden.SetColor({1, 1, 1, 0});
    auto& kept = Panel(layer, "Kept", {0, 0}, {1, 1});
    kept.SetColor({1, 1, 1, 0});
    kept.SetCullTransparentMesh(false);
    scene.UpdateCanvas();
    const auto& cmds = scene.GetDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.25f);
    EXPECT_EQ(cmds[1].graphic, &kept);
    // A transparent graphic still takes hits.
    EXPECT_EQ(scene.Raycast({5, 5}).graphic.Get(), &kept);
    // A group alpha of 0 makes A transparent too, so it is skipped as well. Kept still gives a
    // command because it opted out of that check.
    group.SetAlpha(0);
    scene.UpdateCanvas();
    EXPECT_EQ(scene.GetDrawList().commands.size(), 1u);
}

// The viewport covers 100 to 400 on both axes. Below ends at y 100 - 400 = -300, wholly outside
// it, and gets no command. Unmasked lies in the same place yet is drawn without a clip, so it is
// the mask that culls here, not the screen's edge.
TEST_F(DrawLists, RectMasksClipAndCullAndSoftEdgesPassThrough) {
    Node& view = Box(root, "Viewport", {0, 0}, {0, 0}, {100, 100}, {400, 400});
    auto& mask = view.AddComponent<RectMask>();
    mask.SetSoftness({24, 0});
    Panel(view, "Inside", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    Panel(view, "Below", {0, 0}, {0, 0}, {0, -500}, {100, -400});
    auto& free = Panel(view, "Unmasked", {0, 0}, {0, 0}, {0, -500}, {100, -400});
    free.SetMaskable(false);
    scene.UpdateCanvas();
    const auto& cmds = scene.GetDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_TRUE(cmds[0].clip);
    EXPECT_EQ(cmds[0].clipRect, Rect(100, 100, 300, 300));
    // Softness is handed on beside the clip rectangle and does not shrink it.
    EXPECT_EQ(cmds[0].clipSoftness, Vector2(24, 0));
    EXPECT_FALSE(cmds[1].clip);
}

// A mask draws its graphic twice, once to push the stencil before its children and once to pop it
// after them. Two nested masks with one child each make 2 + 2 + 2 = 6 commands. Pops come in
// reverse order, inner before circle, so the depth returns to what it was before the outer mask.
TEST_F(DrawLists, StencilMasksPushDrawChildrenAtDepthAndPop) {
    Node& circle = Box(root, "Circle", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    circle.AddComponent<Image>();
    auto& mask = circle.AddComponent<Mask>();
    mask.SetShowMaskGraphic(false);
    Panel(circle, "Portrait", {0, 0}, {1, 1});
    Node& inner = Box(circle, "Inner", {0, 0}, {1, 1});
    inner.AddComponent<Image>();
    inner.AddComponent<Mask>();
    Panel(inner, "Glint", {0, 0}, {1, 1});
    scene.UpdateCanvas();
    const auto& cmds = scene.GetDrawList().commands;
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].stencilOp, StencilOp::Push);
    // The push is still needed for its shape when the mask is hidden, so only the colour write is
    // turned off.
    EXPECT_FALSE(cmds[0].colorWrite) << "the mask hides its own graphic";
    EXPECT_EQ(cmds[1].stencilDepth, 1);
    EXPECT_EQ(cmds[2].stencilOp, StencilOp::Push);
    EXPECT_TRUE(cmds[2].colorWrite);
    EXPECT_EQ(cmds[3].stencilDepth, 2);
    EXPECT_EQ(cmds[4].stencilOp, StencilOp::Pop);
    EXPECT_EQ(cmds[5].stencilOp, StencilOp::Pop);
    EXPECT_EQ(cmds[5].graphic, circle.GetComponent<Graphic>());
}

// The version lets a reader of the list tell whether the picture may have changed. It depends on
// what the finished list shows, not on which setters were called, and it is not 0 once a list has
// been built.
TEST_F(DrawLists, AListShowingWhatTheLastShowedKeepsItsVersion) {
    auto& board = Panel(root, "Board", {0, 0}, {1, 1});
    Node& badge = Box(root, "Badge", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto& icon = badge.AddComponent<Image>();
    scene.UpdateCanvas();
    const uint64_t first = scene.GetDrawList().version;
    ASSERT_NE(first, 0u);

    // A colour changed and put back within the frame, and a node moved back where it was.
    board.SetRendererAlpha(0.5f);
    board.SetRendererAlpha(1);
    badge.Transform().Place({0, 0}, {0, 0}, {10, 0}, {110, 100});
    badge.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    scene.UpdateCanvas();
    EXPECT_EQ(scene.GetDrawList().version, first);

    // A mesh rebuilt in place is a change even though every command looks the same.
    icon.SetVerticesDirty();
    scene.UpdateCanvas();
    const uint64_t rebuilt = scene.GetDrawList().version;
    EXPECT_NE(rebuilt, first);
    board.SetRendererAlpha(0.5f);
    scene.UpdateCanvas();
    EXPECT_NE(scene.GetDrawList().version, rebuilt);
}

// A cover drops whatever draws before it, even from another canvas with a lower order, such as
// Backdrop at 50. Its own children and anything sorted later, such as Note at 300, stay.
TEST_F(DrawLists, ACoverHidesWhatIsDrawnBeforeItAndItsChanges) {
    NullRenderer renderer;
    scene.SetRenderer(&renderer);
    auto& board = Panel(root, "Board", {0, 0}, {1, 1});
    Node& under = scene.CreateRoot("Under");
    under.AddComponent<Canvas>().SetSortingOrder(50);
    Panel(under, "Backdrop", {0, 0}, {1, 1});
    auto& cover = Panel(root, "Cover", {0, 0}, {1, 1});
    Panel(cover.GetNode(), "Bar", {0, 0}, {1, 0.1f});
    Node& toast = scene.CreateRoot("Toast");
    toast.AddComponent<Canvas>().SetSortingOrder(300);
    Panel(toast, "Note", {0, 0}, {1, 0.1f});
    scene.SetCover(&cover.GetNode());
    engine.Frame(0.016);
    // Reads the scene's current list on each call, so the same lambda serves both before and after
    // the cover is lifted.
    auto names = [&] {
        std::vector<std::string> out;
        for (const DrawCommand& c : scene.GetDrawList().commands) out.push_back(c.graphic->GetNode().Name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Cover", "Bar", "Note"}));
    const uint64_t covered = scene.GetDrawList().version;

    // What changes beneath leaves the picture as it is.
    board.SetColor({1, 0, 0, 1});
    // Board gains both a colour and a child while hidden. Neither may change the version, yet both
    // must appear once the cover goes, with Added directly after its parent.
    Panel(board.GetNode(), "Added", {0, 0}, {1, 1});
    engine.Frame(0.016);
    EXPECT_EQ(scene.GetDrawList().version, covered);

    scene.SetCover(nullptr);
    engine.Frame(0.016);
    EXPECT_EQ(names(), (std::vector<std::string>{"Backdrop", "Board", "Added", "Cover", "Bar", "Note"}));
    EXPECT_NE(scene.GetDrawList().version, covered);
}

// A mask may cut a cover down, so one inside a mask cannot be relied on to hide what lies behind
// it. That holds even here, where the mask is as large as the screen, and Board is still drawn.
TEST_F(DrawLists, ACoverInsideAMaskHidesNothing) {
    Panel(root, "Board", {0, 0}, {1, 1});
    Node& frame = Box(root, "Frame", {0, 0}, {1, 1});
    frame.AddComponent<RectMask>();
    auto& cover = Panel(frame, "Cover", {0, 0}, {1, 1});
    scene.SetCover(&cover.GetNode());
    scene.UpdateCanvas();
    ASSERT_EQ(scene.GetDrawList().commands.size(), 2u);
    EXPECT_EQ(scene.GetDrawList().commands[0].graphic->GetNode().Name(), "Board");
}

// Vertices stay in canvas units around the pivot, and the command's transform applies both
// position and scale. At half scale the 100-unit box is 50 pixels wide, so its corners land at 540
// and 540 - 50 = 490.
TEST_F(DrawLists, TheTransformMapsMeshSpaceToScreenPixels) {
    engine.SetScreenSize(540, 960);
    auto& img = Panel(root, "Corner", {1, 1}, {1, 1}, {-100, -100}, {0, 0});
    scene.UpdateCanvas();
    const DrawCommand& cmd = scene.GetDrawList().commands.at(0);
    const Vector2 topRight = cmd.transform.Apply(img.GetMesh().vertices[2].position.XY());
    EXPECT_NEAR(topRight.x, 540, 1e-3f);
    EXPECT_NEAR(topRight.y, 960, 1e-3f);
    const Vector2 bottomLeft = cmd.transform.Apply(img.GetMesh().vertices[0].position.XY());
    EXPECT_NEAR(bottomLeft.x, 490, 1e-3f) << "100 canvas units are 50 pixels at half scale";
}

// Views ask a label for its size every frame; it asks the font only when its text or a setting that
// moves its glyphs has changed, and answers every change.
TEST_F(Meshes, ALabelMeasuresAgainOnlyWhatChanged) {
    // No update runs in this test. The label is asked directly after each setter, so a stale
    // measurement has to be noticed when it is requested.
    auto counted = std::make_shared<CountedLayouts>();
    scene.SetTextLayout(counted);
    Node& box = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 90});
    auto& t = box.AddComponent<Text>();
    t.SetFontSize(40);
    t.SetText("ab cd");
    // The cases run in order on one label and build on each other, so they cannot be shuffled. The
    // width is that of the unwrapped text, while the height counts the wrapped lines.
    struct Case {
        const char* name;
        std::function<void()> change;
        float width;  // 20 units a character at 40, 10 at 20
        float height; // lines of 40 (or 20) wrapped at 100
    };
    const Case cases[] = {
        {"unchanged", [] {}, 100, 40},
        {"text", [&] { t.SetText("ab cd efgh"); }, 200, 80},
        {"size", [&] { t.SetFontSize(20); }, 100, 20},
        {"alignment", [&] { t.SetAlignment(TextAnchor::MiddleCenter); }, 100, 20},
        {"overflow", [&] { t.SetHorizontalOverflow(HorizontalWrapMode::Overflow); }, 100, 20},
        {"wrapping width",
         [&] {
             t.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
             t.SetFontSize(40);
             box.Transform().SetSizeDelta({80, 90});
         },
         200, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_FLOAT_EQ(t.PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(t.PreferredHeight(), c.height);
        // The first pair of requests may measure, but the second pair must be answered from what
        // was kept, so the counter has to stand still.
        const int asked = counted->measures;
        EXPECT_FLOAT_EQ(t.PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(t.PreferredHeight(), c.height);
        EXPECT_EQ(counted->measures, asked) << "asked again with nothing changed";
    }
    // This font advances by the full size instead of half of it, so ten characters at 40 are 400
    // wide. Neither text nor settings have changed, so kept measurements must also be dropped when
    // the layout engine is replaced.
    auto wider = std::make_shared<FixedAdvanceFont>(1.0f);
    scene.SetTextLayout(wider);
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 400) << "another font engine measures anew";
}

} // namespace Pelloran::Platform::Canvas::Testing
