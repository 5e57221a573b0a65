/*
 * Draws both players' final boards side by side, with the heroes' shares of the damage ranked
 * below. Build loads the board metrics once and turns them into one layout, so both sides use the
 * same cell proportions; BuildSide then places the units, sums the damage and adds the rows.
 * Missing metrics, board portraits and hero names are replaced by fallbacks along the way, so an
 * incomplete snapshot still gives a readable recap.
 */
#include "screens/battle/results/duel_board_recap.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Maps::BoardRenderLayout;
using Core::Maps::BoardRenderMetrics;
using Core::Records::LaneSnapshot;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr Color Black{0, 0, 0, 1};

// The board art, painted in code as a rimmed plate with its wells when the authored art does not ship.
Platform::Canvas::SpriteRef BoardSprite(std::string_view resource) {
    if (!UI::UiKit::Host().Device) return nullptr;
    // The same painting as the battle's board plate, so a recap board reads like the one fought on.
    auto texture = UI::StyleKitPaint::AuthoredOrPainted(resource, BattlefieldPresentationTheme::BoardPlatePaintedWidth,
                                                        BattlefieldPresentationTheme::BoardPlatePaintedHeight,
                                                        BattlefieldPresentationTheme::PaintBoardPlate);
    if (!texture) return nullptr;
    return Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

std::shared_ptr<BoardRenderMetrics> LoadMetrics() {
    try {
        return Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(DuelBoardRecap::MetricsAsset);
    } catch (const std::exception&) {
        return nullptr; // an unreadable asset reads as a missing one
    }
}

} // namespace

// Takes the asset's own layout when it loads and accepts this grid. A null pointer or an exception
// from Resolve leads to the built-in measures instead, so a missing or unsuitable asset does not
// stop the recap.
BoardRenderLayout DuelBoardRecap::ResolveLayout(const BoardRenderMetrics* metrics) {
    if (metrics) {
        try {
            return metrics->Resolve(Rows, Columns);
        } catch (const std::exception&) {
            // falls back below
        }
    }
    BoardRenderMetrics fallback;
    fallback.Configure("RecapFallback", {410, 246}, {12, 12, 12, 12}, {4, 4}, 4, 0.91f);
    return fallback.Resolve(Rows, Columns);
}

// Turns a slot number, counted row by row from 0, into a cell. Slot Columns is row 1, column 0 on
// the local side and row Rows - 2, column 0 on the rival's; only rows are flipped. Out of range it
// returns false and leaves row and column untouched.
bool DuelBoardRecap::Place(int slot, bool opponent, int& row, int& column) {
    if (slot < 0 || slot >= Rows * Columns) return false;
    row = slot / Columns;
    if (opponent) row = Rows - 1 - row; // the two boards face each other
    column = slot % Columns;
    return true;
}

// A share of 0.004 would round to 0% and look like no damage, so it reads "<1%"; exactly 0 still
// gives 0% and 0.25 gives 25%.
std::string DuelBoardRecap::Share(float share) {
    if (share > 0 && share < 0.005f) return "<1%";
    return Platform::NumberFormat::Format(static_cast<double>(share) * 100.0, "0") + "%";
}

// Rich text is off, so a tag inside a name is shown as plain characters. Best fit lets the text
// shrink from size down to 16, so size has to stay above that.
Text& DuelBoardRecap::Label(Node& parent, std::string name, std::string_view text, float size, TextAnchor anchor,
                            Vector2 min, Vector2 max) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, text, size, Black, anchor, min, max);
    label.SetRichText(false);
    label.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);
    label.SetBestFit(true, 16, static_cast<int32_t>(size));
    label.SetRaycastTarget(false);
    return label;
}

Image& DuelBoardRecap::Strip(Node& parent, std::string name, Color color, Vector2 min, Vector2 max) {
    Image& strip = UI::UiFactory::Panel(std::move(name), parent, color, min, max);
    strip.SetRaycastTarget(false);
    return strip;
}

