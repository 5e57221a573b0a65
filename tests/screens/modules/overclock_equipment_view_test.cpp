// A hero's overclock equipment view without a graphics device: its state cards, which load answer
// counts, the kept data of a failed load, the busy lock, the commit road and the slot lookups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/modules/module_catalogue_view.h"
#include "screens/modules/overclock_equipment_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Modules {
namespace {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockSlot;
using Core::Overclock::OverclockTier;

// The first catalogue module of the tier that fits the slot.
const OverclockModuleDefinition& Fitting(OverclockSlot slot, OverclockTier tier, int skip = 0) {
    // The count runs down only for modules that already match tier and slot, because && stops
    // early. With skip 1 the first match turns it to 0 and the second is returned.
    for (const auto& m : OverclockCatalog::All())
        if (m.Tier == tier && OverclockCatalog::Fits(&m, slot) && skip-- == 0) return m;
    throw std::logic_error("no such module in the catalogue");
}

// Makes a profile with a single loadout for "frostqueen", the hero Context asks for. An empty id
// leaves that slot empty, and ids are not checked, so a test can pass ones the catalogue does not
// know.
OverclockProfileData Stocked(std::string attack, std::string breach = {}, std::string universal = {},
                             std::vector<std::string> amplifiers = {}) {
    OverclockProfileData data;
    Core::Records::OverclockLoadout loadout;
    loadout.UnitId = "frostqueen";
    loadout.AttackModuleId = std::move(attack);
    loadout.BreachModuleId = std::move(breach);
    loadout.UniversalModuleId = std::move(universal);
    loadout.AmplifierModuleIds = std::move(amplifiers);
    data.Loadouts.push_back(loadout);
    return data;
}

// One recorded request to equip. The answer is kept uncalled, so the test decides when it arrives,
// whether it succeeds and even whether it comes twice.
struct EquipCall {
    std::string slot, moduleId;
    int32_t index;
    OverclockEquipmentContext::EquipAnswer answer;
};

// Nothing is answered by itself here. The context's callbacks only store their answers in loads
// and equips, and a test plays the server by calling them in the order it wants, which makes late,
// repeated and failed answers repeatable.
class EquipmentViewTest : public ::testing::Test {
protected:
    EquipmentViewTest() : tab(UI::UiFactory::Rect("OverclockTab", canvas.root, {0, 0}, {1, 1})) {}

    // The data passed in is what the hero's page already holds before loading; nullopt stands for
    // a first visit. The callbacks hold a pointer to the fixture, so a context must not be used
    // after its test.
    std::shared_ptr<OverclockEquipmentContext> Context(std::optional<OverclockProfileData> data) {
        auto context = std::make_shared<OverclockEquipmentContext>();
        context->UnitId = "frostqueen";
        context->Data = std::move(data);
        context->Load = [this](OverclockEquipmentContext::LoadAnswer answer) { loads.push_back(std::move(answer)); };
        context->Equip = [this](const std::string& slot, const std::string& id, int32_t index,
                                OverclockEquipmentContext::EquipAnswer answer) {
            equips.push_back({slot, id, index, std::move(answer)});
        };
        return context;
    }

    // Searches the tab anew on each call and gives null when the name is missing. Pages are
    // replaced as the view moves on, so tests should look nodes up again instead of keeping old
    // pointers.
    Ui::Node* At(std::string_view name) const { return tab.FindDescendant(name, false); }
    std::string TextOf(std::string_view name) const {
        const Ui::Node* node = At(name);
        // A readable marker instead of a null pointer lets a failed comparison say what was
        // missing, and the test carries on.
        if (!node) return "<missing " + std::string(name) + ">";
        const auto* text = node->GetComponent<Ui::Text>();
        return text ? text->GetText() : "<no text>";
    }
    // Null means either that the node is missing or that it has no button.
    Ui::Button* ButtonAt(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }

