// The module catalogue, the stocked owned-modules page and a module's owners screen drawn on Mesa at
// 1080 x 1920 through the screen scaler in each of the six languages: every label shows whole, the
// readable labels read on what is drawn under them, the art is drawn, and the tier accents carry
// their grade's colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/module_catalogue_view.h"
#include "screens/modules/owned_modules_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Modules {
namespace {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockSlot;
using Core::Overclock::OverclockTier;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Each test builds its page on a cleared root, calls Settle, then CheckLabels, which draws and
// saves the frame. The pixel readers, such as CentreOf and ShadeSpread, come after that, because
// they judge the frame that was drawn last.
class ModulesDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    ModulesDrawTest() : HeroReferenceScreenTest("ModulesScreen") {}

    // A fresh screen on the game's backdrop, with the content area the shell gives a screen.
    Ui::Node& Screen() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::CrystalUi::Background(*root, "Backdrop", "UI/Backgrounds/None");
        return UI::UiFactory::Rect("Content", *root, {0.02f, 0.025f}, {0.98f, 0.87f});
    }
    // Runs 0.4 seconds of engine time (12 frames of 1/30 s), so that the page is not judged in the
    // state of its very first frame.
    void Settle() {
        for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
    }
    // Every label in view shows whole and reads on its backdrop; answers how many were checked.
    int CheckLabels(const std::string& frame) {
        Draw();
        // A fatal assertion inside Draw only leaves Draw, so it has to be asked for here. The
        // answer 0 also fails the callers' minimum counts.
        if (HasFatalFailure()) return 0;
        SaveFrame(frame);
        EXPECT_EQ(CutLabels(*root), "");
        std::vector<Ui::Text*> labels;
        root->GetComponentsInChildren(labels, false);
        int readable = 0;
        for (Ui::Text* label : labels) {
            const Platform::Rect r = label->GetNode().Transform().WorldBounds();
            // A label cut by a viewport's edge has only part of its ink on screen, so measuring
            // its contrast would judge pixels that belong to something else.
            if (label->GetText().empty() || !InView(label->GetNode(), r)) continue;
            // A disabled button's label is meant to recede.
            const Ui::Node* parent = label->GetNode().Parent();
            // Only the direct parent is looked at. A label nested deeper inside a disabled button
            // is still measured.
            const auto* button = parent ? parent->GetComponent<Ui::Button>() : nullptr;
            if (button && !button->Interactable()) continue;
            EXPECT_GE(InkContrast(*label), ReadableContrast)
                << PathOf(label->GetNode()) << " \"" << label->GetText() << "\"";
            // Only labels that were really measured are counted. The callers demand a minimum, so
            // a page that came out nearly empty cannot pass just by having nothing to fail on.
            ++readable;
        }
        return readable;
    }
    // Inside the screen and inside every masking viewport above it.
    static bool InView(const Ui::Node& node, const Platform::Rect& r) {
        // Only the vertical extent is compared, here and for the viewports below. With a viewport
        // from y 200 to 800, a label from 780 to 820 is out of view because 820 lies past 800.
        if (r.y < 0 || r.y + r.height > H) return false;
        // The walk starts at the parent, so a mask on the node itself does not count, and it goes
        // up to the top because viewports can be nested.
        for (const Ui::Node* n = node.Parent(); n; n = n->Parent()) {
            if (!n->GetComponent<Ui::RectMask>()) continue;
            const Platform::Rect v = n->Transform().WorldBounds();
            if (r.y < v.y || r.y + r.height > v.y + v.height) return false;
        }
        return true;
    }
    std::string PathOf(const Ui::Node& node) const { return Pelloran::Testing::PathOf(node, *root); }
    // The drawn colour at the centre of a node.
    Platform::Color CentreOf(const Ui::Node& node) const {
        const Platform::Rect r = node.Transform().WorldBounds();
        // The centre is cut down to a whole pixel: x 100 with width 15 gives 107.5, so column 107
        // is read. One pixel stands for the node, which suits flat areas such as the tier strip.
        const Ui::Color32 c = Pixel(static_cast<int32_t>(r.x + r.width / 2), static_cast<int32_t>(r.y + r.height / 2));
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    }
    // The tolerance applies to each channel on its own and alpha is left out. At 0.08 a channel
    // may be off by about 20 of 255 steps.
    static bool Near(Platform::Color a, Platform::Color b, float tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    // A few modules of each tier owned, some equipped.
    static OverclockProfileData Owned() {
        OverclockProfileData data;
        // Counts what has been seen per group: the first index is 1 for amplifiers and 0 for the
        // other categories, the second is the tier's number, which must therefore stay within 0 to
        // 3.
        int perTier[2][4] = {};
        for (const auto& m : OverclockCatalog::All()) {
            // This must be a reference, or the count would be lost after each module and the limit
            // of four would never be reached.
            auto& n = perTier[m.Category == OverclockCategory::Amplifier ? 1 : 0][static_cast<int>(m.Tier)];
            // The amount is worked out after the increment, so the four modules kept in a group
            // get the amounts 2, 3, 1 and 2. This puts both single and multiple copies on the
            // page.
            if (n++ < 4) data.Inventory.push_back({m.Id, 1 + n % 3});
        }
        data.Normalize();
        // The hero "flare" is also the one the picker is opened for in the catalogue test, so
        // these two names must stay the same.
        data.Loadouts.push_back({"flare", data.Inventory[0].ModuleId, "", "", {}});
        return data;
    }
};