void DuelBoardRecap::Build(Node& parent, const LaneSnapshot& mine, const LaneSnapshot& rival,
                           const RecapUnitResolver& unit, const RecapVisualResolver& visual) {
    const auto metrics = LoadMetrics();
    const BoardRenderLayout layout = ResolveLayout(metrics.get());
    Node& local = UI::UiFactory::Rect("MyFormation", parent, {0.026f, 0}, {0.472f, 1});
    Node& opponent = UI::UiFactory::Rect("RivalFormation", parent, {0.528f, 0}, {0.974f, 1});
    BuildSide(local, mine, false, layout, unit, visual);
    BuildSide(opponent, rival, true, layout, unit, visual);
    Label(parent, "BreakdownTitle", "英雄傷害占比", 25, TextAnchor::MiddleCenter, {0.29f, 0.435f}, {0.71f, 0.513f});
    Strip(parent, "GoldLine", DuelRecap::Gold, {0.041f, 0.47f}, {0.312f, 0.473f});
    Strip(parent, "AquaLine", DuelRecap::Aqua, {0.688f, 0.47f}, {0.959f, 0.473f});
}

void DuelBoardRecap::BuildSide(Node& area, const LaneSnapshot& lane, bool opponent, const BoardRenderLayout& layout,
                               const RecapUnitResolver& unit, const RecapVisualResolver& visual) {
    const Color accent = opponent ? DuelRecap::Aqua : DuelRecap::Gold;
    // An unset resolver or an empty id gives null, so the drawing below has only one missing case
    // to handle.
    auto resolve = [&](std::string_view id) { return unit && !id.empty() ? unit(id) : nullptr; };
    auto look = [&](std::string_view id) { return visual && !id.empty() ? visual(id) : nullptr; };
    Label(area, "Side", opponent ? "對手" : "我方", 29, TextAnchor::MiddleCenter, {0, 0.904f}, {1, 0.996f});

    Node& region = UI::UiFactory::Rect("BoardRegion", area, {0.02f, 0.536f}, {0.98f, 0.873f});
    Node& board = UI::UiFactory::Rect("FinalBoard", region, {0, 0}, {1, 1});
    auto& fitter = board.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // The board keeps the frame's proportions, which lets the cells below be placed as plain
    // fractions of the frame.
    fitter.SetAspectRatio(layout.FrameSize.x / layout.FrameSize.y);
    const Platform::Rect art = BattlefieldPresentationTheme::BoardArtworkRect;
    Image& artwork = UI::UiFactory::Panel("BoardArtwork", board, Color::White(), {art.x, art.y},
                                          {art.x + art.width, art.y + art.height});
    artwork.SetSprite(
        BoardSprite(opponent ? "Battlefields/Board_OceanCrystal5x3" : "Battlefields/Board_OrluneRoyal5x3"));
    if (auto material = BattlefieldPresentationTheme::BoardMaterial()) artwork.SetMaterial(material->Handle());
    artwork.SetRaycastTarget(false);

    for (const auto& unitSnapshot : lane.Board) {
        int row = 0, column = 0;
        // Entries without a unit or with a slot outside the grid are passed over, so they cost one
        // orb and not the board.
        if (unitSnapshot.UnitId.empty() || !Place(unitSnapshot.Slot, opponent, row, column)) continue;
        const Platform::Rect cell = layout.GetCellRect(row, column);
        // Cell positions become anchors by dividing by the frame: x 41 in a frame 410 wide is 0.1.
        const Vector2 min{cell.x / layout.FrameSize.x, cell.y / layout.FrameSize.y};
        const Vector2 max{(cell.x + cell.width) / layout.FrameSize.x, (cell.y + cell.height) / layout.FrameSize.y};
        char name[16];
        std::snprintf(name, sizeof name, "Slot_%02d", unitSnapshot.Slot);
        Node& slot = UI::UiFactory::Rect(name, board, min, max);
        const Core::Units::UnitDefinition* definition = resolve(unitSnapshot.UnitId);
        // Without a portrait the slot gets a disc in the unit's display colour, or in the track
        // colour when the unit is unknown too.
        if (!DuelRecap::Portrait(slot, "Orb", definition, look(unitSnapshot.UnitId), {0, 0}, {1, 1})) {
            UI::UiFactory::CirclePanel("OrbFallback", slot, definition ? definition->DisplayColor() : DuelRecap::Track,
                                       {0, 0}, {1, 1})
                .GetComponent<Image>()
                ->SetRaycastTarget(false);
        }
        Image& star = UI::UiFactory::Panel("StarRank", slot, Color::White(), {0.66f, 0.005f}, {0.995f, 0.34f});
        star.SetSprite(UI::UiFactory::CircleSprite());
        star.SetRaycastTarget(false);
        UI::UiFactory::AddOutline(star, accent, {2, -2});
        Text& rank = Label(star.GetNode(), "Value", "", 21, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        UI::VexmoorText::Literal(rank);
        // Held to 1 to 7, so a rank of 0 is shown as 1.
        rank.SetText(std::to_string(std::clamp(unitSnapshot.StarRank, 1, 7)));
    }

    // Upgraded heroes count even without damage; a later damage entry replaces an earlier one.
    std::map<std::string, double, std::less<>> damage;
    for (const auto& upgrade : lane.Upgrades) damage[upgrade.UnitId] = 0.0;
    for (const auto& entry : lane.HeroDamage) damage[entry.UnitId] = entry.Damage;
    double sum = 0;
    for (const auto& [id, value] : damage) sum += value;
    // Returning here also keeps a zero sum out of the division below. The caption tells damage
    // that has no hero entries from no damage at all.
    if (sum <= 0) {
        Node& quiet = UI::UiFactory::Rect("QuietOrbit", area, {0.36f, 0.209f}, {0.64f, 0.373f});
        BattlefieldPresentationTheme::RouteArt(quiet, true);
        Label(area, "NoDamage", lane.TotalDamage > 0 ? "無英雄明細" : "尚無英雄傷害", 25, TextAnchor::MiddleCenter,
              {0, 0.096f}, {1, 0.194f});
        return;
    }
    std::vector<std::pair<std::string, double>> ranked(damage.begin(), damage.end());
    // The map yields heroes by id and the stable sort keeps that order for equal damage, so ties
    // are drawn the same way each time.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // sum still covers the heroes cut here, so the rows need not add up to 100%: six heroes with
    // 100 each show five rows of 17%.
    if (ranked.size() > 5) ranked.resize(5);
    for (size_t c = 0; c < ranked.size(); ++c) {
        const auto& [id, value] = ranked[c];
        // Rows step down by 0.083 and are 0.078 high, leaving a gap of 0.005; the fifth runs from
        // 0.095 down to 0.017, which is why five fit.
        const float top = 0.427f - 0.083f * static_cast<float>(c);
        Node& row = UI::UiFactory::Rect("Hero_" + id, area, {0.018f, top - 0.078f}, {0.982f, top});
        const Core::Units::UnitDefinition* definition = resolve(id);
        DuelRecap::Portrait(row, "Orb", definition, look(id), {0, 0.045f}, {0.15f, 0.955f});
        Text& name = Label(row, "HeroName", "", 25, TextAnchor::MiddleLeft, {0.174f, 0.23f}, {0.678f, 1});
        if (definition && !definition->DisplayName().empty()) {
            UI::VexmoorText::Literal(name);
            name.SetText(UI::GameLanguage::Translate(definition->DisplayName()));
        } else {
            name.SetText("未知英雄");
        }
        // The clamp matters if a negative entry lowers the sum: 120 beside -20 gives 120 / 100,
        // held to 1.
        const float share = static_cast<float>(std::clamp(value / sum, 0.0, 1.0));
        Text& shareText = Label(row, "DamageShare", "", 26, TextAnchor::MiddleRight, {0.685f, 0.23f}, {1, 1});
        UI::VexmoorText::Literal(shareText);
        shareText.SetText(Share(share));
        Image& orbit = Strip(row, "Orbit", DuelRecap::Track, {0.174f, 0.095f}, {1, 0.19f});
        // Anchored inside the track, so a share of 0.25 fills its left quarter; at zero no strip
        // is made.
        if (share > 0) Strip(orbit.GetNode(), "Share", accent, {0, 0}, {share, 1});
    }
}

} // namespace Pelloran::Screens::Battle
