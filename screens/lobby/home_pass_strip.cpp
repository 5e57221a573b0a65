/*
 * Builds the home page's pass card and shows its tiers in a sideways scrolling track with far
 * fewer nodes than tiers might need. Build makes the header, the track and a ring of columns, then
 * ShowWindow runs on every scroll value and hands columns that fell out of the window to the tiers
 * that came in. Move places such a column, and Bind gives it a free and a premium card, taken from
 * a small pool of parked cards when one with the same content is there and made by Create
 * otherwise. Update holds off the page swipe while the track is dragged.
 */
#include "screens/lobby/home_pass_strip.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/battlepass/service/battle_pass_service.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/lobby/home_pass_window.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "screens/lobby/pass_engraving.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_artwork_icon.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color PassFill{0.17f, 0.51f, 0.5f, 1};
constexpr Color RailColor{0.59f, 0.45f, 0.28f, 1};

// A fitMin of 0 leaves the size as given; a positive one is passed to FitLine as the smallest
// size.
Ui::Text& InkLabel(std::string name, Ui::Node& parent, std::string_view value, float size, Vector2 min, Vector2 max,
                   Ui::TextAnchor anchor, int32_t fitMin) {
    Ui::Text& label = UI::UiFactory::Text(std::move(name), parent, value, size, CrystalUi::Ink(), anchor, min, max);
    if (fitMin > 0) UI::GameLanguage::FitLine(label, fitMin);
    return label;
}