    // Must stay declared before tab: members are initialised in the order of declaration, and tab
    // is created under this canvas's root.
    Testing::HeadlessCanvas canvas;
    Ui::Node& tab;
    // Index n is the nth load the view asked for since the last clear, so the size also tells how
    // many loads were started.
    std::vector<OverclockEquipmentContext::LoadAnswer> loads;
    std::vector<EquipCall> equips;
};

TEST_F(EquipmentViewTest, BuildWithoutAParentNamesIt) {
    try {
        OverclockEquipmentView::Build(nullptr, Context(std::nullopt));
        // Reached only when Build returns normally, which would mean that the missing parent went
        // unnoticed.
        FAIL() << "no error";
    } catch (const Platform::ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "parent");
    }
}

TEST_F(EquipmentViewTest, WithoutAContextOrALoaderItAsksToSignIn) {
    auto noLoader = Context(Stocked(Fitting(OverclockSlot::Attack, OverclockTier::S).Id));
    // This context does hold a filled attack slot. The test thus shows that a missing loader
    // outweighs kept data: the sign-in card appears and no slots do.
    noLoader->Load = nullptr;
    for (const auto& context : {std::shared_ptr<OverclockEquipmentContext>(), noLoader}) {
        SCOPED_TRACE(context ? "no loader" : "no context");
        Ui::Node& host = UI::UiFactory::Rect("Host", tab, {0, 0}, {1, 1});
        auto* view = OverclockEquipmentView::Build(&host, context);
        EXPECT_FALSE(view->IsBusy());
        EXPECT_EQ(TextOf("Title"), "超頻模組");
        EXPECT_EQ(TextOf("Detail"), "登入後管理英雄的超頻配置");
        EXPECT_EQ(At("Retry"), nullptr);
        EXPECT_EQ(At("SlotBounds_Attack"), nullptr);
        // The next round looks up the same names from the same tab, so this round's host has to be
        // out of the way first.
        host.SetActive(false);
        host.Destroy();
    }
    EXPECT_TRUE(loads.empty());
}

TEST_F(EquipmentViewTest, OnlyTheNewestLoadCounts) {
    const auto& first = Fitting(OverclockSlot::Attack, OverclockTier::S);
    const auto& second = Fitting(OverclockSlot::Attack, OverclockTier::B);
    // Build starts the first load itself; the test has not asked for one yet.
    auto* view = OverclockEquipmentView::Build(&tab, Context(std::nullopt));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NE(At("LoadingDots"), nullptr);
    view->Reload();
    ASSERT_EQ(loads.size(), 2u);

    // Answered out of turn on purpose. Reload has made the first request outdated, so its data
    // must neither show up nor end the busy state.
    loads[0](Stocked(first.Id), std::nullopt);
    EXPECT_TRUE(view->IsBusy()) << "the older answer is ignored";
    EXPECT_EQ(view->Equipped(0), nullptr);

    loads[1](Stocked(second.Id), std::nullopt);
    EXPECT_FALSE(view->IsBusy());
    // Compares addresses: Equipped answers with the catalogue's own entry, not a copy.
    EXPECT_EQ(view->Equipped(0), &second);
    EXPECT_NE(At("SlotBounds_Attack"), nullptr);
}

TEST_F(EquipmentViewTest, AFailedLoadWithDataKeepsItAndSaysSo) {
    const auto& module = Fitting(OverclockSlot::Attack, OverclockTier::A);
    struct Case {
        std::optional<std::string> error;
        std::string shown;
    };
    // No message and an empty message both lead to the built-in text, while a real message is
    // shown word for word.
    for (const Case& c : {Case{std::nullopt, "同步失敗，保留上次配置。請重試。"},
                          Case{"", "同步失敗，保留上次配置。請重試。"}, Case{"伺服器維護中", "伺服器維護中"}}) {
        SCOPED_TRACE(c.shown);
        // Without this, loads[0] would still be the answer of the round before, whose view is
        // gone.
        loads.clear();
        Ui::Node& host = UI::UiFactory::Rect("Host", tab, {0, 0}, {1, 1});
        auto* view = OverclockEquipmentView::Build(&host, Context(Stocked(module.Id)));
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_NE(At("SlotBounds_Attack"), nullptr) << "the kept data shows while it loads";
        // No data in the answer is what marks the load as failed, whether or not an error text
        // comes with it.
        loads[0](std::nullopt, c.error);
        EXPECT_FALSE(view->IsBusy());
        EXPECT_EQ(view->Equipped(0), &module);
        EXPECT_EQ(TextOf("EquipmentError"), c.shown);
        host.SetActive(false);
        host.Destroy();
    }
}