TEST_F(ModulesDrawTest, TheCatalogueShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    const OverclockProfileData data = Owned();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        // The same data is shown twice per language: first as the plain catalogue, then as the
        // picker for one hero's amplifier slot.
        for (const bool picker : {false, true}) {
            SCOPED_TRACE(picker ? "picker" : "browse");
            ModuleCatalogueContext context;
            context.Data = data;
            // The picker lists owned amplifiers only, so Owned has to supply at least two of them
            // for the row checks below. The callbacks do nothing because this test draws and never
            // taps.
            if (picker) {
                context.Amplifier = true;
                context.OnlyOwned = true;
                context.Slot = OverclockSlot::Amplifier;
                context.UnitId = "flare";
                context.Select = [](const std::string&) {};
                context.Back = [] {};
            }
            ModuleCatalogueView* view = ModuleCatalogueView::Build(&Screen(), &context);
            ASSERT_NE(view, nullptr);
            Settle();
            // The name carries both the form and the language, so one run's saved frame does not
            // replace another's.
            const int readable =
                CheckLabels(std::string("module_catalogue_") + (picker ? "picker_" : "") + std::string(code));
            EXPECT_GT(readable, 20);
            ASSERT_FALSE(view->VisibleIds().empty());
            // Row n is compared with the nth visible id, so the check relies on rows and ids
            // coming in the same order.
            for (int n = 0; n < 2; ++n) {
                const Ui::Node* row = root->FindDescendant("CatalogueRow_" + std::to_string(n), false);
                ASSERT_NE(row, nullptr);
                const auto* module = OverclockCatalog::Find(view->VisibleIds()[static_cast<size_t>(n)]);
                // The accent strip carries the tier's colour; the art is drawn, not flat.
                const Platform::Color grade =
                    MetaArt::CartoonRewardStyle::GradeColor(Core::Overclock::TierName(module->Tier));
                EXPECT_TRUE(Near(CentreOf(*row->FindChild("TierColor")), grade, 0.08f)) << module->Id;
                // An area filled with one colour has next to no spread of shades, so a spread
                // above 0.1 shows that a picture was drawn in the slot.
                EXPECT_GT(ShadeSpread(row->FindChild("ModuleArtworkSlot")->Transform().WorldBounds()), 0.1f)
                    << module->Id;
            }
        }
    }
}

