/*
 * Sets out the kit's widgets at fixed places on one screen node, in bands from the top down, and
 * opens an arena salute on another. Build and BuildSalute are independent of each other, and each
 * leaves behind a pointer into the tree it made, for a caller to step or inspect. Avatars find
 * their heroes through the lookup from Units, which reads the gallery's own map, so the gallery
 * must outlive any use of that lookup. GalleryThumbnails covers the same three hero ids with plain
 * balls; Build does not install it.
 */
#pragma once

// Every drawn and late-bound widget of the kit on one 1080 x 1920 screen, as the gallery test draws it
// and the gallery benchmark steps it. Hero thumbnails come from a stand-in source that paints a
// glossy ball in the hero's colour, since the real ball art lives above the kit.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/records/battle_match_descriptor.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/arena_art.h"
#include "ui/kit/animated_number_text.h"
#include "ui/kit/available_chest_light.h"
#include "ui/kit/beacon_lights.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/kit_drawn_graphic.h"
#include "ui/kit/language_globe.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/receipt_rail.h"
#include "ui/kit/returning_stars.h"
#include "ui/kit/season_orbit.h"
#include "ui/kit/star_rank_badge.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI::Testing {

// A glossy ball in the graphic's colour, standing in for a hero's ball art.
class BallDouble final : public KitDrawnGraphic {
public:
    BallDouble() = default;

protected:
    // The radius follows the shorter side, so the ball stays round in an oblong box and keeps a
    // small margin: a 100 x 80 rectangle gives a radius of 37.6 about its centre.
    void Draw(const Platform::Rect& rect) override {
        const Platform::Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
        Bead(c, 0.47f * std::min(rect.width, rect.height), GetColor());
    }
};

class GalleryThumbnails final : public IHeroThumbnailSource {
public:
    // The transparent std::less<> lets find take the string_view in Build without making a string.
    // The ids match those the gallery gives its heroes.
    std::map<std::string, Platform::Color, std::less<>> colours{
        {"frost", {0.35f, 0.7f, 1, 1}}, {"flare", {1, 0.45f, 0.2f, 1}}, {"volt", {0.95f, 0.85f, 0.2f, 1}}};
    // An unknown look gives null before any node is made, so the parent is left as it was.
    // Otherwise the pointer is to the new node under the parent.
    Platform::Canvas::Node* Build(Platform::Canvas::Node& parent, std::string name, std::string_view lookId,
                                  Platform::Vector2 min, Platform::Vector2 max) override {
        auto it = colours.find(lookId);
        if (it == colours.end()) return nullptr;
        Platform::Canvas::Node& node = UiFactory::Rect(std::move(name), parent, min, max);
        node.AddComponent<BallDouble>().SetColor(it->second);
        return &node;
    }
};

struct KitWidgetGallery {
    // Keeps the definitions alive; the lookup from Units hands out raw pointers into them, good
    // for as long as their entries stay here.
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>> heroes;
    // Null until Build has run, then the rolling number inside the settlement card.
    Platform::Canvas::Text* gold = nullptr;
    // Null until BuildSalute has run, then whatever ArenaArt::Open returned.
    Platform::Canvas::Node* salute = nullptr;

    // Each id serves as the map key and as the first two arguments of Configure. The avatars in
    // Build and the players in BuildSalute name these ids, so renaming one here makes their
    // lookups return null.
    KitWidgetGallery() {
        for (const char* id : {"frost", "flare", "volt"}) {
            auto hero = std::make_shared<Core::Units::UnitDefinition>();
            hero->Configure(id, id, 10, 1, Core::Units::UnitRarity::Legendary, nullptr);
            heroes[id] = hero;
        }
    }

    // The lambda holds this, not a copy of the map, so it must not be called after the gallery is
    // moved or destroyed. An id that is not in the map gives null.
    PlayerAvatarView::HeroLookup Units() {
        return [this](std::string_view id) -> const Core::Units::UnitDefinition* {
            // This map uses the default comparator, so the view has to become a string for find.
            auto it = heroes.find(std::string(id));
            return it == heroes.end() ? nullptr : it->second.get();
        };
    }

    // A rectangle at canvas units (x0, y0)-(x1, y1) from the bottom left of the screen.
    static Platform::Canvas::Node& At(Platform::Canvas::Node& parent, std::string name, float x0, float y0, float x1,
                                      float y1) {
        // Both anchors sit on the parent's lower left corner, so the offsets alone fix place and
        // size: the globe at (490, 1750)-(620, 1880) is 130 units square whatever the parent
        // measures. The parent has to fill the screen for these to be screen coordinates.
        return UiFactory::Rect(std::move(name), parent, {0, 0}, {0, 0}, {x0, y0}, {x1, y1});
    }

