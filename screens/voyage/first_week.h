#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Voyage {

struct GrowthJourneyContext;

// The new player's seven-day voyage chart ("七日航海圖") at the top of the growth journey. Its emblem
// sheet holds one emblem per voyage day (0..6), then the crew emblem (7) and the route emblem (8)
// other screens show.
class FirstWeek {
public:
    struct Step {
        std::string_view Goal;
        std::string_view Button;
    };
    static constexpr std::array<Step, 7> Steps{{{"合成二星烈焰，守住核心", "合成練習"},
                                                {"學會在兩座棋盤分別召喚英雄", "切換練習"},
                                                {"選一位已擁有的英雄，升到 2 級", "查看升級"},
                                                {"通過第一層試煉", "進入試煉"},
                                                {"完成一次星命演武", "試用英雄"},
                                                {"和隊友完成一次接力練習", "合作練習"},
                                                {"累計登入七天，領取傳奇自選券", "傳奇自選"}}};

    // Builds the chart into the growth journey's safe area and selects the first day to show; the
    // context must outlive the chart (the growth journey view owns both).
    FirstWeek(Platform::Canvas::Node& safe, const GrowthJourneyContext& context, std::function<void(int32_t day)> jump);
    void Select(int32_t day);
    void Refresh(const GrowthJourneyContext& context);
    int32_t Selected() const { return selected_; }

    static constexpr std::string_view SheetPath = "LobbyRefresh/VoyageDaymarks";
    static constexpr int32_t SheetPixels = 768;
    static constexpr int32_t CrewEmblem = 7;
    static constexpr int32_t RouteEmblem = 8;

    // Emblem `index` as the picture "Emblem" + index in a square "Daymark" kept 1:1 inside the anchors.
    static Platform::Canvas::RawImage& Mark(Platform::Canvas::Node& host, int32_t index, float minX, float minY,
                                            float maxX, float maxY);
    // Where an emblem sits on the sheet, in uv (y from the bottom): three columns, three rows of
    // unequal height, everything from 6 up on the bottom row.
    static Platform::Rect Cell(int32_t index);

private:
    std::array<Platform::Canvas::Node*, 7> stamps_{};
    std::array<Platform::Canvas::RawImage*, 7> lamps_{};
    std::array<Platform::Canvas::Node*, 7> highlights_{};
    Platform::Canvas::Text* goal_ = nullptr;
    Platform::Canvas::Text* state_ = nullptr;
    Platform::Canvas::Text* days_ = nullptr;
    Platform::Canvas::Button* travel_ = nullptr;
    const GrowthJourneyContext* context_ = nullptr;
    std::function<void(int32_t)> start_;
    int32_t selected_ = 1;
};

} // namespace Pelloran::Screens::Voyage
