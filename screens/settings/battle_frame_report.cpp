/*
 * Builds a modal sheet with the frame-rate figures of the last battle, or a short guide when no
 * battle has been sampled. Open reads the figures from MobileCadence once and copies them into
 * small functions that make the text of the rows, so the rows never go back to the sampler. The
 * mode and heat words are kept untranslated and are translated when the text is made. A shared
 * holder links the close action to the overlay, because the action must exist before the overlay
 * does.
 */
#include "screens/settings/battle_frame_report.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/bridges/mobile_cadence.h"
#include "platform/canvas/text.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"
#include "ui/language/lobby_text_style.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Settings {

namespace Ui = Platform::Canvas;
using Core::Bridges::MobileCadence;
using Core::Records::MatchMode;
using Platform::Color;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

constexpr Color GaugeAccent{220 / 255.0f, 173 / 255.0f, 87 / 255.0f, 1};
constexpr Color GaugeSurface{25 / 255.0f, 74 / 255.0f, 65 / 255.0f, 1};
// Counted in seconds to match health.Seconds(): 30 * 60 = 1800.
constexpr double ThirtyMinutes = 1800;

// Rows shrink rather than spill when a language runs longer than the source.
int32_t Smallest(float font) { return std::max(16, static_cast<int32_t>(font * 0.6f)); }

// Takes a function instead of finished text, so a row's words can be made again from the numbers
// the function holds.
Ui::Text& Figure(Ui::Text& label, std::function<std::string()> make) {
    return UI::VexmoorText::Reformat(label, std::move(make));
}

} // namespace

std::string_view BattleFrameReport::ModeWord(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return "試煉";
    case MatchMode::Versus: return "對戰";
    case MatchMode::Coop: return "合作";
    default: return "無盡";
    }
}

// Classes 0 to 3 have a word; a negative or higher value falls to the no-data word.
std::string_view BattleFrameReport::HeatWord(int32_t heat) {
    switch (heat) {
    case 0: return "正常";
    case 1: return "略高";
    case 2: return "偏高";
    case 3: return "過熱";
    default: return "無資料";
    }
}

