#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/match_command.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

class PvpArenaScene;

// The battle shop of a PvP match: a ledger of the monsters a player may buy with in-battle gold and send
// into the opponent's lane. A purchase is a command; the shop waits for the authority's answer event and
// reports it, on its status line while open, on the arena's feedback line once closed.
class PvpMonsterShop {
public:
    static constexpr std::string_view DispatchHint = "派遣的怪物將從對手路線的起點出發。";
    // An answer that never comes (a dropped event) stops blocking the buttons after this many seconds of
    // unscaled time.
    static constexpr float PendingDispatchTimeoutSeconds = 5.0f;
    static constexpr Platform::Color EnabledButton{1, 1, 1, 1};
    static constexpr Platform::Color DisabledButton{0.7f, 0.7f, 0.68f, 1};

    // The controls' submit: `acceptedBeforeTick` runs when the authority took the command, before the
    // arena ticks and re-reads it.
    using SubmitRoad =
        std::function<bool(Core::Records::MatchCommand& command,
                           const std::function<void(const Core::Records::MatchCommand&)>& acceptedBeforeTick)>;

    // `showGoldNow` sets the action bar's gold at once (no rolling) when the shop opens.
    PvpMonsterShop(PvpArenaScene& scene, SubmitRoad submit, std::function<void(int64_t gold)> showGoldNow);
    ~PvpMonsterShop();
    PvpMonsterShop(const PvpMonsterShop&) = delete;
    PvpMonsterShop& operator=(const PvpMonsterShop&) = delete;

    void PrepareMonsterShop();
    void ShowMonsterShop();
    void CloseMonsterShop();
    void BuyMonster(const Platform::Canvas::Button* origin, std::string_view id);
    // On every accepted frame, and after opening and buying.
    void BindMonsterShop();
    // Ages a dispatch waiting for its answer; ends the wait after the timeout.
    void AdvancePending(float unscaledDelta);
    // Every later call does nothing.
    void Dispose();

    bool IsOpen() const { return monsterShop != nullptr; }
    int64_t PendingDispatch() const { return pendingDispatch; }
    Platform::Canvas::Node* PreparedShop() const { return preparedShop.Get(); }
    const Platform::Canvas::Text* Balance() const { return shopBalance; }
    const Platform::Canvas::Text* Status() const { return dispatchStatus; }
    // The buy button of a monster while the shop is open, or null.
    Platform::Canvas::Button* BuyButton(std::string_view id) const;
    // The offered monsters with their prices, in shop order.
    static const std::vector<std::pair<std::string, int32_t>>& PricedIds();
    // The trait line of a row.
    static std::string_view TraitOf(int32_t enemyKind);

private:
    struct Row {
        std::string Id;
        int32_t Price = 0;
        Platform::Canvas::Node* Card = nullptr;
    };

    bool ShopAllowed() const;
    int32_t LocalGold() const;
    void SetStatus(std::string_view source);
    void BuildBuyButtons();

    PvpArenaScene& scene;
    SubmitRoad submit;
    std::function<void(int64_t)> showGoldNow;
    Platform::Canvas::Ref<Platform::Canvas::Node> preparedShop;
    Platform::Canvas::Node* monsterShop = nullptr;
    std::vector<Row> dispatchRows;
    std::vector<std::pair<std::string, Platform::Canvas::Button*>> dispatchButtons;
    Platform::Canvas::Text* shopBalance = nullptr;
    int32_t shownShopGold = -1;
    Platform::Canvas::Text* dispatchStatus = nullptr;
    int64_t pendingDispatch = 0;
    float pendingSeconds = 0.0f;
    bool disposed = false;
    // Expires with the shop, so the one-frame hiding routine can tell.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

} // namespace Pelloran::Screens::Battle