TEST_F(EquipmentViewTest, AFailedFirstLoadOffersARetry) {
    auto* view = OverclockEquipmentView::Build(&tab, Context(std::nullopt));
    // With neither new nor kept data there are no slots to show, so the view falls back to the
    // error card with its built-in detail text.
    loads[0](std::nullopt, std::nullopt);
    EXPECT_EQ(TextOf("Title"), "無法讀取超頻");
    EXPECT_EQ(TextOf("Detail"), "請稍後重試");
    Ui::Button* retry = ButtonAt("Retry");
    ASSERT_NE(retry, nullptr);
    // A retry is an ordinary new load: the view is busy again, and a second failure replaces the
    // detail with its own message.
    retry->OnClick().Raise();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(view->IsBusy());
    loads[1](std::nullopt, "連線中斷");
    EXPECT_EQ(TextOf("Detail"), "連線中斷");
}

TEST_F(EquipmentViewTest, WhileBusyTheSlotsAndPagesStayShut) {
    const auto& module = Fitting(OverclockSlot::Attack, OverclockTier::S);
    // Kept data is needed here, because only then are the slots drawn while the load is still open
    // and their lock can be seen.
    auto* view = OverclockEquipmentView::Build(&tab, Context(Stocked(module.Id)));
    ASSERT_TRUE(view->IsBusy());
    for (const char* id : OverclockEquipmentView::SlotIds) {
        Ui::Button* slot = ButtonAt(std::string("Equip_") + id + "0");
        ASSERT_NE(slot, nullptr) << id;
        EXPECT_FALSE(slot->Interactable()) << id;
    }
    // These calls skip the buttons and go to the view directly, which shows that the lock sits in
    // the methods as well and not only in the greyed-out buttons.
    view->Detail(0);
    view->Picker(1);
    view->Compare(0, module.Id);
    EXPECT_EQ(At("PageTitle"), nullptr);
    EXPECT_EQ(At("ModulePicker"), nullptr);
    EXPECT_NE(At("SlotBounds_Attack"), nullptr);

    // The answer lifts the lock. The buttons are looked up again because the slots may have been
    // drawn anew.
    loads[0](Stocked(module.Id), std::nullopt);
    for (const char* id : OverclockEquipmentView::SlotIds)
        EXPECT_TRUE(ButtonAt(std::string("Equip_") + id + "0")->Interactable()) << id;
}