template <class T>
T* FirstInChildren(Ui::Node& node) {
    std::vector<T*> found;
    node.GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

bool Contains(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The single existing reward of a table, else none.
const Core::Rewards::RewardDefinition* SingleReward(const Core::Rewards::RewardTableEntry* table) {
    // The pointer leads into the table's own list, so whoever keeps the reward longer must copy
    // it.
    return table && table->Rewards.size() == 1 ? &table->Rewards.front() : nullptr;
}

} // namespace

// Decides which cards are interchangeable. A lone reward is keyed by type and target only, so
// tiers that differ in its number share a card and Bind rewrites the label. Other tables are keyed
// by their id, and a missing table leaves both parts unset, so blank cards of one track match each
// other.
HomePassStrip::Key HomePassStrip::Key::Of(bool premium, const Core::Rewards::RewardTableEntry* table) {
    Key key;
    key.Premium = premium;
    key.Set = true;
    if (const Core::Rewards::RewardDefinition* reward = SingleReward(table)) {
        key.Type = static_cast<int32_t>(reward->Type);
        key.Target = reward->TargetId;
    } else if (table) {
        key.Table = table->RewardTableId;
    }
    return key;
}

HomePassStrip& HomePassStrip::Build(Ui::Node& safeArea, const LobbyHomeContext& context) {
    const Core::Profile::PlayerProfile* profile = context.Profile;
    Core::BattlePass::BattlePassService* service = context.PassService;
    const Core::BattlePass::BattlePassDefinition* definition = service ? service->Definition() : nullptr;
    // Without the service the level comes from the profile, and without a profile it is 0.
    const int32_t level = service ? service->CurrentLevel() : profile ? profile->BattlePass.UnlockedLevel : 0;
    const int32_t maxLevel = definition ? definition->MaxLevel : 30;

    Ui::Image& card = CrystalUi::Card("StarPass", safeArea, {0.025f, 0.511f}, {0.975f, 0.804f}, 0);
    Ui::Node& node = card.GetNode();
    // Under every label, so the title reads on its engraved plate.
    Lobby::PassEngraving::Place(node, profile && profile->BattlePass.PremiumOwned);
    auto& strip = node.AddComponent<HomePassStrip>();
    strip.context_ = context;
    strip.level_ = level;

    InkLabel("Title", node, "星際通行證", 42, {0.105f, 0.816f}, {0.414f, 0.945f}, Ui::TextAnchor::MiddleLeft, 22);
    UI::LobbyArtworkIcon::Draw("PassEmblem", node, "PassRank", {0.03f, 0.82f}, {0.095f, 0.94f});
    // At level 0 there is no bar, and the level label extends down to 0.817 instead of 0.855 to
    // use its room.
    const bool track = maxLevel >= 1 && level >= 1;
    InkLabel("Level", node, std::to_string(level) + "/" + std::to_string(maxLevel), 31,
             {0.435f, track ? 0.855f : 0.817f}, {0.607f, 0.944f}, Ui::TextAnchor::MiddleCenter, 0);
    Ui::Node& progress = UI::CommercialUi::ProgressTrack(
        "PassProgressTrack", node, maxLevel >= 1 ? static_cast<float>(level) / static_cast<float>(maxLevel) : 0,
        PassFill, {0.452f, 0.834f}, {0.586f, 0.858f});
    progress.SetActive(track);
    // With something to claim, the details button gives up its right part: it ends at 0.81 and the
    // claim button starts at 0.815.
    if (service && service->ClaimableCount() > 0) {
        CrystalUi::Button("PassDetails", node, "通行證詳情", {0.63f, 0.803f}, {0.81f, 0.954f}, context.OpenBattlePass,
                          0, 27);
        CrystalUi::Button("ClaimHomePass", node, "領取", {0.815f, 0.803f}, {0.967f, 0.954f}, context.ClaimHomePass, 2,
                          27);
    } else {
        CrystalUi::Button("PassDetails", node, "通行證詳情", {0.685f, 0.803f}, {0.966f, 0.954f}, context.OpenBattlePass,
                          0, 27);
    }
    InkLabel("FreeTrack", node, "免費", 31, {0.021f, 0.533f}, {0.147f, 0.65f}, Ui::TextAnchor::MiddleCenter, 17);
    InkLabel("TierAxis", node, "階級", 23, {0.037f, 0.362f}, {0.13f, 0.478f}, Ui::TextAnchor::MiddleCenter, 16);
    InkLabel("PremiumTrack", node, "典藏", 31, {0.021f, 0.094f}, {0.147f, 0.21f}, Ui::TextAnchor::MiddleCenter, 17);
    // Without tiers only the header exists. The ring and the references for scrolling stay empty,
    // which ShowWindow and Update both check.
    if (!definition || definition->Tiers.empty()) return strip;

    strip.tiers_ = definition->Tiers;
    // Sorts the strip's own copy. From here on an index is a place in this order, not a level;
    // tiers of equal level keep their given order.
    std::stable_sort(strip.tiers_.begin(), strip.tiers_.end(),
                     [](const auto& a, const auto& b) { return a.Level < b.Level; });
    const int32_t n = strip.Tiers();

    Ui::Image& viewport =
        UI::UiFactory::Panel("RewardViewport", node, Color::Clear(), {0.147f, 0.052f}, {0.968f, 0.774f});
    viewport.GetNode().AddComponent<Ui::RectMask>();
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetAxes(true, false);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Clamped);
    scroll.SetViewport(&viewport.GetNode());
    strip.scroll_ = &scroll;

    // One starting position serves both the track's anchors and the first ShowWindow, so the
    // columns filled are those in view.
    const float p0 = HomePassWindow::InitialPosition(level, n);
    const Vector2 x = HomePassWindow::TrackAnchorsX(p0, n);
    Ui::Node& trackNode = UI::UiFactory::Rect("RewardTrack", viewport.GetNode(), {x.x, 0}, {x.y, 1});
    trackNode.Transform().SetPivot({0, 0.5f});
    scroll.SetContent(&trackNode);
    strip.track_ = &trackNode;
    UI::UiFactory::Panel("Rail", trackNode, RailColor, {0, 0.495f}, {1, 0.506f}).SetRaycastTarget(false);
    Ui::Node& spare = UI::UiFactory::Rect("SpareRewards", trackNode, {0, 0}, {1, 1});
    // Parked cards hang under this inactive node, which keeps them alive but undrawn.
    spare.SetActive(false);
    strip.spare_ = &spare;

    strip.ring_.resize(static_cast<size_t>(HomePassWindow::Ring(n)));
    // Needs the track, the spare node and the ring in place, as it builds the first columns and
    // cards. Scroll values are listened to only afterwards.
    strip.ShowWindow(p0);
    strip.scrolled_ = scroll.OnValueChanged().Subscribe([&strip](Vector2 value) { strip.ShowWindow(value.x); });
    return strip;
}

