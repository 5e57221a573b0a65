// Every text colour of the theme against the fills it is drawn on keeps a contrast of at least 4.5 : 1
// (a translucent fill composited over the page behind it). Disabled buttons are left out: their dim
// label says that they do not act.
#include <gtest/gtest.h>

#include "platform/base/color.h"
#include "tests/support/contrast.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::UI {
namespace {

using Pelloran::Testing::ContrastRatio;
using Pelloran::Testing::Over;
using Pelloran::Testing::ReadableContrast;
using Platform::Color;

TEST(ThemeContrast, EveryTextColourReadsOnTheFillsItIsDrawnOn) {
    const UIPaletteTokens& p = KitTheme::Palette();
    const UISelectedTabTokens tab;
    const Color page = p.DarkCosmicBlue;
    const Color white = Color::White();
    struct Pair {
        const char* name;
        Color text;
        Color fill;
    };
    const Pair pairs[] = {
        {"PrimaryText on the page", p.PrimaryText, page},
        {"PrimaryText on Surface", p.PrimaryText, p.Surface},
        {"PrimaryText on Inset", p.PrimaryText, p.Inset},
        {"MutedText on the page", p.MutedText, page},
        {"MutedText on Surface", p.MutedText, p.Surface},
        {"MutedText on Inset", p.MutedText, p.Inset},
        {"LegendaryGold on Surface", p.LegendaryGold, p.Surface},
        {"CrystalCyan on Surface", p.CrystalCyan, p.Surface},
        {"Success on Surface", p.Success, p.Surface},
        {"the selected tab's text on its surface", tab.Text, tab.Surface},
        {"a dialogue's button label on RoyalPurple", white, p.RoyalPurple},
        {"a secondary button's white label on Blue", white, p.Blue},
        {"a bright button's page-blue label on LegendaryGold", page, p.LegendaryGold},
        {"a shortcut's page-blue label on CrystalCyan", page, p.CrystalCyan},
        {"a notification badge's white count on Danger", white, p.Danger},
        {"a plain crystal card's ink on its face", CrystalUi::InkOn(0), CrystalUi::StyleColor(0)},
        {"a violet crystal card's ink on its face", CrystalUi::InkOn(1), CrystalUi::StyleColor(1)},
        {"a gold crystal card's ink on its face", CrystalUi::InkOn(2), CrystalUi::StyleColor(2)},
    };
    for (const Pair& pair : pairs) {
        const float ratio = ContrastRatio(Over(pair.text, page), Over(pair.fill, page));
        EXPECT_GE(ratio, ReadableContrast) << pair.name << ": " << ratio << " : 1";
    }
}

TEST(ThemeContrast, TheMeasureGivesTheKnownRatios) {
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::Black()), 1.0f, 0.001f);
    // Mid grey #777777 on white is the classic borderline case.
    EXPECT_NEAR(ContrastRatio(Color::FromBytes(119, 119, 119), Color::White()), 4.48f, 0.01f);
    // Half-transparent white over black is a mid grey.
    EXPECT_NEAR(Over({1, 1, 1, 0.5f}, Color::Black()).r, 0.5f, 1e-6f);
}

} // namespace
} // namespace Pelloran::UI
