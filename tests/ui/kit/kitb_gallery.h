/*
 * Lays out one static page of lobby and star court widgets, so that a single drawing exercises
 * them together. Build puts a scaler on the root it is given, makes a page that fills it, and adds
 * the widgets from back to front, each placed by anchor fractions measured from the bottom left.
 * The rows that tests probe take their centres from the struct's constants, and the drawing test
 * works out its probe points from the same constants. Nothing is kept between calls; the nodes
 * live in the caller's tree.
 */
#pragma once

// The gallery of the lobby chrome and star court widgets at phone size, shared by its drawing test and
// its steady-frame benchmark: a 1080 x 1920 page built under a canvas scaler at that reference.

#include <string>
#include <utility>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/lobby_artwork_icon.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"

namespace Pelloran::UI::Testing {

// The constants are only half of the agreement with the drawing test. It repeats by hand the seven
// icons per row, the +100 and -40 row offsets and the fractions of the battle controls and
// portrait, so a change to those here must be made there too.
struct KitbGallery {
    // Where the probes look, in canvas pixels of the 1080 x 1920 reference.
    static constexpr float IconRowY = 1560, IconSize = 120, IconStep = 148, IconLeft = 96;
    // Eight tools fit the width: the last centre is 92 + 7 * 128 = 988, and its 118-wide button
    // ends at 1047 of 1080.
    static constexpr float ToolRowY = 1340, ToolStep = 128, ToolLeft = 92, ToolSize = 104;
    // The medals span y 696 to 824, in the band of the card between the rule, which ends near 662,
    // and the title, which starts near 826. A larger size or another row height runs into one of
    // them.
    static constexpr float MedalRowY = 760, MedalStep = 146, MedalLeft = 102, MedalSize = 128;

    // Call it once per root, since each call adds another scaler and another page. The drawing
    // test attaches the text layout and typography first.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& canvasRoot) {
        using namespace Platform::Canvas;
        using Platform::Vector2;
        // The reference matches the divisors in the lambda below. On a 1080 x 1920 screen the
        // scale is 1, so a position given here is also the pixel a probe reads.
        auto& scaler = canvasRoot.AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        Node& page = StarCourtArt::Box(canvasRoot, "KitbGallery", 0, 0, 1, 1);
        UiBackdropView::Build(page, true);
        // Turns a centre and side in reference pixels into anchor fractions: x 96 with size 120
        // spans 36 to 156, or 0.033 to 0.144. The result holds only under a parent that fills the
        // canvas, such as the page.
        const auto at = [](float x, float y, float size) {
            return std::pair<Vector2, Vector2>{{(x - size / 2) / 1080, (y - size / 2) / 1920},
                                               {(x + size / 2) / 1080, (y + size / 2) / 1920}};
        };

        // The lobby top bar.
        Image& bar = LobbyChrome::Panel("LobbyTopBar", page, LobbyChrome::Navy, {0.025f, 0.91f}, {0.975f, 0.982f});
        LobbyChrome::Label("PlayerName", bar.GetNode(), "星庭指揮官", 40, Platform::Color::White(), {0.06f, 0.45f},
                           {0.6f, 0.92f}, TextAnchor::MiddleLeft);
        LobbyChrome::Label("PlayerLevel", bar.GetNode(), "指揮官等級", 28, LobbyChrome::Light, {0.06f, 0.1f},
                           {0.6f, 0.48f}, TextAnchor::MiddleLeft);
        Button& menu = LobbyChrome::Button("SettingsMenuButton", bar.GetNode(), LobbyChrome::Blue, {0.88f, 0.14f},
                                           {0.985f, 0.86f}, [] {});
        LobbyChrome::Icon(menu.GetNode(), LobbyIcon::Menu, {0.08f, 0.06f}, {0.92f, 0.94f});
        // Across the bar the texts end at 0.6, this chip runs from 0.62 to 0.86 and the menu
        // button starts at 0.88, so widening one means moving its neighbour.
        Button& gold = LobbyChrome::Button(
            "GoldChip", bar.GetNode(), LobbyChrome::Navy, {0.62f, 0.2f}, {0.86f, 0.8f}, [] {}, LobbyChrome::Gold);
        LobbyChrome::Icon(gold.GetNode(), LobbyIcon::Coin, {0.02f, 0.05f}, {0.3f, 0.95f});
        LobbyChrome::Label("Value", gold.GetNode(), "12,480", 30, Platform::Color::White(), {0.3f, 0.1f}, {0.95f, 0.9f},
                           TextAnchor::MiddleRight);

