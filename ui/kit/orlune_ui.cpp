#include "ui/kit/orlune_ui.h"

#include <utility>

#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Ui;

Color OrluneUi::Gold() { return KitTheme::Palette().LegendaryGold; }
Color OrluneUi::Ice() { return KitTheme::Palette().CrystalCyan; }
Color OrluneUi::Text() { return KitTheme::Palette().PrimaryText; }
Color OrluneUi::Muted() { return KitTheme::Palette().MutedText; }
Color OrluneUi::Border() { return KitTheme::Palette().Border; }
Color OrluneUi::Blue() { return KitTheme::Palette().Blue; }
Color OrluneUi::Navy() { return KitTheme::Palette().DarkCosmicBlue; }
Color OrluneUi::Surface() { return KitTheme::Palette().Surface; }
Color OrluneUi::Inset() { return KitTheme::Palette().Inset; }
Color OrluneUi::Disabled() { return KitTheme::Palette().Disabled; }

Node& OrluneUi::Card(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, std::optional<Color> accent,
                     std::optional<Color> surface) {
    const Color edge = accent.value_or(Border());
    Image& panel = UiFactory::FramedPanel(std::move(name), parent, surface.value_or(Surface()), edge, anchorMin,
                                          anchorMax, {}, {}, UiSurfaceStyle::CommercialRounded);
    UiFactory::AddOutline(panel, edge, {2, -2});
    return panel.GetNode();
}

Platform::Ui::Text& OrluneUi::Label(std::string name, Node& parent, std::string_view value, float size,
                                    Vector2 anchorMin, Vector2 anchorMax, std::optional<Color> color,
                                    TextAnchor alignment) {
    Platform::Ui::Text& text =
        UiFactory::Text(std::move(name), parent, value, size, color.value_or(Text()), alignment, anchorMin, anchorMax);
    text.SetLineSpacing(LineSpacing);
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    return text;
}

Platform::Ui::Button& OrluneUi::Button(std::string name, Node& parent, std::string_view title, Vector2 anchorMin,
                                       Vector2 anchorMax, std::function<void()> action, bool primary, float size) {
    const Color fill = primary ? Gold() : Blue();
    return UiFactory::FlatButton(std::move(name), parent, title, fill, Border(), std::move(action), anchorMin,
                                 anchorMax, {}, {}, size, UiSurfaceStyle::CommercialRounded,
                                 primary ? std::optional<Color>(Navy()) : std::nullopt);
}

} // namespace Pelloran::UI
