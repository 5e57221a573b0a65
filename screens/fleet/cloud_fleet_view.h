#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/cloud_fleet.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Fleet {

// The guild's weekly side game against the fleet server: a harbour home leading to the bell boss, the
// guild hall, the sky-ship race, the medal shop, the display case, the friend messenger and the
// spectating consent. The screen never calls a service: it sends orders through its owner, one at a
// time, and draws every page from the deck of the last usable reply.
class CloudFleetView final : public Platform::Canvas::Component {
public:
    enum class Tab : int32_t { Home = 0, Bell = 1, Hall = 2, Race = 3, Trade = 4, Display = 5, Mail = 6, Privacy = 7 };

    using Find = std::function<const Core::Units::UnitDefinition*(std::string_view heroId)>;
    using Sprite = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;
    using Send = std::function<void(const Core::Online::FleetOrder&)>;

    // The weekly tasks 0..3.
    static constexpr std::array<std::string_view, Core::Online::CloudFleet::Tasks> TaskNames = {
        "敲響三次鐘", "交付三根木料", "合作討伐 3 點", "全盟擊破鐘甲"};

    // Once: the page frame on this node (a refresh action only online) and the waiting state until the
    // first reply. The owner sends the first "visit" itself and answers every order with one Receive.
    void Open(Tab tab, std::function<void()> close, std::function<void()> observe, Send send, Find find, Sprite sprite,
              std::string playerName, bool local);
    // The reply to an order, or none when it failed.
    void Receive(std::optional<Core::Online::FleetDeck> next, const Core::Online::FleetOrder& cmd);
    void Back();
    void Reload();
    void Move(Tab destination);
    // Sends the order of an action on the deck; refused while one is in flight, without a deck or offline.
    void Attempt(std::string_view action, int32_t i, int32_t row);
    void Render();

    // The packed chord being built, or -1 until it holds three different balls.
    int32_t Chord() const;
    Tab Location() const { return location_; }
    Tab Entry() const { return entry_; }
    bool Busy() const { return busy_; }
    bool Offline() const { return offline_; }
    bool Detail() const { return detail_; }
    bool ShowHelp() const { return showHelp_; }
    int32_t Pick() const { return pick_; }
    int32_t Position() const { return position_; }
    int32_t Note() const { return note_; }
    const std::array<int32_t, 3>& Melody() const { return melody_; }
    const std::optional<Core::Online::FleetDeck>& State() const { return state_; }
    // The notice in the current language, empty when the page's default shows.
    std::string Message() const { return message_ ? message_() : std::string(); }
    Platform::Canvas::Node* Page() const { return page_.Get(); }

private:
    friend class Platform::Canvas::Node;
    CloudFleetView() = default;

    const Core::Online::FleetDeck& Deck() const { return *state_; }
    void SetWaiting(bool value);
    void Cover();
    void Close();
    void ShowMissed();
    void Notice(Platform::Canvas::Node& page);
    void ClearChord();
    // The sending buttons are built disabled offline.
    void Gate(Platform::Canvas::Button& button, bool allowed) const;

    void DrawHome(Platform::Canvas::Node& page);
    void DrawRules(Platform::Canvas::Node& page);
    void DrawBell(Platform::Canvas::Node& page);
    void DrawHall(Platform::Canvas::Node& page);
    void DrawRace(Platform::Canvas::Node& page);
    void DrawShop(Platform::Canvas::Node& page);
    void DrawDisplay(Platform::Canvas::Node& page);
    void DrawMail(Platform::Canvas::Node& page);
    void DrawPrivacy(Platform::Canvas::Node& page);

    // The bell page's play.
    bool Practice() const;
    void Choose(int32_t ball);
    void Undo(int32_t step);
    void StrikeBell();
    void Strike(int32_t code, int32_t power);

    Platform::Canvas::Ref<Platform::Canvas::Node> page_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> inputs_;
    Platform::Canvas::Ref<Platform::Canvas::Button> reload_;
    std::optional<Core::Online::FleetDeck> state_;
    Tab location_ = Tab::Home;
    Tab entry_ = Tab::Home;
    Send order_;
    std::function<void()> leave_;
    std::function<void()> watch_;
    Find resolve_;
    Sprite art_;
    std::array<int32_t, 3> melody_{-1, -1, -1};
    int32_t note_ = 0;
    int32_t pick_ = -1;
    int32_t position_ = 0;
    // Rebuilt in the selected language each time it is shown; empty for none.
    std::function<std::string()> message_;
    std::string recipient_;
    bool offline_ = false;
    bool busy_ = false;
    bool detail_ = false;
    bool showHelp_ = false;
};

} // namespace Pelloran::Screens::Fleet
