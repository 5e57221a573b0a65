#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/settings/settings_menu_context.h"

namespace Pelloran::Screens::Settings {

// The widgets of an open settings panel, on the overlay root; Refresh shows a new context in place.
class SettingsMenuBinding final : public Platform::Canvas::Component {
public:
    static constexpr std::array<int32_t, 3> FrameValues = {30, 60, 120};
    static constexpr std::array<Core::Profile::DamageNumberDisplayMode, 3> DamageModes = {
        Core::Profile::DamageNumberDisplayMode::Floating, Core::Profile::DamageNumberDisplayMode::Stationary,
        Core::Profile::DamageNumberDisplayMode::Off};
    enum class Tool : int32_t { Sound = 0, Damage = 1, Speed = 2, Account = 3 };

    void Build(Platform::Canvas::Node& panel, const SettingsMenuContext& initial);
    void Refresh(const SettingsMenuContext& updated);
    void OpenLanguages();
    void CloseLanguages();
    const SettingsMenuContext& Context() const { return context_; }
    Platform::Canvas::Node* LanguagePicker() const { return languagePicker_.Get(); }

    // A section card at x 0.05-0.95 between the two y bounds, with its tool icon and its title.
    static Platform::Canvas::Node& Section(Platform::Canvas::Node& panel, std::string name, std::string_view title,
                                           Tool tool, float bottom, float top);
    static void SetSectionBounds(Platform::Canvas::Node& section, float bottom, float top);
    static void SetToggle(Platform::Canvas::Button& button, std::string_view name, bool on);
    static void SetSelected(Platform::Canvas::Button& button, bool selected);
    // Shrinks to fit down to `minimum`, never grows past its size (or `minimum` when larger).
    static Platform::Canvas::Text& FitLabel(Platform::Canvas::Text& label, int32_t minimum);
    static std::string_view ProviderLabel(std::string_view provider);
    static std::string_view GoogleStatusText(GoogleLinkStatus status, bool busy);
    static std::string_view LinkButtonText(GoogleLinkStatus status, bool busy);
    // "省電 30" for 30, else the value and " FPS".
    static std::string FrameRateText(int32_t value);
    static std::string_view DamageModeText(Core::Profile::DamageNumberDisplayMode mode);

private:
    friend class Platform::Canvas::Node;
    SettingsMenuBinding() = default;

    SettingsMenuContext context_;
    Platform::Canvas::Ref<Platform::Canvas::Node> panel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> music_, sound_, google_, googleLink_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Button>, 3> damage_, frame_;
    Platform::Canvas::Ref<Platform::Canvas::Text> accountStatus_, feedback_, languageName_;
    Platform::Canvas::Ref<Platform::Canvas::Node> languagePicker_;
};

// Builds and refreshes the settings panel.
struct SettingsMenuView {
    static constexpr std::string_view OverlayName = "SettingsOverlay";
    static constexpr std::string_view DefaultHint = "設定立即生效並保存。";
    static constexpr std::string_view FrameRateHint = "較低幀率可減少耗電與裝置發熱。";

    // The overlay under the parent; answers its root.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& parent, const SettingsMenuContext& context);
    // False when the overlay carries no panel.
    static bool Refresh(Platform::Canvas::Node& overlay, const SettingsMenuContext& context);
};

} // namespace Pelloran::Screens::Settings
