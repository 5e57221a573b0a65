/*
 * Fills a given root with one page of kit widgets and returns pointers to those a caller may want
 * to probe or drive. The builder has the voyage page decorate the root, then stacks bands on the
 * content node it gets back, placing them by fractions of that node. The widgets belong to the
 * node tree and the gallery only borrows them, so its pointers are good for as long as those nodes
 * live. To see the page at another quality level, the drawing test destroys the root's children,
 * sets the level and builds again, since some widgets settle their motion when they are made.
 */
#pragma once

// A phone screen of every style-kit widget, at the 1080 x 1920 reference: the gallery the drawing
// test probes and the frame benchmark steps. Each band's rectangle is kept so probes can find it.

#include <string>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/voyage_page.h"

namespace Pelloran::UI::Testing {

// A gallery that has not been built holds nulls and empty lists. After a rebuild the whole struct
// is replaced, because the old pointers went with their nodes.
struct StyleKitGallery {
    Platform::Canvas::Node* content = nullptr;
    Platform::Canvas::Node* orluneCard = nullptr;
    Platform::Canvas::Node* pill = nullptr;
    Platform::Canvas::Button* primary = nullptr;
    Platform::Canvas::Button* secondary = nullptr;
    std::vector<Platform::Canvas::Image*> crystal; // styles 0, 1, 2
    Platform::Canvas::Node* section = nullptr;
    Platform::Canvas::Node* goldIcon = nullptr;
    Platform::Canvas::Node* diamondIcon = nullptr;
    Platform::Canvas::Node* crystalIcon = nullptr;
    Platform::Canvas::Button* price = nullptr;
    Platform::Canvas::Node* paper = nullptr;
    // In the order of the rewards table, so 0 is the gold and 1 the diamonds, the two that carry
    // seals.
    std::vector<Platform::Canvas::Node*> entries;
    Platform::Canvas::Node* seal = nullptr;
    // The seal made with its last flag set. It carries a RewardSealImpact, which the drawing test
    // expects to be disabled at quality level 0.
    Platform::Canvas::Node* stampedSeal = nullptr;
    // Indexed by position: the drawing test takes 0 and 1 as the bevelled pair and 3 as the
    // disabled one.
    std::vector<Platform::Canvas::Button*> roles;
    Platform::Canvas::Button* selectedTab = nullptr;
    Platform::Canvas::Node* track = nullptr;
    Platform::Canvas::Node* meter = nullptr;
    Platform::Canvas::Slider* slider = nullptr;
    Platform::Canvas::Node* token = nullptr;
    Platform::Canvas::Button* claim = nullptr;
    Platform::Canvas::Node* pages = nullptr;
    Platform::Canvas::Node* row = nullptr;
};

inline StyleKitGallery BuildStyleKitGallery(Platform::Canvas::Node& root) {
    using Core::Rewards::RewardDefinition;
    using Core::Rewards::RewardType;
    using Platform::Canvas::Node;
    using Platform::Canvas::TextAnchor;
    StyleKitGallery g;
    Node& content = VoyagePage::Decorate(
        root, "風格套件", [] {}, "說明", [] {});
    g.content = &content;

    // The main-screen kit and the three crystal styles.
    Node& card = OrluneUi::Card("ProfileCard", content, {0, 0.8f}, {0.55f, 1});
    g.orluneCard = &card;
    OrluneUi::Label("Title", card, "星辰指揮官", 40, {0.06f, 0.64f}, {0.7f, 0.92f}, std::nullopt,
                    TextAnchor::MiddleLeft);
    OrluneUi::Label("Detail", card, "今日尚有 3 場挑戰", 26, {0.06f, 0.44f}, {0.94f, 0.64f}, OrluneUi::Muted(),
                    TextAnchor::MiddleLeft);
    g.pill = &OrluneUi::Pill("Tag", card, "限時", {0.7f, 0.72f}, {0.94f, 0.88f}, OrluneUi::Gold(), 26);
    // The flag after the callback gives this button the gold face and Cancel the blue one. The
    // drawing test samples both at 0.12 of their width, to the left of the label.
    g.primary = &OrluneUi::Button(
        "Confirm", card, "確定", {0.06f, 0.08f}, {0.48f, 0.36f}, [] {}, true, 30);
    g.secondary = &OrluneUi::Button(
        "Cancel", card, "取消", {0.52f, 0.08f}, {0.94f, 0.36f}, [] {}, false, 30);
    const char* styles[] = {"水晶", "紫晶", "黃金"};
    for (int s = 0; s < 3; ++s) {
        // Lefts fall at 0.58, 0.723 and 0.866. With a width of 0.128 that leaves gaps of 0.015,
        // and the last card ends at 0.994.
        const float l = 0.58f + 0.143f * static_cast<float>(s);
        Platform::Canvas::Image& crystal =
            CrystalUi::Card("Crystal" + std::to_string(s), content, {l, 0.8f}, {l + 0.128f, 1}, s);
        g.crystal.push_back(&crystal);
        OrluneUi::Label("Name", crystal.GetNode(), styles[s], 28, {0, 0.05f}, {1, 0.3f}, CrystalUi::Ink());
    }

    // A store section of two products.
    Node& shop = ShopStyleUi::Section(content, "Featured", "精選商品", 470, true);
    shop.Transform().Place({0, 0.53f}, {1, 0.78f});
    g.section = &shop;
    const char* prices[] = {"●1,200", "◆60", "NT$ 90"};
    for (int p = 0; p < 3; ++p) {
        const float l = 0.02f + 0.33f * static_cast<float>(p);
        Platform::Canvas::Image& product =
            ShopStyleUi::Card("Product" + std::to_string(p), shop, l, 0.02f, l + 0.30f, 0.7f, p == 0);
        // The third product asks for -1 instead of its index, and that icon is the one kept as the
        // crystal.
        Node& icon = ShopStyleUi::RewardIcon(product.GetNode(), p == 2 ? -1 : p, {0.18f, 0.34f}, {0.82f, 0.86f});
        (p == 0 ? g.goldIcon : p == 1 ? g.diamondIcon : g.crystalIcon) = &icon;
        ShopStyleUi::ProductState(product.GetNode(), p == 1 ? "已購買" : "限購 1 次", p == 1, false);
        Platform::Canvas::Button& buy = ShopStyleUi::PriceButton(product.GetNode(), "Price", prices[p], [] {});
        if (p == 0) g.price = &buy;
        // The second product is the bought one, so its button changes state to match the text set
        // above.
        if (p == 1) ShopStyleUi::PurchaseState(buy, false, true);
    }

    // Rewards on a paper card: the atlas cells, a hero's shard, the choice shard and a hero, two sealed.
    Node& inside = VoyagePage::Paper(content, "Rewards", 0, 0.325f, 1, 0.515f);
    // Paper returns the inner node that takes the content; its parent is kept so that probes see
    // the whole sheet.
    g.paper = inside.Parent();
    VoyagePage::Note(inside, "Heading", "第 3 天獎勵", 30, 0.02f, 0.8f, 0.6f, 1, TextAnchor::MiddleLeft, false);
    const RewardDefinition rewards[] = {{RewardType::Gold, 1200},         {RewardType::Diamond, 60},
                                        {RewardType::GachaTicket, 3},     {RewardType::UnitShard, 12, "frostqueen"},
                                        {RewardType::UnitShardChoice, 5}, {RewardType::Unit, 1, "frostqueen"}};
    for (int r = 0; r < 6; ++r) {
        // Each column is 1/6 wide, about 0.167. The first entry ends at 0.16 and the second starts
        // near 0.173, so neighbours never touch.
        const float l = static_cast<float>(r) / 6;
        g.entries.push_back(&Screens::MetaArt::PassRewardVisuals::Entry(inside, "Reward" + std::to_string(r),
                                                                        rewards[r], CrystalUi::Ink(), {l + 0.006f, 0},
                                                                        {l + 0.16f, 0.8f}, 24, true, true));
    }
    g.seal = &Screens::MetaArt::PassRewardVisuals::Seal(*g.entries[0], {0.1f, 0.3f}, {0.9f, 1}, false);
    g.stampedSeal = &Screens::MetaArt::PassRewardVisuals::Seal(*g.entries[1], {0.1f, 0.3f}, {0.9f, 1}, true);

    // The store's buttons, tabs and progress.
    const CommercialButtonRole roles[] = {CommercialButtonRole::Primary, CommercialButtonRole::Secondary,
                                          CommercialButtonRole::CircularShortcut, CommercialButtonRole::Disabled};
    const char* labels[] = {"購買", "詳情", "+", "售完"};
    // Read in pairs by index: the first button runs from 0 to 0.25, the second from 0.27 to 0.52.
    const float lefts[] = {0, 0.27f, 0.54f, 0.7f}, rights[] = {0.25f, 0.52f, 0.66f, 1};
    for (int b = 0; b < 4; ++b)
        g.roles.push_back(&CommercialUi::Button(
            "Role" + std::to_string(b), content, labels[b], roles[b], [] {}, {lefts[b], 0.245f}, {rights[b], 0.305f},
            32));
    CommercialUi::Tab("Store", content, "商店", CommercialUi::TabState::Normal, [] {}, {0, 0.17f}, {0.24f, 0.225f});
    g.selectedTab = &CommercialUi::Tab(
        "Pass", content, "通行證", CommercialUi::TabState::Selected, [] {}, {0.27f, 0.17f}, {0.51f, 0.225f}, 120);
    // The caption is given apart from the fill and is not worked out from it. The drawing test
    // expects colour at 0.3 of the width and dark at 0.9, so the fill must stay between them; the
    // same holds for the meter below.
    g.track = &CommercialUi::ProgressTrack("Progress", content, 0.62f, OrluneUi::Ice(), {0.55f, 0.18f}, {1, 0.215f},
                                           "12 / 20");

    // The growth journey's row, slider, ticket and claim button, with a meter and a pager.
    g.row = &Screens::CommerceKit::GrowthJourneyArtwork::Row("Day", content, 0);
    g.row->Transform().Place({0, 0.075f}, {1, 0.155f});
    g.token = &Screens::CommerceKit::GrowthJourneyArtwork::LegendaryToken(*g.row, {RewardType::UnitShardChoice, 1},
                                                                          {0.02f, 0.08f}, {0.5f, 0.92f});
    g.claim = &Screens::CommerceKit::GrowthJourneyArtwork::Button(
        "Claim", *g.row, "領取", {0.74f, 0.18f}, {0.97f, 0.82f}, [] {}, 30);
    g.slider = &Screens::CommerceKit::GrowthJourneyArtwork::ShardQuantitySlider(*g.row, {0.5f, 0.2f}, {0.72f, 0.8f});
    // The range is set first so that 6 already lies inside it when the value arrives. It stands (6
    // - 1) / (10 - 1), or 5/9, of the way along.
    g.slider->SetRange(1, 10);
    g.slider->SetValue(6);
    g.meter = &VoyagePage::Meter(content, "Journey", 0.7f, 0, 0.058f, 1, 0.068f, OrluneUi::Success());
    g.pages = &VoyagePage::Pages(
        content, 1, 5, [](int) {}, 0.05f);
    return g;
}

} // namespace Pelloran::UI::Testing
