#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/time.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}
namespace Pelloran::Core::BattlePass {
class BattlePassService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
struct RewardTableEntry;
} // namespace Pelloran::Core::Rewards

namespace Pelloran::Screens::Pass {

// What the shell gives the battle pass page; the page reports intent only through the callbacks.
struct BattlePassScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    Core::BattlePass::BattlePassService* Service = nullptr;
    const Core::Rewards::RewardService* Rewards = nullptr;
    std::function<void(int32_t level, bool premium)> Claim;
    // True when that track was claimed just now, so its seal stamps in.
    std::function<bool(int32_t level, bool premium)> StampNewClaim;
    std::function<void()> ClaimAll;
    std::function<void()> PurchasePremium;
    // The store's localized price of the collector product, none when it cannot be bought now.
    std::function<std::optional<std::string>()> CurrentPrice;
    std::optional<std::string> ReferencePrice;
    std::function<void()> Back;
    // The clock of the countdown and the preview's season end; the device's UTC time when empty.
    Platform::Time::UtcNow Clock;
};

// The battle pass page: season band, header, the free and collector tracks one row per level, the
// claim-all footer and the collector preview.
class BattlePassScreenView {
public:
    static constexpr Platform::Color Gold{1, 0.78f, 0.25f, 1};
    static constexpr Platform::Color Ice{0.34f, 0.89f, 1, 1};
    using ScreenRefresher = std::function<bool()>;
    using PriceRefresher = std::function<void(const std::optional<std::string>& price)>;

    // Answers the offer-price refresher, or none when the pass cannot be shown.
    static ScreenRefresher Build(Platform::Canvas::Node& page, const BattlePassScreenContext& context);
    // The full-page collector preview; answers its price refresher.
    static PriceRefresher PremiumPreview(Platform::Canvas::Node& page, const BattlePassScreenContext& context);

    // One reward cell of a level row: its rewards, then the claimed seal or the claim button.
    static Platform::Canvas::Node& Track(Platform::Canvas::Node& row, std::string name,
                                         const Core::Rewards::RewardTableEntry* table, bool available, bool claimed,
                                         std::function<void()> action, float x0, float x1, bool premium,
                                         std::string_view lockedLabel, bool animateStamp);
    // A kit text with zero offsets.
    static Platform::Canvas::Text&
    Label(Platform::Canvas::Node& parent, std::string name, std::string_view text, float size, Platform::Color colour,
          Platform::Vector2 min, Platform::Vector2 max,
          Platform::Canvas::TextAnchor alignment = Platform::Canvas::TextAnchor::MiddleCenter);
    // A named rect dressed by its name: the crystal backdrop, a bare band, or a crystal surface.
    static Platform::Canvas::Node& Art(Platform::Canvas::Node& parent, std::string name, Platform::Vector2 min,
                                       Platform::Vector2 max);
    // What the collector offer button reads for a price.
    static std::string OfferText(bool owned, const std::optional<std::string>& price);
    // The season end at UTC+8 as "yyyy/MM/dd HH:mm", none when the text does not parse.
    static std::optional<std::string> SeasonEndAtUtc8(std::string_view seasonEnd);

    static constexpr const char* PreviewName = "PremiumPassPreview";
    static constexpr const char* LedgerResource = "UI/BattlePass/CollectorLedger";
    static constexpr int32_t VisibleRows = 5;
};

// Keeps every level row at one fifth of the visible track height.
class PassRowsFit final : public Platform::Canvas::Component {
public:
    Platform::Canvas::Ref<Platform::Canvas::Node> Content;
    void Refresh();
    void LateUpdate(float unscaledDeltaTime) override;
    float PreviousHeight() const { return previousHeight_; }

protected:
    void Awake() override { ReceiveUpdates(false, true); }
    void OnEnable() override;
    void OnDisable() override;

private:
    float previousHeight_ = -1;
    Platform::Subscription beforeRender_;
};

// The season countdown label, rewritten once a second when the whole minutes or the language change.
class PassSeasonCountdown final : public Platform::Canvas::Component {
public:
    void Initialize(std::string_view seasonEnd, Platform::Time::UtcNow clock = {});
    void Refresh();
    void Update(float unscaledDeltaTime) override;
    int64_t LastMinutes() const { return lastMinutes_; }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    std::optional<Platform::Time::TimePoint> end_;
    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    Platform::Time::UtcNow clock_;
    double nextRefresh_ = 0;
    int64_t lastMinutes_ = -1;
    std::string lastLanguage_;
};

} // namespace Pelloran::Screens::Pass
