// The wardrobe's words and the name card: the slot headings and item names, and the card's backdrop,
// cameo, silk, ribbon, handle and signature for an appearance code.
#include <gtest/gtest.h>

#include <string>

#include "core/online/harbor_wardrobe.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/heroes/sky_salon.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/harbor_weather.h"
#include "visuals/balls/sky_enamel.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::HarborWardrobe;
using Platform::Vector2;

// Checks the words and the node trees that SkySalon builds, without drawing anything or running a
// frame. The first two tests look up strings by slot and item. The others pack an appearance code,
// hand it to Identity or Badge, and read back names, anchors, colours and sibling order from the
// nodes returned. Everything checked must therefore be in place as soon as the call returns. The
// code is the only thing that varies the look here, as no hero definition is supplied to any card.
TEST(SkySalonWords, HeadingsOfTheSevenSlots) {
    const struct {
        int32_t slot;
        const char* heading;
    } cases[] = {{0, "球體"},   {1, "棋盤"}, {2, "傳送門"}, {3, "勝利演出"}, {4, "名片底圖"},
                 {5, "頭像框"}, {6, "稱號"}, {7, "稱號"},   {-1, "稱號"},    {-40, "稱號"}};
    for (const auto& c : cases) EXPECT_EQ(SkySalon::Heading(c.slot), c.heading) << c.slot;
}

// Slot 6 has its own list and its own word for items outside 1 to 5. In the other slots tested,
// item 0 and items out of range give the original look, and an unknown slot such as 9 or -1 still
// names item 1 by its general name.
TEST(SkySalonWords, ItemNamesBySlot) {
    const struct {
        int32_t slot, item;
        const char* name;
    } cases[] = {
        {0, 1, "雪庭"},     {1, 1, "雪庭棋盤"}, {2, 1, "霜花傳送門"}, {3, 1, "雪庭"},     {5, 1, "雪庭"},
        {9, 1, "雪庭"},     {-1, 1, "雪庭"},    {1, 2, "熔岩"},       {2, 3, "天空城"},   {4, 4, "星夜"},
        {3, 5, "金色航跡"}, {2, 5, "金色航跡"}, {3, 0, "原貌"},       {1, 6, "原貌"},     {0, -2, "原貌"},
        {6, 1, "啟航徽印"}, {6, 2, "遠航徽印"}, {6, 3, "星港徽印"},   {6, 4, "星港旅人"}, {6, 5, "歸航者"},
        {6, 0, "不顯示"},   {6, 6, "不顯示"},   {6, 7, "不顯示"},     {6, -1, "不顯示"},
    };
    for (const auto& c : cases) EXPECT_EQ(SkySalon::Name(c.slot, c.item), c.name) << c.slot << " " << c.item;
}

class SkySalonCard : public ::testing::Test {
protected:
    // The scene needs the engine and the root needs the scene, so the members must stay declared
    // in that order. Initialisation follows the declarations, not this list.
    SkySalonCard() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Ui::Canvas>();
        host = &root.CreateChild("Profile");
        // Both anchors sit at the corner, so the size is the plain 1000 by 420 and does not depend
        // on the canvas.
        host->Transform().Place({0, 0}, {0, 0}, {0, 0}, {1000, 420});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    // Runs before the members are destroyed, so the kit lets go of the engine while it still
    // exists.
    ~SkySalonCard() override { UI::UiKit::Detach(); }

    // Set returns the new code instead of changing its argument, so each result is fed into the
    // next call. Packing starts from 0, which leaves the slots not named here at 0.
    static int32_t Code(int32_t card, int32_t frame, int32_t title) {
        int32_t code = HarborWardrobe::Set(0, HarborWardrobe::Card, card);
        code = HarborWardrobe::Set(code, HarborWardrobe::Frame, frame);
        return HarborWardrobe::Set(code, HarborWardrobe::Title, title);
    }
    // Out-of-range items cannot be set through the wardrobe; packed by hand.
    static int32_t Raw(int32_t card) { return card << (3 * HarborWardrobe::Card); }

    // Compares with a small tolerance because anchors are floats, and adds the node's name so that
    // a failure tells which of several nodes is off.
    static void ExpectAnchors(const Ui::Node& node, Vector2 min, Vector2 max) {
        EXPECT_NEAR(node.Transform().AnchorMin().x, min.x, 1e-6f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMin().y, min.y, 1e-6f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMax().x, max.x, 1e-6f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMax().y, max.y, 1e-6f) << node.Name();
    }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& root;
    Ui::Node* host = nullptr;
};

