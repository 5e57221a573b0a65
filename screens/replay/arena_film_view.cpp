/*
 * Drives two pages from one view: playback of a recorded two-sided match, set up by Open, and a
 * friend's running match, set up by Watch and redrawn by Project for each feed it is given. Open
 * copies the recording, and the slider, the buttons and Update all move the cursor through Seek,
 * which turns a tick into a frame and repaints when that frame changes. Both pages draw their
 * boards with Table, which compares a lane with what it last painted. The tables and text closures
 * keep pointers into rosters and frames held by the view, so that data must stay in place while
 * they are in use.
 */
#include "screens/replay/arena_film_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/maps/board_render_metrics.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/meta_art/arena_art.h"
#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Replay {

namespace {

using namespace Platform::Canvas;
using Battle::BattlefieldPresentationTheme;
using Core::Maps::BoardRenderLayout;
using Core::Maps::BoardRenderMetrics;
using Core::Online::ArenaReel;
using Core::Online::CupFrame;
using Core::Online::CupLane;
using Core::Online::ReelGuide;
using Core::Online::SkyBroadcast;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::UiFactory;
using UI::VexmoorText;
using UI::VoyagePage;

constexpr const char* MetricsAsset = "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3";
constexpr Color White{1, 1, 1, 1};
// Backs the lane card of the upper side in both the boards and the damage panels; the lower side
// uses StarCourtArt::Deep.
constexpr Color RivalTint = Color::FromBytes(103, 54, 42, 255);
constexpr Color StageTint = Color::FromBytes(16, 48, 52, 239);
// A middle dot between two ideographic spaces, used to join two parts of one status line.
constexpr const char* Gap = "\u3000\u00b7\u3000";

// Raycasts are off so that a caption never takes a touch meant for a control beneath it.
Text& Plain(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
            Color colour, bool wrap = false) {
    Text& label =
        StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, TextAnchor::MiddleCenter, colour, wrap);
    label.SetRaycastTarget(false);
    return label;
}

// For text whose length depends on data or language: the size is where fitting starts and minimum
// is the smallest size FitLine may use.
Text& Line(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
           Color colour, int32_t minimum) {
    return GameLanguage::FitLine(Plain(parent, std::move(id), text, size, l, b, r, t, colour), minimum);
}

// A text made from data: shown now and made again in a new language.
void Fill(Text* label, std::function<std::string()> make) {
    // The closure is stored and run again later, so it must capture by value or point to data that
    // outlives the label. A null label is skipped, which lets callers pass an expired handle's
    // Get() unchecked.
    if (label) VexmoorText::Reformat(*label, std::move(make));
}

