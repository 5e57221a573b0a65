// Batches that take commands out of list order must draw exactly the pixels of drawing in order:
// each screen is drawn with reordering and without, and the read-back bytes compared.
#include <cstring>
#include <functional>

#include "platform/canvas/text.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"

namespace Pelloran::Platform::Render::Testing {
namespace {

using Canvas::Color32;

// Adds two textures of one colour, a sprite on each, and a text layout that outlives the single
// scenes. Switching between plain and gold is how the tests make neighbouring draws differ in
// state.
class BatchOrderTest : public GlCanvasTest {
protected:
    void SetUp() override {
        GlCanvasTest::SetUp();
        // A skip in the base SetUp does not stop this function, so it has to return before it uses
        // the renderer.
        if (IsSkipped()) return;
        layout = std::make_shared<SdfTextLayout>(*renderer);
        if (!layout->HasCharacters({}, "合作"))
            GTEST_SKIP() << "No Traditional Chinese font is installed (scripts/install-deps installs fonts-noto-cjk)";
        // Two textures, so that neighbouring draws differ in state; a third for text is the atlas.
        sheet = Solid(4, 4, White);
        other = Solid(4, 4, {255, 200, 0, 255});
        plain = CreateSprite(*sheet, {0, 0, 4, 4});
        gold = CreateSprite(*other, {0, 0, 4, 4});
    }

    // Point filtering keeps neighbouring texels from blending, so a test can change one texel and
    // read back its pure colour.
    std::shared_ptr<Texture2D> Solid(int32_t w, int32_t h, Color32 c) {
        auto t = renderer->CreateTexture(w, h, TextureFormat::RGBA32, "Solid", FilterMode::Point);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) t->SetPixel(x, y, c);
        t->Apply();
        return t;
    }

    // A fresh canvas for each screen.
    void NewScene() {
        // The assignment destroys the scene before it, so root is taken anew and nodes of an
        // earlier screen must no longer be used.
        scene = std::make_unique<Canvas::Scene>(engine);
        scene->SetTextLayout(layout);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Canvas::Canvas>().SetSortingOrder(100);
    }

    // Returns the image so that a caller can go on to its node and nest children, whose rectangles
    // are then relative to it.
    Canvas::Image& Quad(Canvas::Node& parent, Rect r, const Canvas::SpriteRef& s, Color c) {
        auto& image = Panel(parent, "Sprite", r, c);
        image.SetSprite(s);
        return image;
    }
    // Vertical overflow lets glyphs run past the box, so the font size and the box can be chosen
    // separately.
    Canvas::Text& Label(Canvas::Node& parent, Rect r, const char* text, Color c, float size = 20) {
        auto& t = Box(parent, "Label", r).AddComponent<Canvas::Text>();
        t.SetFontSize(size);
        t.SetVerticalOverflow(Canvas::VerticalWrapMode::Overflow);
        t.SetColor(c);
        t.SetText(text);
        return t;
    }