        // Every lobby icon on its own plate, two rows.
        Image& icons = LobbyChrome::Panel("IconShelf", page, LobbyChrome::Navy, {0.02f, 0.74f}, {0.98f, 0.895f},
                                          LobbyChrome::Light);
        (void)icons;
        // Menu is taken as the highest icon value; an icon numbered after it would not be drawn.
        // The two rows have room for 14.
        for (int32_t k = 0; k <= static_cast<int32_t>(LobbyIcon::Menu); ++k) {
            const float x = IconLeft + static_cast<float>(k % 7) * IconStep;
            // Row centres are 1660 and 1520. Icon 9, for example, is third in the lower row, at x
            // = 96 + 2 * 148 = 392.
            const float y = IconRowY + (k < 7 ? 100.0f : -40.0f);
            const auto [min, max] = at(x, y, IconSize);
            LobbyChrome::Icon(page, static_cast<LobbyIcon>(k), min, max);
        }

        // The guild tools on a row of small lobby buttons.
        for (int32_t k = 0; k < 8; ++k) {
            const float x = ToolLeft + static_cast<float>(k) * ToolStep;
            // The button is 14 larger than the tool size, which leaves 10 pixels between
            // neighbours at a step of 128.
            const auto [min, max] = at(x, ToolRowY, ToolSize + 14);
            Button& slot = LobbyChrome::Button("Tool" + std::to_string(k), page, LobbyChrome::Blue, min, max, [] {});
            LobbyChrome::ToolIcon(slot.GetNode(), static_cast<LobbyChrome::GuildTool>(k), {0.08f, 0.08f},
                                  {0.92f, 0.92f});
        }

        // The painted battle controls.
        const char* controls[] = {"VersusControl", "CoopControl", "ActionControl", "BannerControl"};
        for (int32_t k = 0; k < 4; ++k) {
            // The first three controls stand side by side, 0.3 wide with gaps of 0.02. The fourth
            // is a wide one below them, from 0.1 to 0.9, which leaves both margins free for the
            // two artwork icons.
            const float left = k < 3 ? 0.03f + 0.32f * static_cast<float>(k) : 0.1f;
            const float right = k < 3 ? left + 0.3f : 0.9f;
            const float bottom = k < 3 ? 0.575f : 0.48f, top = k < 3 ? 0.675f : 0.565f;
            const Platform::Rect uv = LobbyIllustratedControls::BattleControlUv(k);
            // The UV rectangle is in fractions of the atlas, so its sides are scaled to atlas
            // pixels before dividing. Half of each axis of a 1000 x 500 atlas has equal fractions
            // but an aspect of 500 / 250 = 2.
            LobbyIllustratedControls::Button(
                controls[k], page, LobbyIllustratedControls::BattleControlsAtlas, uv,
                uv.width * LobbyIllustratedControls::AtlasWidth / (uv.height * LobbyIllustratedControls::AtlasHeight),
                {left, bottom}, {right, top}, [] {}, 0);
        }
        LobbyArtworkIcon::Draw("Festival", page, "FestivalBell", {0.005f, 0.48f}, {0.095f, 0.565f});
        LobbyArtworkIcon::Draw("Voyage", page, "WishVoyage", {0.905f, 0.48f}, {0.995f, 0.565f});

