// The draft practice screen over a seeded draft: offers, choices, the line-up and the start button.
#include "screens/battle/coop/draft_training_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Match::DraftTrainingSession;
using namespace Platform::Canvas;

// Each test builds the view from a seeded session, finds nodes by path and compares their text,
// anchors and button state with what the session reports. The fixture stands in for the screen's
// owner: a tap runs the choice callback, which passes the id to the session and raises a flag, and
// the test then calls Show to draw the new state. The fixture does not redraw by itself, so a
// lookup between a choice and the next Show reads the earlier build. A session must outlive the
// screen's use, because the callback holds it by reference.
class DraftTrainingViewTest : public Testing::HudTest {
protected:
    DraftTrainingViewTest() {
        // Six heroes are one more than a line-up needs, so four picks leave two to offer and the
        // screen has to cope with fewer than three cards.
        for (const char* id : {"syl", "ember", "tide", "warden", "lumen", "moth"}) {
            auto unit = Hero(id, std::string("名") + id);
            // The one legendary hero, which the gold accent test looks for by id.
            if (std::string(id) == "ember")
                unit->Configure(id, "餘燼", 10, 1, Core::Units::UnitRarity::Legendary, nullptr);
            units.emplace(id, unit);
        }
        // Ids follow the iteration order of the map, not the list above, and the session receives
        // them in this order together with its seed.
        for (const auto& [id, unit] : units) ids.push_back(id);
    }

    // The shell's road: clear the screen, build it, and rebuild after every accepted choice.
    void Show(DraftTrainingSession& session) {
        // The old screen goes at once, so that Find cannot meet nodes of two builds.
        if (screen) screen->DestroyImmediate();
        screen = &UI::UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
        DraftTrainingView::Build(
            *screen, session, units,
            [this, &session](std::string_view id) {
                // Recorded before the session answers, so a refused id lands here too; only the
                // flag tells that a choice was accepted. The callback leaves the rebuild to the
                // test, since Show would destroy the button whose press is still running.
                chosen.emplace_back(id);
                if (session.Choose(id)) rebuild = true;
            },
            [this] { ++starts; });
    }
    // A failed assertion here leaves only this helper, not the calling test, so callers must check
    // the effect of the tap themselves.
    void Tap(std::string_view path) {
        Node* node = screen->Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<Button>()->Press();
    }
    // A missing node gives a marker with its path instead of a null access, so the failed
    // comparison names what was not found.
    std::string TextOf(std::string_view path) {
        Node* node = screen->Find(path);
        return node ? node->GetComponent<Text>()->GetText() : "<missing " + std::string(path) + ">";
    }
    std::string ButtonLabel() { return TextOf("StartDraftTraining/Label"); }
    Button& Start() { return *screen->FindChild("StartDraftTraining")->GetComponent<Button>(); }

    DraftTrainingView::Units units;
    std::vector<std::string> ids;
    Node* screen = nullptr;
    std::vector<std::string> chosen;
    bool rebuild = false;
    int starts = 0;
};

TEST_F(DraftTrainingViewTest, AFreshDraftOffersThreeCardsOverFiveEmptySlots) {
    DraftTrainingSession session(ids, 7);
    Show(session);
    EXPECT_EQ(TextOf("DraftTrainingHero/DraftTitle"), "第 1 次選擇");
    EXPECT_EQ(TextOf("DraftTrainingHero/DraftRules"), "每輪三選一 · 共五位英雄\n鏡像電腦對手 · 雙方 Lv.10 / 星命 0");
    EXPECT_NE(screen->Find("DraftTrainingHero/Icon"), nullptr);
    EXPECT_EQ(screen->FindChild("DraftReady"), nullptr);

    ASSERT_EQ(session.Offers().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string& id = session.Offers()[i];
        Node* card = screen->FindChild("DraftOffer_" + id);
        ASSERT_NE(card, nullptr) << id;
        // Cards are 0.295 wide at a step of 0.307: card 1 runs from 0.352 to 0.647, which leaves a
        // gap of 0.012 before card 2.
        EXPECT_NEAR(card->Transform().AnchorMin().x, 0.045f + 0.307f * i, 1e-5f);
        EXPECT_NEAR(card->Transform().AnchorMax().x, 0.340f + 0.307f * i, 1e-5f);
        EXPECT_EQ(TextOf("DraftOffer_" + id + "/Name"), units.at(id)->DisplayName());
        EXPECT_NE(card->Find("Portrait/BallVisual"), nullptr);
        EXPECT_EQ(TextOf("DraftOffer_" + id + "/DraftChoose_" + id + "/Label"), "選擇");
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TextOf("DraftLineup/DraftSlot_" + std::to_string(i) + "/Empty"), std::to_string(i + 1));
    EXPECT_EQ(ButtonLabel(), "已選擇 0 / 5");
    EXPECT_FALSE(Start().Interactable());
    // Pressing the disabled button must not reach the start callback.
    Start().Press();
    EXPECT_EQ(starts, 0);
}

