// The fleet's keepsakes, vistas and display shelf: names and atlas cells by id, the boxes each builds,
// shine only when effects allow, and every picture painted inside its own cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/fleet_artwork.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

// The pieces are built under a throwaway host and then looked up by node name, so those names are
// part of what is tested: renaming a node in the artwork breaks these checks. Tests change both
// the quality level and the language, and the destructor puts them back.
class FleetArtworkTest : public UI::Testing::StyleKitTest {
protected:
    FleetArtworkTest() {
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The names below are compared in Traditional Chinese, except where a case picks its own
        // language.
        UI::GameLanguage::Select("zh-Hant");
    }
    ~FleetArtworkTest() override {
        engine.SetQualityLevel(2);
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    // A missing node reads as "(none)", so it fails the comparison and does not crash the test. A
    // node that is there must hold a Text.
    static std::string TextOf(const Node* node) {
        return node ? node->GetComponent<Platform::Canvas::Text>()->GetText() : std::string("(none)");
    }
    // Cells and anchors are sums of floats, which need not agree to the last bit.
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.width, want.width, 1e-5f);
        EXPECT_NEAR(got.height, want.height, 1e-5f);
    }
};

TEST_F(FleetArtworkTest, NamesAndCellsFollowTheIdsAndAnythingElseIsAHole) {
    struct Case {
        int32_t id;
        const char* name;
        Rect cell; // atlas uv from the bottom left
    };
    // Ids run left to right and then downward, while uv starts at the bottom left, so ids 1 to 3
    // have the highest y. Id 5 covers x from 0.335 to 0.661 and y from 0.346 to 0.667, leaving
    // thin gaps to its neighbours at 0.665 and 0.668.
    const Case cases[] = {
        {1, "風鈴", {0, 0.668f, 0.329f, 0.332f}},
        {2, "星臺圖紙", {0.335f, 0.668f, 0.326f, 0.332f}},
        {3, "心羽徽記", {0.665f, 0.668f, 0.335f, 0.332f}},
        {4, "朱羽翠鳥", {0, 0.346f, 0.329f, 0.321f}},
        {5, "引星鏡", {0.335f, 0.346f, 0.326f, 0.321f}},
        {6, "紫曜天儀", {0.665f, 0.346f, 0.335f, 0.321f}},
        {7, "東風號", {0, 0, 0.329f, 0.345f}},
        {8, "浮空會館", {0.335f, 0, 0.326f, 0.345f}},
        {9, "鐘甲玄龜", {0.665f, 0, 0.335f, 0.345f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FleetArtwork::Name(c.id), c.name);
        ExpectRect(FleetArtwork::Cell(c.id), c.cell);
    }
    // The neighbours of the range 1 to 9, a negative id, and 15, the largest value one hex digit
    // of a shelf code can hold.
    for (const int32_t id : {0, 10, -1, 15}) EXPECT_STREQ(FleetArtwork::Name(id), "＋") << id;
}

TEST_F(FleetArtworkTest, KeepFitsASquarePictureOfTheCellAndShinesOnlyWhenAskedAndAllowed) {
    struct Case {
        int32_t id;
        bool shine, reduced, moves;
    };
    // Keepsake 4 asks to shine and may, 9 does not ask, and 1 asks while effects are reduced. Only
    // the first gets a motion.
    for (const Case c : {Case{4, true, false, true}, Case{9, false, false, false}, Case{1, true, true, false}}) {
        SCOPED_TRACE(c.id);
        // Quality level 0 stands for reduced effects here and 2 for full ones. It is set before
        // Keep, which decides about the motion as it builds.
        engine.SetQualityLevel(c.reduced ? 0 : 2);
        Node& host = UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        Platform::Canvas::RawImage* image = FleetArtwork::Keep(host, c.id, 0.1f, 0.2f, 0.7f, 0.9f, c.shine);
        ASSERT_NE(image, nullptr);
        const std::string name = "Keepsake" + std::to_string(c.id);
        // The outer node takes the caller's anchors and the inner one is held square, so the
        // picture is not stretched by the shape of the space it is given.
        Node* bounds = host.FindChild(name + "Bounds");
        ASSERT_NE(bounds, nullptr);
        EXPECT_EQ(bounds->Transform().AnchorMin(), (Vector2{0.1f, 0.2f}));
        EXPECT_EQ(bounds->Transform().AnchorMax(), (Vector2{0.7f, 0.9f}));
        Node* square = bounds->FindChild(name);
        ASSERT_NE(square, nullptr);
        EXPECT_FLOAT_EQ(square->GetComponent<Platform::Canvas::AspectRatioFitter>()->AspectRatio(), 1);
        EXPECT_EQ(&image->GetNode(), square->FindChild("Craft"));
        // The picture is only for show and must not take taps.
        EXPECT_FALSE(image->RaycastTarget());
        ExpectRect(image->UvRect(), FleetArtwork::Cell(c.id));
        EXPECT_EQ(bounds->GetComponent<UI::StarCourtMotion>() != nullptr, c.moves);
        host.DestroyImmediate();
    }
    for (const int32_t id : {0, 10}) {
        SCOPED_TRACE(id);
        // A null result alone would not show whether an empty holder was left behind, so the
        // number of children is compared as well.
        const size_t before = root.ChildCount();
        EXPECT_EQ(FleetArtwork::Keep(root, id, 0, 0, 1, 1, true), nullptr);
        EXPECT_EQ(root.ChildCount(), before);
    }
}

TEST_F(FleetArtworkTest, AVistaIsAGildedCardOfItsStripLitAsItsSceneWithHeadingAndLine) {
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Node& host = UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        // The medal that comes back is the innermost of three nested nodes: VistaN holds the
        // place, Frame holds the proportion, and Gilding is the card that carries the view and the
        // words.
        UI::StarCourtMedal& card = FleetArtwork::Vista(host, i, "鐘樓", "每日敲鐘，集齊三色", 0.3f, 0.6f);
        Node* vista = host.FindChild("Vista" + std::to_string(i));
        ASSERT_NE(vista, nullptr);
        // The caller gives only the bottom and the top, 0.3 and 0.6. The side margins are fixed at
        // 0.018 each.
        EXPECT_EQ(vista->Transform().AnchorMin(), (Vector2{0.018f, 0.3f}));
        EXPECT_EQ(vista->Transform().AnchorMax(), (Vector2{0.982f, 0.6f}));
        Node* frame = vista->FindChild("Frame");
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->GetComponent<Platform::Canvas::AspectRatioFitter>()->AspectRatio(), 2.87f);
        EXPECT_EQ(&card.GetNode(), frame->FindChild("Gilding"));
        EXPECT_EQ(card.Enamel(), UI::StarCourtArt::Deep);
        const Node* view = card.GetNode().FindChild("View");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Transform().AnchorMin(), (Vector2{0.015f, 0.036f}));
        EXPECT_EQ(view->Transform().AnchorMax(), (Vector2{0.985f, 0.967f}));
        // Strips count from the top while v grows upward: scene 0 covers about 0.670 to 0.997 and
        // scene 2 starts at 0.003. The insets keep each view within its own third.
        ExpectRect(view->GetComponent<Platform::Canvas::RawImage>()->UvRect(),
                   {0.002f, static_cast<float>(2 - i) / 3 + 0.003f, 0.996f, 0.32733333f});
        const auto* light = view->FindChild("HarborLight")->GetComponent<UI::StarFestivalMotion>();
        ASSERT_NE(light, nullptr);
        // Vistas use the numbers 9 to 11, past the 0 to 8 that the nine banners of the festival
        // page hand to Illuminate.
        EXPECT_EQ(light->Festival(), i + 9);
        const auto* heading = card.GetNode().FindChild("Heading")->GetComponent<Platform::Canvas::Text>();
        EXPECT_EQ(heading->GetText(), "鐘樓");
        EXPECT_FLOAT_EQ(heading->FontSize(), 46);
        const auto* line = card.GetNode().FindChild("Context")->GetComponent<Platform::Canvas::Text>();
        EXPECT_EQ(line->GetText(), "每日敲鐘，集齊三色");
        EXPECT_FLOAT_EQ(line->FontSize(), 28);
        EXPECT_EQ(line->GetColor(), UI::StarCourtArt::Gilt);
        // A long line folds within its box and does not run on past its side.
        EXPECT_EQ(line->HorizontalOverflow(), Platform::Canvas::HorizontalWrapMode::Wrap);
        host.DestroyImmediate();
    }
}

