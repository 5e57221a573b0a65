#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/online/harbor_wardrobe.h"
#include "platform/async/task.h"
#include "shell/context/area_context.h"

namespace Pelloran::Screens::Heroes {
class SkyWardrobeView;
}

namespace Pelloran::Shell {

// Owns the style wardrobe and its tailor requests.
class WardrobeController final : public IWardrobeArea {
public:
    explicit WardrobeController(IAreaContext& context) : context_(context) {}
    ~WardrobeController() { Stop(); }
    WardrobeController(const WardrobeController&) = delete;
    WardrobeController& operator=(const WardrobeController&) = delete;
    // The host's teardown: replies still out find nothing to answer.
    void Stop() { alive_.reset(); }

    // The style wardrobe, from the store or the profile page; fund opens it on its growth fund.
    void ShowWardrobe(bool fromShop, bool fund) override;
    // A tailor request of the open wardrobe, as its own buttons send them; the view while it is shown.
    void RequestTailor(const Core::Online::TailorRequest& request);
    Screens::Heroes::SkyWardrobeView* WardrobeShown() const;
    bool WardrobeBusy() const;
    // The last accepted wardrobe of a player, kept between visits. Another player's is forgotten; the
    // offered one is kept unless the kept one is this player's and newer (true when kept).
    const std::optional<Core::Online::HarborWardrobe>& Closet() const { return closet_; }
    bool KeepCloset(std::string_view playerId, const Core::Online::HarborWardrobe* offered) override;
    // The hero hub on its backpack tab, opened as the team upgrade page.
    void ShowCosmetics() override;
    int32_t CurrentStyle() const override;

private:
    // The latest visit with the checks its callbacks and replies pass (current: same player and
    // session; active: and its screen).
    struct WardrobeVisit;
    bool WardrobeCurrent(const WardrobeVisit& visit) const;
    bool WardrobeActive(const WardrobeVisit& visit) const;
    Platform::Task<void> Tailor(std::shared_ptr<WardrobeVisit> visit, Core::Online::TailorRequest request);
    void WardrobeNavigate(std::string_view page);

    IAreaContext& context_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The last accepted wardrobe, shared between visits, and the latest visit.
    std::optional<Core::Online::HarborWardrobe> closet_;
    std::shared_ptr<WardrobeVisit> wardrobeVisit_;
};

} // namespace Pelloran::Shell
