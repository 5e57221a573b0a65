// Which acquisitions are presented, the timing of each item, the tap that shortens it, the counter and
// the one completed call at the end; time is stepped through the component's update.
#include "screens/commerce/legendary_acquisition_presentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;
using Presentation = LegendaryAcquisitionPresentation;
using Units = std::vector<std::shared_ptr<const UnitDefinition>>;

// Steps a presentation by hand and checks its whole life, from the filtering of the items to the
// removal of the layer. Play and PlayModules either call completed at once and return null, or
// build a layer that Update carries from item to item. The end of the last item calls completed
// and destroys the layer, which goes away at the engine's next frame. The fixture's play helpers
// count these calls in one shared counter. Most tests therefore need no engine frame and depend
// only on the sum of the steps they pass to Update.
std::shared_ptr<const UnitDefinition> Hero(std::string id, UnitRarity rarity) {
    auto unit = std::make_shared<UnitDefinition>();
    unit->Configure(id, "英雄" + id, 24, 1, rarity, nullptr);
    return unit;
}

// The id need not be in the catalogue, which lets a test ask for a module that does not exist
// there.
MetaArt::OverclockPresentationItem Module(std::string id, std::string grade) {
    MetaArt::OverclockPresentationItem item;
    item.Id = std::move(id);
    // Reads item.Id because id has already been moved from.
    item.Name = "模組" + item.Id;
    item.Grade = std::move(grade);
    return item;
}

class LegendaryAcquisitionTest : public ::testing::Test {
protected:
    Presentation* PlayHeroes(const Units& units) {
        return Presentation::Play(&canvas.root, units, [this] { ++completed; });
    }
    Presentation* PlayModules(const std::vector<MetaArt::OverclockPresentationItem>& modules) {
        return Presentation::PlayModules(&canvas.root, modules, [this] { ++completed; });
    }
    static const Ui::Text& Named(const Presentation& p, const char* name) {
        const Ui::Node* node = p.GetNode().FindDescendant(name, true);
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<Ui::Text>();
    }
    // The alpha of the whole layer; the portraits have a CanvasGroup of their own that fades
    // separately.
    static float LayerAlpha(const Presentation& p) { return p.GetNode().GetComponent<Ui::CanvasGroup>()->Alpha(); }
    static Ui::Node& Portraits(const Presentation& p) {
        return *p.GetNode().FindDescendant("LegendaryPortraits", true);
    }
    // Steps to just before the item's end and then across it.
    static void RunItem(Presentation& p) {
        // Counts from the start of an item. If some of its time has already passed, this first
        // step may cross the end and the second one then falls into the next item.
        p.Update(Presentation::DurationSeconds - 0.01f);
        p.Update(0.01f);
    }

    Testing::HeadlessCanvas canvas;
    // Each test has its own fixture object and so starts from 0; a test that plays several times
    // resets it between the plays.
    int completed = 0;
};

