#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/harbor_wardrobe.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Platform::Canvas {
class Button;
}

namespace Pelloran::Screens::Heroes {

// The style wardrobe: the workshop where the seven parts of the harbor appearance are tried on and worn,
// and the growth fund ledger whose tiers give appearance items. It never talks to the server: requests
// go to the host, whose answer comes back through Receive.
class SkyWardrobeView final : public Platform::Canvas::Component {
public:
    using HeroList = std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>;
    // The look id a hero is shown in; empty for its default look.
    using LookResolver = std::function<std::string(const Core::Units::UnitDefinition& hero)>;
    using Request = std::function<void(const Core::Online::TailorRequest& request)>;
    // "road", "return", "checkin", "cup", "snow" or "pass".
    using Navigate = std::function<void(std::string_view key)>;

    // The first slot shown on the player's name card.
    static constexpr int32_t VistaSlot = 4;

    // Opens on the Orb slot (its worn item, or item 3 when nothing is worn), on the fund ledger when
    // openFund is set. The hero of the previews is the roster's hero with the avatar's id (else the first).
    void Show(const Core::Online::HarborWardrobe& state, std::string name, std::string_view avatar,
              const HeroList& roster, LookResolver resolve, Request request, Navigate navigate,
              std::function<void()> leave, bool online, bool openFund);
    // The host's answer: the new wardrobe when there is one, its message, and whether it failed.
    void Receive(const Core::Online::HarborWardrobe* server, std::string_view message, bool error);
    // A request is in flight: the action buttons lock until Receive.
    void Wait();

    // Selects the slot and tries the item on, on the cabinet.
    void Pick(int32_t slot, int32_t item);
    // Turns the orb preview's hero by the step, wrapping; nothing without heroes.
    void Turn(int32_t step);

    // The worn code with only owned items kept and the focused item tried on in the selected slot.
    int32_t PreviewCode() const;
    // Where an item that is not owned comes from.
    static std::string Hint(int32_t slot, int32_t item);
    // The navigation key that shows the source of an item that no fund tier gives.
    static std::string_view SourceKey(int32_t slot, int32_t item);

    const Core::Online::HarborWardrobe& Journal() const { return journal_; }
    int32_t Slot() const { return slot_; }
    int32_t Focus() const { return focus_; }
    int32_t Hero() const { return hero_; }
    int32_t IdentityHero() const { return identityHero_; }
    int32_t RewardLevel() const { return rewardLevel_; }
    const std::string& Caption() const { return caption_; }
    bool Chart() const { return chart_; }
    bool Waiting() const { return waiting_; }
    bool Failed() const { return failed_; }
    bool Remote() const { return remote_; }
    size_t HeroCount() const { return heroes_.size(); }
    Platform::Canvas::Node* Body() const { return body_.Get(); }
    Platform::Canvas::Node* Display() const { return display_.Get(); }

private:
    friend class Platform::Canvas::Node;
    SkyWardrobeView() = default;

    void Shell(bool fund);
    void Draw();
    void RefreshButton();
    Platform::Canvas::Button& Choose(Platform::Canvas::Node& parent, std::string id, std::string_view title,
                                     std::function<void()> click, float x, float y, float r, float t, bool on,
                                     float size);
    void Cabinet(Platform::Canvas::Node& body);
    void Drawer(Platform::Canvas::Node& drawer);
    void Preview();
    void Fund(Platform::Canvas::Node& body);
    void Track(Platform::Canvas::Node& book, int32_t level);
    void Wear();
    void Source();
    void Send(std::string action, int32_t slot, int32_t item);
    bool Owned() const;
    bool Equipped() const;
    const Core::Units::UnitDefinition* HeroAt(int32_t index) const;
    std::string LookOf(const Core::Units::UnitDefinition* hero) const;

    Platform::Canvas::Ref<Platform::Canvas::Node> body_;
    Platform::Canvas::Ref<Platform::Canvas::Node> display_;
    Core::Online::HarborWardrobe journal_;
    HeroList heroes_;
    LookResolver art_;
    Request send_;
    Navigate go_;
    std::function<void()> back_;
    std::string player_;
    bool remote_ = false;
    bool waiting_ = false;
    bool failed_ = false;
    bool chart_ = false;
    int32_t slot_ = 0;
    int32_t focus_ = 0;
    int32_t hero_ = 0;
    int32_t identityHero_ = 0;
    int32_t rewardLevel_ = -1;
    std::string caption_;
};

// The wardrobe's orb preview turning in place: glass, glint and the hero's motif over the portrait, the
// glint and motif moving on unscaled time and the portrait breathing in scale.
class SkyDressSpin final : public Platform::Canvas::Component {
public:
    void Bind(const Core::Units::UnitDefinition* hero);

    Platform::Canvas::Node* Body() const { return body_.Get(); }
    Visuals::DuelOrbArt* Light() const { return orb_ ? orb_->Glint() : nullptr; }
    Visuals::DuelOrbArt* Mark() const { return orb_ ? orb_->Signature() : nullptr; }
    bool Volts() const { return volts_; }

    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    SkyDressSpin() = default;

    Platform::Canvas::Ref<Platform::Canvas::Node> body_;
    std::optional<Visuals::DuelOrbPreview> orb_;
    bool volts_ = false;
};

} // namespace Pelloran::Screens::Heroes
