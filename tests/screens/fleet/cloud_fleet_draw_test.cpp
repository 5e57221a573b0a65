// The fleet screen drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages:
// the home page, the bell with a half-built chord, the shop with its confirmation, the display case and
// the messenger, every label whole and reading on what it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "tests/screens/fleet/fleet_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using Tab = CloudFleetView::Tab;
using UI::GameLanguage;
using namespace Testing;

class CloudFleetDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    CloudFleetDrawTest() : ReferenceScreenTest("CloudFleet"), fleet(true) {}

    Ui::Node& Show(Tab tab, const FleetDeck& deck, const std::vector<std::string>& presses) {
        if (screen) screen->DestroyImmediate();
        screen = &UI::UiFactory::Rect("SkyFleet", *root, {0, 0}, {1, 1});
        fleet.Open(*screen, tab, false, "Lumen 星");
        fleet.Visit(deck);
        for (const std::string& press : presses) {
            Ui::Node* node = screen->FindDescendant(press, false);
            EXPECT_NE(node, nullptr) << press;
            if (node) node->GetComponent<Ui::Button>()->OnClick().Raise();
        }
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    // A label under a disabled button is dimmed on purpose.
    static bool Dimmed(const Ui::Text& label) {
        for (const Ui::Node* node = &label.GetNode(); node; node = node->Parent())
            if (const Ui::Button* button = node->GetComponent<Ui::Button>(); button && !button->IsInteractable())
                return true;
        return false;
    }

    // A label reads on what lies under it, or, when its rim stands out of that, against its rim (the
    // captions on the gold buttons).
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
    // The open trade confirmation hides the shop's cards under it.
    static bool Veiled(const Ui::Text& label) {
        for (const Ui::Node* node = &label.GetNode(); node; node = node->Parent())
            if (node->Name() == "GuildShop" && node->Parent() && node->Parent()->FindChild("ConfirmTrade")) return true;
        return false;
    }

    FleetHarness fleet;
    Ui::Node* screen = nullptr;
};

TEST_F(CloudFleetDrawTest, ThePagesShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    FleetDeck rich = MemberDeck();
    rich.Wood = 9;
    rich.Medals = 23;
    rich.Shelf = 0x521;
    rich.Owned = 0b000110111;
    FleetDeck mail = MemberDeck();
    mail.Friend = "f-1";
    mail.Mutual = true;
    mail.GiftCount = 2;
    mail.Incoming = 3;
    const struct {
        const char* frame;
        Tab tab;
        const FleetDeck* deck;
        std::vector<std::string> presses;
    } pages[] = {
        {"home", Tab::Home, &rich, {}},         {"bell", Tab::Bell, &rich, {"Tone0", "Tone4"}},
        {"shop", Tab::Trade, &rich, {"Find4"}}, {"case", Tab::Display, &rich, {"CabinetSlot1"}},
        {"mail", Tab::Mail, &mail, {}},
    };
    for (const auto& page : pages)
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(page.frame) + " " + std::string(code));
            GameLanguage::Select(code);
            Ui::Node& shown = Show(page.tab, *page.deck, page.presses);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("cloud_fleet_" + std::string(page.frame) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(shown), "");
            std::vector<Ui::Text*> texts;
            shown.GetComponentsInChildren(texts, false);
            for (const Ui::Text* label : texts) {
                if (label->GetText().empty() || Dimmed(*label) || Veiled(*label)) continue;
                EXPECT_GE(Legibility(*label), ReadableContrast)
                    << label->GetNode().Parent()->Name() << "/" << label->GetNode().Name() << " " << label->GetText();
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Fleet
