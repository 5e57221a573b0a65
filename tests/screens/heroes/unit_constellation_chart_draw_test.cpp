// The constellation chart drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, for a legendary hero halfway along its path, the moon-fan hero with every rank lit and a
// hero short of shards: every label shows whole and reads on what is drawn under it, and the sky, the
// armillary and the folio are painted pictures, not flat fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/star_fate_text.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

struct Hero {
    const char* id;
    int32_t unlocked;
    int32_t shards;
};

class ConstellationChartDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    ConstellationChartDrawTest() : HeroReferenceScreenTest("ConstellationChart") {}

    UnitConstellationArtView& Open(const Hero& hero) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UnitDetailTabsContext context;
        context.Definition = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), hero.id);
        EXPECT_NE(context.Definition, nullptr) << hero.id;
        context.Portrait = Visuals::HeroBallVisuals::For(hero.id);
        Core::Profile::UnitProgressionEntry progression;
        progression.UnitId = hero.id;
        progression.Level = 27;
        progression.Constellation = hero.unlocked;
        context.Progression = progression;
        int32_t rank = 0;
        for (const auto& slot : context.Definition->Constellation().Nodes()) {
            ++rank;
            if (!slot || rank > 5) continue;
            UnitDetailConstellationNodeContext entry;
            entry.Index = rank;
            entry.Name = slot->DisplayName();
            entry.Description = slot->Description();
            entry.Effect = StarFateText::Extra(hero.id, rank);
            entry.Unlocked = rank <= hero.unlocked;
            entry.ShardsOwned = hero.shards;
            entry.ShardsRequired = 20 * rank;
            entry.CanUnlock = rank == hero.unlocked + 1 && hero.shards >= 20 * rank;
            context.Constellations.push_back(entry);
        }
        context.RequestExhibition = [](const std::string&) {};
        context.RequestConstellationUnlockResult = [](const std::string&, std::function<void(bool)>) {};
        Ui::Node& pane = UI::UiFactory::Rect("ConstellationPane", *root, {0, 0}, {1, 1});
        UnitConstellationArtView& view = UnitConstellationArtView::Build(pane, context, nullptr);
        // Past the reveal and the first light.
        for (int i = 0; i < 50; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    const Ui::Node& At(std::string_view name) const {
        const Ui::Node* node = root->FindDescendant(name, false);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : *root;
    }
    // A label reads on what lies under it, or, when its rim stands out of that, against its rim (the
    // outlined captions over the sky and the enamels).
    float Legibility(const Ui::Text& label) const {
        const float direct = InkContrast(label);
        const auto* rim = label.GetNode().GetComponent<Ui::Outline>();
        if (!rim || !rim->Enabled() || std::abs(rim->EffectDistance().x) < 1.5f) return direct;
        const Platform::Color under = BackdropOf(label.GetNode().Transform().WorldBounds());
        const Platform::Color edge = Pelloran::Testing::Over(rim->EffectColor(), under);
        if (Pelloran::Testing::ContrastRatio(edge, under) < 2.0f) return direct;
        return std::max(direct,
                        Pelloran::Testing::ContrastRatio(Pelloran::Testing::Over(label.GetColor(), edge), edge));
    }
    void Check(const std::string& frame, std::string_view code, int minimumLabels) {
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << frame << " in " << code;
        SaveFrame(frame + "_" + std::string(code));
        std::vector<Ui::Text*> texts;
        root->GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty()) continue;
            EXPECT_GE(Legibility(*t), Pelloran::Testing::ReadableContrast)
                << Pelloran::Testing::PathOf(t->GetNode(), *root) << " \"" << t->GetText() << "\" in " << code;
            ++checked;
        }
        EXPECT_GE(checked, minimumLabels) << frame << " in " << code;
    }
};

TEST_F(ConstellationChartDrawTest, TheChartShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const Hero heroes[] = {{"dawnray", 2, 75}, {"moonfan", 5, 140}, {"flare", 1, 6}};
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        for (const Hero& hero : heroes) {
            SCOPED_TRACE(hero.id);
            UnitConstellationArtView& view = Open(hero);
            // Dock (4), captions (4), five node numbers and names, two buttons, the panel's five texts and
            // two buttons.
            Check(std::string("constellation_chart_") + hero.id, code, 22);
            EXPECT_GT(ShadeSpread(At("SunGallery").Transform().WorldBounds()), 0.1f);
            EXPECT_GT(ShadeSpread(At("Armillary").Transform().WorldBounds()), 0.2f);
            EXPECT_GT(ShadeSpread(At("FateDescription").Transform().WorldBounds()), 0.15f);
            if (std::string_view(hero.id) == "moonfan") {
                EXPECT_TRUE(view.Moonfan());
                EXPECT_NE(root->FindDescendant("MoonEmblem", false), nullptr);
            }
        }
        Open(heroes[0]).ShowAllEffects(true);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        Check("constellation_chart_ledger", code, 2);
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
