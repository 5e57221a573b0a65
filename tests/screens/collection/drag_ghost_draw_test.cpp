// The drag ghost drawn on Mesa at 1080 x 1920 through the screen scaler: the held hero's lit ball
// in a dark rounded frame, above the cards it was lifted from.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/canvas/event_system.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;

class DragGhostDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    DragGhostDrawTest() : HeroReferenceScreenTest("DragGhost") {}

    // Returns a borrowed pointer that units keeps alive, or null when no hero has the id. Empty
    // entries are skipped.
    const Core::Units::UnitDefinition* Unit(std::string_view id) const {
        for (const auto& unit : units)
            if (unit && unit->Id() == id) return unit.get();
        return nullptr;
    }
};

TEST_F(DragGhostDrawTest, TheGhostShowsTheHerosLitBallOverTheGrid) {
    if (!Ready()) return;
    const Core::Units::UnitDefinition* hero = Unit("flare");
    ASSERT_NE(hero, nullptr);
    UI::UiFactory::Panel("Backdrop", *root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
    Ui::Node& screen = UI::UiFactory::Rect("FormationRoot", *root, {0, 0}, {1, 1});
    Ui::Node& grid = UI::UiFactory::Rect("Grid", screen, {0.04f, 0.1f}, {0.96f, 0.7f});
    Ui::Node* source = nullptr;
    for (int i = 0; i < 6; ++i) {
        // The integer division picks the row: card 4 gets column 1 and row 1, so x is about 0.33
        // and y is 0.5. Cards span 0.3 by 0.45 of the grid, which leaves gaps between them.
        const float x = static_cast<float>(i % 3) / 3, y = static_cast<float>(i / 3) / 2;
        Ui::Node& card =
            UI::UiFactory::RoyalCard("Card" + std::to_string(i), grid, {0.2f, 0.16f, 0.4f, 1}, {0.5f, 0.7f, 1, 1},
                                     {x, y}, {x + 0.3f, y + 0.45f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded)
                .GetNode();
        // Card 4 sits in the middle column, with neighbours on both sides for the ghost to be
        // drawn over.
        if (i == 4) source = &card;
    }
    auto& drag = screen.AddComponent<TeamFormationDragController>();
    drag.Configure(&screen, [](int32_t, std::string_view) { return false; });
    // Runs a frame with the whole tree in place before the pointer position is taken from the
    // card's world bounds.
    engine.Frame(1 / 30.0);

    Ui::PointerEventData pointer;
    pointer.position = source->Transform().WorldBounds().center() + Platform::Vector2{60, 140};
    drag.Begin(hero, source, pointer);
    // Stops the test here if the drag did not start, before the ghost is dereferenced below.
    ASSERT_TRUE(drag.IsDragging());
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("collection_drag_ghost");
    // A lit, shaded ball rather than a flat plate, in a frame darker than the ball.
    const Ui::Node* portrait = drag.Ghost()->FindChild("GhostPortrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.15f);
    const Platform::Rect ghost = drag.Ghost()->Transform().WorldBounds();
    // 184 times 1.09 is 200.56, so widths from about 198.6 to 202.6 pass; a ghost left at 184
    // would fail.
    EXPECT_NEAR(ghost.width, 184 * 1.09f, 2.0f);
}

} // namespace
} // namespace Pelloran::Screens::Collection
