/*
 * Assembles the store page in steps that a caller can spread over frames or run in one go. Build
 * and BuildSections both go through StoreBuildSteps, whose MoveNext adds the flash sale, then
 * bundles and the account card, then diamonds, then gold.
 */
#include "screens/commerce/store_screen_view.h"

#include <stdexcept>
#include <utility>

#include "core/iap/mobile_store_iap_service.h"
#include "platform/canvas/layout.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce/store_sections.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using CommerceKit::CommerceUi;
using Core::Iap::MobileStoreIapService;
using UI::OrluneUi;
using UI::ShopStyleUi;

// The result points into the given context, which must outlive it. Null bundles mean the set is
// unknown, which differs from an empty set.
CommerceKit::CommercePurchaseContext PurchaseContextOf(const StoreScreenContext& context) {
    return {context.Profile, context.VerifiedBundles ? &*context.VerifiedBundles : nullptr, context.Iap};
}

// Held through a shared pointer, so copies of StoreBuildSteps advance the same build. The nodes
// are weak in effect: Get is checked for null before use.
struct StoreBuildSteps::State {
    Ui::Ref<Ui::Node> root;
    StoreScreenContext context;
    Ui::Ref<Ui::Node> content;
    int next = 0;
    bool finished = false;
};

StoreBuildSteps::StoreBuildSteps() = default;

StoreBuildSteps::StoreBuildSteps(Ui::Node& root, StoreScreenContext context) : state_(std::make_shared<State>()) {
    state_->root = Ui::Ref<Ui::Node>(&root);
    state_->context = std::move(context);
}

// False means finished, not that nothing was built: the fourth call adds the gold section and then
// returns false.
bool StoreBuildSteps::MoveNext() {
    if (!state_ || state_->finished) return false;
    State& s = *state_;
    Ui::Node* root = s.root.Get();
    Ui::Node* content = s.content.Get();
    if (!root || (s.next > 0 && !content)) {
        // The page was torn down between frames: nothing left to build into.
        s.finished = true;
        return false;
    }
    const StoreScreenContext& context = s.context;
    // The counter moves on before the step runs, so a step that throws is not repeated on the next
    // call.
    switch (s.next++) {
    case 0:
        if (!context.Catalog) {
            CommerceUi::State(*root, "商城暫時無法開啟", "請稍後再試，您的物品會保留。", context.Retry);
            s.finished = true;
            return false;
        }
        content = &CommerceUi::ScrollContent(*root, "StoreScroll", true);
        s.content = Ui::Ref<Ui::Node>(content);
        if (context.FlashSale) FlashSaleStoreSection::Build(*content, context);
        return true;
    case 1:
        BundleStoreSection::Build(*content, context);
        StoreScreenView::BuildStoreAccount(*content, context);
        return true;
    case 2: DiamondStoreSection::Build(*content, context); return true;
    default:
        GoldExchangeStoreSection::Build(*content, context);
        s.finished = true;
        return false;
    }
}

void StoreBuildSteps::Reset() { throw std::logic_error("the store build cannot start again"); }

// Runs the steps to the end within this call, on a copy of the context.
void StoreScreenView::Build(Ui::Node& root, const StoreScreenContext& context) {
    StoreBuildSteps steps = BuildSections(root, context);
    while (steps.MoveNext()) {}
}

StoreBuildSteps StoreScreenView::BuildSections(Ui::Node& root, StoreScreenContext context) {
    return StoreBuildSteps(root, std::move(context));
}

void StoreScreenView::BuildStoreAccount(Ui::Node& parent, const StoreScreenContext& context) {
    auto* mobile = dynamic_cast<MobileStoreIapService*>(context.Iap);
    const bool compact = mobile == nullptr;
    // Without mobile billing the card needs the monthly or road shortcut to appear; a wardrobe
    // action alone does not bring it up.
    if (compact && !context.OpenMonthly && !context.OpenRoad) return;
    Ui::Image& card = ShopStyleUi::Card("AccountOffers", parent, 0, 0, 1, 1, false);
    card.GetNode().AddComponent<Ui::LayoutElement>().SetPreferredHeight(compact ? CompactAccountHeight : AccountHeight);
    Ui::Node& block = card.GetNode();
    // With no restore row underneath, the shortcuts take the middle of the shorter card; otherwise
    // they keep to its upper half.
    const float bottom = compact ? 0.18f : 0.54f, top = compact ? 0.82f : 0.895f;
    struct Shortcut {
        const char* name;
        const char* text;
        float left, right;
        bool primary;
        const std::function<void()>* action;
    };
    const Shortcut shortcuts[] = {{"OpenAgreements", "超值月卡", 0.026f, 0.328f, true, &context.OpenMonthly},
                                  {"OpenRoad", "里程碑", 0.344f, 0.653f, false, &context.OpenRoad},
                                  {"ShopWardrobe", "星匠工坊", 0.67f, 0.974f, true, &context.OpenWardrobe}};
    for (const Shortcut& s : shortcuts) {
        Ui::Button& button = OrluneUi::Button(s.name, block, s.text, {s.left, bottom}, {s.right, top},
                                              Parts::Guard(*s.action), s.primary, 28);
        button.SetInteractable(static_cast<bool>(*s.action));
    }
    // Compact means mobile is null, so this return is what allows the dereferences below.
    if (compact) return;
    Ui::Button& restore = OrluneUi::Button(
        "RestorePurchases", block, mobile->IsRestoring() ? "核對中" : "恢復購買", {0.595f, 0.095f}, {0.965f, 0.44f},
        [mobile] { mobile->RestoreOwnedPurchases(); }, false, 28);
    // Label and state are both read at build time, so a restore that starts or ends later shows
    // after a rebuild.
    restore.SetInteractable(!mobile->IsRestoring() && !mobile->IsPurchaseBusy());
    Parts::Label("RestoreDetail", block, "核對永久商品與未完成訂單", 28, {0.05f, 0.07f}, {0.58f, 0.46f},
                 UI::CrystalUi::Ink(), Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 18, 28);
}

} // namespace Pelloran::Screens::Commerce