TEST_F(FleetArtworkTest, TheShelfShowsEachSlotsKeepsakeByNameOrAHole) {
    struct Case {
        int32_t code;
        const char* language;
        std::vector<int32_t> ids; // 0 for a hole
        std::vector<std::string> names;
    };
    // A code holds one slot in each hex digit, the lowest digit first: 0x321 gives 1, 2, 3, and
    // 0x009 gives 9 and two holes. Digits above 9 name no keepsake, so 0xA5F shows only the 5 in
    // the middle slot.
    const Case cases[] = {
        {0x009, "zh-Hant", {9, 0, 0}, {"鐘甲玄龜", "＋", "＋"}},
        {0x321, "zh-Hant", {1, 2, 3}, {"風鈴", "星臺圖紙", "心羽徽記"}},
        {0xA5F, "zh-Hant", {0, 5, 0}, {"＋", "引星鏡", "＋"}},
        {0x087, "en", {7, 8, 0}, {"The East Wind", "Floating Guildhall", "＋"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.language);
        // This comes before Shelf, which writes the names as it builds.
        UI::GameLanguage::Select(c.language);
        Node& host = UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        FleetArtwork::Shelf(host, c.code);
        Node* gallery = host.FindChild("Gallery");
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->GetComponent<UI::StarCourtMedal>()->Enamel(), UI::StarCourtArt::Deep);
        EXPECT_EQ(gallery->Transform().AnchorMin(), (Vector2{0.02f, 0.038f}));
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            Node* slot = gallery->FindChild("Heirloom" + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            // Slots are 0.302 wide and start 0.316 apart, which leaves 0.014 between them. Slot 2
            // spans 0.667 to 0.969.
            EXPECT_NEAR(slot->Transform().AnchorMin().x, 0.035f + 0.316f * static_cast<float>(i), 1e-5f);
            EXPECT_NEAR(slot->Transform().AnchorMax().x, 0.337f + 0.316f * static_cast<float>(i), 1e-5f);
            const int32_t id = c.ids[i];
            // A slot shows either the hole or the keepsake with its name, so each branch also
            // checks that the other's label is absent.
            if (id == 0) {
                EXPECT_EQ(TextOf(slot->FindChild("Hole")), "＋");
                EXPECT_EQ(slot->FindChild("Piece"), nullptr);
            } else {
                EXPECT_NE(slot->Find("Keepsake" + std::to_string(id) + "Bounds/Keepsake" + std::to_string(id)),
                          nullptr);
                EXPECT_EQ(TextOf(slot->FindChild("Piece")), c.names[i]);
                EXPECT_EQ(slot->FindChild("Hole"), nullptr);
            }
        }
        host.DestroyImmediate();
    }
}

