#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/rewards/reward_definition.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_wallet_flight.h"

namespace Pelloran::Platform::Canvas {
class Image;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::UI {
class EnamelGlint;
}

namespace Pelloran::Screens::Lobby {

// Keeps the gold and diamond chips of the persistent currency bar on the profile's totals and, after a
// reward that raised them was shown, flies five coins or gems into the chip icon while its number
// counts up. Still under reduced effects and the economy cadence: the numbers then simply jump.
class LobbyWallet final : public Platform::Canvas::Component {
public:
    static constexpr const char* LayerName = "RewardFlight";

    // Shows the profile's totals unless a flight for exactly these totals is running.
    void Sync(const Core::Profile::PlayerProfile* player);
    // After rewards were applied and before the next sync: what a flight would show; empty when none.
    LobbyWalletReceipt Capture(const Core::Profile::PlayerProfile& profile,
                               const std::vector<Core::Rewards::RewardDefinition>* items) const;
    void Play(const LobbyWalletReceipt& receipt, const Core::Profile::PlayerProfile* player);
    void Cancel();
    void Draw();

    bool Flying() const { return !active_.Empty(); }
    float Elapsed() const { return elapsed_; }
    int32_t TotalGold() const { return totalGold_; }
    int32_t TotalGems() const { return totalGems_; }
    Platform::Canvas::Node* Layer() const { return layer_.Get(); }
    // "1,234,567", as the selected language groups it ("1.234.567" in Vietnamese).
    static std::string Grouped(int64_t value);

protected:
    void Awake() override { ReceiveUpdates(false, true); }
    void LateUpdate(float unscaledDeltaTime) override;
    void OnDisable() override { Cancel(); }

private:
    struct Pile {
        Platform::Canvas::Ref<Platform::Canvas::Text> Value;
        Platform::Canvas::Ref<Platform::Canvas::Image> Icon;
        std::array<Platform::Canvas::Ref<Platform::Canvas::Image>, LobbyWalletFlight::Pieces> Pieces;
        bool Prepared = false;
        Platform::Canvas::Ref<UI::EnamelGlint> Impact;
        bool Landed = false;
        int64_t Last = std::numeric_limits<int32_t>::min();
        int32_t Side = 0;
        void Set(int64_t count);
    };
    void Prepare(Pile& pile, const char* name);
    void Animate(Pile& pile, float t, int32_t from, int32_t to, bool both);

    bool piles_ = false;
    Pile gold_, gems_;
    Platform::Canvas::Ref<Platform::Canvas::Node> layer_;
    std::string owner_;
    int32_t totalGold_ = 0;
    int32_t totalGems_ = 0;
    LobbyWalletReceipt active_;
    float elapsed_ = 0;
};

} // namespace Pelloran::Screens::Lobby