        // The star court card with its seven medal cuts at rising levels, a portrait and motes.
        StarCourtMedal& card = StarCourtArt::Card(page, "CourtCard", StarCourtArt::Deep, 0.02f, 0.185f, 0.98f, 0.47f);
        // What goes under this node is placed in fractions of the card. The medals hang on the
        // page instead, because their anchors come from page pixels.
        Node& court = card.GetNode();
        for (int32_t k = 0; k < 7; ++k) {
            const float x = MedalLeft + static_cast<float>(k) * MedalStep;
            const auto [min, max] = at(x, MedalRowY, MedalSize);
            // Indexed by the cut, so the order matters: the drawing test expects more blue than
            // red near the centre of medal 2, and a strong red at the centre of medal 5.
            const Platform::Color tints[] = {StarCourtArt::Jade,
                                             StarCourtArt::Jade,
                                             Platform::Color{0.3f, 0.5f, 1, 1},
                                             StarCourtArt::Aqua,
                                             StarCourtArt::Gilt,
                                             Platform::Color{0.72f, 0.16f, 0.2f, 1},
                                             Platform::Color{0.95f, 0.5f, 0.25f, 1}};
            // Levels run from 1 to 7, one above the cut's index.
            StarCourtArt::Medal(page, "Medal" + std::to_string(k), static_cast<StarCourtMedal::Cut>(k), tints[k], min.x,
                                min.y, max.x, max.y, k + 1);
        }
        StarCourtArt::Label(court, "CourtTitle", "星庭勳章", 44, 0.05f, 0.86f, 0.6f, 0.97f, TextAnchor::MiddleLeft,
                            std::nullopt, false);
        StarCourtArt::Portrait(court, "HeroPortrait", nullptr, "", 0.04f, 0.05f, 0.26f, 0.55f);
        // The point 0.15, 0.3 is the middle of the portrait's box, (0.04 + 0.26) / 2 and (0.05 +
        // 0.55) / 2; move the two together.
        StarCourtArt::Motions(court, 0.15f, 0.3f, 0.14f, StarCourtArt::Gilt, 5);
        RoyalHeroArt::Add(court, RoyalHeroArt::Part::Rule, {0.3f, 0.5f}, {0.96f, 0.56f}, StarCourtArt::Jade,
                          Core::Units::UnitRole::Automatic);
        const RoyalHeroArt::Part parts[] = {RoyalHeroArt::Part::Dial, RoyalHeroArt::Part::Crest,
                                            RoyalHeroArt::Part::Role, RoyalHeroArt::Part::Shard};
        for (int32_t k = 0; k < 4; ++k) {
            // Four parts 0.15 wide at a step of 0.165: the last runs from 0.795 to 0.945, inside
            // the rule's right end at 0.96.
            const float l = 0.3f + 0.165f * static_cast<float>(k);
            RoyalHeroArt::Add(court, parts[k], {l, 0.22f}, {l + 0.15f, 0.47f}, StarCourtArt::Jade,
                              Core::Units::UnitRole::Attack);
        }
        RoyalHeroArt::Add(court, RoyalHeroArt::Part::Level, {0.3f, 0.05f}, {0.55f, 0.18f}, StarCourtArt::Jade,
                          Core::Units::UnitRole::Automatic);
        RoyalHeroArt::Add(court, RoyalHeroArt::Part::Track, {0.58f, 0.07f}, {0.96f, 0.15f}, StarCourtArt::Jade,
                          Core::Units::UnitRole::Automatic);
        StarCourtArt::Action(
            court, "CourtAction", "前往星庭", [] {}, 0.64f, 0.865f, 0.95f, 0.965f, 30, true);

        // The rarity chips.
        const Core::Units::UnitRarity rarities[] = {Core::Units::UnitRarity::Basic, Core::Units::UnitRarity::Common,
                                                    Core::Units::UnitRarity::Rare, Core::Units::UnitRarity::Epic,
                                                    Core::Units::UnitRarity::Legendary};
        for (int32_t k = 0; k < 5; ++k) {
            // Surface, accent and label text come from the shared rarity style, so a change to
            // that style shows here without an edit.
            const RarityStyle style = RarityVisualSystem::Resolve(rarities[k]);
            const float l = 0.03f + 0.195f * static_cast<float>(k);
            Image& chip = LobbyChrome::Panel("Rarity" + std::to_string(k), page, style.Surface, {l, 0.09f},
                                             {l + 0.17f, 0.155f}, style.Accent);
            LobbyChrome::Label("Label", chip.GetNode(), style.Label, 34, style.Accent, {0, 0}, {1, 1},
                               TextAnchor::MiddleCenter);
        }
        return page;
    }
};

} // namespace Pelloran::UI::Testing