    // Expects a screen of 1080 x 1920 units, since most places below are absolute. Siblings draw
    // in the order they are added, so the backdrop comes first.
    void Build(Platform::Canvas::Node& screen) {
        using Platform::Color;
        Platform::Canvas::Image& backdrop =
            UiFactory::Panel("Backdrop", screen, {0.04f, 0.06f, 0.15f, 1}, {0, 0}, {1, 1});
        // The panel covers the whole screen, so it is kept from being a pointer target.
        backdrop.SetRaycastTarget(false);

        // Dials and icons.
        At(screen, "ReturningStars", 40, 1480, 440, 1880).AddComponent<ReturningStars>();
        At(screen, "Globe", 490, 1750, 620, 1880).AddComponent<LanguageGlobe>();
        At(screen, "GlobeCheck", 650, 1760, 760, 1870).AddComponent<LanguageGlobe>().SetCheck(true);
        Platform::Canvas::Image& chest = UiFactory::FramedPanel(
            "Chest", At(screen, "ChestBox", 830, 1740, 1010, 1880), {0.75f, 0.45f, 0.2f, 1}, {1, 0.9f, 0.6f, 1},
            {0.1f, 0.1f}, {0.9f, 0.85f}, {}, {}, UiSurfaceStyle::CommercialRounded);
        AvailableChestLight::Attach(chest.GetNode());
        Platform::Canvas::Node& bellIcon = At(screen, "FestivalIcon", 490, 1520, 650, 1700);
        UiFactory::CirclePanel("Plate", bellIcon, {0.16f, 0.22f, 0.46f, 1}, {0, 0}, {1, 1});
        EnamelGlint::Festival(bellIcon);
        Platform::Canvas::Button& claim = UiFactory::FlatButton(
            "Claim", At(screen, "ClaimBox", 690, 1560, 1040, 1680), "領取", {0.86f, 0.55f, 0.16f, 1},
            {1, 0.9f, 0.6f, 1}, nullptr, {0, 0}, {1, 1}, {}, {}, 40, UiSurfaceStyle::CommercialRounded);
        EnamelGlint::ButtonSheen(claim.GetNode());

        // The first-run beacon over a night harbour.
        Platform::Canvas::Image& night =
            UiFactory::FramedPanel("Harbour", At(screen, "HarbourBox", 40, 1080, 1040, 1450), {0.07f, 0.1f, 0.22f, 1},
                                   {1, 1, 1, 1}, {0, 0}, {1, 1}, {}, {}, UiSurfaceStyle::CommercialRounded);
        UiFactory::Rect("Lamplighter", night.GetNode(), {0, 0}, {1, 1}).AddComponent<BeaconLights>().Change(2);

        // Avatars and season rings.
        PlayerAvatarView::Build(At(screen, "AvatarHalo", 60, 790, 280, 1010), "frost", Units(), nullptr, {0, 0}, {1, 1},
                                "2026-05");
        SeasonOrbit::Add(At(screen, "Orbit", 330, 790, 550, 1010), "2026-02", true, 0.05f);
        Platform::Canvas::Node& shield = At(screen, "ShieldBox", 610, 800, 810, 1000);
        // Built without a hero lookup, unlike the avatars on either side. The ring is added to the
        // same box afterwards and so shares its bounds.
        PlayerAvatarView::Build(shield, "frost", nullptr, nullptr, {0, 0}, {1, 1}, "");
        SeasonOrbit::Add(shield, "2026-04", false, -0.04f);
        PlayerAvatarView::Build(At(screen, "Avatar", 860, 810, 1040, 990), "volt", Units(), nullptr, {0, 0}, {1, 1},
                                "");

        // Star-rank badges on balls, ranks 1 to 7.
        for (int32_t rank = 1; rank <= 7; ++rank) {
            // Cells are 140 wide at a pitch of 150: rank 1 starts at 20 and rank 7 at 920, ending
            // at 1060, inside the 1080 width.
            const float x = 20.0f + static_cast<float>(rank - 1) * 150.0f;
            Platform::Canvas::Node& cell = At(screen, "Cell" + std::to_string(rank), x, 580, x + 140, 720);
            UiFactory::Rect("Ball", cell, {0.04f, 0.04f}, {0.96f, 0.96f})
                .AddComponent<BallDouble>()
                .SetColor(rank == 7 ? Color{0.55f, 0.3f, 0.85f, 1} : Color{0.2f, 0.45f, 0.75f, 1});
            // The highest rank gets its own ball and badge colours and a slightly larger badge, so
            // both looks appear in one row.
            const bool top = rank == 7;
            UiFactory::CenteredStarRankBadge(
                "StarRank", cell, rank, top ? Color{1, 0.72f, 0.2f, 1} : Color{0.72f, 0.31f, 0.9f, 1},
                top ? Color{1, 1, 1, 1} : Color{0.15f, 0.1f, 0.35f, 1}, top ? 25.0f : 22.0f);
        }

        // The nine laurels of the arena atlas.
        for (int32_t cell = 0; cell < Screens::MetaArt::ArenaArt::Cells; ++cell) {
            // Nine cells just fit: the last starts at 12 + 8 * 118 = 956 and ends at 1068. A tenth
            // would end at 1186, off the screen.
            const float x = 12.0f + static_cast<float>(cell) * 118.0f;
            Screens::MetaArt::ArenaArt::Badge(At(screen, "Laurel" + std::to_string(cell), x, 440, x + 112, 552),
                                              "Laurel", cell, 0, 0, 1, 1);
        }

        // A settlement card, the loading dots, a rail beside a list and a rolling number.
        Platform::Canvas::Image& card =
            UiFactory::FramedPanel("Card", At(screen, "CardBox", 40, 40, 520, 400), {0.12f, 0.16f, 0.34f, 1},
                                   {1, 1, 1, 1}, {0, 0}, {1, 1}, {}, {}, UiSurfaceStyle::CommercialRounded);
        // The figures agree with one another, 1190 + 25 = 1215, and the rolling number below is
        // bound to the same 1215, so change them together.
        Screens::MetaArt::ArenaArt::Settlement(card.GetNode(), {"m1", "Victory", 1190, 1215, 25, 4});
        // The address is kept, so Literal has to hand back a reference to the text that lives in
        // the tree. The text starts at "0" and BindLive then takes it over.
        gold = &VexmoorText::Literal(UiFactory::Text("Gold", card.GetNode(), "0", 64, {1, 0.86f, 0.4f, 1},
                                                     Platform::Canvas::TextAnchor::MiddleLeft, {0.08f, 0.3f},
                                                     {0.7f, 0.6f}));
        AnimatedNumberText::BindLive(*gold, 1215, true);
        Platform::Canvas::Image& paper =
            UiFactory::FramedPanel("Paper", At(screen, "PaperBox", 560, 300, 1040, 400), {0.93f, 0.89f, 0.8f, 1},
                                   {1, 1, 1, 1}, {0, 0}, {1, 1}, {}, {}, UiSurfaceStyle::CommercialRounded);
        CommunityLoadingDots::Show(paper.GetNode());
        Platform::Canvas::Image& list =
            UiFactory::FramedPanel("List", At(screen, "ListBox", 560, 40, 1010, 270), {0.1f, 0.13f, 0.28f, 1},
                                   {1, 1, 1, 1}, {0, 0}, {1, 1}, {}, {}, UiSurfaceStyle::CommercialRounded);
        // The content is far taller than the list, so without the mask its rows would show outside
        // the frame.
        list.GetNode().AddComponent<Platform::Canvas::RectMask>();
        auto& scroll = list.GetNode().AddComponent<Platform::Canvas::ScrollRect>();
        scroll.SetMovementType(Platform::Canvas::ScrollRect::MovementType::Clamped);
        // Hung from the list's top edge and 690 tall, which is six rows of 115. The list is 230
        // tall, so 460 units are left to scroll; a change in the number of rows needs a new height
        // here.
        Platform::Canvas::Node& content = UiFactory::Rect("Content", list.GetNode(), {0, 1}, {1, 1}, {0, -690}, {0, 0});
        // Puts the pivot on the top edge, the one the rows are measured from.
        content.Transform().SetPivot({0.5f, 1});
        scroll.SetContent(&content);
        for (int32_t row = 0; row < 6; ++row) {
            // Offsets run downwards from the content's top: row 0 spans -10 to -110, row 1 starts
            // at -125, and row 5 ends at -685, just inside the 690. Rows are 100 tall with gaps of
            // 15.
            const float top = -10.0f - static_cast<float>(row) * 115.0f;
            // Both vertical anchors are 1, so the height comes from the offsets, while the width
            // stretches with the content from 3% to 97%.
            UiFactory::FramedPanel("Row", content, {0.2f, 0.26f, 0.5f, 1}, {1, 1, 1, 1}, {0.03f, 1}, {0.97f, 1},
                                   {0, top - 100}, {0, top}, UiSurfaceStyle::CommercialRounded)
                .SetRaycastTarget(false);
        }
        // The rail goes on the list, not on the content, so it stays in place while the rows move.
        ReceiptRail::Add(scroll, list.GetNode());
        // Set last, once the content and its height are known, and short of both ends so that the
        // list is seen part way through its travel.
        scroll.SetVerticalNormalizedPosition(0.7f);
    }

    // The arena salute between two players over its own screen.
    void BuildSalute(Platform::Canvas::Node& screen) {
        UiFactory::Panel("Arena", screen, {0.16f, 0.2f, 0.32f, 1}, {0, 0}, {1, 1}).SetRaycastTarget(false);
        Core::Records::BattleMatchDescriptor duel;
        Core::Records::MatchPlayerDescriptor me, rival;
        // The same id is passed to Open below, which is how this player is told from the rival.
        me.PlayerId = "me";
        me.DisplayName = "Ayla";
        me.AvatarId = "frost";
        me.Rank = 1650;
        rival.PlayerId = "rival";
        rival.DisplayName = "Borin";
        rival.AvatarId = "flare";
        rival.Rank = 2900;
        // Copies both descriptors, so they must be filled in before this line; a later change to
        // me or rival would not reach the duel.
        duel.Players = {me, rival};
        salute = Screens::MetaArt::ArenaArt::Open(screen, duel, "me", true, Units(), false);
    }
};

} // namespace Pelloran::UI::Testing