TEST_F(LegendaryAcquisitionTest, NothingToPresentCompletesAtOnceAndBuildsNothing) {
    struct Case {
        const char* name;
        Units units;
        bool parent;
    };
    // Each row leaves nothing to show for a different reason. In the last one the hero would
    // qualify, but there is no parent to build under, and completed must still run so that the
    // caller can go on.
    const Case cases[] = {
        {"empty", {}, true},
        {"no legendary",
         {Hero("a", UnitRarity::Epic), Hero("b", UnitRarity::Rare), Hero("c", UnitRarity::Common)},
         true},
        {"only missing definitions", {nullptr, nullptr}, true},
        {"no parent", {Hero("a", UnitRarity::Legendary)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed = 0;
        Presentation* p = Presentation::Play(c.parent ? &canvas.root : nullptr, c.units, [this] { ++completed; });
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(canvas.root.ChildCount(), 0u);
    }
    // The grade is matched exactly: a small "s" does not count as S.
    for (const auto& modules : {std::vector<MetaArt::OverclockPresentationItem>{},
                                std::vector{Module("x", "A"), Module("y", "s"), Module("z", "B")}}) {
        completed = 0;
        EXPECT_EQ(PlayModules(modules), nullptr);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(canvas.root.ChildCount(), 0u);
    }
    // No completed action is fine too.
    EXPECT_EQ(Presentation::Play(&canvas.root, {}, nullptr), nullptr);
}

TEST_F(LegendaryAcquisitionTest, KeepsOnlyLegendaryHeroesInTheirOrder) {
    // Five entries go in and two stay, b and d; the null between them is skipped and takes no
    // place in the count.
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Epic), Hero("b", UnitRarity::Legendary), nullptr,
                                  Hero("c", UnitRarity::Rare), Hero("d", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetNode().Name(), "LegendaryAcquisitionReveal");
    EXPECT_EQ(p->GetNode().Parent(), &canvas.root);
    EXPECT_EQ(p->Count(), 2u);
    EXPECT_EQ(p->CurrentIndex(), 0u);
    EXPECT_EQ(p->CurrentRewardId(), "b");
    EXPECT_EQ(Named(*p, "LegendaryTitle").GetText(), "傳奇降臨");
    EXPECT_EQ(Named(*p, "AcquisitionName").GetText(), "英雄b");
    EXPECT_EQ(p->GetNode().FindDescendant("AcquiredModulePlate", true), nullptr) << "heroes have no module plate";
    EXPECT_NE(Portraits(*p).FindDescendant("AcquiredPortrait", true), nullptr);
    // Moving on to the second item shows that the order is kept, not just the number.
    RunItem(*p);
    EXPECT_EQ(p->CurrentRewardId(), "d");
    EXPECT_EQ(completed, 0);
}

TEST_F(LegendaryAcquisitionTest, KeepsOnlySGradeModulesAndShowsThemAsModules) {
    // Any module of the catalogue will do, because the item's own Grade decides whether it is
    // kept; the test does not look at the tier.
    const auto* known = &Core::Overclock::OverclockCatalog::All().front();
    Presentation* p =
        PlayModules({Module("a1", "A"), Module(known->Id, "S"), Module("missing-module", "S"), Module("b1", "B")});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetNode().Name(), "SModuleAcquisitionReveal");
    EXPECT_EQ(p->Count(), 2u);
    EXPECT_EQ(p->CurrentRewardId(), known->Id);
    EXPECT_EQ(Named(*p, "LegendaryTitle").GetText(), "S 級獲得");
    EXPECT_EQ(Named(*p, "AcquisitionName").GetText(), "模組" + known->Id);
    const Ui::Node* plate = p->GetNode().FindDescendant("AcquiredModulePlate", true);
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(plate->FindDescendant("AcquisitionName", true), nullptr) << "the name sits on the module plate";
    EXPECT_EQ(Portraits(*p).FindDescendant("AcquiredPortrait", true), nullptr);
    // The first slot shown (the last item's stay, inactive, until the end of the frame).
    auto artwork = [&]() -> const Ui::RawImage* {
        const Ui::Node& portraits = Portraits(*p);
        // Walks the children and skips inactive ones, since after a change of item the old slots
        // are still there under the same name and a plain search could return one of them.
        for (size_t i = 0; i < portraits.ChildCount(); ++i)
            if (portraits.Child(i).ActiveSelf() && portraits.Child(i).Name() == "ModuleArtworkSlot")
                return portraits.Child(i).FindChild("ModuleArtwork")->GetComponent<Ui::RawImage>();
        return nullptr;
    };
    ASSERT_NE(artwork(), nullptr);
    EXPECT_TRUE(artwork()->Enabled());

    // Replaces the slots, so the artwork has to be looked up again; a pointer kept from the first
    // item would show the old picture.
    RunItem(*p);
    // A module the catalogue does not hold keeps its name and its S letter, without artwork.
    EXPECT_EQ(p->CurrentRewardId(), "missing-module");
    EXPECT_EQ(Named(*p, "AcquisitionName").GetText(), "模組missing-module");
    ASSERT_NE(artwork(), nullptr);
    // The image component is still there and only switched off, which is why it is tested for both
    // presence and state.
    EXPECT_FALSE(artwork()->Enabled());
    // The artwork and the grade letter sit in slots of the same name, so two active ones are
    // expected; four would mean the last item's slots were still showing.
    size_t slots = 0;
    for (size_t i = 0; i < Portraits(*p).ChildCount(); ++i)
        if (Portraits(*p).Child(i).ActiveSelf() && Portraits(*p).Child(i).Name() == "ModuleArtworkSlot") ++slots;
    EXPECT_EQ(slots, 2u) << "the artwork and the grade letter; the last item's are gone";
}

