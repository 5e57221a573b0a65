#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// The trial style shared by the result, co-op and trial screens.
struct TrialPresentation {
    static constexpr std::string_view Art = "UI/BattlePresentation/";
    static constexpr std::string_view PeriodicCaption = "週期試煉 · 第 {0} 關";
    static constexpr std::string_view TowerCaption = "星核試煉之塔 · 第 {0} 層";
    static constexpr std::string_view IntroTitle = "試煉開始";
    static constexpr std::string_view FolioResource = "UI/LobbyRefresh/MatchDispatchPaper";

    static constexpr Platform::Color Ink = Platform::Color::FromBytes(27, 61, 70);
    static constexpr Platform::Color Teal = Platform::Color::FromBytes(33, 89, 85);
    static constexpr Platform::Color RuleColor = Platform::Color::FromBytes(182, 150, 101, 200);
    static constexpr Platform::Color StageOutline = Platform::Color::FromBytes(32, 42, 36);

    // The stage caption in the interface language, the stage number in place of {0}.
    static std::string StageCaption(int stage, bool periodic);
    // Fills a title area with the trial intro: the wordmark artwork, the title and the stage caption.
    static void Intro(Platform::Canvas::Node& parent, std::string_view stageCaption);
    static Platform::Canvas::Node& ResultFolio(Platform::Canvas::Node& card, Platform::Color tint);
    static Platform::Canvas::Image& Rule(Platform::Canvas::Node& parent, std::string name, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax);
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view value,
                                         float size, Platform::Color color, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax, Platform::Canvas::TextAnchor alignment);
    static Platform::Canvas::Node& Metric(Platform::Canvas::Node& parent, std::string name, std::string_view label,
                                          std::string_view value, Platform::Vector2 anchorMin,
                                          Platform::Vector2 anchorMax);
    // Plays the interface click, then runs onClick.
    static Platform::Canvas::Button& ActionButton(std::string name, Platform::Canvas::Node& parent,
                                                  std::string_view label, Platform::Vector2 anchorMin,
                                                  Platform::Vector2 anchorMax, std::function<void()> onClick,
                                                  bool primary);
};

} // namespace Pelloran::Screens::Battle