TEST_F(EquipmentViewTest, ATapOpensTheDetailOfAFilledSlot) {
    const auto& module = Fitting(OverclockSlot::Attack, OverclockTier::S);
    auto* view = OverclockEquipmentView::Build(&tab, Context(Stocked(module.Id)));
    loads[0](Stocked(module.Id), std::nullopt);
    ButtonAt("Equip_Attack0")->OnClick().Raise();
    EXPECT_EQ(TextOf("PageTitle"), "攻擊模組");
    EXPECT_NE(ButtonAt("ReplaceModule"), nullptr);
    EXPECT_NE(ButtonAt("Remove_Attack0"), nullptr);
    EXPECT_NE(At("EquipmentSummary"), nullptr);
    // The current module, then the summary of the three module slots.
    std::vector<Ui::Node*> cards;
    for (size_t i = 0; i < At("EquipmentDetailsContent")->ChildCount(); ++i)
        cards.push_back(&At("EquipmentDetailsContent")->Child(i));
    // One card for the current module, the summary's own node, then one card per module slot:
    // attack at 2, breach at 3 and universal at 4. Amplifiers are not part of the summary.
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0]->FindChild("Title")->GetComponent<Ui::Text>()->GetText(), "目前裝備 · S " + module.Name);
    EXPECT_EQ(cards[1]->Name(), "EquipmentSummary");
    // The breach slot reads as not equipped because Stocked was given an attack id only.
    EXPECT_EQ(cards[3]->FindChild("Title")->GetComponent<Ui::Text>()->GetText(), "破軍／防守");
    EXPECT_EQ(cards[3]->FindChild("Description")->GetComponent<Ui::Text>()->GetText(), "未裝備");

    ButtonAt("BackToSlots")->OnClick().Raise();
    EXPECT_NE(At("SlotBounds_Attack"), nullptr);
    EXPECT_EQ(At("PageTitle"), nullptr);
    (void)view;
}

TEST_F(EquipmentViewTest, ThePickerOpensTheCatalogueForTheSlot) {
    const auto& attack = Fitting(OverclockSlot::Attack, OverclockTier::S);
    const auto& candidate = Fitting(OverclockSlot::Amplifier, OverclockTier::A);
    // Used both as the kept data and as the load's answer, so the slots are the same before and
    // after loading.
    const OverclockProfileData data = Stocked(attack.Id);
    auto* view = OverclockEquipmentView::Build(&tab, Context(data));
    loads[0](data, std::nullopt);
    struct Case {
        int32_t slot;
        bool amplifier;
        std::optional<std::string> current;
        const char* backTo;
    };
    // Slot 0 is filled and slot 3 is empty, which covers both ways into the picker. The way back
    // differs too: to the detail page for the first, to the slots for the second.
    for (const Case& c :
         {Case{0, false, attack.Id, "PageTitle"}, Case{3, true, std::nullopt, "SlotBounds_Amplifier"}}) {
        SCOPED_TRACE(c.slot);
        // A filled slot reaches the picker through its detail page, an empty one straight from its card.
        ButtonAt(std::string("Equip_") + OverclockEquipmentView::SlotIds[static_cast<size_t>(c.slot)] + "0")
            ->OnClick()
            .Raise();
        if (c.current) ButtonAt("ReplaceModule")->OnClick().Raise();
        Ui::Node* host = At("ModulePicker");
        ASSERT_NE(host, nullptr);
        const auto* picker = host->GetComponent<ModuleCatalogueView>();
        ASSERT_NE(picker, nullptr);
        const ModuleCatalogueContext& context = picker->Context();
        EXPECT_TRUE(context.OnlyOwned);
        EXPECT_EQ(context.Amplifier, c.amplifier);
        // The view's slot numbers are the values of OverclockSlot, so changing the order of either
        // breaks this cast.
        EXPECT_EQ(context.Slot, static_cast<OverclockSlot>(c.slot));
        EXPECT_EQ(context.UnitId, "frostqueen");
        EXPECT_EQ(context.CurrentId, c.current);
        ASSERT_TRUE(context.Data.has_value());
        EXPECT_EQ(context.Data->ForUnit("frostqueen").AttackModuleId, attack.Id);

        // Back closes the picker that this context belongs to, so the reference is not used again
        // after this line.
        context.Back();
        EXPECT_NE(At(c.backTo), nullptr);
        EXPECT_EQ(At("ModulePicker"), nullptr);
        // Returns to the slots page, since the next case begins by tapping a slot's card.
        view->Render();
    }
    view->Picker(3);
    // Choosing a module only opens the compare page. The request to equip goes out after the
    // confirm button, as the next lines check.
    At("ModulePicker")->GetComponent<ModuleCatalogueView>()->Context().Select(candidate.Id);
    EXPECT_EQ(TextOf("PageTitle"), "更換裝備");
    ButtonAt("ConfirmEquipment")->OnClick().Raise();
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].slot, "Amplifier");
    EXPECT_EQ(equips[0].moduleId, candidate.Id);
}

