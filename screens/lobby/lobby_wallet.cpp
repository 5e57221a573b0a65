/*
 * Mirrors the profile's totals in two chips and replays a rewarded rise as a short flight. Capture
 * compares the totals still held here with a profile that has already changed, so it must run
 * before the next Sync. Play then syncs to the new totals and rewinds the numbers through Draw.
 * LateUpdate advances elapsed_, from which Draw works out the whole picture, and Cancel hides the
 * layer and restores the final totals. A non-empty active_ is what marks a flight as running.
 */
#include "screens/lobby/lobby_wallet.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using Platform::Vector2;

namespace {

// Asked when a flight starts and again in LateUpdate, so switching either policy on in mid-flight
// ends the flight on the next update.
bool Still() { return UI::UiMotionPolicy::ReducedEffects() || UI::UiMotionPolicy::EconomyCadence(); }

} // namespace

std::string LobbyWallet::Grouped(int64_t value) { return UI::GameLanguage::Number(value, "N0"); }

// Skips a repeated count, so the text is formatted and set only on a change. Last starts at the
// smallest int32, which lets a first total of 0 through.
void LobbyWallet::Pile::Set(int64_t count) {
    Ui::Text* value = Value.Get();
    if (!value || count == Last) return;
    Last = count;
    value->SetText(Grouped(count));
}

void LobbyWallet::Sync(const Core::Profile::PlayerProfile* player) {
    if (!player) return;
    // Binding happens once, and the flag is set whether or not the paths resolve. The chips must
    // therefore exist under this node before the first sync with a player.
    if (!piles_) {
        piles_ = true;
        const auto bind = [this](Pile& pile, const char* chip, int32_t side) {
            pile.Side = side;
            const std::string base = std::string("CurrencyAnchor/") + chip + "/";
            if (Ui::Node* value = GetNode().Find(base + "Value")) pile.Value = value->GetComponent<Ui::Text>();
            if (Ui::Node* icon = GetNode().Find(base + "RewardIconSlot/RewardArtwork"))
                pile.Icon = icon->GetComponent<Ui::Image>();
        };
        bind(gold_, "GoldChip", -1);
        bind(gems_, "DiamondChip", 1);
    }
    // A refresh with the same player and totals must not cut off the flight that is counting up to
    // them. An empty receipt matches nothing, so an idle wallet goes on to update.
    if (active_.Matches(player)) return;
    Cancel();
    owner_ = player->PlayerId;
    totalGold_ = player->Currencies.Gold;
    totalGems_ = player->Currencies.Diamonds;
    gold_.Set(totalGold_);
    gems_.Set(totalGems_);
}

LobbyWalletReceipt LobbyWallet::Capture(const Core::Profile::PlayerProfile& profile,
                                        const std::vector<Core::Rewards::RewardDefinition>* items) const {
    // Before the first sync no totals have been shown, so there is nothing to count from.
    if (!piles_ || !IsActiveAndEnabled()) return {};
    return LobbyWalletFlight::Capture(owner_, totalGold_, totalGems_, profile, items);
}

void LobbyWallet::Play(const LobbyWalletReceipt& receipt, const Core::Profile::PlayerProfile* player) {
    // Syncing first means that when a check below turns the flight down, the chips already show
    // the new totals.
    Sync(player);
    if (!receipt.Matches(player) || !GetNode().ActiveInHierarchy() || Still()) return;
    if (!layer_) {
        Ui::Node& layer = UI::UiFactory::Rect(LayerName, GetNode(), {0, 0}, {1, 1});
        auto& canvas = layer.AddComponent<Ui::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(30);
        // The layer covers the whole node and is sorted on its own, so it must let pointer input
        // through to the chips.
        auto& group = layer.AddComponent<Ui::CanvasGroup>();
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        layer_ = &layer;
    }
    layer_->SetActive(true);
    layer_->SetAsLastSibling();
    if (receipt.BeforeGold < receipt.Gold) Prepare(gold_, "GoldFlight");
    if (receipt.BeforeGems < receipt.Gems) Prepare(gems_, "GemFlight");
    // Draw does nothing without an active receipt, so this comes first. Drawing at time 0 then
    // undoes what Sync wrote: for a rise from 100 to 250, Sync sets 250 and Draw puts 100 back
    // within the same call.
    active_ = receipt;
    elapsed_ = 0;
    Draw();
}

