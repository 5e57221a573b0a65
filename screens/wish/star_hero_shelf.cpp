/*
 * Draws one page of a hero roster as a grid of cards with paging buttons and a page counter, and
 * supplies the hero portrait used on them. Fill keeps no state: the page position comes in as
 * start, and a button press only hands the new start to the move callback. To turn the page, the
 * caller has to call Fill again with that value. Choosing a hero likewise goes out through pick,
 * and the focus tint follows the focus passed in.
 */
#include "screens/wish/star_hero_shelf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/units/ball_visual_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/star_court_art.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Wish {

namespace Ui = Platform::Canvas;
using UI::StarCourtArt;
using UI::StarCourtMedal;

// Looks for a visual in two steps, the resolver first and then the hero's own default, so an empty
// resolver or a null answer from it still gives a picture. A null unit skips both and ends at the
// placeholder.
Ui::Node& StarHeroShelf::Portrait(Ui::Node& parent, std::string name, const Core::Units::UnitDefinition* unit,
                                  const UnitVisual& visual, float left, float bottom, float right, float top) {
    const Core::Units::BallVisualDefinition* look = unit && visual ? visual(*unit) : nullptr;
    if (!look && unit) look = unit->DefaultVisual();
    // The thumbnail source knows only the legendary and authored looks; the resolved look draws any hero.
    if (!look) return StarCourtArt::Portrait(parent, std::move(name), unit, {}, left, bottom, right, top);
    Ui::Node& square = StarCourtArt::Square(parent, std::move(name), left, bottom, right, top);
    Visuals::BallVisualView::Create(square, look, Visuals::BallVisualPresentationMode::StaticThumbnail);
    std::vector<Ui::Graphic*> graphics;
    square.GetComponentsInChildren(graphics, true);
    // Raycasts are turned off after the view is created, since its graphics must exist to be
    // found; otherwise the ball could take presses meant for the control around it.
    for (Ui::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    return square;
}

void StarHeroShelf::Fill(Ui::Node& page, const UnitList& roster, const Core::Units::UnitDefinition* focus,
                         const UnitVisual& visual, int32_t start, int32_t batch,
                         const std::function<int32_t(std::string_view)>& marks,
                         const std::function<void(const Core::Units::UnitDefinition&)>& pick,
                         const std::function<void(int32_t)>& move) {
    // A page of nothing still pages in steps of one, so a bad batch never loops or divides by zero.
    batch = std::max(1, batch);
    start = std::max(0, start);
    const int32_t length = static_cast<int32_t>(roster.size());
    Ui::Node& shelf = StarCourtArt::Box(page, "WishRoster", 0.06f, 0.185f, 0.94f, 0.791f);
    // The end is cut to the roster: 20 heroes with start 16 and batch 8 give cards for 16 to 19. A
    // start past the end gives none.
    for (int32_t i = start; i < std::min(length, start + batch); ++i) {
        const std::shared_ptr<const Core::Units::UnitDefinition>& unit = roster[static_cast<size_t>(i)];
        // A null entry leaves its slot empty, because the position comes from the index and later
        // cards do not move up.
        if (!unit) continue;
        const int32_t k = i - start;
        // Four columns, filled from the top left. For k = 5, d is 0.25 and e is 0.75, the second
        // card of the second row. Sixteen cards fill the shelf; k = 16 gives e = 0 and falls below
        // it.
        const float d = 0.25f * static_cast<float>(k % 4), e = 1 - 0.25f * static_cast<float>(k / 4);
        const bool focused = focus && focus->Id() == unit->Id();
        Ui::Node& card =
            StarCourtArt::Card(shelf, "Pick_" + unit->Id(), focused ? StarCourtArt::Jade : StarCourtArt::Deep,
                               d + 0.004f, e - 0.238f, d + 0.246f, e - 0.004f)
                .GetNode();
        Portrait(card, "Icon", unit.get(), visual, 0.095f, 0.278f, 0.905f, 0.935f);
        StarCourtArt::Label(card, "Name", unit->DisplayName().empty() ? unit->Id() : unit->DisplayName(), 28, 0.025f,
                            0.04f, 0.975f, 0.31f, Ui::TextAnchor::MiddleCenter, std::nullopt, false);
        // Without a marks callback the count is 0, and no badge is drawn.
        if (const int32_t mark = marks ? marks(unit->Id()) : 0; mark > 0) {
            Ui::Node& seal = StarCourtArt::Square(card, "Collected", 0.65f, 0.697f, 1, 1.01f);
            StarCourtArt::Medal(seal, "Seal", StarCourtMedal::Cut::Seal, StarCourtArt::Jade, 0, 0, 1, 1, 1);
            UI::VexmoorText::Literal(StarCourtArt::Label(seal, "Number", std::to_string(mark), 28, 0.15f, 0.05f, 0.85f,
                                                         0.95f, Ui::TextAnchor::MiddleCenter, std::nullopt, false));
        }
        // The touch box covers the whole card. The handler copies the callback and the shared
        // pointer, so the hero outlives this call even if the roster changes.
        StarCourtArt::Touch(StarCourtArt::Box(card, "Select_" + unit->Id(), 0, 0, 1, 1), [pick, unit] {
            if (pick) pick(*unit);
        });
    }
    // Each handler holds its own copy of move and a target fixed now, so it does not depend on
    // this call's arguments later.
    const auto go = [move](int32_t to) {
        return [move, to] {
            if (move) move(to);
        };
    };
    // Previous needs a full batch before start, which keeps its target from going below 0.
    StarCourtArt::Action(page, "WishPrev", "上一頁", go(start - batch), 0.08f, 0.082f, 0.36f, 0.154f, 29, false)
        .SetInteractable(start >= batch);
    StarCourtArt::Action(page, "WishNext", "下一頁", go(start + batch), 0.64f, 0.082f, 0.92f, 0.154f, 29, false)
        .SetInteractable(start + batch < length);
    // Rounds up: 20 heroes in batches of 8 make 27 / 8 = 3 pages, and start 16 shows as 3 / 3. An
    // empty roster shows 1 / 1 when start is 0.
    const int32_t pages = std::max(1, (length + batch - 1) / batch);
    UI::VexmoorText::Literal(
        StarCourtArt::Label(page, "Shelf", std::to_string(start / batch + 1) + " / " + std::to_string(pages), 33, 0.37f,
                            0.082f, 0.63f, 0.154f, Ui::TextAnchor::MiddleCenter, std::nullopt, false));
}

} // namespace Pelloran::Screens::Wish
