// The skill showcase drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: a hero's trait, its rank-7 volley and a star-fate node, and the taiji hero's formations.
// Every label shows whole and reads on what is drawn under it, and the court and the parchment are
// painted pictures, not flat fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/move_gallery.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_thumbnail_source.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

class MoveGalleryDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    MoveGalleryDrawTest() : HeroReferenceScreenTest("MoveGallery") {}

    // The showcase over an empty chart page, as the constellation chart opens it.
    MoveGallery& Open(std::string_view id, int32_t node) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UnitDetailTabsContext context;
        context.Definition = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
        EXPECT_NE(context.Definition, nullptr) << id;
        context.Portrait = Visuals::HeroBallVisuals::For(id);
        Core::Profile::UnitProgressionEntry progression;
        progression.UnitId = std::string(id);
        progression.Constellation = 2;
        context.Progression = progression;
        int32_t rank = 0;
        for (const auto& slot : context.Definition->Constellation().Nodes()) {
            ++rank;
            if (!slot || rank > 5) continue;
            UnitDetailConstellationNodeContext entry;
            entry.Index = rank;
            entry.Name = slot->DisplayName();
            entry.Description = slot->Description();
            entry.Unlocked = rank <= progression.Constellation;
            context.Constellations.push_back(entry);
        }
        Ui::Node& page = UI::UiFactory::Rect("ConstellationArtCanvas", *root, {0, 0}, {1, 1});
        MoveGallery& gallery = MoveGallery::Open(page, context, node);
        Settle();
        return gallery;
    }
    void Settle() {
        for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
    }
    void Press(std::string_view name) {
        Ui::Node* node = root->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
        Settle();
    }
    const Ui::Node& At(std::string_view name) const {
        const Ui::Node* node = root->FindDescendant(name, false);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : *root;
    }
    // A label reads on what lies under it, or, when its rim stands out of that, against its rim (the
    // outlined captions on the light enamels).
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
    // Draws the frame and checks every shown label: whole, and its ink against what lies under it.
    void Check(const std::string& frame, std::string_view code, bool court = true) {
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
        EXPECT_GT(checked, 10) << frame << " in " << code;
        // The court (or the practice board over it) and the parchment are painted, and the notes are
        // written on the parchment.
        EXPECT_GT(ShadeSpread(At(court ? "TrainingCourt" : "Balcony").Transform().WorldBounds()), court ? 0.2f : 0.1f)
            << frame << " in " << code;
        EXPECT_GT(ShadeSpread(At("Parchment").Transform().WorldBounds()), 0.15f) << frame << " in " << code;
        EXPECT_FALSE(At("Heading").GetComponent<Ui::Text>()->GetText().empty());
        EXPECT_FALSE(At("Rule").GetComponent<Ui::Text>()->GetText().empty());
        EXPECT_FALSE(At("Readout").GetComponent<Ui::Text>()->GetText().empty());
    }
};

TEST_F(MoveGalleryDrawTest, TheTraitVolleyAndStarFateShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Open("flare", 2);
        Check("move_gallery_trait", code);
        // The hero's seal is its lit ball.
        EXPECT_GT(ShadeSpread(At("Herald").Transform().WorldBounds()), 0.15f) << code;
        Press("MoveAttack");
        Press("TryRank7");
        Check("move_gallery_attack", code);
        Press("MoveFate");
        Check("move_gallery_fate", code);
    }
}

TEST_F(MoveGalleryDrawTest, TheTaijiFormationsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Open("taiji", 1);
        Press("TryForm4");
        Check("move_gallery_taiji", code, false);
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
