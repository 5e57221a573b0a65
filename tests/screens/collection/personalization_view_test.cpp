// The personalization screen's rules: the offered types and their tabs, the hero scope of the
// listed cosmetics, previews that only move the service's selection, stale cards, the equip road
// under the host's request id and a type without cosmetics.
#include "screens/collection/personalization_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/screens/collection/collection_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Cosmetics::CosmeticType;
using Testing::Cosmetics;

// Fixture that builds the view on a bare canvas against the shared cosmetics service. The context
// is filled in the constructor and adjusted by each test before Build; request ids and equip
// results are recorded for the checks.
class PersonalizationViewTest : public ::testing::Test {
protected:
    PersonalizationViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        // The kit is attached to this fixture's engine and detached in the destructor, whose body
        // runs before the members are destroyed, so the engine is still alive at that point.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The expected texts below are Traditional Chinese, so the language is chosen here and not
        // left to whatever an earlier test selected.
        UI::GameLanguage::Select("zh-Hant");
        context.Service = &cosmetics.service;
        // The counter is raised before use, so the first equip of each test carries
        // "cosmetic-equip-1".
        context.CreateRequestId = [this] { return "cosmetic-equip-" + std::to_string(++ids); };
        context.EquipCompleted = [this](const Core::Cosmetics::CosmeticTransactionResult& r) { answers.push_back(r); };
    }
    ~PersonalizationViewTest() override { UI::UiKit::Detach(); }

    // Reads the context as it stands now, so a test sets types, scope and callbacks first. The one
    // frame afterwards lets the new view settle before it is inspected.
    PersonalizationView& Build() {
        Ui::Node& root = canvas.CreateChild("Pane");
        root.Transform().Stretch();
        PersonalizationView& view = PersonalizationView::Build(&root, &context);
        engine.Frame(1 / 30.0);
        return view;
    }
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, false); }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    // The pool can hold more cards than the current type needs, so only those switched on count as
    // listed. The ids come in pool order, which the tests compare as the display order.
    std::vector<std::string> Listed(const PersonalizationView& view) const {
        std::vector<std::string> ids;
        for (const auto& card : view.CardPool())
            if (card.Get() && card->GetNode().ActiveSelf()) ids.push_back(card->CosmeticId());
        return ids;
    }

    // The order of these members matters: the scene is built on the engine, the canvas is a node
    // of the scene, and the context points at the service inside `cosmetics`.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Cosmetics cosmetics;
    PersonalizationContext context;
    std::vector<Core::Cosmetics::CosmeticTransactionResult> answers;
    int ids = 0;
};

TEST_F(PersonalizationViewTest, BuildNeedsARootAndAService) {
    EXPECT_THROW(PersonalizationView::Build(nullptr, &context), Platform::ArgumentNullError);
    Ui::Node& root = canvas.CreateChild("Pane");
    PersonalizationContext none;
    try {
        // Caught by hand and not with EXPECT_THROW, because the message and the parameter name are
        // part of what is checked. FAIL leaves the test if nothing is thrown.
        PersonalizationView::Build(&root, &none);
        FAIL() << "built without a service";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Cosmetic service is required.");
        EXPECT_EQ(e.ParamName(), "viewContext");
    }
}

TEST_F(PersonalizationViewTest, OfferedTypesDropResultAnimationsAndRepeatsAndFallBackToTheDefaults) {
    using T = CosmeticType;
    const std::vector<T> defaults(PersonalizationView::DefaultVisibleTypes.begin(),
                                  PersonalizationView::DefaultVisibleTypes.end());
    struct Case {
        const char* name;
        // An absent list, an empty one and one that holds nothing but result animations all lead
        // to the defaults, so the screen is not left without a type. In the last case BattleIntro,
        // ResultAnimation, UnitFrame, BattleIntro comes down to BattleIntro, UnitFrame.
        std::optional<std::vector<T>> given;
        std::vector<T> offered;
    };
    const Case cases[] = {
        {"absent", std::nullopt, defaults},
        {"only result animations", std::vector<T>{T::ResultAnimation}, defaults},
        {"empty", std::vector<T>{}, defaults},
        {"repeats kept once, in order",
         std::vector<T>{T::BattleIntro, T::ResultAnimation, T::UnitFrame, T::BattleIntro},
         {T::BattleIntro, T::UnitFrame}},
    };
    for (const Case& c : cases) EXPECT_EQ(PersonalizationView::OfferedTypes(c.given), c.offered) << c.name;
}