// Each tier k uses slot k % ring, and a window of ring consecutive tiers never uses a slot twice.
// With a ring of 7, moving from first tier 3 to 4 puts tier 10 into slot 3, which tier 3 has just
// left, and the other six columns stay as they are.
void HomePassStrip::ShowWindow(float position) {
    const int32_t n = Tiers();
    Ui::Node* track = track_.Get();
    if (n == 0 || ring_.empty() || !track) return;
    const int32_t f = HomePassWindow::FirstIndex(position, n);
    // Scroll values arrive far more often than the first tier changes, so most work ends here.
    if (f == first_) return;
    first_ = f;
    const int32_t ring = static_cast<int32_t>(ring_.size());
    const Core::Profile::PlayerProfile* profile = context_.Profile;
    for (int32_t k = f; k < std::min(f + ring, n); ++k) {
        Column& column = ring_[static_cast<size_t>(k % ring)];
        // The column already shows this tier. Its claimed state is not looked at again until the
        // slot changes tier.
        if (column.Index == k) continue;
        Move(column, k);
        const Core::BattlePass::BattlePassTierDefinition& tier = tiers_[static_cast<size_t>(k)];
        const bool freeClaimed = profile && Contains(profile->BattlePass.ClaimedFreeLevels, tier.Level);
        const bool premiumClaimed = profile && Contains(profile->BattlePass.ClaimedPremiumLevels, tier.Level);
        const bool freeStamp = context_.StampNewClaim && context_.StampNewClaim(tier.Level, false);
        const bool premiumStamp = context_.StampNewClaim && context_.StampNewClaim(tier.Level, true);
        // The old card goes in and the returned one replaces it. The old pointer must not be kept,
        // because Bind may park that card or destroy it.
        column.Free = Bind(*column.Root, column.Free, Table(tier.FreeRewardTableId), false, freeClaimed, freeStamp);
        column.Premium =
            Bind(*column.Root, column.Premium, Table(tier.PremiumRewardTableId), true, premiumClaimed, premiumStamp);
    }
}

void HomePassStrip::Move(Column& column, int32_t index) {
    Ui::Node& track = *track_;
    // The nodes are made the first time a slot is used; later moves only rename, place and relabel
    // them.
    if (!column.Root) {
        Ui::Node& root = UI::UiFactory::Rect("Tier", track, {0, 0}, {1, 1});
        UI::LobbyArtworkIcon::Draw("LevelNode", root, "PassRank", {0.16f, 0.357f}, {0.84f, 0.65f});
        UI::UiFactory::Text("Number", root, "", 26, White, Ui::TextAnchor::MiddleCenter, {0.18f, 0.17f},
                            {0.82f, 0.72f});
        column.Root = &root;
    }
    const int32_t n = Tiers();
    const Core::BattlePass::BattlePassTierDefinition& tier = tiers_[static_cast<size_t>(index)];
    column.Index = index;
    Ui::Node& root = *column.Root;
    root.SetName("Tier_" + std::to_string(tier.Level));
    // Anchors are fractions of the whole track: index 4 of 30 tiers spans 4/30 to 5/30.
    root.Transform().Place({static_cast<float>(index) / static_cast<float>(n), 0},
                           {static_cast<float>(index + 1) / static_cast<float>(n), 1});
    // The badge is found under this name, not the one given to Draw above. If it is missing, only
    // the colour is skipped.
    if (Ui::Node* node = root.FindChild("LevelNodeBounds"))
        if (auto* image = FirstInChildren<Ui::Graphic>(*node))
            image->SetColor(level_ >= tier.Level ? White : LockedNode);
    if (Ui::Node* number = root.FindChild("Number"))
        if (auto* text = number->GetComponent<Ui::Text>()) text->SetText(std::to_string(tier.Level));
}

const Core::Rewards::RewardTableEntry* HomePassStrip::Table(const std::string& id) const {
    // An empty id or a missing reward service gives null, which later becomes a blank card.
    return context_.Rewards && !id.empty() ? context_.Rewards->FindTable(id) : nullptr;
}

// Returns the card the column must show, already under the parent. A card with the same key stays
// in place; otherwise it is parked and a match is sought among the parked ones before a new one is
// made.
HomePassStrip::Card* HomePassStrip::Bind(Ui::Node& parent, Card* card, const Core::Rewards::RewardTableEntry* table,
                                         bool premium, bool claimed, bool animate) {
    const Key key = Key::Of(premium, table);
    if (!card || !(card->Shows == key)) {
        if (card) {
            card->Root->SetParent(spare_.Get());
            available_.push_back(card);
        }
        card = nullptr;
        // Searches from the most recently parked card backwards. The card parked just above cannot
        // match, since its key differs.
        for (auto it = available_.rbegin(); it != available_.rend(); ++it) {
            if ((*it)->Shows == key) {
                card = *it;
                // A reverse iterator's base points one past its element, so it is advanced first
                // to erase the very card found.
                available_.erase(std::next(it).base());
                card->Root->SetParent(&parent);
                break;
            }
        }
        if (!card) card = Create(parent, table, premium);
        card->Shows = key;
        // Done for reused cards as well, as the number may differ. The callback holds its own copy
        // of the reward, so it does not depend on the table. Cards with several rewards have no
        // such label.
        if (Ui::Text* label = card->Label.Get())
            if (const Core::Rewards::RewardDefinition* reward = SingleReward(table))
                // Written again by a language switch: the name holds a number.
                UI::VexmoorText::Reformat(*label,
                                          [shown = *reward] { return MetaArt::PassRewardVisuals::CellName(shown); });
    }
    // A seal is made only when first needed, and only then can it animate. Afterwards it is kept
    // and shown or hidden, so a reused card does not carry over the claimed state of its former
    // tier.
    if (claimed && !card->Seal) {
        Ui::Node& seal = MetaArt::PassRewardVisuals::Seal(*card->Root, {0.48f, 0.61f}, {0.97f, 0.97f}, animate);
        card->Seal = &seal;
    } else if (Ui::Node* seal = card->Seal.Get()) {
        // A stamp still running lands at once when its card is rebound.
        if (auto* impact = FirstInChildren<MetaArt::RewardSealImpact>(*seal)) impact->Update(1e6f);
        seal->SetActive(claimed);
    }
    // Trims the longest parked cards. The card being returned is not in this list, so it cannot be
    // destroyed here.
    while (available_.size() > static_cast<size_t>(PoolLimit)) {
        Card* oldest = available_.front();
        available_.erase(available_.begin());
        // The node goes before its record, because the reference to it is read from that record.
        if (Ui::Node* root = oldest->Root.Get()) root->DestroyImmediate();
        std::erase_if(cards_, [oldest](const std::unique_ptr<Card>& c) { return c.get() == oldest; });
    }
    return card;
}