Ui::Node* BattleFrameReport::Open(Ui::Node& parent) {
    // One sheet at a time.
    if (parent.FindChild(OverlayName)) return nullptr;

    // Empty until Build returns. The close action tests it, so a call that finds no overlay does
    // nothing.
    auto sheet = std::make_shared<Ui::Ref<Ui::Node>>();
    auto close = [sheet] {
        if (Ui::Node* overlay = sheet->Get()) {
            // Hidden before it is destroyed, so leaving the screen does not depend on when the
            // destruction takes effect.
            overlay->SetActive(false);
            overlay->Destroy();
        }
        *sheet = nullptr;
    };
    const UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        parent, std::string(OverlayName), "PerformanceCard", "戰鬥流暢度", close, true, "ClosePerformance");
    *sheet = modal.Overlay;
    if (Ui::Node* title = modal.Card->FindChild("Title"))
        if (auto* text = title->GetComponent<Ui::Text>()) GameLanguage::FitLine(*text, 24);
    Ui::Node& content = *modal.Content;
    // Added only when no style is found for the content, so it does not get a second one.
    if (!UI::LobbyTextStyle::For(content)) content.AddComponent<UI::LobbyTextStyle>();

    // Places a row by its top edge and height, as fractions of the content: top 0.895 with height
    // 0.089 spans 0.806 to 0.895. It holds content by reference, so it must not outlive this call.
    auto line = [&content](std::string id, std::string_view text, float top, float height, float font) -> Ui::Text& {
        Ui::Text& label = OrluneUi::Label(std::move(id), content, text, font, {0.04f, top - height}, {0.96f, top},
                                          Color::White(), Ui::TextAnchor::MiddleCenter);
        label.SetRaycastTarget(false);
        // A 34 point row may shrink to 20 (34 * 0.6 = 20.4, cut down), while a 24 point row stops
        // at the floor of 16.
        return GameLanguage::FitLine(label, Smallest(font));
    };

    line("CadenceGuide", "30 FPS 省電　　60 FPS 標準　　120 FPS 高幀", 0.994f, 0.09f, 30);

    // Every reading of the sampler below stands behind this check.
    if (MobileCadence::HasSample()) {
        const Core::Settings::FrameHealth& health = MobileCadence::Previous();
        const std::string_view mode = ModeWord(MobileCadence::Mode());
        // Clamped before the cast, because converting a double beyond the int32_t range is
        // undefined; 2.0e9 still fits. A battle of 754 seconds then reads as 12 minutes 34
        // seconds.
        const int32_t seconds = static_cast<int32_t>(std::clamp(health.Seconds(), 0.0, 2.0e9));
        // The mode word views a string literal, so the copied view stays valid for as long as the
        // function is kept.
        Figure(line("Session", "", 0.895f, 0.089f, 32), [mode, seconds] {
            return GameLanguage::Format("最近一場　{0}　{1} 分 {2} 秒", GameLanguage::Translate(mode), seconds / 60,
                                        seconds % 60);
        });

        Ui::Node& gauge =
            OrluneUi::Card("CadenceGauge", content, {0.045f, 0.626f}, {0.955f, 0.798f}, GaugeAccent, GaugeSurface);
        Ui::Text& measured = OrluneUi::Label("MeasuredFps", gauge, "", 50, {0.02f, 0.35f}, {0.98f, 0.99f},
                                             Color::White(), Ui::TextAnchor::MiddleCenter);
        measured.SetRaycastTarget(false);
        const float average = health.Average();
        Figure(GameLanguage::FitLine(measured, 30),
               [average] { return GameLanguage::Format("平均 {0:0.0} FPS", average); });
        Ui::Text& panel = OrluneUi::Label("PanelRate", gauge, "", 24, {0.02f, 0.035f}, {0.98f, 0.43f}, Color::White(),
                                          Ui::TextAnchor::MiddleCenter);
        panel.SetRaycastTarget(false);
        const int32_t hz = MobileCadence::PanelHz();
        const int32_t target = health.EffectiveTarget();
        // A panel rate below 1 counts as not reported and shows words in place of a number.
        Figure(GameLanguage::FitLine(panel, Smallest(24)), [hz, target] {
            const std::string rate = hz < 1 ? GameLanguage::Translate("未回報") : std::to_string(hz) + " Hz";
            return GameLanguage::Format("畫面更新率 {0}　結束前目標 {1} FPS", rate, target);
        });

        // Percentiles are frame times in milliseconds, so lower is smoother, the reverse of the
        // FPS average above.
        const float p95 = health.Percentile(0.95f);
        Figure(line("P95", "", 0.616f, 0.085f, 31),
               [p95] { return GameLanguage::Format("95% 畫面在 {0:0.0} 毫秒內更新", p95); });
        const float p99 = health.Percentile(0.99f);
        const float slowest = health.MaxMs();
        Figure(line("P99", "", 0.534f, 0.082f, 28), [p99, slowest] {
            return GameLanguage::Format("99% 在 {0:0.0} 毫秒內　最慢 {1:0.0} 毫秒", p99, slowest);
        });
        const int32_t hitches = health.Hitches();
        const std::string_view heat = HeatWord(health.PeakHeat());
        Figure(line("Stalls", "", 0.45f, 0.084f, 28), [hitches, heat] {
            return GameLanguage::Format("超過 50 毫秒　{0} 次　　最高熱狀態　{1}", hitches,
                                        GameLanguage::Translate(heat));
        });

        if (health.FramesThinned() != 0) {
            // The share of all frames in percent: 450 thinned out of 3000 gives 15.
            const float thinned =
                static_cast<float>(health.FramesThinned()) * 100.0f / static_cast<float>(health.Frames());
            Figure(line("DecorativeLevel", "", 0.364f, 0.082f, 28),
                   [thinned] { return GameLanguage::Format("次要粒子精簡　{0:0}% 畫面", thinned); });
        } else {
            line("DecorativeLevel", "特效保持完整", 0.364f, 0.082f, 28);
        }

        // The first and thirtieth minute are compared only from 1800 seconds on; a battle of 1799
        // seconds shows the hint instead.
        if (health.Seconds() >= ThirtyMinutes) {
            const float first = health.FirstMinuteFps();
            const float late = health.MinuteThirtyFps();
            Figure(line("Sustained", "", 0.278f, 0.084f, 28), [first, late] {
                return GameLanguage::Format("首分鐘 {0:0.0}　　第 30 分鐘 {1:0.0} FPS", first, late);
            });
        } else {
            line("Sustained", "戰鬥滿 30 分鐘可比較前後幀率", 0.278f, 0.084f, 28);
        }
    } else {
        UI::LobbyChrome::ToolIcon(content, UI::LobbyChrome::GuildTool::Speed, {0.34f, 0.53f}, {0.66f, 0.8f});
        line("NoTrace", "本次開啟遊戲後尚未進入戰鬥", 0.47f, 0.1f, 34);
        line("HowToMeasure", "完成一場試煉、對戰或合作後\n回來查看實際幀率與發熱狀態", 0.36f, 0.19f, 29);
    }

    // Stands below both branches, so it shows with or without a sample.
    line("Privacy", "僅保留本次開啟遊戲的最近一場紀錄\n實際幀率受裝置、溫度與省電設定影響", 0.154f, 0.15f, 24);
    return modal.Overlay;
}

} // namespace Pelloran::Screens::Settings
