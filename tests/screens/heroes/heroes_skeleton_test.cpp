/*
 * Pins MoveSample::Fate to the value 3, so inserting a mode before it fails here.
 */
#include <gtest/gtest.h>

#include "screens/heroes/move_sample.h"

namespace Pelloran::Screens::Heroes {
namespace {

TEST(HeroScreensSkeleton, SampleOrderMatchesTheShowcaseTabs) { EXPECT_EQ(static_cast<int>(MoveSample::Fate), 3); }

} // namespace
} // namespace Pelloran::Screens::Heroes
