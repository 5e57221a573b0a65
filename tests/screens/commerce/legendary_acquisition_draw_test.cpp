// A hero's legendary acquisition drawn on Mesa at 1080 x 1920 through the screen scaler in each of the
// six languages, once it has risen: the labels show whole and read, and the hero's ball is drawn lit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/text.h"
#include "screens/commerce/legendary_acquisition_presentation.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Plays the acquisition layer in a reference screen, runs the engine to a moment when the first
// item stands still, and measures the drawn picture. One test covers heroes and one covers S grade
// modules, each repeated for every language code. Both follow the same order: select the language,
// clear root, play, step the frames, draw, then measure. The contrast and shade checks depend on
// the last Draw, so nothing may change the layer between the two.
class LegendaryAcquisitionDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    LegendaryAcquisitionDrawTest() : HeroReferenceScreenTest("LegendaryAcquisition") {}

    // Gives null for an id that is not among the fixture's units, so callers assert the result
    // before using it.
    std::shared_ptr<const Core::Units::UnitDefinition> Unit(std::string_view id) const {
        for (const auto& u : units)
            if (u->Id() == id) return u;
        return nullptr;
    }
};

TEST_F(LegendaryAcquisitionDrawTest, AHeroShowsWholeAndReadsInEveryLanguage) {
    // All that follows needs a ready fixture; without one the test ends here and checks nothing.
    if (!Ready()) return;
    const auto hero = Unit("frostqueen"), next = Unit("dragonvein");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(next, nullptr);
    // Play leaves out heroes of other rarities, so a changed rarity is reported here and not as a
    // puzzling null or a wrong count further on.
    ASSERT_EQ(hero->Rarity(), Core::Units::UnitRarity::Legendary);
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        // Selected before Play, so that the labels are created in this language.
        GameLanguage::Select(code);
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        int completed = 0;
        // Two heroes are needed because a single item leaves the counter empty, and the counter is
        // one of the labels measured.
        auto* p = LegendaryAcquisitionPresentation::Play(root, {hero, next}, [&] { ++completed; });
        ASSERT_NE(p, nullptr);
        // Risen, settled and past the burst (the engine's frames step the burst as well).
        for (int i = 0; i < 14; ++i) engine.Frame(0.05);
        // 14 frames of 0.05 s come to about 0.7 s, after the fade-in and well before the fade-out
        // at 1.15 s; the bounds leave room for rounding.
        ASSERT_GT(p->Elapsed(), 0.6f);
        ASSERT_LT(p->Elapsed(), 0.8f);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("legendary_acquisition_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        for (const char* name : {"AcquisitionName", "AcquisitionCount", "SkipHint"}) {
            const Ui::Node* node = p->GetNode().FindDescendant(name, false);
            ASSERT_NE(node, nullptr) << name;
            const auto* label = node->GetComponent<Ui::Text>();
            EXPECT_FALSE(label->GetText().empty()) << name;
            EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
        }
        EXPECT_EQ(p->GetNode().FindDescendant("AcquisitionCount", false)->GetComponent<Ui::Text>()->GetText(), "1 / 2");
        const Ui::Node* portrait = p->GetNode().FindDescendant("AcquiredPortrait", false);
        ASSERT_NE(portrait, nullptr);
        EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.15f) << "a lit ball, not a flat disc";
        // The first of the two heroes is still showing, so the callback must not have run.
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(LegendaryAcquisitionDrawTest, AnSGradeModuleShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const Core::Overclock::OverclockModuleDefinition* module = nullptr;
    // Takes the first S module of the catalogue, because an id the catalogue does not hold would
    // be shown without artwork and the last check needs some.
    for (const auto& m : Core::Overclock::OverclockCatalog::All())
        if (m.Tier == Core::Overclock::OverclockTier::S && !module) module = &m;
    ASSERT_NE(module, nullptr);
    MetaArt::OverclockPresentationItem item;
    item.Id = module->Id;
    item.Name = module->Name;
    item.Grade = "S";
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        auto* p = LegendaryAcquisitionPresentation::PlayModules(root, {item}, nullptr);
        ASSERT_NE(p, nullptr);
        // The same 0.7 s as for the heroes, so the module is also measured at rest.
        for (int i = 0; i < 14; ++i) engine.Frame(0.05);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("legendary_acquisition_module_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        // A single item has no counter text, so only the name is measured for contrast.
        const auto* name = p->GetNode().FindDescendant("AcquisitionName", false)->GetComponent<Ui::Text>();
        EXPECT_GE(InkContrast(*name), ReadableContrast) << name->GetText();
        const Ui::Node* art = p->GetNode().FindDescendant("ModuleArtwork", false);
        ASSERT_NE(art, nullptr);
        EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.1f) << "the module's art is drawn";
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