TEST_F(PersonalizationViewTest, TabsShowForTwoTypesOrMoreAndOneTypeGetsTheTallerPreview) {
    struct Case {
        std::optional<std::vector<CosmeticType>> types;
        CosmeticType initial;
        // In the first case the single type given is dropped and the defaults take its place,
        // which is why tabs appear. A list with one usable type has none, and the preview reaches
        // up to 0.97 instead of 0.88.
        bool tabs;
        float previewTop;
        CosmeticType selected;
    };
    const Case cases[] = {
        {std::vector<CosmeticType>{CosmeticType::ResultAnimation}, CosmeticType::UnitFrame, true, 0.88f,
         CosmeticType::UnitFrame},
        {std::vector<CosmeticType>{CosmeticType::UnitAppearance}, CosmeticType::UnitAppearance, false, 0.97f,
         CosmeticType::UnitAppearance},
        // An initial type not offered starts on the first one offered.
        {std::vector<CosmeticType>{CosmeticType::BattlefieldSkin, CosmeticType::UnitFrame}, CosmeticType::BattleIntro,
         true, 0.88f, CosmeticType::BattlefieldSkin},
    };
    for (const Case& c : cases) {
        while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
        // The previous case's pane is destroyed beforehand, because the lookups by name start at
        // the canvas and could find the old view's nodes.
        context.Types = c.types;
        context.InitialType = c.initial;
        PersonalizationView& view = Build();
        EXPECT_EQ(At("CosmeticTypeTabs") != nullptr, c.tabs);
        EXPECT_FLOAT_EQ(At("CosmeticLargePreview")->Transform().AnchorMax().y, c.previewTop);
        EXPECT_EQ(view.SelectedType(), c.selected);
    }
}

TEST_F(PersonalizationViewTest, TheHeroScopeListsExactOrSharedAppearances) {
    struct Case {
        // An empty unit lists every appearance. A named unit is matched after its surrounding
        // spaces are trimmed and also gets the shared "look-any", unless the exact scope is
        // required, which leaves "look-sword" alone.
        const char* unit;
        bool exact;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"", false, {"look-sword", "look-frost", "look-any"}},
        {" ruzezire ", false, {"look-sword", "look-any"}},
        {"ruzezire", true, {"look-sword"}},
        {"nobody", true, {}},
    };
    for (const Case& c : cases) {
        while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
        context.Types = std::vector<CosmeticType>{CosmeticType::UnitAppearance};
        context.InitialType = CosmeticType::UnitAppearance;
        context.ApplicableUnitId = c.unit;
        context.RequireExactUnitScope = c.exact;
        PersonalizationView& view = Build();
        EXPECT_EQ(Listed(view), c.listed) << c.unit << (c.exact ? " exact" : "");
        // A missing definition belongs to no scope, not even to the empty one that accepts every
        // appearance.
        EXPECT_FALSE(view.AppliesToScope(nullptr));
    }
}