// Builds a pile's images on its first flight and keeps them for later ones. The chip icon's sprite
// and colour are copied at that moment only.
void LobbyWallet::Prepare(Pile& pile, const char* name) {
    if (pile.Prepared) return;
    pile.Prepared = true;
    Ui::Image* icon = pile.Icon.Get();
    for (auto& piece : pile.Pieces) {
        Ui::Image& image = UI::UiFactory::Panel(name, *layer_, {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f});
        // A 64 by 64 square anchored at the layer's centre, which is why the flight's positions
        // are measured from that centre.
        image.GetNode().Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-32, -32}, {32, 32});
        if (icon) {
            image.SetSprite(icon->GetSprite());
            image.SetColor(icon->GetColor());
        }
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        image.GetNode().SetActive(false);
        piece = &image;
    }
}

void LobbyWallet::LateUpdate(float unscaledDeltaTime) {
    if (active_.Empty()) return;
    elapsed_ += unscaledDeltaTime;
    // By 0.58 s the count (done at 0.57) and the last piece (done at 0.564) have both finished, so
    // the cut is not seen.
    if (elapsed_ >= LobbyWalletFlight::Duration || Still()) {
        Cancel();
        return;
    }
    Draw();
}

void LobbyWallet::Draw() {
    if (active_.Empty()) return;
    const bool both = active_.BeforeGold < active_.Gold && active_.BeforeGems < active_.Gems;
    Animate(gold_, elapsed_, active_.BeforeGold, active_.Gold, both);
    Animate(gems_, elapsed_, active_.BeforeGems, active_.Gems, both);
}

void LobbyWallet::Animate(Pile& pile, float t, int32_t from, int32_t to, bool both) {
    // This currency did not rise, so its number goes straight to the total.
    if (from >= to) {
        pile.Set(to);
        return;
    }
    Ui::Node* layer = layer_.Get();
    if (!layer) return;
    // Time 0 is drawn when Play starts a flight, which re-arms the pulse. The pulse then fires
    // once, on the first frame drawn at or after LandAt, however far that frame overshoots.
    if (t <= 0) pile.Landed = false;
    if (t >= LobbyWalletFlight::LandAt && !pile.Landed) {
        pile.Landed = true;
        if (Ui::Image* icon = pile.Icon.Get()) UI::EnamelGlint::Pulse(icon->GetNode(), pile.Impact, true);
    }
    // The icon's centre goes through world space into the layer and is then measured from the
    // layer's centre. With a layer rect from x 0 to 1080, a local x of 900 gives 360. It is worked
    // out on each draw, so a moving chip is followed; without an icon the target stays the layer's
    // centre.
    Vector2 end{};
    if (Ui::Image* icon = pile.Icon.Get()) {
        const Platform::Rect r = icon->GetNode().Transform().GetRect();
        const Vector2 world = icon->GetNode().Transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2});
        Vector2 local{};
        if (layer->Transform().InverseTransformPoint(world, local)) {
            const Platform::Rect lr = layer->Transform().GetRect();
            end = {local.x - (lr.x + lr.width / 2), local.y - (lr.y + lr.height / 2)};
        }
    }
    pile.Set(LobbyWalletFlight::CountAt(t, from, to));
    const Vector2 start = LobbyWalletFlight::Start(pile.Side, both, layer->Transform().GetRect().height);
    for (int32_t i = 0; i < LobbyWalletFlight::Pieces; ++i) {
        Ui::Image* image = pile.Pieces[static_cast<size_t>(i)].Get();
        if (!image) continue;
        const LobbyWalletFlight::Piece piece = LobbyWalletFlight::PieceAt(t, i, pile.Side, start, end);
        Ui::Node& node = image->GetNode();
        if (node.ActiveSelf() != piece.Active) node.SetActive(piece.Active);
        if (!piece.Active) continue;
        node.Transform().SetAnchoredPosition(piece.Position);
        node.Transform().SetLocalScale({piece.Scale.x, piece.Scale.y, 1});
        node.Transform().SetRotation(piece.RotationDegrees);
    }
}

void LobbyWallet::Cancel() {
    // An idle wallet returns here, so repeated calls, such as from OnDisable, leave the texts
    // alone.
    if (active_.Empty()) return;
    active_ = {};
    if (Ui::Node* layer = layer_.Get()) layer->SetActive(false);
    gold_.Set(totalGold_);
    gems_.Set(totalGems_);
}

} // namespace Pelloran::Screens::Lobby
