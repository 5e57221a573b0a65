/*
 * Owns the one shared theme, filled with defaults on first use, and hands out its groups by
 * reference.
 */
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {

namespace {
template <class T>
const T& Or(const std::optional<T>& group) {
    // One static default per group type, so the reference returned for a missing group stays valid
    // after the call.
    static const T defaults;
    return group ? *group : defaults;
}
} // namespace

UIThemeDefinition& KitTheme::Shared() {
    static UIThemeDefinition theme = [] {
        UIThemeDefinition t;
        t.ResetToDefaults();
        return t;
    }();
    return theme;
}

const UIPaletteTokens& KitTheme::Palette() { return Or(Shared().Palette); }
const UISpacingTokens& KitTheme::Spacing() { return Or(Shared().Spacing); }
const UITypographyTokens& KitTheme::Typography() { return Or(Shared().Typography); }
const UICardTokens& KitTheme::Card() { return Or(Shared().Card); }
const UIAnimationTimingTokens& KitTheme::Animation() { return Or(Shared().Animation); }

} // namespace Pelloran::UI