TEST_F(EquipmentViewTest, RemovingCommitsOnceAndReloads) {
    const auto& module = Fitting(OverclockSlot::Attack, OverclockTier::S);
    auto* view = OverclockEquipmentView::Build(&tab, Context(Stocked(module.Id)));
    loads[0](Stocked(module.Id), std::nullopt);
    view->Detail(0);
    Ui::Button* remove = ButtonAt("Remove_Attack0");
    ASSERT_NE(remove, nullptr);
    // Pressed twice, followed by a direct Commit for another slot. Only the first press may send a
    // request, because the view is busy from then on and drops the other two.
    remove->OnClick().Raise();
    remove->OnClick().Raise();
    view->Commit("Breach", module.Id, 0);
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].slot, "Attack");
    // An empty module id is how a removal is sent; there is no separate call for it.
    EXPECT_EQ(equips[0].moduleId, "");
    EXPECT_EQ(equips[0].index, 0);
    EXPECT_TRUE(view->IsBusy());
    EXPECT_FALSE(remove->Interactable());
    EXPECT_FALSE(ButtonAt("ReplaceModule")->Interactable());
    // The reload waits for the server's answer, so the only load so far is the one from building
    // the view.
    EXPECT_EQ(loads.size(), 1u);

    equips[0].answer(true, std::nullopt);
    // The same answer delivered again must not start another reload.
    equips[0].answer(true, std::nullopt);
    ASSERT_EQ(loads.size(), 2u) << "one answer, one reload";
    loads[1](Stocked(""), std::nullopt);
    EXPECT_EQ(view->Equipped(0), nullptr);
    EXPECT_FALSE(view->EquipmentError().has_value());
}

TEST_F(EquipmentViewTest, AConfirmedChangeGoesToTheSlotAndAFailureShowsAfterTheReload) {
    const auto& current = Fitting(OverclockSlot::Breach, OverclockTier::B);
    const auto& candidate = Fitting(OverclockSlot::Breach, OverclockTier::S);
    struct Case {
        std::optional<std::string> error;
        std::string shown;
    };
    for (const Case& c : {Case{std::nullopt, "裝備失敗，請重試"}, Case{"模組數量不足", "模組數量不足"}}) {
        SCOPED_TRACE(c.shown);
        // Both records are emptied so that index 0 means this round's first load and first
        // request.
        loads.clear();
        equips.clear();
        Ui::Node& host = UI::UiFactory::Rect("Host", tab, {0, 0}, {1, 1});
        auto* view = OverclockEquipmentView::Build(&host, Context(Stocked("", current.Id)));
        loads[0](Stocked("", current.Id), std::nullopt);
        // Slot 1 is the breach slot, which the request below names as "Breach".
        view->Compare(1, candidate.Id);
        EXPECT_EQ(TextOf("PageTitle"), "更換裝備");
        ButtonAt("ConfirmEquipment")->OnClick().Raise();
        ASSERT_EQ(equips.size(), 1u);
        EXPECT_EQ(equips[0].slot, "Breach");
        EXPECT_EQ(equips[0].moduleId, candidate.Id);
        equips[0].answer(false, c.error);
        // A refused change also triggers a reload, so the page ends up showing what the server
        // holds.
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_NE(At("SlotBounds_Breach"), nullptr) << "the kept slots show while it reloads";
        loads[1](Stocked("", current.Id), std::nullopt);
        // The error has to outlast the reload, although that load itself succeeded; otherwise the
        // player would never learn that the change was refused.
        EXPECT_EQ(TextOf("EquipmentError"), c.shown);
        EXPECT_EQ(view->Equipped(1), &current);
        host.SetActive(false);
        host.Destroy();
    }
}