TEST_F(PersonalizationViewTest, ThePreviewKeepsItsCosmeticThroughTheGridAndIgnoresStaleCards) {
    context.InitialType = CosmeticType::UnitFrame;
    PersonalizationView& view = Build();
    // The equipped frame is the first selection; reading every card's state previews each in turn.
    EXPECT_EQ(view.PreviewCosmeticId(), "frame-silver");
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"frame-silver", "frame-native", "frame-gilt"}));
    // Filling the grid moves the service's selection from card to card, so the view has to put it
    // back afterwards. Without that step the service would be left on the last card read.
    EXPECT_EQ(cosmetics.service.CurrentSelection(CosmeticType::UnitFrame)->Definition->CosmeticId, "frame-silver");

    // Raises the click event directly, so the test needs no pointer position. The frame is not
    // owned: it can be previewed, but the equip button stays off and the state line says where to
    // get it.
    At("CosmeticCard_frame-gilt")->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_EQ(view.PreviewCosmeticId(), "frame-gilt");
    EXPECT_EQ(TextOf("CosmeticPreviewTitle"), "極光鎏金");
    EXPECT_EQ(TextOf("CosmeticOwnershipState"), "未取得 · 商城");
    EXPECT_FALSE(At("EquipPreviewedCosmetic")->GetComponent<Ui::Button>()->Interactable());

    // A card of another type's id changes nothing.
    view.Preview("field-arena");
    view.Preview("no-such-look");
    EXPECT_EQ(view.PreviewCosmeticId(), "frame-gilt");

    // Back on the type later, the preview is where the player left it.
    view.SelectType(CosmeticType::BattlefieldSkin);
    EXPECT_EQ(view.PreviewCosmeticId(), "field-arena");
    view.SelectType(CosmeticType::UnitFrame);
    EXPECT_EQ(view.PreviewCosmeticId(), "frame-gilt");
    // A type not offered is ignored.
    view.SelectType(CosmeticType::ResultAnimation);
    EXPECT_EQ(view.SelectedType(), CosmeticType::UnitFrame);
}

TEST_F(PersonalizationViewTest, EquippingAnOwnedLookUsesTheHostsRequestIdAndMarksItEquipped) {
    context.InitialType = CosmeticType::UnitFrame;
    PersonalizationView& view = Build();
    // Previewing an owned frame changes the state line but equips nothing; the wardrobe sees its
    // first request with the click that follows.
    view.Preview("frame-native");
    EXPECT_EQ(TextOf("CosmeticOwnershipState"), "已擁有 · 預覽中");
    At("EquipPreviewedCosmetic")->GetComponent<Ui::Button>()->OnClick().Raise();
    engine.Frame(1 / 30.0);

    EXPECT_EQ(cosmetics.wardrobe.requests, (std::vector<std::string>{"cosmetic-equip-1"}));
    EXPECT_EQ(cosmetics.wardrobe.equipped[CosmeticType::UnitFrame], "frame-native");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].Success);
    EXPECT_EQ(TextOf("CosmeticFeedback"), "造型已裝備");
    EXPECT_EQ(view.PreviewCosmeticId(), "frame-native");
    Ui::Text* state = At("CosmeticCard_frame-native")->FindChild("State")->GetComponent<Ui::Text>();
    EXPECT_EQ(state->GetText(), "已裝備");
    // The gold is tested by range, high red and low blue, so a small change of shade does not
    // break the test while a return to a neutral text colour does.
    EXPECT_GT(state->GetColor().r, 0.9f);
    EXPECT_LT(state->GetColor().b, 0.4f); // gold
    // The frame worn until now must fall back to merely owned, which shows that the other cards
    // are refreshed as well and not just the new one.
    EXPECT_EQ(At("CosmeticCard_frame-silver")->FindChild("State")->GetComponent<Ui::Text>()->GetText(), "已擁有");
    Ui::Node* equip = At("EquipPreviewedCosmetic");
    EXPECT_FALSE(equip->GetComponent<Ui::Button>()->Interactable());
    EXPECT_EQ(equip->FindChild("Label")->GetComponent<Ui::Text>()->GetText(), "已裝備");
    // Pressing again equips nothing more.
    view.EquipCurrent();
    EXPECT_EQ(cosmetics.wardrobe.requests.size(), 1u);
}

TEST_F(PersonalizationViewTest, AnEquipWithoutARequestIdIsRefusedAndTheGridStays) {
    // Without a way to create an id, the equip is refused before it reaches the wardrobe, yet the
    // host still gets an answer through EquipCompleted. The old frame stays on and all three cards
    // stay listed.
    context.CreateRequestId = nullptr;
    context.InitialType = CosmeticType::UnitFrame;
    PersonalizationView& view = Build();
    view.Preview("frame-native");
    view.EquipCurrent();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Success);
    EXPECT_TRUE(cosmetics.wardrobe.requests.empty());
    EXPECT_EQ(TextOf("CosmeticFeedback"), "無法裝備此造型");
    EXPECT_EQ(cosmetics.wardrobe.equipped[CosmeticType::UnitFrame], "frame-silver");
    EXPECT_EQ(Listed(view).size(), 3u);
    // The feedback text depends on the rejection's code: "cosmetic-not-owned" has its own
    // sentence, while the refusal above showed the general one.
    EXPECT_EQ(PersonalizationView::EquipFeedback(
                  Core::Cosmetics::CosmeticTransactionResult::Rejected("r", "cosmetic-not-owned", "not owned")),
              "尚未取得此造型");
}

