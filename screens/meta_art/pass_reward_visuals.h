#pragma once

#include <string>
#include <string_view>

#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::MetaArt {

// How rewards look in the pass, the growth journey and the reward lists: icons, names, the claimed
// seal and hero shard portraits.
struct PassRewardVisuals {
    // A reward row: an icon slot and a best-fit name that follows language changes. Compact rows give
    // the icon more of the row; stacked ones put the name under the icon.
    static Platform::Canvas::Node& Entry(Platform::Canvas::Node& parent, std::string name,
                                         const Core::Rewards::RewardDefinition& reward, Platform::Color ink,
                                         Platform::Vector2 anchorMin, Platform::Vector2 anchorMax, float size,
                                         bool compact, bool stacked);
    // Fills the slot with the reward's icon: the atlas's currency, ticket and gift cells, a hero
    // thumbnail, a hero's shard or the choice shard.
    static void Icon(Platform::Canvas::Node& slot, const Core::Rewards::RewardDefinition& reward);
    // The short name of a reward for cells, and its display name, both in the selected language.
    static std::string CellName(const Core::Rewards::RewardDefinition& reward);
    static std::string Name(const Core::Rewards::RewardDefinition& reward);
    // An item's name in the selected language (modules and chest tickets included), never its id.
    static std::string ItemName(std::string_view id);
    // A child "Claimed" holding the tilted stamp with "已領取", stamped in when animate (at rest at once
    // under reduced effects).
    static Platform::Canvas::Node& Seal(Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                        Platform::Vector2 anchorMax, bool animate);
    // The "ChoiceShard" artwork.
    static Platform::Canvas::Node& ChoiceShard(Platform::Canvas::Node& slot);
    // The hero's shard portrait: the installed thumbnail source's still ball, or a gold-rimmed
    // placeholder without a hero or a source, with a star core and a "FragmentBadge".
    static Platform::Canvas::Node& Shard(Platform::Canvas::Node& slot, std::string_view heroId);

    static constexpr const char* SealResource = "UI/BattlePass/ClaimedSeal";
    static constexpr const char* ChoiceShardResource = "UI/Rewards/ChoiceShard";
    static constexpr float SealTilt = -14;
    static constexpr float SealSeconds = 0.32f;
    static constexpr float SealStartScale = 1.7f;
};

// Stamps a seal in: from large and clear to its size and opaque, with a small overshoot.
class RewardSealImpact final : public Platform::Canvas::Component {
public:
    void Begin(float seconds, float startScale);
    // 0 at the start, 1 at rest.
    float Progress() const { return duration_ > 0 ? elapsed_ / duration_ : 1; }
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    void Pose(float t);
    float elapsed_ = 0;
    float duration_ = 0;
    float startScale_ = 1;
};

} // namespace Pelloran::Screens::MetaArt
