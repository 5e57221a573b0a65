#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/online_session_records.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::League {

// The league page of the arena ("賽季殿堂"): the player's trophy grade with the way to the next one,
// and three tabs: the contests to start, the month's ranking and the season seals. It lives on its
// screen's root; the owner opens it, loads the board and paints it.
class SkyCupView final : public Platform::Canvas::Component {
public:
    enum class Tab : int32_t { Modes = 0, Ranking = 1, Seals = 2 };
    static constexpr int32_t RowsPerPage = 6;

    // The page frame with its back and "紀錄" actions, then the loading dots until Paint.
    void Open(std::function<void()> back, std::function<void()> refresh, std::function<void()> history,
              std::function<void(std::string_view kind)> start);
    // A board with the player's row and the list: its modes tab; anything less: the offline note.
    void Paint(const Core::Online::CupBoard* board);
    void Switch(Tab tab);
    // The modes tab leaves the screen; another tab returns to the modes tab.
    void Back();
    void ShowPage(int32_t page);

    Tab Selected() const { return tab_; }
    int32_t Step() const { return step_; }
    Platform::Canvas::Node* Page() const { return page_.Get(); }
    bool Offline() const { return offline_; }

private:
    friend class Platform::Canvas::Node;
    SkyCupView() = default;

    void Draw();
    void DrawModes(Platform::Canvas::Node& book, int32_t grade, int32_t trophies);
    void DrawRanking(Platform::Canvas::Node& book);
    void DrawSeals(Platform::Canvas::Node& book);
    void DrawOffline();

    Platform::Canvas::Ref<Platform::Canvas::Node> page_;
    std::optional<Core::Online::CupBoard> state_;
    std::function<void()> exit_;
    std::function<void()> retry_;
    std::function<void(std::string_view)> play_;
    Tab tab_ = Tab::Modes;
    int32_t step_ = 0;
    bool offline_ = false;
};

} // namespace Pelloran::Screens::League