TEST_F(PersonalizationViewTest, ATypeWithoutCosmeticsSaysSoAndClearsItsPreview) {
    context.InitialType = CosmeticType::BattleIntro;
    PersonalizationView& view = Build();
    // With nothing to preview the id is an empty optional, not an empty string, and the texts and
    // the equip button must not keep anything of an earlier type.
    EXPECT_FALSE(view.PreviewCosmeticId().has_value());
    EXPECT_EQ(TextOf("CosmeticPreviewTitle"), "尚無造型");
    EXPECT_EQ(TextOf("CosmeticPreviewDescription"), "此分類尚未提供造型。");
    EXPECT_FALSE(At("EquipPreviewedCosmetic")->GetComponent<Ui::Button>()->Interactable());
    // The pool only grows: the frames' cards stay, hidden.
    view.SelectType(CosmeticType::UnitFrame);
    const size_t pooled = view.CardPool().size();
    // Returning to the empty type hides the frame cards without destroying them, so the pool's
    // size stays as noted and the list is empty.
    view.SelectType(CosmeticType::BattleIntro);
    EXPECT_EQ(view.CardPool().size(), pooled);
    EXPECT_TRUE(Listed(view).empty());
    EXPECT_FALSE(cosmetics.service.CurrentSelection(CosmeticType::BattleIntro).has_value());
}

TEST(PersonalizationTexts, TypesAcquisitionAndRarityReadAsTheGameNamesThem) {
    using T = CosmeticType;
    // ResultAnimation has no translated label and falls back to the name of its enumerator.
    const std::pair<T, const char*> labels[] = {
        {T::UnitFrame, "球體外框"},       {T::UnitAppearance, "球體造型"}, {T::ChromaticEffect, "幻彩特效"},
        {T::BattlefieldSkin, "戰場造型"}, {T::BattleIntro, "進場動畫"},    {T::ResultAnimation, "ResultAnimation"}};
    for (const auto& [type, label] : labels) EXPECT_EQ(PersonalizationView::TypeLabel(type), label);
    using M = Core::Cosmetics::CosmeticUnlockMethod;
    const std::pair<M, const char*> ways[] = {{M::Event, "活動"},       {M::Store, "商城"}, {M::BattlePass, "通行證"},
                                              {M::Achievement, "成就"}, {M::Gacha, "抽獎"}, {M::Default, "預設取得"}};
    for (const auto& [method, text] : ways) {
        Core::Cosmetics::CosmeticDefinition d;
        d.UnlockCondition.Method = method;
        EXPECT_EQ(PersonalizationView::Acquisition(d), text);
        // A display text on the unlock condition takes precedence over the general name of the
        // method. One made of spaces counts as absent, so the method's name comes back.
        d.UnlockCondition.DisplayText = "第一季通行證";
        EXPECT_EQ(PersonalizationView::Acquisition(d), "第一季通行證");
        d.UnlockCondition.DisplayText = "  ";
        EXPECT_EQ(PersonalizationView::Acquisition(d), text);
    }
    EXPECT_FLOAT_EQ(PersonalizationView::RarityColor(Core::Cosmetics::CosmeticRarity::Legendary).g, 0.7f);
    // A rarity outside the known values gets a fallback colour, so data with an unexpected number
    // still yields something that can be drawn.
    EXPECT_FLOAT_EQ(PersonalizationView::RarityColor(static_cast<Core::Cosmetics::CosmeticRarity>(9)).r, 0.82f);
}

} // namespace
} // namespace Pelloran::Screens::Collection