TEST_F(ModulesDrawTest, TheStockedOwnedPageShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    OverclockProfileData data;
    // Stocked once, outside the loop, because the page is handed the address of this data and is
    // built from it again in each language.
    OwnedModulesView::StockPreview(data);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::CrystalUi::Background(*root, "Backdrop", "UI/Backgrounds/None");
        Ui::Node* content = OwnedModulesView::BuildContent(
            *root, ModuleFilter::All, [](ModuleFilter) {}, &data, nullptr);
        ASSERT_NE(content, nullptr);
        // Shown before Settle and the drawing, so that the notice's label is checked along with
        // the page's own.
        OwnedModulesView::ShowSyncError(*content, "連線中斷，請重試。", [] {});
        Settle();
        EXPECT_GT(CheckLabels("owned_modules_" + std::string(code)), 12);
        // The first card's name is taken from Listed with the same data and filter that built the
        // page, so no module id is fixed in the test.
        const Ui::Node* first =
            root->FindDescendant("OwnedModule_" + OwnedModulesView::Listed(&data, ModuleFilter::All)[0]->Id, false);
        ASSERT_NE(first, nullptr);
        EXPECT_GT(ShadeSpread(first->FindChild("ModuleArtworkSlot")->Transform().WorldBounds()), 0.1f);
        // The selected filter is the gold one.
        const Platform::Color all = BackdropOf(root->FindDescendant("ModuleFilter_All")->Transform().WorldBounds());
        const Platform::Color modules =
            BackdropOf(root->FindDescendant("ModuleFilter_Modules")->Transform().WorldBounds());
        // Red minus blue tells how warm a colour is. A gold of red 0.9 and blue 0.3 gives 0.6, a
        // cool panel of red 0.3 and blue 0.6 gives -0.3, and the gap must be more than 0.15.
        EXPECT_GT(all.r - all.b, modules.r - modules.b + 0.15f);
    }
}

TEST_F(ModulesDrawTest, AnOwnersScreenShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    // The first module is only a fallback; the loop replaces it with the first attack module of
    // tier S.
    const auto* module = &OverclockCatalog::All().front();
    for (const auto& m : OverclockCatalog::All())
        if (m.Category == OverclockCategory::Attack && m.Tier == OverclockTier::S) {
            module = &m;
            break;
        }
    // These are borrowed pointers; the fixture's units keep the heroes alive. The size is asserted
    // before heroes[1] and heroes[2] are used.
    std::vector<const Core::Units::UnitDefinition*> heroes;
    for (const auto& unit : units)
        if (heroes.size() < 5) heroes.push_back(unit.get());
    ASSERT_EQ(heroes.size(), 5u);
    OverclockProfileData data;
    data.Inventory = {{module->Id, 1}};
    // The five heroes cover three situations: the second wears the shown module, the third wears
    // something else, and the other three have no loadout.
    data.Loadouts.push_back({heroes[1]->Id(), module->Id, "", "", {}});
    // Starts as the owned module itself and is replaced by the first attack module with a
    // different effect, so that the third hero's module can be told from the shown one.
    const auto* other = OverclockCatalog::Find(data.Inventory[0].ModuleId);
    for (const auto& m : OverclockCatalog::All())
        if (m.Category == OverclockCategory::Attack && m.Effect != module->Effect) {
            other = &m;
            break;
        }
    data.Loadouts.push_back({heroes[2]->Id(), "", "", other->Id, {}});
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Ui::Node& content = CommerceKit::GrowthJourneyArtwork::Scroll(Screen(), "ModuleHeroes");
        ModuleOwnersView::Build(content, *module, heroes, &data, [](const ModuleOwnerSlotTap&) {});
        Settle();
        EXPECT_GT(CheckLabels("module_owners_" + std::string(code)), 12);
        const Ui::Node* details = root->FindDescendant("ModuleDetails", false);
        ASSERT_NE(details, nullptr);
        EXPECT_GT(ShadeSpread(details->FindChild("ModuleArtworkSlot")->Transform().WorldBounds()), 0.1f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Modules
