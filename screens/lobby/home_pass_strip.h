#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/battlepass/battle_pass_definition.h"
#include "core/rewards/reward_catalog.h"
#include "platform/base/event.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_home_view.h"

namespace Pelloran::Platform::Canvas {
class ScrollRect;
class Image;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Lobby {

// The home page's pass card: title, level, track, details and claim, and a strip of tiers of which
// four are visible; at most seven tier columns are bound around the visible window as it scrolls, and
// reward cards are recycled by what they show.
class HomePassStrip final : public Platform::Canvas::Component {
public:
    static constexpr int32_t PoolLimit = 12;
    static constexpr Platform::Color LockedNode{0.74f, 0.81f, 0.83f, 1};
    static constexpr Platform::Color FreeTint{0.854902f, 0.9764706f, 0.9803922f, 1};

    // Builds "StarPass" into the safe area; answers the strip (a component on the card).
    static HomePassStrip& Build(Platform::Canvas::Node& safeArea, const LobbyHomeContext& context);

    // What a reward card shows: a single reward by type and target, or a whole table.
    struct Key {
        bool Premium = false;
        int32_t Type = 0;
        std::string Target;
        std::string Table;
        bool Set = false;
        bool operator==(const Key&) const = default;
        static Key Of(bool premium, const Core::Rewards::RewardTableEntry* table);
    };
    struct Card {
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::Text> Label;
        Platform::Canvas::Ref<Platform::Canvas::Node> Seal;
        Key Shows;
    };
    struct Column {
        int32_t Index = -1;
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Card* Free = nullptr;
        Card* Premium = nullptr;
    };

    // Binds the tiers around a horizontal scroll position (0..1).
    void ShowWindow(float position);
    int32_t First() const { return first_; }
    int32_t Tiers() const { return static_cast<int32_t>(tiers_.size()); }
    const std::vector<Column>& Ring() const { return ring_; }
    size_t IdleCards() const { return available_.size(); }
    Platform::Canvas::Node* Track() const { return track_.Get(); }
    Platform::Canvas::ScrollRect* Scroll() const { return scroll_.Get(); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void Update(float unscaledDeltaTime) override;

private:
    Card* Bind(Platform::Canvas::Node& parent, Card* card, const Core::Rewards::RewardTableEntry* table, bool premium,
               bool claimed, bool animate);
    Card* Create(Platform::Canvas::Node& column, const Core::Rewards::RewardTableEntry* table, bool premium);
    const Core::Rewards::RewardTableEntry* Table(const std::string& id) const;
    void Move(Column& column, int32_t index);

    LobbyHomeContext context_;
    std::vector<Core::BattlePass::BattlePassTierDefinition> tiers_;
    std::vector<Column> ring_;
    // Every card made, so the columns' pointers stay valid; the idle ones oldest first.
    std::vector<std::unique_ptr<Card>> cards_;
    std::vector<Card*> available_;
    Platform::Canvas::Ref<Platform::Canvas::Node> track_;
    Platform::Canvas::Ref<Platform::Canvas::Node> spare_;
    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    int32_t first_ = -1;
    int32_t level_ = 0;
    bool blocking_ = false;
    Platform::Subscription scrolled_;
};

} // namespace Pelloran::Screens::Lobby