    std::shared_ptr<SdfTextLayout> layout;
    std::shared_ptr<Texture2D> sheet, other;
    Canvas::SpriteRef plain, gold;
};

// The builder fills an empty root. Where fewerDraws is false the test still demands that
// reordering costs no additional draws.
struct Screen {
    const char* name;
    std::function<void(Canvas::Node&)> build;
    bool fewerDraws; // reordering finds batches to join
};

TEST_F(BatchOrderTest, ReorderedBatchesDrawThePixelsOfListOrder) {
    // Half-transparent colours make order visible: where two of them overlap, swapping the draws
    // changes the blended pixel.
    const Color half{1, 0, 0, 0.5f}, halfGreen{0, 1, 0, 0.5f}, halfBlue{0, 0, 1, 0.5f};
    const std::vector<Screen> screens = {
        {"cards: sprites and text side by side, text on its card, badges beside the text",
         [this](Canvas::Node& root) {
             // Six cards in three columns and two rows: i = 4 gives x = 66 and y = 80. Cards of 64
             // by 76 leave gaps of 2 and 4 between them, so like draws on different cards can
             // share a batch.
             for (int i = 0; i < 6; ++i) {
                 const float x = static_cast<float>(i % 3) * 66, y = static_cast<float>(i / 3) * 80;
                 Canvas::Node& card = Quad(root, {x, y, 64, 76}, plain, {0.2f, 0.3f, 0.6f, 1}).GetNode();
                 for (int k = 0; k < 4; ++k)
                     Quad(card, {4 + static_cast<float>(k) * 14, 4, 10, 10}, plain, {1, 1, 1, 0.8f});
                 Label(card, {2, 20, 60, 30}, "合作", {1, 1, 1, 1});
                 Label(card, {2, 48, 60, 24}, "1/3", {1, 1, 0, 0.7f}, 14);
                 Quad(card, {50, 60, 12, 12}, gold, {1, 1, 1, 1});
             }
         },
         true},
        {"transparent overlaps: a chain of half-transparent quads of alternating textures",
         [&](Canvas::Node& root) {
             // Red spans 10 to 70 on both axes, green 40 to 100 and blue 70 to 130. Blue has red's
             // texture but lies over green, so moving it back into red's batch would put it under
             // green.
             Quad(root, {10, 10, 60, 60}, plain, half);
             Quad(root, {40, 40, 60, 60}, gold, halfGreen);
             Quad(root, {70, 70, 60, 60}, plain, halfBlue); // over the green, not the red
             // Clear of the three quads above, so it may join an earlier batch of the same
             // texture.
             Quad(root, {150, 0, 30, 30}, plain, half);
             Quad(root, {150, 100, 30, 30}, gold, halfGreen); // may go back to the green's batch
             Quad(root, {100, 20, 40, 40}, gold, halfBlue);   // touches the first green
         },
         true},
        {"text over sprite over text",
         [this](Canvas::Node& root) {
             // The backdrop shares its texture with the quad that lies over the text. That quad
             // must not move back to the backdrop's batch, or the text would cover it.
             Quad(root, {0, 0, 120, 60}, plain, {0.1f, 0.4f, 0.1f, 1});
             Label(root, {4, 10, 116, 40}, "合作共鳴", {1, 1, 1, 1}, 28);
             Quad(root, {30, 20, 40, 30}, plain, {0.8f, 0.1f, 0.1f, 0.6f}); // over the text
             Label(root, {34, 22, 40, 28}, "鳴", {0, 0, 1, 0.8f}, 24);
             Label(root, {130, 100, 60, 40}, "共", {1, 1, 1, 1}, 24); // alone, joins the text
             Quad(root, {130, 10, 60, 40}, plain, {1, 1, 1, 0.5f});   // alone, joins the sprites
         },
         true},
        {"stencil mask with children of both textures, siblings inside and outside its shape after it",
         [this](Canvas::Node& root) {
             Quad(root, {0, 0, 30, 30}, gold, {1, 0, 0, 1}); // a batch the later gold sibling must not join
             // The mask's own quad shows no colour; it serves to give the shape that limits its
             // children.
             auto& maskImage = Quad(root, {20, 20, 100, 100}, plain, {1, 1, 1, 1});
             maskImage.GetNode().AddComponent<Canvas::Mask>().SetShowMaskGraphic(false);
             // The children start at x = -20, 10, 40, 70, 100 and 130 in a mask 100 wide. The
             // first is cut at the left edge, the next three lie within its width, and the last
             // two fall outside.
             for (int i = 0; i < 6; ++i)
                 Quad(maskImage.GetNode(), {static_cast<float>(i) * 30 - 20, 30, 26, 40}, i % 2 ? gold : plain,
                      {1, 1, 1, 0.7f});
             Label(maskImage.GetNode(), {-10, 60, 140, 30}, "合作共鳴合作", {1, 0, 1, 1}, 22);
             Quad(root, {60, 60, 100, 30}, gold, {0, 1, 1, 0.5f}); // over the mask's children
             Quad(root, {150, 120, 40, 30}, plain, {1, 1, 1, 1});  // clear of everything
         },
         false},
        {"soft rectangle mask over content of both textures and text",
         [this](Canvas::Node& root) {
             Canvas::Node& view = Box(root, "View", {30, 10, 120, 130});
             view.AddComponent<Canvas::RectMask>().SetSoftness({12, 8});
             // Columns start at x = -10, 24, 58 and 92 and are 30 wide, so the first and last
             // cross the edges of the view, which is 120 wide. Gold falls on i = 0, 3 and 6.
             for (int i = 0; i < 8; ++i)
                 Quad(view, {static_cast<float>(i % 4) * 34 - 10, static_cast<float>(i / 4) * 60, 30, 50},
                      i % 3 ? plain : gold, {0.5f, 0.8f, 1, 0.9f});
             Label(view, {-20, 40, 170, 30}, "合作共鳴合作", {1, 1, 1, 1}, 24);
             // The view ends at y = 10 + 130 = 140, exactly where this strip begins.
             Quad(root, {0, 140, 200, 20}, gold, {1, 1, 1, 1}); // outside the clip
             Label(root, {0, 138, 200, 22}, "共鳴", {0, 0, 0, 1}, 18);
         },
         true},
        {"tiles a fraction of a pixel to two pixels apart, each with a badge of the other texture",
         [this](Canvas::Node& root) {
             // Each gap is added after a tile. The first tile ends at 0.25 + 23.3 = 23.55 and with
             // a gap of 0 the second starts there, so both reach into pixel column 23 although
             // their rectangles do not overlap. Treating such neighbours as separate could change
             // that column.
             const float gaps[] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f, 1.3f, 2.0f, -0.3f};
             float x = 0.25f;
             for (int row = 0; row < 2; ++row) {
                 for (float gap : gaps) {
                     const float y = static_cast<float>(row) * 40.6f + 0.4f;
                     Canvas::Node& tile =
                         Quad(root, {x, y, 23.3f, 38.7f}, row ? gold : plain, {0.3f, 0.6f, 1, 0.6f}).GetNode();
                     // The badge ends at 14.2 + 9.1 = 23.3, the tile's own right edge, which puts
                     // it directly against the next tile, drawn with the other texture.
                     Quad(tile, {14.2f, 2.1f, 9.1f, 10.5f}, row ? plain : gold, {1, 0.4f, 0.2f, 0.7f});
                     x += 23.3f + gap;
                 }
                 // The second row starts at another fraction, so its edges cut the pixels
                 // differently from the first row's.
                 x = 0.75f;
             }
         },
         true},
        {"sorting canvases interleave their overlapping content",
         [this](Canvas::Node& root) {
             // High is built first but sorts at 120, above Low at 110, so its content belongs on
             // top where the two overlap, from x = 60 to 120. Building order and drawing order
             // differ here on purpose.
             Canvas::Node& high = Box(root, "High", {0, 0, 120, 160});
             auto& hc = high.AddComponent<Canvas::Canvas>();
             hc.SetOverrideSorting(true);
             hc.SetSortingOrder(120);
             Quad(high, {0, 0, 120, 80}, gold, {1, 1, 1, 0.5f});
             Label(high, {0, 20, 120, 40}, "合作", {1, 0, 0, 1}, 30);
             Canvas::Node& low = Box(root, "Low", {60, 0, 140, 160});
             auto& lc = low.AddComponent<Canvas::Canvas>();
             lc.SetOverrideSorting(true);
             lc.SetSortingOrder(110);
             Quad(low, {0, 0, 140, 160}, plain, {0, 0, 1, 0.5f});
             Label(low, {10, 100, 120, 40}, "共鳴", {1, 1, 1, 1}, 30);
             Quad(low, {90, 130, 40, 20}, gold, {1, 1, 1, 1});
         },
         false},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        NewScene();
        screen.build(*root);
        renderer->SetBatchReordering(true);
        Draw();
        // A copy is needed because the next Draw replaces pixels.
        const std::vector<Color32> reordered = pixels;
        const int32_t reorderedDraws = renderer->LastFrameStats().drawCalls;
        // The scene stays as it is and the setting alone changes, so a differing pixel comes from
        // the order of the batches.
        renderer->SetBatchReordering(false);
        Draw();
        const int32_t listOrderDraws = renderer->LastFrameStats().drawCalls;
        ASSERT_EQ(reordered.size(), pixels.size());
        size_t differing = 0, first = 0, drawn = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The counter is raised only when the bytes differ, and its old value is 0 just once,
            // so first keeps the index of the first difference.
            if (std::memcmp(&pixels[i], &reordered[i], sizeof(Color32)) != 0 && differing++ == 0) first = i;
            if (pixels[i].r != 0 || pixels[i].g != 0 || pixels[i].b != 0) ++drawn;
        }
        // Turns the index back into a position: the remainder by Width is the column, the quotient
        // the row.
        EXPECT_EQ(differing, 0u) << "first at (" << first % Width << ", " << first / Width << ")";
        // Two blank pictures would also be equal. Asking for more than a tenth of the pixels to be
        // other than black keeps an empty screen from passing.
        EXPECT_GT(drawn, pixels.size() / 10) << "the screen should cover a good part of the target";
        if (screen.fewerDraws)
            EXPECT_LT(reorderedDraws, listOrderDraws);
        else
            EXPECT_LE(reorderedDraws, listOrderDraws);
    }
}