TEST_F(SkySalonCard, APlainBackdropIsDeepEnamelWithSixGoldMotesAndNoWeather) {
    Ui::Node& card = SkySalon::Identity(*host, "Nova Tide", Code(0, 0, 4), nullptr, "");
    EXPECT_EQ(card.Name(), "NameCard");
    EXPECT_EQ(card.Parent(), host);
    ExpectAnchors(card, {0.026f, 0.05f}, {0.974f, 0.95f});
    Ui::Node* enamel = card.FindChild("Enamel");
    ASSERT_NE(enamel, nullptr);
    const auto* panel = enamel->GetComponent<Ui::Image>();
    ASSERT_NE(panel, nullptr);
    // Backdrop 0 is drawn as a plain panel that must not catch input meant for what lies around
    // it.
    EXPECT_EQ(panel->GetColor(), UI::StarCourtArt::Deep);
    EXPECT_FALSE(panel->RaycastTarget());
    ExpectAnchors(*enamel, {0, 0}, {1, 1});
    for (int n = 0; n < 6; ++n) EXPECT_NE(enamel->FindChild("GoldMote" + std::to_string(n)), nullptr) << n;
    // Together with the loop above this fixes the number at exactly six, numbered 0 to 5.
    EXPECT_EQ(enamel->FindChild("GoldMote6"), nullptr);
    EXPECT_EQ(card.FindDescendant("HarborSky", true), nullptr);
    EXPECT_EQ(card.FindDescendant("HarborWeather", true), nullptr);
}

TEST_F(SkySalonCard, ABackdropThemeShowsTheSkyAndItsWeatherAndAnUnknownOneNothing) {
    Ui::Node& card = SkySalon::Identity(*host, "Nova Tide", Code(2, 0, 0), nullptr, "");
    EXPECT_EQ(card.FindChild("Enamel"), nullptr);
    ASSERT_NE(card.FindChild("HarborSky"), nullptr);
    const Ui::Node* weather = card.FindChild("HarborWeather");
    ASSERT_NE(weather, nullptr);
    // Siblings are drawn in order, so the sky has to be child 0 and the weather child 1. Added
    // later, they would cover the cameo and the text.
    EXPECT_EQ(card.Child(0).Name(), "HarborSky") << "the sky lies under everything";
    EXPECT_EQ(card.Child(1).Name(), "HarborWeather");
    const auto* motes = weather->GetComponent<Visuals::HarborWeather>();
    ASSERT_NE(motes, nullptr);
    EXPECT_EQ(motes->Theme(), 2);
    EXPECT_FALSE(motes->RaycastTarget());
    ExpectAnchors(*weather, {0, 0}, {1, 1});

    // Each slot takes three bits of the code, so 5, 6 and 7 can be stored although no theme
    // answers to them. Such a card gets neither enamel nor sky, but the rest of it, such as the
    // cameo, must still be built.
    for (const int32_t theme : {5, 6, 7}) {
        Ui::Node& bare = SkySalon::Identity(*host, "Nova Tide", Raw(theme), nullptr, "");
        EXPECT_EQ(bare.FindChild("Enamel"), nullptr) << theme;
        EXPECT_EQ(bare.FindChild("HarborSky"), nullptr) << theme;
        EXPECT_EQ(bare.FindChild("HarborWeather"), nullptr) << theme;
        EXPECT_NE(bare.FindDescendant("Cameo", true), nullptr) << theme;
    }
    Ui::Node& other = root.CreateChild("Other");
    // Vista adds no node for 0, although Identity gives a card with backdrop 0 its enamel, nor for
    // a theme beyond the last one.
    SkySalon::Vista(other, 0);
    SkySalon::Vista(other, 5);
    EXPECT_EQ(other.ChildCount(), 0u);
}

TEST_F(SkySalonCard, TheTitleRaisesTheHandleAndSignsTheCard) {
    const struct {
        int32_t title;
        float handleBottom;
        const char* signature; // none when empty
        // Title 0 leaves the handle the taller space from 0.26 to 0.695. With a title its lower
        // edge rises to 0.41 to make room for the signature, and only title 5 among these also
        // brings the ribbon.
        bool ribbon;
    } cases[] = {{0, 0.26f, "", false},
                 {2, 0.41f, "遠航徽印", false},
                 {4, 0.41f, "星港旅人", false},
                 {5, 0.41f, "歸航者", true}};
    for (const auto& c : cases) {
        // A separate owner per case, destroyed at the end of the loop, keeps one title's nodes
        // away from the next.
        Ui::Node& owner = root.CreateChild("Owner");
        Ui::Node& card = SkySalon::Identity(owner, "<b>Nova</b>", Code(0, 0, c.title), nullptr, "");
        const Ui::Node* handle = card.FindChild("Handle");
        ASSERT_NE(handle, nullptr);
        const auto* text = handle->GetComponent<Ui::Text>();
        EXPECT_EQ(text->GetText(), "<b>Nova</b>") << "the handle is shown as typed";
        // With rich text off the tags stay visible characters, so a handle cannot change its own
        // style on the card.
        EXPECT_FALSE(text->RichText());
        EXPECT_EQ(text->FontSize(), 39);
        EXPECT_EQ(text->Alignment(), Ui::TextAnchor::MiddleCenter);
        EXPECT_TRUE(handle->GetComponent<UI::VexmoorText>()->IsLiteral());
        ExpectAnchors(*handle, {0.5f, c.handleBottom}, {0.906f, 0.695f});

        const Ui::Node* signature = card.FindChild("Signature");
        // An empty string in the table stands for no signature node at all, not for a node with
        // empty text.
        EXPECT_EQ(signature != nullptr, *c.signature != '\0') << c.title;
        if (signature) {
            const auto* sign = signature->GetComponent<Ui::Text>();
            EXPECT_EQ(sign->GetText(), c.signature);
            EXPECT_EQ(sign->FontSize(), 30);
            EXPECT_EQ(sign->GetColor(), UI::StarCourtArt::Gilt);
            ExpectAnchors(*signature, {0.496f, 0.221f}, {0.917f, 0.43f});
        }
        const Ui::Node* ribbon = card.FindChild("ReturnRibbon");
        EXPECT_EQ(ribbon != nullptr, c.ribbon) << c.title;
        if (ribbon) {
            ExpectAnchors(*ribbon, {0.87f, 0.53f}, {0.96f, 0.995f});
            const auto* flag = ribbon->FindChild("Starlight")->GetComponent<Visuals::SkyEnamel>();
            EXPECT_EQ(flag->GetPart(), Visuals::SkyEnamel::Part::Flag);
            // The ribbon's enamel has theme 3 even though this card's backdrop is 0, so it does
            // not follow the card's own theme.
            EXPECT_EQ(flag->Theme(), 3);
        }
        owner.DestroyImmediate();
    }
}