TEST_F(LegendaryAcquisitionTest, ItemsAdvanceAfterTheirTimeAndTheLastCompletesOnce) {
    Presentation* p = PlayHeroes(
        {Hero("a", UnitRarity::Legendary), Hero("b", UnitRarity::Legendary), Hero("c", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    // A Ref and not a plain pointer, because the test asks about the layer after its removal, when
    // the Ref reads as empty.
    Ui::Ref<Ui::Node> layer(&p->GetNode());
    const std::string counters[] = {"1 / 3", "2 / 3", "3 / 3"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->CurrentIndex(), i);
        EXPECT_EQ(Named(*p, "AcquisitionCount").GetText(), counters[i]);
        // Each item starts its own clock at 0.
        EXPECT_FLOAT_EQ(p->Elapsed(), 0);
        p->Update(Presentation::DurationSeconds - 0.01f);
        EXPECT_EQ(p->CurrentIndex(), i) << "still shown just before its end";
        p->Update(0.01f);
    }
    EXPECT_TRUE(p->Finished());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(layer->ActiveSelf());
    // Marked as destroyed but not yet freed: that waits for the next engine frame, so p can still
    // be called below.
    EXPECT_TRUE(layer->IsDestroyed());
    // Neither more time nor a tap may start the end again, or the caller would be told twice.
    p->Update(Presentation::DurationSeconds);
    p->RequestSkip();
    EXPECT_EQ(completed, 1);
    canvas.engine.Frame(1 / 60.0);
    EXPECT_FALSE(layer) << "the presentation removes itself";
}

TEST_F(LegendaryAcquisitionTest, ASingleItemShowsNoCounter) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    // The counter node exists even for one item; only its text is empty.
    EXPECT_EQ(Named(*p, "AcquisitionCount").GetText(), "");
    RunItem(*p);
    EXPECT_EQ(completed, 1);
}

TEST_F(LegendaryAcquisitionTest, FadesInRisesAndFadesOutOverEachItem) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary), Hero("b", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    // The reference is kept across the change of item below: the container stays, and its alpha,
    // scale and position are set back.
    const auto& portraits = Portraits(*p);
    const auto* portraitGroup = portraits.GetComponent<Ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(LayerAlpha(*p), 0) << "starts hidden";
    EXPECT_FLOAT_EQ(portraitGroup->Alpha(), 0);
    struct Step {
        float to, layerAlpha;
    };
    // A 0.12 s fade-in and a 0.2 s fade-out ending at 1.35 s.
    const Step steps[] = {{0.06f, 0.5f}, {0.12f, 1}, {0.7f, 1}, {1.15f, 1}, {1.25f, 0.5f}, {1.3f, 0.25f}};
    float at = 0;
    // The expected values follow from the two ramps: 0.06 / 0.12 = 0.5 on the way in, and (1.35 -
    // 1.25) / 0.2 = 0.5 and (1.35 - 1.3) / 0.2 = 0.25 on the way out.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to);
        // Update takes the time since the last call, so the absolute times of the table are turned
        // into differences.
        p->Update(s.to - at);
        at = s.to;
        EXPECT_NEAR(LayerAlpha(*p), s.layerAlpha, 1e-4f);
        // Earlier steps are still in the rise, where scale and position are in motion, so they are
        // checked for the layer's alpha alone.
        if (s.to >= Presentation::RiseSeconds) {
            // Risen and settled: whole, full size, in place.
            EXPECT_NEAR(portraitGroup->Alpha(), 1, 1e-5f);
            EXPECT_NEAR(portraits.Transform().LocalScale().x, 1, 1e-5f);
            EXPECT_NEAR(portraits.Transform().AnchoredPosition().y, 0, 1e-4f);
        }
    }
    // Goes from 1.3 s to 1.4 s, past the end at 1.35 s. The 0.05 s left over is dropped and not
    // given to the next item, which is why the alpha below is exactly 0.
    p->Update(0.1f);
    EXPECT_EQ(p->CurrentIndex(), 1u);
    EXPECT_FLOAT_EQ(LayerAlpha(*p), 0) << "the next item fades in afresh";
    EXPECT_FLOAT_EQ(portraitGroup->Alpha(), 0);
    // A step of no length applies the starting pose of the new item without moving its clock.
    p->Update(0);
    EXPECT_NEAR(portraits.Transform().LocalScale().x, 0.82f, 1e-5f) << "starts small";
    EXPECT_NEAR(portraits.Transform().AnchoredPosition().y, -Presentation::RiseDistance, 1e-4f) << "and low";
}

TEST_F(LegendaryAcquisitionTest, TheBurstPlaysOnceFromTheFifthOfASecond) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    auto bursts = [&] {
        // Counts the bursts and does not just look for one, so a second burst started by a later
        // update would show.
        size_t n = 0;
        for (size_t i = 0; i < Portraits(*p).ChildCount(); ++i)
            if (Portraits(*p).Child(i).Name() == "CartoonRewardBurst") ++n;
        return n;
    };
    p->Update(0.19f);
    EXPECT_EQ(bursts(), 0u);
    p->Update(0.01f);
    EXPECT_EQ(bursts(), 1u);
    // At 0.25 s the start time is still behind the clock, so a burst tied to the time alone would
    // be added again here.
    p->Update(0.05f);
    EXPECT_EQ(bursts(), 1u);
}

