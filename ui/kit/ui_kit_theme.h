#pragma once

#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::UI {

// The shared theme's groups as the kit reads them: a missing group reads as its defaults.
struct KitTheme {
    static UIThemeDefinition& Shared();
    static const UIPaletteTokens& Palette();
    static const UISpacingTokens& Spacing();
    static const UITypographyTokens& Typography();
    static const UICardTokens& Card();
    static const UIAnimationTimingTokens& Animation();
};

} // namespace Pelloran::UI
