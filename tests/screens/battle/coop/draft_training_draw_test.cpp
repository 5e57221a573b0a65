// The draft practice screen drawn on Mesa at the reference screen through the screen scaler: probes
// on an offer card, an empty line-up slot and the start button, and every label whole in each language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/match/draft_training_session.h"
#include "screens/battle/coop/draft_training_view.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/orlune_ui.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Canvas::Color32;
using Platform::Render::Testing::Near;

// The target is opaque black: a translucent fill shows premultiplied.
Color32 OverBlack(Platform::Color c) { return Platform::Canvas::ToColor32({c.r * c.a, c.g * c.a, c.b * c.a, 1}); }

// A card's surface is all but opaque: its accent outline, drawn behind it, tints it a little.
Color32 Card(Platform::Color accent) {
    const Platform::Color s = UI::OrluneUi::Surface();
    const auto mix = [&](float top, float under) { return top * s.a + under * (1 - s.a); };
    return Platform::Canvas::ToColor32({mix(s.r, accent.r), mix(s.g, accent.g), mix(s.b, accent.b), 1});
}

class DraftDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    DraftDrawTest() : ReferenceScreenTest("DraftDraw") {}
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        for (const char* id : {"syl", "ember", "tide", "warden", "lumen"}) {
            auto unit = std::make_shared<Core::Units::UnitDefinition>();
            unit->Configure(id, id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
            units.emplace(id, unit);
            ids.emplace_back(id);
        }
    }
    // A point of the screen in its own fractions.
    Color32 At(float x, float y) { return Pixel(static_cast<int32_t>(x * W), static_cast<int32_t>(y * H)); }

    DraftTrainingView::Units units;
    std::vector<std::string> ids;
};

TEST_F(DraftDrawTest, AFreshDraftShowsItsCardsSlotsAndTheGoldButton) {
    if (!Ready()) return;
    Core::Match::DraftTrainingSession session(ids, 9);
    DraftTrainingView::Build(*root, session, units, {}, {});
    Draw();
    // Beside each short centred name the offer card is bare surface over its ice accent.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.045f + 0.307f * static_cast<float>(i) + 0.295f * 0.15f;
        EXPECT_TRUE(Near(At(x, 0.306f + 0.369f * 0.495f), Card(UI::OrluneUi::Ice()))) << i;
    }
    // Between two offer cards the black target shows.
    EXPECT_TRUE(Near(At(0.346f, 0.5f), {0, 0, 0, 255}));
    // The start button away from its label, and the corner of each empty slot beside its number.
    EXPECT_TRUE(Near(At(0.125f, 0.0825f), OverBlack(UI::OrluneUi::Gold())));
    for (int i = 0; i < 5; ++i) {
        const float x = 0.045f + 0.91f * (0.015f + 0.197f * static_cast<float>(i) + 0.185f * 0.1f);
        EXPECT_TRUE(Near(At(x, 0.15f + 0.13f * (0.04f + 0.92f * 0.15f)), Card(UI::OrluneUi::Border()))) << i;
    }
}

TEST_F(DraftDrawTest, EveryLabelShowsAllOfItsTextInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        Core::Match::DraftTrainingSession session(ids, 9);
        DraftTrainingView::Build(*root, session, units, {}, {});
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("draft_training_" + std::string(code));
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