TEST_F(FleetArtworkTest, EveryKeepsakeIsPaintedInsideItsCellWithClearSpaceAround) {
    // The texture is asked for before its painted canvas is looked up. Keep this order.
    ASSERT_TRUE(FleetArtwork::KeepsakeTexture());
    const UI::IconCanvas* atlas = UI::KitTextures::Painted(std::string("UI/") + FleetArtwork::KeepsakeAtlas);
    ASSERT_NE(atlas, nullptr);
    // The width scales both axes below, so the atlas is taken to be square.
    const auto size = static_cast<float>(atlas->Width());
    for (int32_t id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        const Rect uv = FleetArtwork::Cell(id);
        // The corners stand two pixels inside the cell, so rounding to whole pixels cannot put one
        // in a neighbour's cell. On an atlas 1000 pixels wide, id 2 is sampled from about 337 to
        // 658.
        const int x0 = static_cast<int>(uv.x * size) + 2, x1 = static_cast<int>((uv.x + uv.width) * size) - 3;
        const int y0 = static_cast<int>(uv.y * size) + 2, y1 = static_cast<int>((uv.y + uv.height) * size) - 3;
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) EXPECT_EQ(atlas->At(x, y).a, 0);
        int solid = 0, samples = 0;
        // Looks at every fourth pixel both ways and counts those with alpha above 200, so soft
        // edges are left out. With 600 samples, more than 100 and fewer than 450 have to be solid.
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4, ++samples) solid += atlas->At(x, y).a > 200 ? 1 : 0;
        EXPECT_GT(solid, samples / 6) << "the keepsake fills a good part of its cell";
        EXPECT_LT(solid, samples * 3 / 4) << "and leaves the gallery showing round it";
    }
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