// Answers null when the button has no "Label" child or that child carries no Text; the users of
// the result check for null before writing.
Text* LabelOf(Button& button) {
    Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

// Resolves the grid as 3 rows by 5 columns, the same order GetCellRect takes. A null result from
// Load and a thrown exception both end at the fallback below, so a table can be built in either
// case.
BoardRenderLayout Layout() {
    try {
        if (auto metrics = Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(MetricsAsset))
            return metrics->Resolve(3, 5);
    } catch (const std::exception&) {
        // a broken asset draws the run-time default board rather than no board
    }
    // The fallback goes through the same Resolve call, so the code that places cells needs no
    // second path.
    BoardRenderMetrics fallback;
    fallback.Configure("ReplayFallback", {410, 246}, {12, 12, 12, 12}, {4, 4}, 4, 0.91f);
    return fallback.Resolve(3, 5);
}

// Answers null without a graphics device, since no texture can be made then; the table panel is
// still built and is simply given no sprite.
SpriteRef BoardSprite(std::string_view resource) {
    if (!UI::UiKit::Host().Device) return nullptr;
    // Painted like the battle's own plate when the authored art does not ship.
    auto texture = UI::StyleKitPaint::AuthoredOrPainted(resource, BattlefieldPresentationTheme::BoardPlatePaintedWidth,
                                                        BattlefieldPresentationTheme::BoardPlatePaintedHeight,
                                                        BattlefieldPresentationTheme::PaintBoardPlate);
    // The sprite spans the whole texture, whatever size the authored art has.
    if (!texture) return nullptr;
    return Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

// A missing definition and one with an empty display name both read as the translated word for
// "unknown", so callers may pass null.
std::string NameOf(const Core::Units::UnitDefinition* hero) {
    if (!hero || hero->DisplayName().empty()) return GameLanguage::Translate("未知");
    return GameLanguage::Translate(hero->DisplayName());
}

std::string Grouped(int64_t value) {
    return UI::GameLanguage::Numbers(UI::CompactNumberFormatter::FormatDamage(value, true));
}

// Works on the graphics that exist at the time of the call, so it has to run after the children
// have been added.
void NoTouches(Node& node) {
    std::vector<Graphic*> graphics;
    node.GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

} // namespace

// ---- Board ----

ArenaFilmView::Table::Table(Node& root, bool top, const std::vector<std::string>& roster, HeroResolver get,
                            std::optional<std::string_view> role)
    : top_(top), observer_(role.has_value()), hero_(std::move(get)), roster_(&roster) {
    // The table keeps the address of the roster, not a copy, so the vector must outlive it.
    // Project depends on this: it rewrites the ids in place and the next Pose sees them. A given
    // role also marks the table as an observer's, which gets no lineup and a shorter status text.
    const BoardRenderLayout layout = Layout();
    Node& area = StarCourtArt::Box(root, "BoardBounds", 0.06f, 0.168f, 0.94f, 0.834f);
    frameArea_ = &area;
    // Only a replay table has a lineup to show before the battle; it starts hidden, and Pose swaps
    // it with the board area.
    if (!observer_) {
        Node& lineup = StarCourtArt::Box(root, "StarterDeck", 0.026f, 0.168f, 0.974f, 0.834f);
        lineup.SetActive(false);
        preview_ = &lineup;
    }
    // The board is fitted to the frame's aspect ratio, so that cell positions given as fractions
    // of the frame land correctly at any screen size.
    Node& board = StarCourtArt::Fit(StarCourtArt::Box(area, top ? "Opponent" : "Player", 0, 0, 1, 1),
                                    layout.FrameSize.x / layout.FrameSize.y);
    const Platform::Rect art = BattlefieldPresentationTheme::BoardArtworkRect;
    Image& table = UiFactory::Panel("Table", board, White, {art.x, art.y}, {art.x + art.width, art.y + art.height});
    table.SetSprite(BoardSprite(top ? "Battlefields/Board_OceanCrystal5x3" : "Battlefields/Board_OrluneRoyal5x3"));
    if (auto material = BattlefieldPresentationTheme::BoardMaterial()) table.SetMaterial(material->Handle());
    table.SetRaycastTarget(false);
    // Slot i is column i % 5 of row i / 5. The upper table flips the rows but not the columns, so
    // the two sides face each other: slot 11 is row 2, column 1 below and row 0, column 1 above.
    for (int32_t i = 0; i < CupLane::Cells; ++i) {
        const int32_t row = top ? 2 - i / 5 : i / 5;
        const Platform::Rect cell = layout.GetCellRect(row, i % 5);
        // Cell rectangles come in the layout's own units; dividing by the frame size turns them
        // into anchors between 0 and 1.
        Node& slot = UiFactory::Rect(
            "Slot" + std::to_string(i), board, {cell.x / layout.FrameSize.x, cell.y / layout.FrameSize.y},
            {(cell.x + cell.width) / layout.FrameSize.x, (cell.y + cell.height) / layout.FrameSize.y});
        // A slot stays hidden until Pose finds a unit for it.
        slot.SetActive(false);
        cells_[static_cast<size_t>(i)] = &slot;
    }
    auto& lane = StarCourtArt::Card(root, "Lane", top ? RivalTint : StarCourtArt::Deep, 0.014f, 0.837f, 0.986f, 1);
    // A spectator's role name replaces the usual "opponent" or "our side" caption.
    const std::string side = role ? std::string(*role) : std::string(top ? "對手" : "我方");
    Line(lane.GetNode(), "Side", side, 28, 0.029f, 0.03f, 0.218f, 0.97f, StarCourtArt::Gilt, 17);
    stats_ = &Line(lane.GetNode(), "Line", "", 25, 0.214f, 0.03f, 0.964f, 0.97f, White, 17);
    ace_ = &Line(root, "Front", "", 25, 0.04f, 0.01f, 0.96f, 0.156f, White, 17);
}

// An empty id or an empty resolver gives null, so the resolver is never called with an empty id.
const Core::Units::UnitDefinition* ArenaFilmView::Table::Hero(std::string_view id) const {
    return hero_ && !id.empty() ? hero_(id) : nullptr;
}

void ArenaFilmView::Table::Preview() {
    Node* box = preview_.Get();
    // The lineup is built once: after the first call the box has a child and later calls return
    // here. Changes made to the roster after that would not show.
    if (!box || box->ChildCount() > 0) return;
    auto& crew = StarCourtArt::Card(*box, "Crew", Color::FromBytes(18, 64, 66, 235), 0.01f, 0.066f, 0.99f, 0.934f);
    for (int32_t s = 0; s < CupLane::Seats && s < static_cast<int32_t>(roster_->size()); ++s) {
        const std::string& id = (*roster_)[static_cast<size_t>(s)];
        // An empty seat is skipped but keeps its place, because the position is worked out from
        // the seat number and not from how many were drawn.
        if (id.empty()) continue;
        // Centre of the seat as a fraction of the card's width: seat 0 is at 0.121 and seat 2 at
        // 0.379 + 0.121 = 0.5.
        const float c = static_cast<float>(s) * 0.1895f + 0.121f;
        Node& square =
            StarCourtArt::Square(crew.GetNode(), "Starter" + std::to_string(s), c - 0.088f, 0.279f, c + 0.088f, 0.94f);
        StarCourtArt::Medal(square, "Rim", UI::StarCourtMedal::Cut::Seal, StarCourtArt::Deep, 0, 0, 1, 1, 1);
        const Core::Units::UnitDefinition* hero = Hero(id);
        StarCourtArt::Portrait(square, "Face", hero, "", 0.055f, 0.055f, 0.945f, 0.945f);
        Text& name = Line(crew.GetNode(), "Name", "", 24, c - 0.092f, 0.056f, c + 0.092f, 0.278f, White, 15);
        // The closure holds the bare definition pointer, so the definitions the resolver answers
        // must live as long as this label.
        Fill(&name, [hero] { return NameOf(hero); });
    }
}

// Brings the table to one lane state and touches only the cells that differ from the last call. An
// observer's table ignores beforeBattle; a replay table uses it to choose between lineup and
// board.
void ArenaFilmView::Table::Pose(const CupLane& lane, bool animate, bool beforeBattle) {
    if (!observer_) {
        if (Node* board = frameArea_.Get()) board->SetActive(!beforeBattle);
        if (Node* lineup = preview_.Get()) {
            lineup->SetActive(beforeBattle);
            if (beforeBattle) Preview();
        }
    }
    // A slot code packs seat and stars as seat * 8 + stars: 19 is seat 2 with 3 stars. Zero means
    // an empty slot, and slots beyond the end of the list count as zero.
    for (size_t i = 0; i < static_cast<size_t>(CupLane::Cells); ++i) {
        const int32_t code = i < lane.Slots.size() ? lane.Slots[i] : 0;
        const size_t seat = static_cast<size_t>(code / 8);
        const std::string id = code > 0 && seat < roster_->size() ? (*roster_)[seat] : std::string();
        // The id is compared as well as the code, because in spectating the roster can change
        // under an unchanged code.
        if (code == last_[i] && id == painted_[i]) continue;
        // The old code is kept for the glint test at the end of the loop, since last_ is
        // overwritten right away.
        const int32_t before = last_[i];
        last_[i] = code;
        Node* cell = cells_[i].Get();
        if (!cell) continue;
        const Core::Units::UnitDefinition* hero = code > 0 ? Hero(id) : nullptr;
        // An empty slot, an unknown hero and a hero without a visual all hide the cell. With
        // painted_ cleared, an id that could not be drawn still differs on the next Pose and is
        // looked up again, while an empty slot matches and is skipped.
        if (!hero || !hero->DefaultVisual()) {
            cell->SetActive(false);
            painted_[i].clear();
            continue;
        }
        const int32_t stars = code % 8;
        // The picture and rank badge are made the first time a slot is filled and then reused;
        // later changes swap the definition and the digits.
        if (!pictures_[i].Get()) {
            Node& orb = StarCourtArt::Square(*cell, "Orb", 0.012f, 0.012f, 0.988f, 0.988f);
            pictures_[i] = &Visuals::BallVisualView::Create(orb, hero->DefaultVisual(),
                                                            Visuals::BallVisualPresentationMode::StaticThumbnail);
            Node& badge = UiFactory::NumericCornerRankBadge("Rank", *cell, stars, White, 25);
            // Anchors as fractions with zero offsets make the badge scale with the cell in its
            // lower-right corner, in place of the size it was created with.
            badge.Transform().SetAnchorMin({0.675f, 0.005f});
            badge.Transform().SetAnchorMax({0.995f, 0.325f});
            badge.Transform().SetOffsetMin({0, 0});
            badge.Transform().SetOffsetMax({0, 0});
            if (Node* label = badge.FindChild("Label")) {
                label->Transform().SetAnchorMin({0, 0});
                label->Transform().SetAnchorMax({1, 1});
                label->Transform().SetOffsetMin({0, 0});
                label->Transform().SetOffsetMax({0, 0});
                if (Text* text = label->GetComponent<Text>()) {
                    // The rank is written straight with SetText and not through Fill, as digits
                    // need no translated template.
                    VexmoorText::Literal(*text);
                    GameLanguage::FitLine(*text, 15);
                    ranks_[i] = text;
                }
            }
            // Runs after the picture and badge are in place, so that none of their graphics takes
            // touches.
            NoTouches(*cell);
        } else if (id != painted_[i]) {
            // A slot that was hidden in between also comes through here, even for the same hero,
            // because hiding cleared painted_.
            pictures_[i]->SetDefinition(hero->DefaultVisual());
        }
        painted_[i] = id;
        if (Text* rank = ranks_[i].Get()) rank->SetText(std::to_string(stars));
        cell->SetActive(true);
        // Glints when a slot was empty before or its star count rose: 17 to 18 (seat 2, one to two
        // stars) does, 18 to 17 does not, and neither does 18 to 26, another seat's unit with the
        // same two stars.
        if (animate && (before <= 0 || before % 8 < stars)) UI::EnamelGlint::Pulse(*cell, pulses_[i], true);
    }
    // The text closures outlive this call, so they capture a copy and not the caller's reference.
    const CupLane shown = lane;
    // Observers get lives, kills and the monster count; the return also skips the gold and damage
    // parts below.
    if (observer_) {
        Fill(stats_.Get(),
             [shown] { return GameLanguage::Format("生命 {0}\u3000·\u3000擊敗 {1}", shown.Lives, shown.Kills); });
        Fill(ace_.Get(), [shown] { return GameLanguage::Format("場上怪物\u3000{0}", shown.Enemies); });
        return;
    }
    Fill(stats_.Get(), [shown] {
        return GameLanguage::Format("生命 {0}\u3000擊敗 {1}\u3000派遣 {2}", shown.Lives, shown.Kills, shown.Sent);
    });
    if (beforeBattle) {
        Fill(ace_.Get(), [] { return GameLanguage::Translate("出戰陣容"); });
        return;
    }
    // A negative seat, or one beyond the damage list, means there is no top hitter, and the damage
    // part is then left off the line.
    const int32_t seat = ReelGuide::Biggest(lane);
    const bool dealt = seat >= 0 && static_cast<size_t>(seat) < lane.Damage.size();
    // The hero may still be null when damage was dealt; NameOf then writes "unknown" beside the
    // figure.
    const Core::Units::UnitDefinition* hitter =
        dealt && static_cast<size_t>(seat) < roster_->size() ? Hero((*roster_)[static_cast<size_t>(seat)]) : nullptr;
    const int64_t damage = dealt ? lane.Damage[static_cast<size_t>(seat)] : 0;
    Fill(ace_.Get(), [shown, dealt, hitter, damage] {
        std::string text = GameLanguage::Format("金幣 {0:N0}\u3000場上 {1}", shown.Gold, shown.Enemies);
        if (dealt)
            text += Gap + NameOf(hitter) + " " + UI::GameLanguage::Numbers(UI::CompactNumberFormatter::Format(damage));
        return text;
    });
}

// ---- Damage side ----

ReplayRoster::ReplayRoster(Node& box, bool top, const std::vector<std::string>& roster, const HeroResolver& resolve) {
    // All seats are built here once, and Show later changes only figures, bars and badges. Roster
    // and resolver are read only during construction, unlike in Table, so they need not outlive
    // it.
    auto& lane = StarCourtArt::Card(box, "Lane", top ? RivalTint : StarCourtArt::Deep, 0.014f, 0.82f, 0.986f, 1);
    Line(lane.GetNode(), "Side", top ? "對手" : "我方", 30, 0.034f, 0.03f, 0.228f, 0.97f, StarCourtArt::Gilt, 18);
    total_ = &Line(lane.GetNode(), "Total", "", 29, 0.23f, 0.024f, 0.966f, 0.976f, White, 18);
    for (int32_t s = 0; s < CupLane::Seats; ++s) {
        const auto seat = static_cast<size_t>(s);
        // Centre of the seat's card as a fraction of the box: seat 2 is at 0.389 + 0.111 = 0.5.
        const float h = static_cast<float>(s) * 0.1945f + 0.111f;
        const std::string id = seat < roster.size() ? roster[seat] : std::string();
        const Core::Units::UnitDefinition* hero = resolve && !id.empty() ? resolve(id) : nullptr;
        auto& card = StarCourtArt::Card(box, "Seat" + std::to_string(s), Color::FromBytes(22, 71, 73, 245), h - 0.094f,
                                        0.137f, h + 0.094f, 0.8f);
        Node& inside = card.GetNode();
        // A seat with no id and one whose id cannot be resolved both get the empty medal; they
        // differ only in the name written below.
        if (!hero) {
            Node& empty = StarCourtArt::Square(inside, "Empty", 0.143f, 0.554f, 0.857f, 0.917f);
            StarCourtArt::Medal(empty, "EmptyStar", UI::StarCourtMedal::Cut::Seal, StarCourtArt::Deep, 0, 0, 1, 1, 1);
        }
        Node& portrait = StarCourtArt::Portrait(inside, "Hero", hero, "", 0.061f, 0.511f, 0.939f, 0.964f);
        Image& leader = MetaArt::ArenaArt::Badge(portrait, "Leader", 7, 0.59f, 0.55f, 1.08f, 1.08f);
        // Show switches the badge image's parent node, or the image itself if it has none, so
        // whatever frames the badge goes with it.
        Node* nest = leader.GetNode().Parent();
        leads_[seat] = nest ? nest : &leader.GetNode();
        leads_[seat]->SetActive(false);
        Text& name = Line(inside, "Name", "", 25, 0.066f, 0.33f, 0.934f, 0.54f, White, 16);
        // A dash marks a seat without an id, while an id that did not resolve reads as "unknown".
        const bool blank = id.empty();
        Fill(&name, [hero, blank] { return blank ? std::string("—") : NameOf(hero); });
        Text& damage = Line(inside, "Damage", "0", 27, 0.034f, 0.142f, 0.966f, 0.338f, StarCourtArt::Gilt, 15);
        VexmoorText::Literal(damage);
        values_[seat] = &damage;
        Image& track =
            UiFactory::Panel("Track", inside, Color::FromBytes(10, 38, 42, 255), {0.096f, 0.081f}, {0.904f, 0.119f});
        track.SetRaycastTarget(false);
        // The bar starts with its left and right anchors both at 0, so it has no width until Show
        // moves the right one.
        Image& extent = UiFactory::Panel(
            "Extent", track.GetNode(), top ? Color::FromBytes(253, 161, 91, 255) : StarCourtArt::Aqua, {0, 0}, {0, 1});
        extent.SetRaycastTarget(false);
        bars_[seat] = &extent.GetNode();
        // Parented to the box and not to the card, because it sits in the strip below the card's
        // lower edge.
        stars_[seat] = &Line(box, "Field" + std::to_string(s), "", 23, h - 0.092f, 0.002f, h + 0.092f, 0.129f,
                             StarCourtArt::Ivory, 15);
    }
}

// The maximum comes from the caller and covers both sides, so bar lengths can be compared between
// the two panels.
void ReplayRoster::Show(const CupLane& lane, int64_t max) {
    const int32_t lead = ReelGuide::Biggest(lane);
    int64_t sum = 0;
    for (int32_t s = 0; s < CupLane::Seats; ++s) {
        const auto seat = static_cast<size_t>(s);
        const int64_t damage = seat < lane.Damage.size() ? lane.Damage[seat] : 0;
        sum += damage;
        if (Node* badge = leads_[seat].Get()) badge->SetActive(s == lead);
        // 999,999 is still written in the grouped form; from 1,000,000 on the compact form keeps
        // the figure within the narrow card.
        if (Text* value = values_[seat].Get())
            value->SetText(damage > 999'999 ? UI::GameLanguage::Numbers(UI::CompactNumberFormatter::Format(damage))
                                            : Grouped(damage));
        if (Node* bar = bars_[seat].Get()) {
            // A maximum below 1 gives an empty bar and avoids dividing by zero. Otherwise 300
            // damage against a maximum of 1,200 fills 0.25 of the track.
            const float share =
                max < 1 ? 0.0f : std::clamp(static_cast<float>(damage) / static_cast<float>(max), 0.0f, 1.0f);
            bar->Transform().SetAnchorMax({share, 1});
        }
        const int32_t stars = ReelGuide::Stars(lane, s);
        Fill(stars_[seat].Get(),
             [stars] { return stars == 0 ? std::string("—") : GameLanguage::Format("共 {0} 星", stars); });
    }
    Fill(total_.Get(), [sum] { return GameLanguage::Format("累計傷害\u3000{0}", Grouped(sum)); });
}

// ---- Time line ----

float ArenaHighlights::Radius(float height) { return std::clamp(height * 0.24f, 7.0f, 15.0f); }

// One frame can carry several bits and the first match decides the colour: a new seven-star unit
// wins over lost lives, and those over a dispatch.
Color ArenaHighlights::Tint(int32_t bits) {
    if (bits & ReelGuide::Seven) return StarCourtArt::Aqua;
    if (bits & ReelGuide::Loss) return LossColor;
    if (bits & ReelGuide::Dispatch) return DispatchColor;
    const Color light = UI::AstrolabeGraphic::Light;
    // Channels are clamped before scaling, so a value outside 0 to 1 cannot leave the byte range.
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    return Color::FromBytes(byte(light.r), byte(light.g), byte(light.b), byte(light.a));
}

// Turns frame changes into marker positions and merges crowded ones. With frames in tick order,
// the markers it answers are at least 1.96 radii apart.
std::vector<ArenaHighlights::Marker> ArenaHighlights::Place(const ArenaReel& film, float left, float width,
                                                            float radius) {
    std::vector<Marker> drawn;
    const size_t count = film.Frames.size();
    // The first and last frames get no marker, so fewer than three frames leave nothing to draw; a
    // last tick below 1 would make the division below meaningless.
    if (count < 3 || film.Frames.back().Tick < 1) return drawn;
    const double last = static_cast<double>(film.Frames.back().Tick);
    std::optional<Marker> pending;
    for (size_t i = 1; i + 1 < count; ++i) {
        const int32_t bits = ReelGuide::Compare(&film.Frames[i - 1], &film.Frames[i]);
        if (bits == 0) continue;
        // Position follows the tick, not the frame's index: tick 300 of 1,200 on a strip 600 wide
        // lands 150 from the left.
        const Marker marker{left + width * static_cast<float>(static_cast<double>(film.Frames[i].Tick) / last), bits};
        // With a radius of 10, changes less than 19.6 apart share one marker. The more important
        // one survives at its own position, and a tie keeps the earlier one.
        if (pending && marker.X - pending->X < radius * 1.96f) {
            if (ReelGuide::Importance(bits) > ReelGuide::Importance(pending->Bits)) pending = marker;
            continue;
        }
        if (pending) drawn.push_back(*pending);
        pending = marker;
    }
    // The last candidate is still waiting when the loop ends, as candidates are stored only once a
    // later one is far enough away.
    if (pending) drawn.push_back(*pending);
    return drawn;
}

// Keeps only the pointer, so the recording must outlive this graphic. Raycasts are off so that
// drags reach the slider beneath the gems.
void ArenaHighlights::Set(const ArenaReel* data) {
    film_ = data;
    SetRaycastTarget(false);
    SetVerticesDirty();
}

void ArenaHighlights::Draw(const Platform::Rect& rect) {
    if (!film_) return;
    // The radius is 24% of the strip's height, held between 7 and 15: a height of 40 gives 9.6.
    // Markers are placed anew on each draw, so merging follows the current size.
    const float radius = Radius(rect.height);
    const float middle = rect.y + rect.height * 0.5f;
    for (const Marker& marker : Place(*film_, rect.x, rect.width, radius))
        Gem({marker.X, middle}, radius, Tint(marker.Bits));
}

// ---- Replay ----

int64_t ArenaFilmView::Last() const { return reel_.Frames.empty() ? 0 : reel_.Frames.back().Tick; }

std::string ArenaFilmView::Clock(int64_t ticks) {
    // Negative ticks count as zero and part seconds are dropped. Minutes run on past 59, so 3,725
    // seconds reads 62:05.
    const long long s = static_cast<long long>(std::max<int64_t>(0, ticks) / TicksPerSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
    return text;
}

std::string ArenaFilmView::Caption(const CupFrame* before, const CupFrame& at) {
    // Names one change per frame, in this order: lost lives, first units, seven stars, new round,
    // dispatch, full board. An empty answer, also given without an earlier frame, tells Seek to
    // use a general text.
    const int32_t bits = ReelGuide::Compare(before, &at);
    if (bits == 0 || !before) return {};
    auto pick = [&](int32_t nearBit, int32_t farBit, std::string_view both, std::string_view own,
                    std::string_view rival) -> std::string {
        // Chooses the wording by whether both sides changed, only ours, or only the rival's.
        const bool n = bits & nearBit, f = bits & farBit;
        if (n && f) return GameLanguage::Translate(both);
        if (n) return GameLanguage::Translate(own);
        if (f) return GameLanguage::Translate(rival);
        return {};
    };
    // Lives fall from one frame to the next, so earlier minus later gives the loss: 20 then 17 is
    // shown as 3.
    const int32_t ownLoss = before->Near.Lives - at.Near.Lives;
    const int32_t rivalLoss = before->Far.Lives - at.Far.Lives;
    const bool ownFell = bits & ReelGuide::NearLivesFall, rivalFell = bits & ReelGuide::FarLivesFall;
    if (ownFell && rivalFell) return GameLanguage::Format("我方 \u2212{0}\u3000對手 \u2212{1}", ownLoss, rivalLoss);
    if (ownFell) return GameLanguage::Format("我方生命\u3000\u2212{0}", ownLoss);
    if (rivalFell) return GameLanguage::Format("對手生命\u3000\u2212{0}", rivalLoss);
    if (bits & ReelGuide::FirstUnits) return GameLanguage::Translate("球球上場");
    if (bits & ReelGuide::Seven)
        return pick(ReelGuide::NearSevenRises, ReelGuide::FarSevenRises, "雙方新增七星", "我方新增七星",
                    "對手新增七星");
    if (bits & ReelGuide::RoundRises) return GameLanguage::Format("進入第 {0} 回合", at.Round);
    if (bits & ReelGuide::Dispatch)
        return pick(ReelGuide::NearSentRises, ReelGuide::FarSentRises, "雙方派遣怪物", "我方派遣怪物", "對手派遣怪物");
    if (bits & ReelGuide::Full)
        return pick(ReelGuide::NearBoardFills, ReelGuide::FarBoardFills, "雙方滿盤", "我方滿盤", "對手滿盤");
    return {};
}

void ArenaFilmView::Open(const ArenaReel* data, HeroResolver resolve, std::function<void()> back) {
    // Checked before anything is changed, so a rejected recording leaves the view as it was.
    if (!data || !data->Readable()) throw Platform::ArgumentError("Invalid tactical recording.");
    // Copied because the tables, the highlight strip and the caption closures all point into
    // reel_; replacing it while they are in use would leave them with stale frames.
    reel_ = *data;
    // Finds the first frame that is not a waiting one; the index stays -1 if the whole recording
    // is waiting.
    firstBall_ = -1;
    for (size_t i = 0; i < reel_.Frames.size(); ++i)
        if (!ReelGuide::Waiting(reel_.Frames[i])) {
            firstBall_ = static_cast<int32_t>(i);
            break;
        }
    find_ = std::move(resolve);

    Node& page = VoyagePage::Decorate(GetNode(), "棋盤重播", std::move(back), "傷害", [this] { ToggleDetails(); });
    // Decorate answers only the page, so the secondary button's label is found by name to let
    // ToggleDetails rename it. If it is not found, the handle stays empty and Fill skips it.
    if (Node* secondary = GetNode().FindDescendant("Secondary"))
        if (Node* label = secondary->FindChild("Label")) detailLabel_ = label->GetComponent<Text>();

    Node& stage = StarCourtArt::Card(page, "Stage", StageTint, 0.012f, 0.286f, 0.988f, 0.997f).GetNode();
    // Boards and details fill the same stage, so one of them is kept inactive at all times.
    Node& boards = StarCourtArt::Box(stage, "Boards", 0, 0, 1, 1);
    Node& details = StarCourtArt::Box(stage, "Details", 0, 0, 1, 1);
    details.SetActive(false);
    boards_ = &boards;
    details_ = &details;
    // Side B is the upper, rival table and side A the lower one. The missing role makes these
    // replay tables, with a lineup and full statistics.
    far_ = std::make_unique<Table>(StarCourtArt::Box(boards, "Upper", 0.018f, 0.554f, 0.982f, 0.979f), true, reel_.B,
                                   find_, std::nullopt);
    near_ = std::make_unique<Table>(StarCourtArt::Box(boards, "Lower", 0.018f, 0.027f, 0.982f, 0.452f), false, reel_.A,
                                    find_, std::nullopt);
    ticker_ = &Plain(stage, "Time", "", 32, 0.03f, 0.456f, 0.97f, 0.549f, StarCourtArt::Gilt);

    Node& moments = StarCourtArt::Box(page, "Moments", 0.01f, 0.18f, 0.99f, 0.273f);
    previous_ = &StarCourtArt::Action(
        moments, "Earlier", "上一段", [this] { Step(-1); }, 0.007f, 0.014f, 0.228f, 0.986f, 26, false);
    next_ = &StarCourtArt::Action(
        moments, "Later", "下一段", [this] { Step(+1); }, 0.772f, 0.014f, 0.993f, 0.986f, 26, false);
    Node& signal = StarCourtArt::Card(moments, "Signal", StarCourtArt::Deep, 0.233f, 0.015f, 0.767f, 0.985f).GetNode();
    moment_ = &Plain(signal, "Moment", "", 28, 0.052f, 0.083f, 0.948f, 0.917f, StarCourtArt::Ivory, true);

    Node& timeline = StarCourtArt::Box(page, "Timeline", 0.063f, 0.111f, 0.937f, 0.183f);
    // A fully transparent image over the whole strip. The track, elapsed bar, gems and knob have
    // raycasts turned off, which leaves this one to take the slider's touches.
    timeline.AddComponent<Image>().SetColor({1, 1, 1, 0});
    Image& track = UiFactory::Panel("Track", timeline, StarCourtArt::Deep, {0, 0.4f}, {1, 0.6f});
    track.SetRaycastTarget(false);
    Image& elapsed = UiFactory::Panel("Elapsed", track.GetNode(), StarCourtArt::Gilt, {0, 0}, {1, 1});
    elapsed.SetRaycastTarget(false);
    Node& marks = StarCourtArt::Box(timeline, "Highlights", 0, 0.236f, 1, 0.764f);
    marks.AddComponent<ArenaHighlights>().Set(&reel_);
    Node& dial =
        UiFactory::CirclePanel("Dial", timeline, StarCourtArt::Aqua, {0, 0.237f}, {0, 0.763f}, {-17, 0}, {17, 0});
    Image* knob = dial.GetComponent<Image>();
    if (knob) {
        knob->SetRaycastTarget(false);
        UiFactory::AddOutline(*knob, StarCourtArt::Gilt, {2, -2});
    }
    auto& slider = timeline.AddComponent<Slider>();
    slider.SetFillRect(&elapsed.GetNode());
    slider.SetHandleRect(&dial);
    slider.SetTargetGraphic(knob);
    slider.SetNavigation(Selectable::Navigation::None);
    // An upper bound of at least 1 keeps the range from collapsing when the last tick is 0.
    slider.SetRange(0, static_cast<float>(std::max<int64_t>(1, Last())));
    slider.OnValueChanged()
        .Subscribe([this](float value) {
            // Moving the slider by hand pauses first, so playback does not pull the cursor on from
            // under the finger.
            SetPlaying(false);
            Seek(value);
        })
        .Release();
    scrub_ = &slider;

    Node& controls = StarCourtArt::Box(page, "Controls", 0.01f, 0.007f, 0.99f, 0.106f);
    Button& toggle = StarCourtArt::Action(
        controls, "Toggle", "播放", [this] { SetPlaying(!play_); }, 0.013f, 0.021f, 0.365f, 0.97f, 32, true);
    playLabel_ = LabelOf(toggle);
    StarCourtArt::Action(
        controls, "Restart", "回開頭",
        [this] {
            SetPlaying(false);
            Seek(0);
        },
        0.385f, 0.021f, 0.675f, 0.97f, 27, false);
    Button& rate = StarCourtArt::Action(
        controls, "Rate", "1×", [this] { Faster(); }, 0.693f, 0.021f, 0.988f, 0.97f, 28, false);
    speedLabel_ = LabelOf(rate);
    if (Text* label = speedLabel_.Get()) VexmoorText::Literal(*label);

    ReceiveUpdates(true, false);
    // These come last because both write through the handles stored above: the first sets the play
    // caption, the second the clock, buttons and opening frame.
    SetPlaying(false);
    Seek(0);
}

void ArenaFilmView::Faster() {
    // Steps through 1, 2 and 4 and back to 1.
    speed_ = speed_ >= 4 ? 1.0f : speed_ * 2;
    if (Text* label = speedLabel_.Get()) label->SetText(std::to_string(static_cast<int>(speed_)) + "×");
}

void ArenaFilmView::SetPlaying(bool enabled) {
    // Pressing play at the end starts again from the beginning; without this, Update would stop
    // playback at once.
    if (enabled && cursor_ >= static_cast<double>(Last())) Seek(0);
    // A recording whose last tick is 0 has nothing to play, so the button keeps its play caption.
    play_ = enabled && Last() > 0;
    const bool playing = play_;
    Fill(playLabel_.Get(), [playing] { return GameLanguage::Translate(playing ? "暫停" : "播放"); });
}

void ArenaFilmView::Update(float unscaledDeltaTime) {
    if (!play_) return;
    // Real time becomes ticks: at speed 2, half a second moves the cursor by TicksPerSecond. A
    // negative time step counts as zero, so playback never runs backwards.
    Seek(cursor_ + static_cast<double>(speed_) * TicksPerSecond * std::max(0.0f, unscaledDeltaTime));
    if (cursor_ >= static_cast<double>(Last())) SetPlaying(false);
}

// Puts the cursor, buttons, clock, boards and caption in step with a tick. Update calls it on
// every update while playing, so the costlier parts run only when their content changes.
void ArenaFilmView::Seek(double tick) {
    if (reel_.Frames.empty()) return;
    const int64_t last = Last();
    // Infinite and not-a-number input goes to the start; anything else is held between 0 and the
    // last tick.
    cursor_ = std::clamp(std::isfinite(tick) ? tick : 0.0, 0.0, static_cast<double>(last));
    // Set without notifying, because the slider's own callback pauses playback, and the cursor's
    // movement would otherwise stop itself.
    if (Slider* slider = scrub_.Get()) slider->SetValueWithoutNotify(static_cast<float>(cursor_));
    if (Button* earlier = previous_.Get())
        earlier->SetInteractable(cursor_ > static_cast<double>(reel_.Frames[0].Tick));
    if (Button* later = next_.Get()) later->SetInteractable(cursor_ < static_cast<double>(last));

    // Finds the first frame after the cursor; the one before it is current. With frames at 0, 30
    // and 60, cursor 45 gives frame 1, and so does exactly 30. The frames must be in tick order,
    // and a cursor ahead of the first frame still uses frame 0.
    const auto after = std::upper_bound(reel_.Frames.begin(), reel_.Frames.end(), cursor_,
                                        [](double at, const CupFrame& f) { return at < static_cast<double>(f.Tick); });
    const int32_t index = after == reel_.Frames.begin() ? 0 : static_cast<int32_t>(after - reel_.Frames.begin()) - 1;
    const int64_t second = static_cast<int64_t>(std::floor(cursor_ / TicksPerSecond));
    // The clock shows whole seconds, so its text is remade only when the second or the frame
    // changes.
    if (index != frame_ || second != wholeSecond_) {
        wholeSecond_ = second;
        // At the last tick the result replaces the round; an outcome other than 1 or 2 reads as a
        // draw.
        const bool end = cursor_ >= static_cast<double>(last);
        const int32_t outcome = reel_.Outcome;
        const int32_t round = std::max(1, reel_.Frames[static_cast<size_t>(index)].Round);
        const std::string clock = Clock(static_cast<int64_t>(cursor_)) + " / " + Clock(last);
        Fill(ticker_.Get(), [end, outcome, round, clock] {
            const std::string status = !end           ? GameLanguage::Format("第 {0} 回合", round)
                                       : outcome == 1 ? GameLanguage::Translate("勝利")
                                       : outcome == 2 ? GameLanguage::Translate("戰敗")
                                                      : GameLanguage::Translate("平手");
            return status + Gap + clock;
        });
    }
    // Boards and caption depend on the frame alone, so nothing is left to do while the cursor
    // stays within one.
    if (index == frame_) return;
    // Must be read before frame_ is overwritten. Glints belong to playback moving on by exactly
    // one frame; scrubbing, jumps and skipped frames change the boards without them.
    const bool following = index == frame_ + 1 && play_;
    frame_ = index;
    // Only the visible half of the stage is updated; ToggleDetails brings the other up to date
    // when it is shown.
    if (inspecting_)
        Describe(frame_);
    else
        PoseBoards(following);

    const CupFrame& at = reel_.Frames[static_cast<size_t>(index)];
    std::string caption = index > 0 ? Caption(&reel_.Frames[static_cast<size_t>(index) - 1], at) : std::string();
    const bool final = static_cast<size_t>(index) + 1 == reel_.Frames.size();
    std::string source;
    // In the last frame a surrender takes precedence over whatever else changed there.
    if (final && reel_.Outcome == 1 && reel_.EndReason == "OpponentSurrender") source = "對手投降";
    if (final && reel_.Outcome == 2 && reel_.EndReason == "SelfSurrender") source = "我方投降";
    if (source.empty() && caption.empty()) source = final ? "對局結束" : Briefing() ? "開局佈陣" : "跳至關鍵時刻";
    // A non-empty source is the sign to the closure below to translate it and not to rebuild a
    // caption from the frames.
    if (!source.empty()) caption.clear();
    // A caption made from numbers is remade from the frames in a new language.
    const CupFrame* previous = index > 0 ? &reel_.Frames[static_cast<size_t>(index) - 1] : nullptr;
    // The current frame is captured as a copy, but the previous one as a pointer into
    // reel_.Frames, so that vector must not change while the label is shown.
    Fill(moment_.Get(),
         [source, previous, at] { return source.empty() ? Caption(previous, at) : GameLanguage::Translate(source); });
}

void ArenaFilmView::PoseBoards(bool animate) {
    // A negative frame_ means no frame has been chosen yet, so there is nothing to pose.
    if (frame_ < 0 || static_cast<size_t>(frame_) >= reel_.Frames.size()) return;
    const CupFrame& at = reel_.Frames[static_cast<size_t>(frame_)];
    if (near_) near_->Pose(at.Near, animate, Briefing());
    if (far_) far_->Pose(at.Far, animate, Briefing());
}

void ArenaFilmView::Step(int32_t direction) {
    if (reel_.Frames.empty() || direction == 0) return;
    SetPlaying(false);
    // Any positive or negative direction becomes one step. An index outside the frames means there
    // is nowhere to jump, and the cursor stays where it is, though paused.
    const int32_t index = ReelGuide::Jump(reel_, cursor_, direction > 0 ? 1 : -1);
    if (index < 0 || static_cast<size_t>(index) >= reel_.Frames.size()) return;
    // Seeking to the frame's exact tick makes Seek choose that frame, or the last one sharing its
    // tick.
    Seek(static_cast<double>(reel_.Frames[static_cast<size_t>(index)].Tick));
}

void ArenaFilmView::ToggleDetails() {
    Node* boards = boards_.Get();
    Node* details = details_.Get();
    if (!boards || !details) return;
    inspecting_ = !inspecting_;
    boards->SetActive(!inspecting_);
    details->SetActive(inspecting_);
    const bool inspecting = inspecting_;
    // The button names the view it leads to: "board" while damage is shown, "damage" while the
    // boards are.
    Fill(detailLabel_.Get(), [inspecting] { return GameLanguage::Translate(inspecting ? "棋盤" : "傷害"); });
    if (inspecting_) {
        // The damage panels are built on first use and always as a pair, so testing one is enough.
        if (!attackers_) {
            defenders_ = std::make_unique<ReplayRoster>(
                StarCourtArt::Box(*details, "Rivals", 0.018f, 0.554f, 0.982f, 0.979f), true, reel_.B, find_);
            attackers_ = std::make_unique<ReplayRoster>(
                StarCourtArt::Box(*details, "Allies", 0.018f, 0.027f, 0.982f, 0.452f), false, reel_.A, find_);
        }
        Describe(frame_);
        return;
    }
    // The boards were not posed while hidden, so they catch up here, without glints for changes
    // that were missed.
    PoseBoards(false);
}

void ArenaFilmView::Describe(int32_t frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= reel_.Frames.size() || !attackers_ || !defenders_) return;
    const CupFrame& at = reel_.Frames[static_cast<size_t>(frame)];
    // One maximum over both sides sets the scale: if our best hitter has 800 and the rival's
    // 1,000, the bars fill 0.8 and 1.
    int64_t max = 0;
    for (const int64_t d : at.Near.Damage) max = std::max(max, d);
    for (const int64_t d : at.Far.Damage) max = std::max(max, d);
    attackers_->Show(at.Near, max);
    defenders_->Show(at.Far, max);
}

// ---- Spectating ----

void ArenaFilmView::Watch(HeroResolver get, std::function<void()> leave, std::function<void()> refresh) {
    // Prepares the page and shows loading dots until the first Project call. The gallery handle
    // set here is what Project draws into; without it Project does nothing.
    find_ = std::move(get);
    retry_ = std::move(refresh);
    Node& content = VoyagePage::Decorate(GetNode(), "好友觀戰", std::move(leave));
    gallery_ = &content;
    UI::CommunityLoadingDots::Show(content);
}

void ArenaFilmView::ClearGallery() {
    // Empties the page and drops all that refers to it, so Project takes the rebuild path next.
    // The gallery itself stays for the next content, and a last tick of -1 keeps a new feed from
    // looking like one that ran backwards.
    if (Node* gallery = gallery_.Get()) VoyagePage::Clear(*gallery);
    near_.reset();
    far_.reset();
    ticker_ = nullptr;
    lastTick_ = -1;
}

void ArenaFilmView::Closed() {
    // The tables go before the id lists are emptied, because they point to those lists.
    ClearGallery();
    casting_.clear();
    visitors_.clear();
    Node* gallery = gallery_.Get();
    if (!gallery) return;
    Node& paper = VoyagePage::Paper(*gallery, "Closed", 0.017f, 0.237f, 0.983f, 0.799f);
    MetaArt::FleetArtwork::Keep(paper, 5, 0.18f, 0.551f, 0.82f, 0.951f, true);
    VoyagePage::Note(paper, "Unavailable", "目前沒有可觀戰的對局", 40, 0.018f, 0.396f, 0.982f, 0.556f,
                     TextAnchor::MiddleCenter, false);
    VoyagePage::Note(paper, "Explanation", "請確認網路正常，且兩位玩家都已開放觀戰。", 28, 0.068f, 0.214f, 0.932f, 0.4f,
                     TextAnchor::MiddleCenter, true);
    StarCourtArt::Action(
        paper, "Retry", "重試",
        [this] {
            // The button is shown even when Watch was given no refresh action; pressing it then
            // does nothing.
            if (retry_) retry_();
        },
        0.178f, 0.037f, 0.822f, 0.194f, 32, true);
}

// Chooses between three pages: closed for an invalid or absent feed, a countdown while waiting,
// and the live boards otherwise.
void ArenaFilmView::Project(const std::optional<SkyBroadcast>& current) {
    Node* gallery = gallery_.Get();
    if (!gallery) return;
    if (!SkyBroadcast::Valid(current)) {
        Closed();
        return;
    }
    // Reading the optional here relies on Valid having turned down an empty one.
    const SkyBroadcast& feed = *current;
    if (feed.State == "waiting") {
        // The waiting page is built only when coming from the live boards or when there is no
        // ticker yet, as after the loading dots or the closed page. Later waiting feeds change
        // just the seconds.
        if (near_ || !ticker_.Get()) {
            ClearGallery();
            casting_.clear();
            visitors_.clear();
            Node& paper = VoyagePage::Paper(*gallery, "Delay", 0.015f, 0.263f, 0.985f, 0.739f);
            MetaArt::FleetArtwork::Keep(paper, 5, 0.167f, 0.396f, 0.833f, 0.97f, true);
            ticker_ =
                &VoyagePage::Note(paper, "Warmup", "", 38, 0.05f, 0.067f, 0.95f, 0.4f, TextAnchor::MiddleCenter, true);
        }
        const int32_t wait = feed.Wait;
        Fill(ticker_.Get(), [wait] { return GameLanguage::Format("觀戰準備中\u3000·\u3000約 {0} 秒", wait); });
        return;
    }
    // The boards are rebuilt when there are none, when the mode changes, or when the tick goes
    // back: 300 after 900 starts afresh, while a repeated 900 keeps the tables.
    if (!near_ || feed.Coop != team_ || feed.Tick < lastTick_) {
        ClearGallery();
        team_ = feed.Coop;
        // Sized to one entry per seat before the tables take their addresses, so the loop below
        // can write by index.
        casting_.assign(CupLane::Seats, std::string());
        visitors_.assign(CupLane::Seats, std::string());
        Node& stage = StarCourtArt::Card(*gallery, "Stage", StageTint, 0.012f, 0.156f, 0.988f, 0.997f).GetNode();
        // The upper side is a teammate in cooperative play and an opponent otherwise; the lower
        // side is the friend being watched.
        far_ = std::make_unique<Table>(StarCourtArt::Box(stage, "Upper", 0.018f, 0.554f, 0.982f, 0.979f), true,
                                       visitors_, find_, team_ ? "隊友" : "對手");
        near_ = std::make_unique<Table>(StarCourtArt::Box(stage, "Lower", 0.018f, 0.027f, 0.982f, 0.452f), false,
                                        casting_, find_, "好友");
        ticker_ = &Plain(stage, "Time", "", 32, 0.03f, 0.456f, 0.97f, 0.549f, StarCourtArt::Gilt);
        Node& shutter =
            StarCourtArt::Card(*gallery, "Shutter", StarCourtArt::Deep, 0.015f, 0.02f, 0.985f, 0.141f).GetNode();
        Plain(shutter, "Timing", "限好友\u3000·\u3000延遲至少 20 秒", 29, 0.018f, 0.063f, 0.982f, 0.937f,
              StarCourtArt::Gilt, true);
    }
    lastTick_ = feed.Tick;
    // Ids are refreshed before the Pose calls, which look heroes up through the same lists. Seats
    // missing from the feed become empty.
    for (size_t s = 0; s < static_cast<size_t>(CupLane::Seats); ++s) {
        casting_[s] = s < feed.A.size() ? feed.A[s] : std::string();
        visitors_[s] = s < feed.B.size() ? feed.B[s] : std::string();
    }
    const bool coop = team_;
    const int32_t round = std::max(1, feed.Round);
    const std::string clock = Clock(feed.Tick);
    Fill(ticker_.Get(), [coop, round, clock] {
        return GameLanguage::Format(coop ? "第 {0} 波" : "第 {0} 回合", round) + Gap + clock;
    });
    // Feeds are animated, so new units and risen stars glint as they arrive.
    near_->Pose(feed.Near, true, false);
    far_->Pose(feed.Far, true, false);
}

} // namespace Pelloran::Screens::Replay
