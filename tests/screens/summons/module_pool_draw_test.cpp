// The two module pool pages and a ten-module reveal drawn on Mesa at 1080 x 1920 through the screen
// scaler in each of the six languages: every label shows whole and reads on what is drawn under it,
// and the chest and the module art are painted rather than blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "platform/canvas/text.h"
#include "screens/summons/module_gacha_presentation.h"
#include "screens/summons/module_pool_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Draws module pool pages and a ten-module reveal as real pixels and judges the result. Each pass
// selects a language, empties the root, builds the screen, draws it and saves the frame before
// checking anything. That order matters: the view is built while its language is selected, and the
// contrast and shade checks measure what Draw() has just put on the frame. The helpers look nodes
// up by name, so a renamed node fails here too.
class ModulePoolDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    ModulePoolDrawTest() : ReferenceScreenTest("ModulePools") {}

    // Takes the last child off until none is left. The count is read again on each pass, so this
    // relies on DestroyImmediate removing the child from the root at once; a deferred removal
    // would keep the loop running.
    void Clear() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
    }
    // Accepts a node that carries the text itself or a control that keeps it in a direct child
    // called Label, so buttons and plain labels can share one list of names.
    const Ui::Text& LabelNamed(const Ui::Node& under, const char* name) {
        const Ui::Node* node = under.FindDescendant(name, false);
        if (node && !node->GetComponent<Ui::Text>()) node = node->FindChild("Label");
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<Ui::Text>();
    }
    void ExpectReadable(const Ui::Node& under, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const Ui::Text& label = LabelNamed(under, name);
            EXPECT_FALSE(label.GetText().empty()) << name;
            EXPECT_GE(InkContrast(label), ReadableContrast) << name << " \"" << label.GetText() << "\"";
        }
    }
};

TEST_F(ModulePoolDrawTest, BothPoolPagesShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (bool amplifier : {false, true}) {
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(code) + (amplifier ? " amplifiers" : " modules"));
            GameLanguage::Select(code);
            Clear();
            // Where the hub places a pool page, above its tab bar.
            Ui::Node& view = UI::UiFactory::Rect("PoolView", *root, {0, 0}, {1, 1});
            // The content stops at 0.84 of the view's height, where BuildTabs starts its bar, so
            // page and tabs share the view without overlapping.
            Ui::Node& content = UI::UiFactory::Rect("PoolContent", view, {0, 0.02f}, {1, 0.84f});
            ModulePoolView::Build(
                content, amplifier, 128450, [] {}, [] {}, [] {});
            // Tab 0 is the hero pool, so modules select 1 and amplifiers 2, and the lit tab agrees
            // with the page drawn.
            ModulePoolView::BuildTabs(view, amplifier ? 2 : 1, [](int32_t) {});
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame(std::string("module_pool_") + (amplifier ? "amplifiers_" : "modules_") + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            ExpectReadable(*root, {"Title", "Wallet", "PoolDescription", "Odds", "ModuleCatalogue", "ModuleDrawOne",
                                   "ModuleDrawTen", "Pool0", "Pool1", "Pool2"});
            const Ui::Node* chest = root->FindDescendant("Illustration", false);
            ASSERT_NE(chest, nullptr);
            EXPECT_GT(ShadeSpread(chest->Transform().WorldBounds()), 0.1f) << "the chest is painted";
        }
    }
}

TEST_F(ModulePoolDrawTest, ATenModuleRevealShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    // One of each grade first, then the rest, as a ten-draw can land.
    std::vector<MetaArt::OverclockPresentationItem> items;
    // Takes the first catalogue module of each grade. The grade is read from the presentation
    // item, and the break stops after one match so that no grade gets two here.
    for (std::string_view grade : {"S", "A", "B", "C"})
        for (const auto& m : Core::Overclock::OverclockCatalog::All()) {
            auto item = MetaArt::ModulePresentationStyle::Presentation(m.Id);
            if (item.Grade == grade) {
                items.push_back(item);
                break;
            }
        }
    // Fills up from the start of the catalogue. With four grades found, six more are added, and a
    // module already picked above can appear a second time.
    for (const auto& m : Core::Overclock::OverclockCatalog::All())
        if (items.size() < 10) items.push_back(MetaArt::ModulePresentationStyle::Presentation(m.Id));
    ASSERT_EQ(items.size(), 10u);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Clear();
        auto* p = ModuleGachaPresentation::Play(
            root, "超級增幅", items, nullptr, false, [] {}, 10);
        ASSERT_NE(p, nullptr);
        // Four steps of 0.05 carry the reveal 0.2 seconds forward before it is drawn.
        for (int i = 0; i < 4; ++i) engine.Frame(0.05);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("module_reveal_ten_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReadable(p->GetNode(), {"Title", "ReceiveModules", "RepeatModules"});
        const Ui::Node* content = p->GetNode().FindDescendant("Content", false);
        ASSERT_NE(content, nullptr);
        // The cards in view: the first three of the list.
        for (size_t i = 0; i < 3; ++i) {
            // Cards are taken by position, so the first three children of Content have to be cards
            // and not a header or spacer.
            const Ui::Node& card = content->Child(i);
            SCOPED_TRACE(card.Name());
            ExpectReadable(card, {"ModuleName"});
            const Ui::Node* art = card.FindDescendant("ModuleArtwork", false);
            ASSERT_NE(art, nullptr);
            EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.1f) << "the module's art is drawn";
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Summons