TEST_F(DraftTrainingViewTest, ChoosingFiveTimesFillsTheLineupAndOpensTheStart) {
    DraftTrainingSession session(ids, 11);
    Show(session);
    for (int round = 1; round <= 5; ++round) {
        EXPECT_EQ(TextOf("DraftTrainingHero/DraftTitle"), "第 " + std::to_string(round) + " 次選擇");
        // Copied, because the id is still needed after the tap has changed the session.
        const std::string pick = session.Offers().back();
        // Show does not clear the flag, so a true left from the previous round would hide a
        // refused choice.
        rebuild = false;
        Tap("DraftOffer_" + pick + "/DraftChoose_" + pick);
        ASSERT_TRUE(rebuild) << pick;
        EXPECT_EQ(chosen.back(), pick);
        Show(session);
        const std::string slot = "DraftLineup/DraftSlot_" + std::to_string(round - 1);
        EXPECT_EQ(TextOf(slot + "/Name"), units.at(pick)->DisplayName());
        EXPECT_EQ(screen->Find(slot + "/Empty"), nullptr);
        // The fifth pick is left out because it changes the label and enables the button, as
        // checked after the loop.
        if (round < 5) {
            EXPECT_EQ(ButtonLabel(), "已選擇 " + std::to_string(round) + " / 5");
            EXPECT_FALSE(Start().Interactable());
        }
    }
    EXPECT_EQ(TextOf("DraftTrainingHero/DraftTitle"), "你的試用陣容已集結");
    for (const std::string& id : ids) EXPECT_EQ(screen->FindChild("DraftOffer_" + id), nullptr) << id;
    ASSERT_NE(screen->FindChild("DraftReady"), nullptr);
    EXPECT_EQ(TextOf("DraftReady/ReadyLabel"), "這一次，讓搭配決定勝負");
    EXPECT_NE(screen->Find("DraftReady/Icon"), nullptr);
    EXPECT_EQ(ButtonLabel(), "開始鏡像練習");
    EXPECT_TRUE(Start().Interactable());
    Start().Press();
    EXPECT_EQ(starts, 1);
}

TEST_F(DraftTrainingViewTest, TheLastHeroesLeftFillTheFirstPositionsAndLegendsWearGold) {
    DraftTrainingSession session(ids, 3);
    while (session.Selected().size() < 4) ASSERT_TRUE(session.Choose(session.Offers().front()));
    Show(session);
    ASSERT_EQ(session.Offers().size(), 2u);
    int built = 0;
    // Counting over all ids, not just the offered ones, also catches a card built for a hero who
    // is not on offer.
    for (const std::string& id : ids) built += screen->FindChild("DraftOffer_" + id) != nullptr;
    EXPECT_EQ(built, 2);
    for (size_t i = 0; i < 2; ++i) {
        Node* card = screen->FindChild("DraftOffer_" + session.Offers()[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->Transform().AnchorMin().x, 0.045f + 0.307f * i, 1e-5f);
    }
    // Seed 3 leaves the legend among the last two, beside a common hero.
    for (const std::string& id : session.Offers()) {
        const Platform::Color accent = screen->FindChild("DraftOffer_" + id)->GetComponent<Outline>()->EffectColor();
        const Platform::Color expected = id == "ember" ? UI::OrluneUi::Gold() : UI::OrluneUi::Ice();
        EXPECT_EQ(accent.r, expected.r) << id;
        EXPECT_EQ(accent.b, expected.b) << id;
    }
    // Guards the loop above: without the legend among the offers it would compare ice accents only
    // and still pass.
    EXPECT_NE(std::find(session.Offers().begin(), session.Offers().end(), "ember"), session.Offers().end());
}

TEST_F(DraftTrainingViewTest, MissingCallbacksAndUnknownHeroesAreHarmless) {
    DraftTrainingSession session(ids, 5);
    // The session keeps the id while the view's map loses it, so the card has no definition to
    // read and must show the bare id as its name.
    units.erase(session.Offers().front());
    Node& bare = UI::UiFactory::Rect("Bare", root, {0, 0}, {1, 1});
    DraftTrainingView::Build(bare, session, units, {}, {});
    const std::string id = session.Offers().front();
    Node* name = bare.Find("DraftOffer_" + id + "/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Text>()->GetText(), id);
    // No choice callback was given, so the press must do nothing and the line-up stays empty.
    bare.Find("DraftOffer_" + id + "/DraftChoose_" + id)->GetComponent<Button>()->Press();
    EXPECT_TRUE(session.Selected().empty());
}

} // namespace
} // namespace Pelloran::Screens::Battle
