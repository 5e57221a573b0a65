#include <gtest/gtest.h>

#include "screens/pass/battle_pass_screen_view.h"
#include "tests/ui/kit/style_kit_fixture.h"

namespace Pelloran::Screens::Pass {
namespace {

using UI::Testing::StyleKitTest;

TEST_F(StyleKitTest, WithoutAProfileThePassPageGivesNoRefresher) {
    EXPECT_FALSE(BattlePassScreenView::Build(root, {}));
}

} // namespace
} // namespace Pelloran::Screens::Pass
