// A hero's overclock page drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: the slots page with three modules in place and one empty socket, and the compare page
// of a change. Every label shows whole and reads on what is drawn under it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "platform/canvas/text.h"
#include "screens/modules/overclock_equipment_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Modules {
namespace {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockSlot;
using Core::Overclock::OverclockTier;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Takes the first match in catalogue order and leaves out the Breach category, even where such a
// module would fit the slot. It throws when nothing matches, because a reference cannot stand for
// "none".
const OverclockModuleDefinition& Fitting(OverclockSlot slot, OverclockTier tier) {
    for (const auto& m : OverclockCatalog::All())
        if (m.Tier == tier && OverclockCatalog::Fits(&m, slot) &&
            m.Category != Core::Overclock::OverclockCategory::Breach)
            return m;
    throw std::logic_error("no such module in the catalogue");
}

// Show rebuilds the whole page for the language selected at that moment, so a test selects the
// language first, then calls Show, then Draw. The contrast and shade checks read the drawn frame
// and mean nothing before it.
class OverclockEquipmentDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    OverclockEquipmentDrawTest() : ReferenceScreenTest("OverclockEquipment") {}

    // The hero's attack, universal and amplifier slots filled, the breach slot empty.
    OverclockEquipmentView* Show() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::CrystalUi::Background(*root, "Backdrop", "UI/Backgrounds/HeroDetail");
        // The tab takes 94% of the root's width and 64% of its height, about 1015 x 1229 on a 1080
        // x 1920 root. Positions given as shares of the page further down are shares of this area.
        Ui::Node& tab = UI::UiFactory::Rect("OverclockTab", *root, {0.03f, 0.1f}, {0.97f, 0.74f});
        Core::Overclock::OverclockProfileData data;
        Core::Records::OverclockLoadout loadout;
        // Must match the context's UnitId below. Without a loadout under that name the view would
        // show four empty slots.
        loadout.UnitId = "frostqueen";
        loadout.AttackModuleId = Fitting(OverclockSlot::Attack, OverclockTier::S).Id;
        loadout.UniversalModuleId = Fitting(OverclockSlot::Universal, OverclockTier::B).Id;
        loadout.AmplifierModuleIds = {Fitting(OverclockSlot::Amplifier, OverclockTier::A).Id};
        data.Loadouts.push_back(loadout);
        auto context = std::make_shared<OverclockEquipmentContext>();
        context->UnitId = "frostqueen";
        // Answers within the call itself, from its own copy of the data. The view is therefore no
        // longer busy when Build returns, and the tests can draw or open a page at once.
        context->Load = [data](OverclockEquipmentContext::LoadAnswer answer) { answer(data, std::nullopt); };
        // Never answers, which is enough here because no test in this fixture confirms a change.
        context->Equip = [](const std::string&, const std::string&, int32_t, OverclockEquipmentContext::EquipAnswer) {};
        return OverclockEquipmentView::Build(&tab, context);
    }

    const Ui::Text& TextAt(std::string_view path) const {
        const Ui::Node* node = root->FindDescendant("OverclockTab")->Find(path);
        // Throws with the path, so a renamed node is reported by name instead of ending in a null
        // pointer.
        if (!node) throw std::logic_error("missing " + std::string(path));
        return *node->GetComponent<Ui::Text>();
    }
    // Every label shown; one in the scroll list only while the list's viewport shows it whole.
    void ExpectReadable(const Ui::Node& under) const {
        std::vector<Ui::Text*> labels;
        under.GetComponentsInChildren(labels);
        // In a helper this assertion leaves only the helper. The calling test goes on with its
        // next checks, though it is marked as failed.
        ASSERT_FALSE(labels.empty());
        // Null on a page without the scroll list; then no label is skipped for its position.
        const Ui::Node* viewport = under.FindDescendant("EquipmentDetailsViewport", false);
        for (const Ui::Text* label : labels) {
            if (label->GetText().empty() || !label->GetNode().ActiveInHierarchy()) continue;
            if (viewport && label->GetNode().IsChildOf(*viewport)) {
                const Platform::Rect shown = viewport->Transform().WorldBounds();
                const Platform::Rect r = label->GetNode().Transform().WorldBounds();
                if (r.y < shown.y || r.y + r.height > shown.y + shown.height) continue;
            }
            EXPECT_GE(InkContrast(*label), ReadableContrast) << label->GetNode().Path() << " " << label->GetText();
        }
    }
};