TEST_F(LegendaryAcquisitionTest, ReducedEffectsShowThePortraitWithoutMotion) {
    // Set before Play, so that the layer is built and stepped with reduced effects from its first
    // moment.
    canvas.engine.SetQualityLevel(0);
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    const auto& portraits = Portraits(*p);
    // The steps add up to 0, 0.1 and 0.3 s, which covers the rise, the end of the fade-in at 0.12
    // s and the burst's time at 0.2 s.
    for (float dt : {0.0f, 0.1f, 0.2f}) {
        p->Update(dt);
        EXPECT_FLOAT_EQ(portraits.Transform().LocalScale().x, 1);
        EXPECT_FLOAT_EQ(portraits.Transform().AnchoredPosition().y, 0);
    }
    EXPECT_EQ(portraits.FindChild("CartoonRewardBurst"), nullptr);
    EXPECT_GT(LayerAlpha(*p), 0.99f) << "the fades remain";
}

TEST_F(LegendaryAcquisitionTest, ATapIsRefusedEarlyAndLaterJumpsToTheFadeOut) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary), Hero("b", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    auto* button = p->GetNode().GetComponent<Ui::Button>();
    ASSERT_NE(button, nullptr) << "the whole layer takes the tap";
    // A tap at 0.2 s is ignored and one at 0.25 s is taken, so the limit lies between them. It
    // keeps a tap meant for the screen before from skipping the item.
    p->Update(0.2f);
    button->Press();
    EXPECT_FLOAT_EQ(p->Elapsed(), 0.2f) << "too early";
    p->Update(0.05f);
    button->Press();
    // An accepted tap moves the clock to 1.35 - 0.2 = 1.15 s. The item still fades out in full, so
    // its end is reached 0.2 s later.
    EXPECT_FLOAT_EQ(p->Elapsed(), Presentation::DurationSeconds - Presentation::FadeOutSeconds);
    p->Update(0.1f);
    EXPECT_NEAR(LayerAlpha(*p), 0.5f, 1e-4f);
    EXPECT_EQ(p->CurrentIndex(), 0u);
    p->Update(0.1f);
    EXPECT_EQ(p->CurrentIndex(), 1u);
    // A tap already in the fade-out does not lengthen it.
    p->Update(1.3f);
    // At 1.3 s a jump to 1.15 s would turn the clock back by 0.15 s, so the request has to leave
    // it alone.
    p->RequestSkip();
    EXPECT_FLOAT_EQ(p->Elapsed(), 1.3f);
    p->Update(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(LegendaryAcquisitionTest, IsAModalLayerWhoseContentLeavesTheTapToTheLayer) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    const auto* layerCanvas = p->GetNode().GetComponent<Ui::Canvas>();
    ASSERT_NE(layerCanvas, nullptr);
    EXPECT_TRUE(layerCanvas->OverrideSorting());
    // A lower bound and not an exact value, so the layer may be placed higher than the least
    // order.
    EXPECT_GE(layerCanvas->SortingOrder(), Presentation::LeastSortingOrder);
    EXPECT_TRUE(p->GetNode().GetComponent<Ui::CanvasGroup>()->BlocksRaycasts());
    const auto* backdrop = p->GetNode().FindChild("ImportedLegendaryBackdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(&p->GetNode().Child(0), backdrop) << "behind everything";
    EXPECT_FALSE(backdrop->GetComponent<Ui::RawImage>()->RaycastTarget());
    std::vector<Ui::Graphic*> graphics;
    p->GetNode().FindChild("SafeContent")->GetComponentsInChildren(graphics, true);
    ASSERT_FALSE(graphics.empty());
    // A graphic that took raycasts here would catch the tap before the layer's button, and
    // skipping would fail wherever that graphic lies.
    for (const Ui::Graphic* graphic : graphics) EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetNode().Name();
    // The layer's own image has to take raycasts, as it sits on the same node as the button and
    // gives the tap something to hit.
    EXPECT_TRUE(p->GetNode().GetComponent<Ui::Image>()->RaycastTarget());
}

TEST_F(LegendaryAcquisitionTest, TheBackdropIsThePaintedChamberCoverFitted) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    const Ui::RawImage* art = p->GetNode().FindChild("ImportedLegendaryBackdrop")->GetComponent<Ui::RawImage>();
    EXPECT_NE(art->Texture().id, 0u) << "the chamber is painted even before any other reward overlay ran";
    EXPECT_FLOAT_EQ(art->GetColor().a, 1);
    EXPECT_NE(art->GetNode().GetComponent<UI::ArtworkUvCover>(), nullptr);
}

TEST_F(LegendaryAcquisitionTest, APresentationTakenDownFromOutsideNeverCallsBack) {
    Presentation* p = PlayHeroes({Hero("a", UnitRarity::Legendary)});
    ASSERT_NE(p, nullptr);
    // Switching the layer off drops the callback for good. Switching it on again and running the
    // full time ends the presentation, yet completed stays at 0, so whoever takes the layer down
    // must go on without that call.
    p->GetNode().SetActive(false);
    p->GetNode().SetActive(true);
    RunItem(*p);
    EXPECT_TRUE(p->Finished());
    EXPECT_EQ(completed, 0);
}

} // namespace
} // namespace Pelloran::Screens::Commerce
