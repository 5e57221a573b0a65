/*
 * Turns the numbers of the wardrobe into words and pictures: slot and item indices become display
 * names, and an appearance code becomes a name card or a framed avatar. The code packs one item
 * per slot, so each picture first unpacks the slots it needs with HarborWardrobe::At. Identity
 * stacks the card from back to front, from backdrop over portrait and dark panel to the texts.
 * Nothing is kept between calls; the nodes built under the host are the whole result.
 */
#include "screens/heroes/sky_salon.h"

#include <array>

#include "core/online/harbor_wardrobe.h"
#include "core/online/sky_cup.h"
#include "platform/canvas/text.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/harbor_weather.h"
#include "visuals/balls/sky_enamel.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Heroes {

using Core::Online::HarborWardrobe;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;
using UI::StarCourtArt;

namespace {

// The position in this array is the slot number, so the order has to follow the slot constants of
// HarborWardrobe.
constexpr std::array<std::string_view, 6> Headings = {"球體", "棋盤", "傳送門", "勝利演出", "名片底圖", "頭像框"};
constexpr std::array<std::string_view, 5> Themes = {"雪庭", "熔岩", "天空城", "星夜", "金色航跡"};

// The title worn on the card, or 0 when the card shows none.
int32_t TitleOf(int32_t code) {
    // An out-of-range title counts as none, so the card neither prints a placeholder name nor
    // leaves room for one.
    const int32_t title = HarborWardrobe::At(code, HarborWardrobe::Title);
    return title >= 1 && title <= HarborWardrobe::Last(HarborWardrobe::Title) ? title : 0;
}

} // namespace

// The title heading is the fallback for every index outside the array, so a negative or too large
// slot also reads as the title slot.
std::string SkySalon::Heading(int32_t slot) {
    return std::string(slot >= 0 && slot < static_cast<int32_t>(Headings.size()) ? Headings[static_cast<size_t>(slot)]
                                                                                 : std::string_view("稱號"));
}

std::string SkySalon::Name(int32_t slot, int32_t item) {
    if (slot == HarborWardrobe::Title) {
        if (item >= 1 && item <= Core::Online::SkyCup::SealStages)
            return std::string(Core::Online::SkyCup::SealName(item));
        if (item == 4) return "星港旅人";
        if (item == 5) return "歸航者";
        return "不顯示";
    }
    // Items count from 1 and the array from 0, so item 3 is Themes[2], "天空城". Item 0 and anything
    // past the last theme read as the original look.
    if (item < 1 || item > static_cast<int32_t>(Themes.size())) return "原貌";
    if (item == 1 && slot == HarborWardrobe::Board) return "雪庭棋盤";
    if (item == 1 && slot == HarborWardrobe::Gate) return "霜花傳送門";
    return std::string(Themes[static_cast<size_t>(item - 1)]);
}

Node& SkySalon::Identity(Node& host, std::string_view user, int32_t code, const Core::Units::UnitDefinition* unit,
                         std::string_view visual) {
    Node& card = StarCourtArt::Box(host, "NameCard", 0.026f, 0.05f, 0.974f, 0.95f);

    const int32_t backdrop = HarborWardrobe::At(code, HarborWardrobe::Card);
    // Backdrop 0 means none chosen, and the card then gets a plain panel with gilt motifs so that
    // it is not left bare.
    if (backdrop > 0) {
        Vista(card, backdrop);
    } else {
        Platform::Canvas::Image& enamel = UI::UiFactory::Panel("Enamel", card, StarCourtArt::Deep, {0, 0}, {1, 1});
        enamel.SetRaycastTarget(false);
        StarCourtArt::Motions(enamel.GetNode(), 0.29f, 0.53f, 0.47f, StarCourtArt::Gilt, 6);
    }

    Node& cameo = StarCourtArt::Portrait(card, "Cameo", unit, visual, 0.058f, 0.17f, 0.442f, 0.83f);
    Visuals::SkyStyle::Jewel(cameo, HarborWardrobe::At(code, HarborWardrobe::Frame), 1.12f);

    Darken(card, 0.475f, 0.19f, 0.945f, 0.74f);
    const int32_t title = TitleOf(code);
    Braid(card, HarborWardrobe::At(code, HarborWardrobe::Title));

    // With a title the handle's lower edge rises from 0.26 to 0.41, which makes room for the
    // signature line below it.
    Platform::Canvas::Text& handle = StarCourtArt::Label(card, "Handle", user, 39, 0.5f, title > 0 ? 0.41f : 0.26f,
                                                         0.906f, 0.695f, TextAnchor::MiddleCenter, std::nullopt, false);
    UI::VexmoorText::Literal(handle);
    if (title > 0) {
        StarCourtArt::Label(card, "Signature", Name(HarborWardrobe::Title, title), 30, 0.496f, 0.221f, 0.917f, 0.43f,
                            TextAnchor::MiddleCenter, StarCourtArt::Gilt, false);
    }
    return card;
}

void SkySalon::Vista(Node& host, int32_t theme) {
    if (theme < 1 || theme > 4) return;
    Visuals::SkyStyle::Paint(host, "HarborSky", theme, {0, 0}, {1, 1}, false);
    Node& box = StarCourtArt::Box(host, "HarborWeather", 0, 0, 1, 1);
    box.AddComponent<Visuals::HarborWeather>().Initialize(theme);
}

Platform::Canvas::Image& SkySalon::Darken(Node& host, float left, float bottom, float right, float top) {
    Platform::Canvas::Image& silk = UI::UiFactory::Panel("Silk", host, Dark, {left, bottom}, {right, top});
    silk.SetRaycastTarget(false);
    return silk;
}

void SkySalon::Braid(Node& host, int32_t item) {
    if (item != 5) return;
    Node& ribbon = StarCourtArt::Box(host, "ReturnRibbon", 0.87f, 0.53f, 0.96f, 0.995f);
    Visuals::SkyEnamel::On(ribbon, 3, Visuals::SkyEnamel::Part::Flag, "Starlight");
}

Node& SkySalon::Badge(Node& host, std::string_view portrait, const UI::PlayerAvatarView::HeroLookup& units,
                      const UI::PlayerAvatarView::LookResolver& visual, std::string_view halo, int32_t code) {
    Node& avatar = UI::PlayerAvatarView::Build(host, portrait, units, visual, {0, 0}, {1, 1}, halo);
    const int32_t frame = HarborWardrobe::At(code, HarborWardrobe::Frame);
    // Frame 0 is the bare avatar. The jewel is put on the host rather than on the avatar node,
    // slightly larger than the box at 1.106.
    if (frame > 0) Visuals::SkyStyle::Jewel(host, frame, 1.106f);
    return avatar;
}

} // namespace Pelloran::Screens::Heroes