TEST_F(OverclockEquipmentDrawTest, TheSlotsPageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        OverclockEquipmentView* view = Show();
        // Guards the premise that the load has already been answered. While busy, the page would
        // show locked slots instead.
        ASSERT_FALSE(view->IsBusy());
        // Wrapped because a fatal failure inside Draw would otherwise leave only Draw, and the
        // checks below would read a frame that was not drawn.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("overclock_equipment_slots_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        const Ui::Node& tab = *root->FindDescendant("OverclockTab");
        ExpectReadable(tab);
        // The ids come from the view's own table, so the paths, such as
        // "SlotBounds_Attack/ModuleCard", follow the view's naming.
        for (size_t i = 0; i < 4; ++i) {
            const std::string id = OverclockEquipmentView::SlotIds[i];
            const Ui::Node* card = tab.Find("SlotBounds_" + id + "/ModuleCard");
            ASSERT_NE(card, nullptr) << id;
            const Platform::Rect bounds = card->Transform().WorldBounds();
            EXPECT_NEAR(bounds.width, bounds.height, 1.0f) << id << " is square";
            EXPECT_GT(ShadeSpread(bounds), 0.2f) << id << " draws its jewelled socket";
        }
        // The empty breach socket's dark well at its centre, with the "＋" over it.
        const Platform::Rect breach = tab.Find("SlotBounds_Breach/ModuleCard")->Transform().WorldBounds();
        // Looks at the middle 40% of the card in both directions: on a card 300 wide, a box of 120
        // that starts 90 in from the edge. This keeps the bright frame of the socket out of the
        // measurement.
        const Platform::Color well = BackdropOf({breach.x + breach.width * 0.3f, breach.y + breach.height * 0.3f,
                                                 breach.width * 0.4f, breach.height * 0.4f});
        EXPECT_LT(Pelloran::Testing::RelativeLuminance(well), 0.06f);
        EXPECT_NE(tab.Find("SlotBounds_Breach/ModuleCard/EmptySlot"), nullptr);
        // The chart's two spur gems beside the hub at (0.49, 0.24) of the page.
        const Platform::Rect page = tab.Transform().WorldBounds();
        for (const float m : {-1.0f, 1.0f}) {
            // The gems mirror each other about 0.49 of the width: 0.49 - 0.224 = 0.266 and 0.49 +
            // 0.224 = 0.714. The box below reaches 12 pixels to each side of that point, so moving
            // the chart means changing these shares too.
            const float x = page.x + page.width * (0.49f + 0.224f * m), y = page.y + page.height * 0.24f;
            EXPECT_GT(ShadeSpread({x - 12, y - 12, 24, 24}), 0.2f) << "the spur gem at " << m;
        }
    }
}

TEST_F(OverclockEquipmentDrawTest, TheComparePageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    // Tier A, while Show equips an attack module of tier S, so the page compares two different
    // modules.
    const auto& candidate = Fitting(OverclockSlot::Attack, OverclockTier::A);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        OverclockEquipmentView* view = Show();
        // Slot 0 is the attack slot. The view ignores this call while it is busy, so it works only
        // because Show's loader has already answered.
        view->Compare(0, candidate.Id);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("overclock_equipment_compare_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        const Ui::Node& tab = *root->FindDescendant("OverclockTab");
        ExpectReadable(tab);
        // The expected title goes through the same translation as the page, so the check holds in
        // whichever language is selected.
        EXPECT_EQ(TextAt("PageTitle").GetText(), GameLanguage::Translate("更換裝備"));
        EXPECT_NE(tab.FindDescendant("ConfirmEquipment", false), nullptr);
    }
}

} // namespace
} // namespace Pelloran::Screens::Modules