// A list that has not changed is not drawn again, but every change that shows is.
TEST_F(BatchOrderTest, UnchangedFramesAreSkippedAndChangesRedraw) {
    NewScene();
    auto& image = Quad(*root, {0, 0, 100, 100}, plain, {1, 0, 0, 1});
    Draw();
    EXPECT_FALSE(renderer->LastFrameStats().skipped);
    // Taken after the first draw, so the count must stay at this value while frames are skipped.
    const int64_t drawn = renderer->FramesRendered();
    Draw();
    EXPECT_TRUE(renderer->LastFrameStats().skipped);
    EXPECT_EQ(renderer->FramesRendered(), drawn);
    EXPECT_TRUE(Near(At(50, 50), Red)); // the target keeps its picture

    // The list covers changes inside the scene as well as some that leave it untouched: texels,
    // the clear colour, a blit elsewhere and a plain request. Comparing draw lists alone would
    // miss the latter.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a graphic's colour",
         [&] {
             image.SetColor({0, 1, 0, 1});
         }},
        {"the texels of its texture",
         [&] {
             sheet->SetPixel(0, 0, {0, 0, 255, 255});
             sheet->Apply();
         }},
        {"the clear colour",
         [&] {
             renderer->SetClearColor({0, 0, 0.5f, 1});
         }},
        {"a blit into another target",
         [&] {
             auto picture = renderer->CreateRenderTarget(4, 4, "Elsewhere");
             renderer->Blit(other->Handle(), *picture, {1, 1}, {0, 0});
         }},
        {"an explicit invalidation", [&] { renderer->Invalidate(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        Draw();
        EXPECT_FALSE(renderer->LastFrameStats().skipped);
        // The second draw must be skipped again, which shows that a change costs one redraw and
        // does not leave the renderer redrawing for good.
        Draw();
        EXPECT_TRUE(renderer->LastFrameStats().skipped);
    }
    // Another target does not hold this picture.
    auto second = renderer->CreateRenderTarget(Width, Height, "Second");
    // The last frame was skipped, so the new target is the reason for this redraw.
    renderer->SetActiveRenderTarget(second);
    scene->UpdateCanvas();
    renderer->Render(scene->GetDrawList());
    EXPECT_FALSE(renderer->LastFrameStats().skipped);
    // Puts the fixture's own target back in place of the local one.
    renderer->SetActiveRenderTarget(target);
}

// Drawing the same list again reuses its batches and buffers: new texels show, and an invalidated
// frame draws exactly what it drew before.
TEST_F(BatchOrderTest, SameListDrawnAgainShowsNewTexelsAndTheSamePixels) {
    NewScene();
    Quad(*root, {0, 0, 100, 100}, plain, {1, 1, 1, 1});
    Label(*root, {0, 100, 200, 40}, "合作共鳴", {1, 1, 0, 1}, 30);
    Quad(*root, {120, 0, 60, 60}, gold, {1, 1, 1, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At(10, 10), White));
    // One texel of the 4 by 4 sheet covers 25 by 25 pixels of this quad, so (10, 10) turns blue
    // while (90, 90) lies on another texel and stays white.
    sheet->SetPixel(0, 0, Blue); // the bottom-left quarter of the first quad
    sheet->Apply();
    Draw();
    EXPECT_FALSE(renderer->LastFrameStats().skipped);
    // The frame is redrawn and still reports no upload, so the geometry was reused and this figure
    // does not include the texels sent by Apply.
    EXPECT_EQ(renderer->LastFrameStats().uploadedBytes, 0);
    EXPECT_TRUE(Near(At(10, 10), Blue));
    EXPECT_TRUE(Near(At(90, 90), White));
    const std::vector<Color32> before = pixels;
    renderer->Invalidate();
    Draw();
    EXPECT_FALSE(renderer->LastFrameStats().skipped);
    // Must be fatal, because the comparison below reads as many bytes from both buffers as pixels
    // holds.
    ASSERT_EQ(before.size(), pixels.size());
    EXPECT_EQ(std::memcmp(before.data(), pixels.data(), pixels.size() * sizeof(Color32)), 0);
}

} // namespace
} // namespace Pelloran::Platform::Render::Testing