TEST_F(EquipmentViewTest, AnAnswerAfterTheViewIsGoneDoesNothing) {
    auto context = Context(std::nullopt);
    Ui::Node& host = UI::UiFactory::Rect("Host", tab, {0, 0}, {1, 1});
    OverclockEquipmentView::Build(&host, context);
    // Immediate, so that the view is really gone before the answer arrives on the next line. The
    // context outlives it because the test holds a share of it.
    host.DestroyImmediate();
    loads[0](Stocked(Fitting(OverclockSlot::Attack, OverclockTier::S).Id), std::nullopt);
    // A late answer must not write into the context either, even though that object still exists.
    EXPECT_FALSE(context->Data.has_value());
}

TEST_F(EquipmentViewTest, EachSlotAnswersItsModule) {
    const auto& attack = Fitting(OverclockSlot::Attack, OverclockTier::S);
    const auto& breach = Fitting(OverclockSlot::Breach, OverclockTier::A);
    const auto& universal = Fitting(OverclockSlot::Universal, OverclockTier::C);
    const auto& amplifier = Fitting(OverclockSlot::Amplifier, OverclockTier::S);
    // A second amplifier in the same loadout, there to show that Equipped answers with the first
    // one only.
    const auto& second = Fitting(OverclockSlot::Amplifier, OverclockTier::B);
    struct Case {
        const char* name;
        std::optional<OverclockProfileData> data;
        std::vector<const OverclockModuleDefinition*> expected;
    };
    const std::vector<Case> cases{
        {"no data", std::nullopt, {nullptr, nullptr, nullptr, nullptr}},
        {"no loadout of the hero", OverclockProfileData{}, {nullptr, nullptr, nullptr, nullptr}},
        {"full, two amplifiers",
         Stocked(attack.Id, breach.Id, universal.Id, {amplifier.Id, second.Id}),
         {&attack, &breach, &universal, &amplifier}},
        {"unknown ids", Stocked("oc-nothing-s", "", "oc-gone-a", {"oc-never-b"}), {nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = Context(c.data);
        // Without a loader no request is started, so the lookups read just the data given by the
        // case. They work even though the view shows its sign-in card.
        context->Load = nullptr;
        Ui::Node& host = UI::UiFactory::Rect("Host", tab, {0, 0}, {1, 1});
        auto* view = OverclockEquipmentView::Build(&host, context);
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(view->Equipped(slot), c.expected[static_cast<size_t>(slot)]) << "slot " << slot;
        EXPECT_EQ(view->Equipped(7), c.expected[3]) << "any other number is the amplifier";
        // Holds for the cases without data or loadout too: the view then still answers with a
        // loadout that carries the hero's id.
        EXPECT_EQ(view->Loadout().UnitId, "frostqueen");
        host.DestroyImmediate();
    }
}

TEST_F(EquipmentViewTest, ADescriptionCardGrowsByWrappedLines) {
    struct Case {
        std::string body;
        float height;
    };
    // One line gives 146 and each further line adds 42. A line holds 17 characters, so 18 take two
    // lines (188) and 40 take three (230). An empty text counts as one line, and the blank line in
    // "a\n\nb" counts as well, which makes three.
    const std::vector<Case> cases{
        {"", 146},
        {std::string(17, 'a'), 146},
        {std::string(18, 'a'), 188},
        {std::string(40, 'a'), 230},
        {"a\n\nb", 230},
        // Characters, not bytes: 25 of three bytes each make two lines; nine four-byte ones count twice.
        {"攻擊力提升百分之二十並且每次命中敵人時造成額外傷害", 188},
        {"🔥🔥🔥🔥🔥🔥🔥🔥🔥", 188},
    };
    for (const Case& c : cases) EXPECT_EQ(OverclockEquipmentView::CardHeight(c.body), c.height) << c.body;
}

} // namespace
} // namespace Pelloran::Screens::Modules