TEST_F(SkySalonCard, TheCameoAndTheSilkSitOnTheirAnchors) {
    // Only the frame is set, so the jewel checked below can come from nothing else in the code.
    Ui::Node& card = SkySalon::Identity(*host, "Nova Tide", Code(0, 3, 0), nullptr, "");
    const Ui::Node* bounds = card.FindChild("CameoBounds");
    ASSERT_NE(bounds, nullptr);
    ExpectAnchors(*bounds, {0.058f, 0.17f}, {0.442f, 0.83f});
    const Ui::Node* cameo = bounds->FindChild("Cameo");
    ASSERT_NE(cameo, nullptr);
    const Ui::Node* jewel = cameo->FindChild("SkyFiligree");
    ASSERT_NE(jewel, nullptr) << "the avatar frame of slot 5";
    // Anchors below 0 and above 1 let the jewel overhang the cameo by 6% of its size on each side.
    ExpectAnchors(*jewel, {-0.06f, -0.06f}, {1.06f, 1.06f});

    const Ui::Node* silk = card.FindChild("Silk");
    ASSERT_NE(silk, nullptr);
    ExpectAnchors(*silk, {0.475f, 0.19f}, {0.945f, 0.74f});
    EXPECT_EQ(silk->GetComponent<Ui::Image>()->GetColor(), SkySalon::Dark);
    EXPECT_FALSE(silk->GetComponent<Ui::Image>()->RaycastTarget());
    // The order matters because the silk's area overlaps the handle's; as a later sibling it would
    // be drawn over the name.
    EXPECT_LT(silk->SiblingIndex(), card.FindChild("Handle")->SiblingIndex()) << "behind the text";

    Ui::Node& plain = SkySalon::Identity(root.CreateChild("Plain"), "Nova Tide", 0, nullptr, "");
    EXPECT_EQ(plain.FindDescendant("SkyFiligree", true), nullptr);
    EXPECT_EQ(plain.FindChild("ReturnRibbon"), nullptr);
    // Title 4 has a signature but no ribbon, and calling Braid directly must keep to that rule as
    // well.
    SkySalon::Braid(plain, 4);
    EXPECT_EQ(plain.FindChild("ReturnRibbon"), nullptr);
}

TEST_F(SkySalonCard, TheBadgeIsTheAvatarWithTheFrameJewelOfItsCode) {
    // Finds no hero for any id, which shows that the avatar and its jewel are built even when the
    // lookup fails.
    const UI::PlayerAvatarView::HeroLookup none = [](std::string_view) -> const Core::Units::UnitDefinition* {
        return nullptr;
    };
    const UI::PlayerAvatarView::LookResolver look = [](const Core::Units::UnitDefinition&) { return std::string(); };
    Ui::Node& framed = root.CreateChild("Framed");
    Ui::Node& avatar = SkySalon::Badge(framed, "flare", none, look, "2026-12", Code(0, 2, 0));
    EXPECT_EQ(avatar.Name(), "PlayerAvatar");
    ExpectAnchors(avatar, {0, 0}, {1, 1});
    // The jewel is a direct child of the owner, beside the avatar, while on the card it hangs
    // under the cameo. Its overhang is a little smaller here too, 5.3% a side.
    const Ui::Node* jewel = framed.FindChild("SkyFiligree");
    ASSERT_NE(jewel, nullptr);
    ExpectAnchors(*jewel, {-0.053f, -0.053f}, {1.053f, 1.053f});

    Ui::Node& bare = root.CreateChild("Bare");
    // The backdrop and the title are set but the frame is 0. The badge heeds only the frame, so no
    // jewel may appear while the avatar still does.
    SkySalon::Badge(bare, "flare", none, look, "", Code(3, 0, 5));
    EXPECT_EQ(bare.FindChild("SkyFiligree"), nullptr);
    EXPECT_NE(bare.FindChild("PlayerAvatar"), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
