#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/battlepass/service/battle_pass_service.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Profile {

struct PlayerProfile;

} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Progression {

class TrophyRoadService;
struct TrophyRoadMilestoneState;

} // namespace Pelloran::Core::Progression
namespace Pelloran::Core::Iap {
class IIapService;
}

namespace Pelloran::Screens::Pass {

// What the shell gives the trophy road; the page reports intent only through the callbacks.
struct TrophyRoadScreenContext {
    std::function<void()> BuyLifetime;
    std::function<void()> BuyCollector;
    Core::Iap::IIapService* Iap = nullptr;
    const Core::Profile::PlayerProfile* Profile = nullptr;
    Core::Progression::TrophyRoadService* Service = nullptr;
    std::function<void(const std::string& milestoneId)> Claim;
    std::function<void()> ClaimAll;
    std::function<void()> Back;
    std::function<void()> Help;
};

// The trophy road ("里程碑"): one row per trophy count with its node and lane cards, the progress
// ribbon, the next milestone, claim-all and the two card offers.
class TrophyRoadScreenView {
public:
    static constexpr Platform::Color Ink{0.17f, 0.14f, 0.43f, 1};
    // Each lane's horizontal extent (left, right): free, lifetime card, collector.
    static constexpr std::array<Platform::Vector2, 3> RewardLaneBounds{
        {{0.005f, 0.283f}, {0.415f, 0.69f}, {0.72f, 0.995f}}};
    static constexpr std::string_view ScreenName = "TrophyRoadScreen";
    static constexpr std::string_view CollectorProductId = Core::BattlePass::BattlePassService::CollectorProductId;
    static constexpr std::string_view BadgesResource = "UI/TrophyRoad/MilestoneBadges";
    static constexpr std::string_view BackdropResource = "UI/TrophyRoad/CrystalBackdrop";
    // The painted badge sheet: the reached badge at (20, 144) and the unreached one at (780, 144),
    // each BadgeWidth x BadgeHeight pixels from the lower-left corner.
    static constexpr int32_t BadgeSheetWidth = 1536;
    static constexpr int32_t BadgeSheetHeight = 1024;
    static constexpr int32_t BadgeWidth = 730;
    static constexpr int32_t BadgeHeight = 770;
    static constexpr float BadgeAspect = 0.9480519f;

    // Answers the refresh that re-reads the milestones and updates every card in place.
    static std::function<void()> Build(Platform::Canvas::Node& root, const TrophyRoadScreenContext* context);
    // The rules modal on the canvas; answers its root.
    static Platform::Canvas::Node& ShowRewardHelp(Platform::Canvas::Node& parent, std::function<void()> close);

    // A white panel with the crystal surface of the style.
    static Platform::Canvas::Image& Card(std::string name, Platform::Canvas::Node& parent, int style, float x0,
                                         float y0, float x1, float y1);
    // A card made a button with an ink "Label"; a click plays the UI click, then the action.
    static Platform::Canvas::Button& ActionButton(std::string name, Platform::Canvas::Node& parent,
                                                  std::string_view title, int style, std::function<void()> action,
                                                  float x0, float y0, float x1, float y1, float size);
    // A display text fitted from size 20 up to the size, cut at the foot, with the caption outline
    // when outlined.
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view text,
                                         float size, Platform::Color colour, float x0, float y0, float x1, float y1,
                                         Platform::Canvas::TextAnchor alignment, bool outlined);
    // A lane's heading card on the page.
    static Platform::Canvas::Image& Header(Platform::Canvas::Node& page, std::string name, std::string_view title,
                                           int style, float left, float right);
    // A "RewardIconSlot" holding the reward's icon; nothing without a reward.
    static Platform::Canvas::Node* RewardIcon(Platform::Canvas::Node& parent,
                                              const Core::Rewards::RewardDefinition* reward, float x0, float y0,
                                              float x1, float y1);
    // Keeps the state colours, shows a disabled button unfaded and changes state at once.
    static void KeepButtonOpaque(Platform::Canvas::Button& button);
    // The row's node: its track segments and badge; answers the badge's "Requirement" label.
    static Platform::Canvas::Text& MilestoneTrack(Platform::Canvas::Node& row,
                                                  const Core::Progression::TrophyRoadMilestoneState& state,
                                                  bool hasPrevious, bool hasNext, bool nextReached);
    static Platform::Canvas::Image& TrackSegment(Platform::Canvas::Node& row, std::string name, float bottom, float top,
                                                 bool lit);
    // The badge sprites, cut once from the badge sheet: 0 reached, 1 unreached.
    static Platform::Canvas::SpriteRef MilestoneBadges(int index);
    // The card title of a reward: a collector hero shard's "S · {0} 碎片 ×{1}" (its "\n" made line
    // breaks), else the reward's cell name, else the milestone's title.
    static std::string RewardTitle(const Core::Progression::TrophyRoadMilestoneState& state);

    static constexpr Platform::Color LitTrack{0.79f, 0.56f, 0.19f, 0.85f};
    static constexpr Platform::Color DimTrack{0.53f, 0.45f, 0.76f, 0.6f};
    static constexpr Platform::Color LitHighlight{1, 0.92f, 0.57f, 1};
    static constexpr Platform::Color DimHighlight{0.85f, 0.8f, 0.98f, 0.9f};
    static constexpr Platform::Color ClaimedInk{0.2f, 0.41f, 0.47f, 1};
};

} // namespace Pelloran::Screens::Pass