// Builds the panel and its contents, but leaves the key, the single reward's text and the seal to
// Bind.
HomePassStrip::Card* HomePassStrip::Create(Ui::Node& column, const Core::Rewards::RewardTableEntry* table,
                                           bool premium) {
    auto card = std::make_unique<Card>();
    Ui::Image& panel = UI::UiFactory::Panel(premium ? "Premium" : "Free", column, White,
                                            {0.045f, premium ? 0.0f : 0.605f}, {0.955f, premium ? 0.395f : 1.0f});
    CrystalUi::Surface(panel, premium ? 2 : 0);
    const Color ink = CrystalUi::InkOn(premium ? 2 : 0);
    panel.SetPixelsPerUnitMultiplier(2.65f);
    if (!premium) panel.SetColor(FreeTint);
    card->Root = &panel.GetNode();
    // One reward gets a large icon and a label, several get a row each, and no table leaves the
    // panel bare. A table with no rewards is bare too, as the loop below does not run.
    if (table && table->Rewards.size() == 1) {
        Ui::Node& slot = UI::UiFactory::Rect("Icon", panel.GetNode(), {0.12f, 0.38f}, {0.88f, 0.94f});
        MetaArt::PassRewardVisuals::Icon(slot, table->Rewards.front());
        Ui::Text& label = UI::UiFactory::Text("Reward", panel.GetNode(), "", 27, ink, Ui::TextAnchor::MiddleCenter,
                                              {0.041f, 0.059f}, {0.959f, 0.398f});
        label.SetBestFit(true, 18, 27);
        card->Label = &label;
    } else if (table) {
        const size_t m = table->Rewards.size();
        for (size_t k = 0; k < m; ++k) {
            // Rows share the height evenly from the top: of two, the first spans 1 to 0.5 and the
            // second 0.5 to 0.
            const float top = 1 - static_cast<float>(k) / static_cast<float>(m);
            const float bottom = 1 - static_cast<float>(k + 1) / static_cast<float>(m);
            Ui::Node& row =
                MetaArt::PassRewardVisuals::Entry(panel.GetNode(), "Item_" + std::to_string(k), table->Rewards[k], ink,
                                                  {0.02f, bottom}, {0.98f, top}, 23, false, true);
            // Long names in the wider languages shrink to one line rather than lose their end.
            if (Ui::Node* name = row.FindChild("Name"))
                if (auto* text = name->GetComponent<Ui::Text>()) UI::GameLanguage::FitLine(*text, 11);
        }
    }
    // The list owns the cards through pointers, so the raw pointers held by columns and the pool
    // stay valid when it grows.
    cards_.push_back(std::move(card));
    return cards_.back().get();
}

void HomePassStrip::Update(float) {
    // While the strip drags its wider track the page swipe holds off.
    Ui::ScrollRect* scroll = scroll_.Get();
    // A track no wider than its viewport has nothing to scroll, so the page swipe stays free.
    const bool drag = scroll && scroll->IsDragging() && scroll->ContentSize().x > scroll->ViewportSize().x;
    // Acts only when the state flips: once to block at the start of a drag and once to release at
    // its end.
    if (drag == blocking_) return;
    blocking_ = drag;
    for (Ui::Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* swipe = n->GetComponent<LobbySwipeNavigator>()) {
            // The nearest navigator above the strip is told, with the strip passed as the one who
            // blocks; the same pointer releases it later.
            swipe->SetInteractionBlocked(this, drag);
            break;
        }
}

} // namespace Pelloran::Screens::Lobby
