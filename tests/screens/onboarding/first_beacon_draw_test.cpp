// The first-run story drawn on Mesa at 1080 x 1920 through the screen scaler, each of its three pages
// in each of the six languages: every label shows whole, the page texts read on what lies under them,
// and the picture book shows a painted scene, not a blank window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/graphic.h"
#include "screens/onboarding/first_beacon.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Platform::Canvas::Node;
using UI::GameLanguage;

class FirstBeaconDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    FirstBeaconDrawTest() : ReferenceScreenTest("FirstBeacon") {}

    FirstBeacon& Show(int32_t page) {
        if (layer) layer->DestroyImmediate();
        layer = &FirstBeacon::Build(
            *root, page == 2, [] {}, [] {}, [] {}, [] {}, [] {});
        FirstBeacon& beacon = *layer->GetComponent<FirstBeacon>();
        if (page == 1) beacon.Advance();
        // Long enough for the lamps to light.
        for (int i = 0; i < 45; ++i) engine.Frame(1 / 30.0);
        return beacon;
    }
    const Platform::Canvas::Text* TextOf(const char* name) const {
        const Node* node = layer->FindDescendant(name, false);
        return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
    }

    // The luminance between the darkest and the brightest 2 % of a world rectangle: a night scene with
    // its moon and lamps spans most of the range, a blank window almost none of it.
    float Range(const Platform::Rect& r) const {
        std::vector<float> seen;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); y += 2)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); x += 2)
                if (x >= 0 && y >= 0 && x < W && y < H) {
                    const Platform::Canvas::Color32 c = Pixel(x, y);
                    seen.push_back(Pelloran::Testing::RelativeLuminance({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}));
                }
        if (seen.size() < 100) return 0;
        std::sort(seen.begin(), seen.end());
        return seen[seen.size() * 98 / 100] - seen[seen.size() * 2 / 100];
    }

    Node* layer = nullptr;
};

TEST_F(FirstBeaconDrawTest, EveryPageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (int32_t page = 0; page < FirstBeacon::Pages; ++page)
        for (std::string_view code : GameLanguage::Codes) {
            GameLanguage::Select(code);
            FirstBeacon& beacon = Show(page);
            ASSERT_EQ(beacon.Page(), page);
            ASSERT_NO_FATAL_FAILURE(Draw());
            const std::string where = "page " + std::to_string(page) + " in " + std::string(code);
            EXPECT_EQ(CutLabels(*layer), "") << where;
            SaveFrame("first_beacon_" + std::to_string(page) + "_" + std::string(code));
            for (const char* name : {"Title", "Folio", "Entry", "Story"}) {
                const Platform::Canvas::Text* text = TextOf(name);
                ASSERT_NE(text, nullptr) << name;
                EXPECT_GE(InkContrast(*text), 4.5f) << name << " on " << where;
            }
            EXPECT_GT(Range(beacon.Scene()->GetNode().Transform().WorldBounds()), 0.15f) << where;
            EXPECT_GT(beacon.Lights()->Lit(), 0) << where;
        }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
