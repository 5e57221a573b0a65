#pragma once

#include <memory>

#include "platform/canvas/node.h"
#include "screens/commerce/store_screen_context.h"

namespace Pelloran::Screens::Commerce {

// The store page built a section at a time: each MoveNext performs one step and answers whether more
// remain. It cannot be rewound.
class StoreBuildSteps {
public:
    StoreBuildSteps();
    StoreBuildSteps(Platform::Canvas::Node& root, StoreScreenContext context);
    bool MoveNext();
    // Throws: the build cannot start again.
    [[noreturn]] void Reset();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The store page: the flash sale, the bundles and the store account block, the diamond packs and the
// gold exchange, in a vertical scroll.
struct StoreScreenView {
    static void Build(Platform::Canvas::Node& root, const StoreScreenContext& context);
    static StoreBuildSteps BuildSections(Platform::Canvas::Node& root, StoreScreenContext context);
    // The monthly agreement, road and wardrobe shortcuts, and with the mobile store its restore row.
    static void BuildStoreAccount(Platform::Canvas::Node& parent, const StoreScreenContext& context);

    static constexpr float CompactAccountHeight = 150;
    static constexpr float AccountHeight = 280;
};

// The diamond packs, after the mobile store's price status when its prices are not in.
struct DiamondStoreSection {
    static void Build(Platform::Canvas::Node& parent, const StoreScreenContext& context);
    // Rows of three cards of 340 under the ribbon and header.
    static float Height(int count);
};

// Diamonds for gold, one card per exchange.
struct GoldExchangeStoreSection {
    static void Build(Platform::Canvas::Node& parent, const StoreScreenContext& context);
    // Rows of three cards of 340 under the ribbon and header.
    static float Height(int count);
};

} // namespace Pelloran::Screens::Commerce
