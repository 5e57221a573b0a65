// The fleet's art on a phone screen in every language: the three vistas with their headings and a
// bell flight in the air, and the nine keepsakes on display shelves, every name shown whole and legible.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/fleet/bell_flight.h"
#include "screens/meta_art/fleet_artwork.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {
namespace {

using Platform::Color;
using Platform::Canvas::Node;

// Selects each language in turn, builds a page of fleet art on the fixture's root, lets it move
// for a fixed time, then draws it, saves the frame and checks its labels. The order matters: the
// language is selected before names are translated, and Draw runs before contrast is measured
// against the drawn picture. Each pass destroys its page at the end, so the next language does not
// draw over the last one.
class FleetArtworkDraw : public UI::Testing::ReferenceScreenTest {
protected:
    FleetArtworkDraw() : ReferenceScreenTest("FleetArtworkDraw") {}

    Node& Page() {
        Node& page = UI::StarCourtArt::Box(*root, "Page", 0, 0, 1, 1);
        page.AddComponent<Platform::Canvas::Image>().SetColor(Color::FromBytes(9, 30, 34, 255));
        return page;
    }
    // Steps engine and canvas together at 30 frames a second and rounds a part frame up: 0.66
    // seconds runs 20 frames, as the 20th starts at about 0.633.
    void Settle(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            engine.Frame(1.0f / 30);
            scene->UpdateCanvas();
        }
    }
    // Every label under the node against what was drawn under it.
    void ExpectLegible(const Node& under, float floor) {
        std::vector<Platform::Canvas::Text*> labels;
        const_cast<Node&>(under).GetComponentsInChildren(labels, false);
        // Without a label the loop below would check nothing and still pass.
        EXPECT_FALSE(labels.empty());
        for (const Platform::Canvas::Text* label : labels)
            EXPECT_GE(InkContrast(*label), floor) << label->GetNode().Name() << " " << label->GetText();
    }
    static constexpr std::array<const char*, 6> Languages = {"zh-Hant", "en", "ja", "ko", "vi", "zh-Hans"};
};

TEST_F(FleetArtworkDraw, TheVistasReadOnTheirShadedSideUnderABellFlight) {
    if (!Ready()) return;
    for (const char* language : Languages) {
        SCOPED_TRACE(language);
        UI::GameLanguage::Select(language);
        Node& page = Page();
        // Translates when called, so it must run after Select. The three vistas between them use
        // ids 1 to 9 once each.
        const auto name = [](int32_t id) { return UI::GameLanguage::Translate(MetaArt::FleetArtwork::Name(id)); };
        UI::StarCourtMedal& bell = MetaArt::FleetArtwork::Vista(
            page, 0, name(9), name(1) + "　·　" + name(2) + "　·　" + name(3), 0.79f, 0.985f);
        MetaArt::FleetArtwork::Vista(page, 1, name(8), name(4) + "　·　" + name(5), 0.59f, 0.785f);
        MetaArt::FleetArtwork::Vista(page, 2, name(7), name(6), 0.39f, 0.585f);
        MetaArt::FleetArtwork::Shelf(UI::StarCourtArt::Box(page, "Case", 0.03f, 0.16f, 0.97f, 0.36f), 0x405);
        Settle(0.3f);
        BellFlight* flight = BellFlight::Play(bell.GetNode(),
                                              {Color::FromBytes(255, 96, 96, 255), Color::FromBytes(90, 170, 255, 255),
                                               Color::FromBytes(120, 230, 110, 255)},
                                              true);
        ASSERT_NE(flight, nullptr);
        // The flight gets its own 20 frames after Play, so the saved frame holds the bells partway
        // rather than at their start.
        Settle(0.66f);
        Draw();
        SaveFrame(std::string("fleet-vistas-") + language);
        EXPECT_EQ(CutLabels(page), "");
        ExpectLegible(page, 3.0f);
        page.DestroyImmediate();
    }
}

TEST_F(FleetArtworkDraw, TheNineKeepsakesStandOnTheirShelvesByName) {
    if (!Ready()) return;
    for (const char* language : Languages) {
        SCOPED_TRACE(language);
        UI::GameLanguage::Select(language);
        Node& page = Page();
        // The first three codes use the hex digits 1 to 9 once each, so all nine names appear; the
        // last fills a single digit.
        const std::array<int32_t, 4> codes = {0x321, 0x654, 0x987, 0x009};
        for (size_t i = 0; i < codes.size(); ++i) {
            // Tops fall by 0.22 while boxes are 0.2 tall, leaving a gap of 0.02: 0.95, 0.73, 0.51,
            // 0.29, with the last box ending at 0.09.
            const float top = 0.95f - 0.22f * static_cast<float>(i);
            MetaArt::FleetArtwork::Shelf(
                UI::StarCourtArt::Box(page, "Case" + std::to_string(i), 0.03f, top - 0.2f, 0.97f, top), codes[i]);
        }
        Settle(0.5f);
        Draw();
        SaveFrame(std::string("fleet-keepsakes-") + language);
        EXPECT_EQ(CutLabels(page), "");
        ExpectLegible(page, 4.5f);
        page.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Fleet
