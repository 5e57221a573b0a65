// A text's shadow or outline folded into its glyphs against the copies it stands for: each drawn both
// ways agrees but for a glyph edge's last shade, the folded text is drawn from its glyphs alone, and a
// text with two effects keeps its copies.
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "platform/render/sdf_text_layout.h"
#include "shape_compare.h"
#include "tests/platform/render/gl_fixture.h"

namespace Pelloran::Platform::Render::Testing {
namespace {

class TextEffectDrawingTest : public GlCanvasTest {
protected:
    void SetUp() override {
        GlCanvasTest::SetUp();
        if (IsSkipped()) return;
        layout = std::make_shared<SdfTextLayout>(*renderer);
        if (!layout->HasCharacters({}, "合作"))
            GTEST_SKIP() << "No Traditional Chinese font is installed (scripts/install-deps installs fonts-noto-cjk)";
        scene->SetTextLayout(layout);
        Panel(*root, "Ground", {0, 0, Width, Height}, {0.2f, 0.45f, 0.3f, 1});
    }

    Canvas::Text& Label(Rect r, const std::string& text, Color c, float size) {
        auto& t = Box(*root, "Label", r).AddComponent<Canvas::Text>();
        t.SetFontSize(size);
        t.SetRichText(true);
        t.SetVerticalOverflow(Canvas::VerticalWrapMode::Overflow);
        t.SetColor(c);
        t.SetText(text);
        return t;
    }

    ShapeDifference Compare(const std::string& name) {
        scene->UpdateCanvas();
        return CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), name);
    }

    std::shared_ptr<SdfTextLayout> layout;
};

struct EffectCase {
    const char* name;
    bool outline;
    Vector2 distance;
    Color effect;
    bool useGraphicAlpha;
    Color face;
    float size;
    const char* text;
};

TEST_F(TextEffectDrawingTest, FoldedEffectsLookAsTheirCopies) {
    const std::vector<EffectCase> cases = {
        {"outline", true, {2, 2}, {0, 0, 0, 1}, true, {1, 1, 1, 1}, 28, "12,345 合作"},
        {"small_outline", true, {1, 1}, {0.4f, 0, 0, 1}, true, {1, 0.9f, 0.2f, 1}, 16, "-987 合作"},
        {"uneven_outline", true, {2, 0}, {0, 0, 0.6f, 0.8f}, true, {1, 1, 1, 1}, 24, "8765"},
        {"shadow", false, {2, -2}, {0, 0, 0, 0.5f}, true, {1, 1, 1, 1}, 28, "暴擊 4321"},
        // The copies keep their own alpha over a faded face.
        {"faded_face", true, {2, 2}, {0, 0, 0, 1}, false, {1, 1, 1, 0.5f}, 24, "555"},
        {"slanted_bold", true, {2, 2}, {0.1f, 0.1f, 0.1f, 1}, true, {1, 0.5f, 0.5f, 1}, 24, "<i>42</i> <b>77</b>"},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::Text& label = Label({10, 40, 180, 80}, c.text, c.face, c.size);
        Canvas::Shadow* effect = nullptr;
        if (c.outline)
            effect = &label.GetNode().AddComponent<Canvas::Outline>();
        else
            effect = &label.GetNode().AddComponent<Canvas::Shadow>();
        effect->SetEffectDistance(c.distance);
        effect->SetEffectColor(c.effect);
        effect->SetUseGraphicAlpha(c.useGraphicAlpha);
        const ShapeDifference d = Compare(std::string("text_") + c.name);
        EXPECT_LT(d.meanChannel, 1.0);
        EXPECT_LT(d.farShare, 0.005);
        // The ground's quad and the glyphs once, against the glyphs with their copies.
        const int32_t copies = c.outline ? 4 : 1;
        EXPECT_EQ(d.shapeVertices - 4, (d.triangleVertices - 4) / (copies + 1));
        label.GetNode().SetActive(false);
    }
}

TEST_F(TextEffectDrawingTest, ATextWithTwoEffectsKeepsItsCopies) {
    Canvas::Text& label = Label({10, 40, 180, 80}, "1234", {1, 1, 1, 1}, 28);
    label.GetNode().AddComponent<Canvas::Shadow>().SetEffectDistance({3, -3});
    label.GetNode().AddComponent<Canvas::Outline>().SetEffectColor({0, 0, 0, 1});
    const ShapeDifference d = Compare("text_two_effects");
    EXPECT_EQ(d.meanChannel, 0.0);
    EXPECT_EQ(d.shapeVertices, d.triangleVertices);
}

} // namespace
} // namespace Pelloran::Platform::Render::Testing
